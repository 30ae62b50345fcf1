// The debugger script and the configuration probe that Tarnwick loads into the
// host, run under plain `ruby` on small fixture scripts: each table row feeds
// debugger commands on standard input and reads back the exact output, with
// its 0x1A markers (written here as ^Z).
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The tests take runrd2.rb and MkConf.rb from this folder.
const std::string SCRIPTS = TW_STANDIN_SCRIPTS_DIR;

// The search goes on behind the inserted text. When a blank is replaced by a backslash and a
// blank, the new blank would otherwise be found again and the loop would not end. The text
// searched for must not be empty, as an empty one matches at every position.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

struct RubyRun
{
    std::string output;
    // The raw value from waitpid, where 0 means that ruby ended normally with exit code 0. It
    // stays -1 when the pipes could not be made.
    int status = -1;
};

// Runs ruby with the arguments, standard input from the text, and returns its
// standard output (standard error is dropped: the host shows it elsewhere).
RubyRun RunRuby(const std::vector<std::string>& args, const std::string& input,
                const std::string& folder)
{
    // In both pairs, index 0 is the end to read from and index 1 the end to write to. The child
    // reads from in and writes to out.
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        // The child has to drop its copy of the writing end: while it is open, ruby's standard
        // input never reaches its end, even after the parent has closed its own.
        close(in[1]);
        close(out[0]);
        // The failure paths leave with _exit, so the copied test process neither runs exit
        // handlers nor writes out buffered test output a second time.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv{const_cast<char*>(TW_RUBY_EXECUTABLE)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    // Without this the parent would hold a writing end itself, and the read loop below would wait
    // forever for the end of the output.
    close(out[1]);
    // The commands are small enough for the pipe's buffer.
    [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
    // Tells ruby that no more commands follow.
    close(in[1]);
    RubyRun run;
    char buffer[4096];
    // Reads until every writer has closed the pipe, or an error occurs. This comes before waitpid
    // because a child that fills the pipe blocks until someone reads, and would never exit.
    for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(count));
    close(out[0]);
    waitpid(child, &run.status, 0);
    return run;
}

// Fixture scripts in a folder whose name has a blank, as users' folders do.
class DebuggerScript : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_temp.Path().utf8_string() + "/my scripts";
        wxFileName::Mkdir(wxString::FromUTF8(m_folder), 0700, wxPATH_MKDIR_FULL);
        // The stops in SESSIONS refer to line numbers in these texts, so a line added or removed
        // here shifts the expected output.
        Write("helper.rb", "def triple(n)\n"
                           "  t = n * 3\n"
                           "  t\n"
                           "end\n");
        Write("main.rb", "load File.join(__dir__, \"helper.rb\")\n"
                         "def twice(n)\n"
                         "  m = n * 2\n"
                         "  m\n"
                         "end\n"
                         "x = twice(3)\n"
                         "y = triple(x)\n"
                         "puts \"y=#{y}\"\n");
        Write("raise.rb", "def fail_hard\n"
                          "  raise ArgumentError, \"bad input\"\n"
                          "end\n"
                          "fail_hard\n");
        // A backslash is part of a Linux file name, here before a blank.
        Write("a\\ b.rb", "v = 1\n"
                          "w = v + 1\n"
                          "puts w\n");
        Write("stop_here.rb", "v = 1\n"
                              "debugger()\n"
                              "w = v + 1\n"
                              "puts w\n");
    }

    void Write(const std::string& name, const std::string& text)
    {
        // The folder name repeats the one in SetUp; if the two differ, files land outside
        // m_folder.
        m_temp.Write(wxString::FromUTF8("my scripts/" + name), text);
    }

    // Loads the debugger script, then the fixture, as the host's console does.
    RubyRun Debug(const std::string& fixture, const std::string& commands, int debuggerLoads = 1)
    {
        // The files are loaded in argument order, so the debugger script is in place before the
        // fixture starts. The one-line driver is also the source of the "-e:" frames that
        // WithoutDriverFrames removes.
        std::vector<std::string> args{"-e", "ARGV.each { |file| load file }"};
        for (int i = 0; i < debuggerLoads; ++i)
            args.push_back(SCRIPTS + "/runrd2.rb");
        args.push_back(m_folder + "/" + fixture);
        return RunRuby(args, Expand(commands), m_folder);
    }

    // ^Z is the marker character, {dir} the fixture folder and {dir_escaped}
    // the same with its blanks escaped as Tarnwick sends them.
    std::string Expand(const std::string& text) const
    {
        const std::string escaped = Replace(m_folder, " ", "\\ ");
        return Replace(Replace(Replace(text, "^Z", "\x1A"), "{dir_escaped}", escaped), "{dir}",
                       m_folder);
    }

    twtest::TempDir m_temp;
    std::string m_folder;
};

struct SessionCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    const char* fixture;
    // One command per line, all written before any output is read; commands and replies are
    // matched by order alone.
    const char* commands;
    // The whole standard output, compared exactly after Expand. Ruby's own message texts are part
    // of it, so the wording depends on the ruby that runs the test.
    const char* expected;
};

const SessionCase SESSIONS[] = {
    {"FirstStopAtTheLoadedFilesFirstLineThenIdle", "main.rb", "cont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/main.rb:1\n(rdb:1) \n"
     "y=18\n"
     "^ZDebugger idle\n"},
    {"NextStaysInTheFrame", "main.rb", "next\nnext\nnext\ncont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/main.rb:1\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:2\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:6\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:7\n(rdb:1) \n"
     "y=18\n"
     "^ZDebugger idle\n"},
    {"StepEntersCallsAcrossFilesAndFinishLeavesThem", "main.rb",
     "next\nnext\nstep\nfinish\nstep\nstep\nfinish\ncont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/main.rb:1\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:2\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:6\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:3\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:7\n(rdb:1) \n"
     "^Z^Z{dir}/helper.rb:2\n(rdb:1) \n"
     "^Z^Z{dir}/helper.rb:3\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:8\n(rdb:1) \n"
     "y=18\n"
     "^ZDebugger idle\n"},
    {"BreakpointsByRelativeAndEscapedPathShareNumbersAndStop", "main.rb",
     "Set AutoEval on\n"
     "Dir.chdir(\"{dir}\")\n"
     "break ./helper.rb:3\n"
     "break {dir_escaped}/helper.rb:3\n"
     "break ./main.rb:4\n"
     "delete 2\n"
     "delete 2\n"
     "cont\n"
     "t\n"
     "cont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/main.rb:1\n(rdb:1) \n"
     "autoeval is on.\n(rdb:1) \n"
     "0\n(rdb:1) \n"
     "Breakpoint 1 file {dir}/helper.rb, line 3\n(rdb:1) \n"
     "Breakpoint 1 file {dir}/helper.rb, line 3\n(rdb:1) \n"
     "Breakpoint 2 file {dir}/main.rb, line 4\n(rdb:1) \n"
     "(rdb:1) \n"
     "No breakpoint number 2\n(rdb:1) \n"
     "^Z^Z{dir}/helper.rb:3\n(rdb:1) \n"
     "18\n(rdb:1) \n"
     "y=18\n"
     "^ZDebugger idle\n"},
    {"BackslashesInANameAreEscapedInBothBreakForms", "a\\ b.rb",
     "Set AutoEval on\n"
     "Dir.chdir(\"{dir}\")\n"
     "break ./a\\\\ b.rb:2\n"
     "break {dir_escaped}/a\\\\\\ b.rb:2\n"
     "cont\n"
     "cont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/a\\ b.rb:1\n(rdb:1) \n"
     "autoeval is on.\n(rdb:1) \n"
     "0\n(rdb:1) \n"
     "Breakpoint 1 file {dir}/a\\ b.rb, line 2\n(rdb:1) \n"
     "Breakpoint 1 file {dir}/a\\ b.rb, line 2\n(rdb:1) \n"
     "^Z^Z{dir}/a\\ b.rb:2\n(rdb:1) \n"
     "2\n"
     "^ZDebugger idle\n"},
    {"InspectionAndEvaluationErrorsInTheStoppedFrame", "main.rb",
     "next\nnext\nnext\n"
     "Set AutoEval on\n"
     "print \"\\032=x\\032\",x.inspect\n"
     "no_such_name\n"
     "cont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/main.rb:1\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:2\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:6\n(rdb:1) \n"
     "^Z^Z{dir}/main.rb:7\n(rdb:1) \n"
     "autoeval is on.\n(rdb:1) \n"
     "^Z=x^Z6nil\n(rdb:1) \n"
     "NameError Exception: undefined local variable or method `no_such_name' for "
     "main:Object\n(rdb:1) \n"
     "y=18\n"
     "^ZDebugger idle\n"},
    {"WithoutAutoEvalOtherLinesAreUnknownAndBlankOrEchoLinesIgnored", "main.rb",
     "\n__echo\nx\nDelete\ncont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/main.rb:1\n(rdb:1) \n"
     "Unknown command: x\n(rdb:1) \n"
     "(rdb:1) \n"
     "y=18\n"
     "^ZDebugger idle\n"},
    {"AScriptExceptionIsReportedAndEndsTheRun", "raise.rb", "cont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/raise.rb:1\n(rdb:1) \n"
     "ArgumentError Exception: bad input\n"
     "\tfrom {dir}/raise.rb:2:in `fail_hard'\n"
     "\tfrom {dir}/raise.rb:4:in `<top (required)>'\n"
     "^ZDebugger idle\n"},
    {"ADebuggerCallStopsOnTheNextLine", "stop_here.rb", "cont\ncont\n",
     "^ZDebugger initialized\n"
     "^Z^Z{dir}/stop_here.rb:1\n(rdb:1) \n"
     "^Z^Z{dir}/stop_here.rb:3\n(rdb:1) \n"
     "2\n"
     "^ZDebugger idle\n"},
};

// DebuggerScript already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DebuggerSession : public DebuggerScript, public testing::WithParamInterface<SessionCase>
{
};

// Lines of the driver's own frames depend on how ruby was started.
std::string WithoutDriverFrames(const std::string& output)
{
    std::string kept;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        // A last line without a line feed is kept as it is.
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string line = output.substr(start, end - start);
        // rfind with position 0 can match only at the start of the line, so this drops lines that
        // begin with the driver's frame text. Frames in the fixture, such as "from
        // {dir}/raise.rb:4", stay.
        if (line.rfind("\tfrom -e:", 0) != 0)
            kept += line;
        start = end;
    }
    return kept;
}

TEST_P(DebuggerSession, AnswersEachCommand)
{
    const SessionCase& session = GetParam();
    const RubyRun run = Debug(session.fixture, session.commands);
    // The expected text is expanded just as the commands were, so both name the same temporary
    // folder.
    EXPECT_EQ(WithoutDriverFrames(run.output), Expand(session.expected));
}

INSTANTIATE_TEST_SUITE_P(Commands, DebuggerSession, testing::ValuesIn(SESSIONS),
                         [](const testing::TestParamInfo<SessionCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(DebuggerScript, LoadingItAgainAnnouncesItselfButStopsOnce)
{
    const RubyRun run = Debug("stop_here.rb", "cont\ncont\n", 2);
    EXPECT_EQ(run.output, Expand("^ZDebugger initialized\n"
                                 "^ZDebugger initialized\n"
                                 "^Z^Z{dir}/stop_here.rb:1\n(rdb:1) \n"
                                 "^Z^Z{dir}/stop_here.rb:3\n(rdb:1) \n"
                                 "2\n"
                                 "^ZDebugger idle\n"));
}

// Tarnwick reads 4095 bytes at a time and cuts lines where a read ends: a long
// value keeps its head and the tail the inspection reply is recognised by.
TEST_F(DebuggerScript, AnOverlongReplyLineIsShortenedKeepingItsEnds)
{
    // With its quotes the inspected value is 10002 characters long, far more than one read takes.
    Write("long.rb", "s = \"a\" * 10000\nputs s.size\n");
    const RubyRun run = Debug("long.rb", "next\nSet AutoEval on\nprint \"\\032=s\\032\",s.inspect\n"
                                         "cont\n");
    const std::string head = Expand("^Z=s^Z\"aaaa");
    const size_t at = run.output.find(head);
    // Stops the test here, because substr with npos as its start would throw.
    ASSERT_NE(at, std::string::npos) << run.output;
    const size_t end = run.output.find('\n', at);
    const std::string line = run.output.substr(at, end + 1 - at);
    EXPECT_LT(line.size(), 4000u);
    EXPECT_NE(line.find("..."), std::string::npos);
    // The eight characters are three a's, the closing quote, nil and the line feed, which
    // ParseInspectionResult needs to find the end of the value.
    EXPECT_EQ(line.substr(line.size() - 8), "aaa\"nil\n");
}

TEST_F(DebuggerScript, TheProbeWritesItsAnswerBesideItselfInOnePiece)
{
    // The probe is copied because it writes its answer into its own folder, which would otherwise
    // be the scripts folder.
    const std::string probe = m_folder + "/MkConf.rb";
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(SCRIPTS + "/MkConf.rb"), wxString::FromUTF8(probe)));
    // An old answer is already there, so the test also shows that it is replaced.
    Write("SketchUpConf.txt", "RUBY_VERSION=stale\n");
    // Started from "/", so the answer can land in m_folder only if the probe goes by its own
    // location and not by the working folder.
    const RubyRun run = RunRuby({"-e", "load ARGV[0]", probe}, "", "/");
    ASSERT_EQ(run.status, 0);
    const std::string answer =
        twtest::ReadBytes(wxString::FromUTF8(m_folder + "/SketchUpConf.txt"));
    // Asks the same ruby for its version, so the test holds for whichever one is installed.
    const RubyRun version = RunRuby({"-e", "print RUBY_VERSION"}, "", "/");
    EXPECT_NE(answer.find("RUBY_VERSION=" + version.output + "\n"), std::string::npos) << answer;
    // The line feed in front ties the key to the start of a line, and the slash demands an
    // absolute path.
    EXPECT_NE(answer.find("\nSketchUpDir=/"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\nRubyDir=/"), std::string::npos) << answer;
    wxArrayString files;
    // No partly written file may remain beside the finished answer.
    wxDir::GetAllFiles(wxString::FromUTF8(m_folder), &files, "*.part");
    EXPECT_TRUE(files.IsEmpty());
}

} // namespace
