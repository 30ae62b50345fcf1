// The command line: switches, options, files, errors, and the configuration-file questions.
#include "app/command_line.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <vector>

namespace {
CommandLineOutcome Parse(std::vector<wxString> args, CommandLineSettings& settings)
{
    args.insert(args.begin(), "tarnwick");
    return ParseTarnwickCommandLine(static_cast<int>(args.size()), args.data(), settings);
}
} // namespace

TEST(CommandLine, SwitchesOptionsAndFiles)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> args;
        bool single, recurse, autoStart;
        long version;
        bool hasConfig;
        const char* config;
        std::vector<const char*> files;
    } cases[] = {
        {"defaults", {}, false, false, true, 7, false, "", {}},
        {"short switches", {"-1", "-r", "-n"}, true, true, false, 7, false, "", {}},
        {"long switches",
         {"--single", "--recurse", "--noautosketchup"},
         true,
         true,
         false,
         7,
         false,
         "",
         {}},
        {"version", {"-v", "8"}, false, false, true, 8, false, "", {}},
        {"long version", {"--suver=6"}, false, false, true, 6, false, "", {}},
        {"config", {"-c", "settings.ini"}, false, false, true, 7, true, "settings.ini", {}},
        {"files in order",
         {"b.rb", "-1", "a.rb", "c d.rb"},
         true,
         false,
         true,
         7,
         false,
         "",
         {"b.rb", "a.rb", "c d.rb"}},
    };
    for (const Case& c : cases) {
        CommandLineSettings settings;
        ASSERT_EQ(Parse(c.args, settings), CommandLineOutcome::Run) << c.name;
        EXPECT_EQ(settings.singleFile, c.single) << c.name;
        EXPECT_EQ(settings.recurse, c.recurse) << c.name;
        EXPECT_EQ(settings.autoStartSketchUp, c.autoStart) << c.name;
        EXPECT_EQ(settings.sketchUpVersion, c.version) << c.name;
        EXPECT_EQ(settings.hasConfigOption, c.hasConfig) << c.name;
        EXPECT_EQ(settings.configName, c.config) << c.name;
        ASSERT_EQ(settings.files.size(), c.files.size()) << c.name;
        for (size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(settings.files[i], c.files[i]) << c.name;
    }
}

TEST(CommandLine, HelpAndErrorsEndStartUp)
{
    wxLogNull quiet; // the parser's usage text and the warning are expected
    CommandLineSettings settings;
    EXPECT_EQ(Parse({"-h"}, settings), CommandLineOutcome::Help);
    EXPECT_EQ(Parse({"--help"}, settings), CommandLineOutcome::Help);
    EXPECT_EQ(Parse({"--bogus"}, settings), CommandLineOutcome::Error);
    EXPECT_EQ(Parse({"-x"}, settings), CommandLineOutcome::Error);
    EXPECT_EQ(Parse({"-v", "eight"}, settings), CommandLineOutcome::Error);
    EXPECT_EQ(Parse({"-c"}, settings), CommandLineOutcome::Error);
}

TEST(CommandLine, UnknownOptionLogsTheWarning)
{
    struct Capture : wxLog
    {
        wxString text;
        void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { text += msg; }
    } capture;
    wxLog* previous = wxLog::SetActiveTarget(&capture);
    CommandLineSettings settings;
    Parse({"--bogus"}, settings);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_NE(capture.text.Find("Unknown command line option, aborting."), wxNOT_FOUND);
}

TEST(CommandLine, ConfigFileQuestions)
{
    twtest::TempDir dir;
    const wxString existing = dir.Write("settings.ini", "[x]\n");
    EXPECT_EQ(ClassifyConfigFile(existing), ConfigFileState::Exists);
    EXPECT_EQ(ClassifyConfigFile(dir.File("new.ini")), ConfigFileState::DoesNotExist);
    EXPECT_EQ(ClassifyConfigFile(""), ConfigFileState::InvalidName);
    // Wildcards always get the invalid-name question, even when files match.
    EXPECT_EQ(ClassifyConfigFile(dir.File("*.ini")), ConfigFileState::InvalidName);

    bool use = false;
    {
        twtest::ScriptedMessageBox box;
        EXPECT_TRUE(ConfirmConfigFile(existing, ConfigFileState::Exists, nullptr, use));
        EXPECT_TRUE(use);
        EXPECT_TRUE(box.Shown().empty());
    }
    struct Case
    {
        ConfigFileState state;
        int answer;
        bool goesOn, uses;
        const char* caption;
    } cases[] = {
        {ConfigFileState::InvalidName, wxYES, true, false, "Invalid config file name"},
        {ConfigFileState::InvalidName, wxNO, false, false, "Invalid config file name"},
        {ConfigFileState::DoesNotExist, wxYES, true, true, "Invalid config file"},
        {ConfigFileState::DoesNotExist, wxNO, true, false, "Invalid config file"},
        {ConfigFileState::DoesNotExist, wxCANCEL, false, false, "Invalid config file"},
    };
    for (const Case& c : cases) {
        twtest::ScriptedMessageBox box;
        box.Answer(c.answer);
        EXPECT_EQ(ConfirmConfigFile("x*.ini", c.state, nullptr, use), c.goesOn);
        EXPECT_EQ(use, c.uses);
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].caption, c.caption);
        EXPECT_TRUE(box.Shown()[0].style & wxICON_QUESTION);
        EXPECT_EQ((box.Shown()[0].style & wxCANCEL) != 0, c.state == ConfigFileState::DoesNotExist);
    }
    twtest::ScriptedMessageBox box;
    box.Answer(wxNO);
    ConfirmConfigFile("a*b", ConfigFileState::InvalidName, nullptr, use);
    EXPECT_EQ(box.Shown()[0].message,
              "Config file 'a*b' has an invalid name.\nContinue without using a config file?");
}

namespace {
// The file-name conversion in place while alive, as the toolkit's start sets
// it from the system's file-name encoding.
class FileNameConversion
{
public:
    explicit FileNameConversion(wxMBConv& conversion) : m_previous(wxConvFileName)
    {
        wxConvFileName = &conversion;
    }
    ~FileNameConversion() { wxConvFileName = m_previous; }
    FileNameConversion(const FileNameConversion&) = delete;
    FileNameConversion& operator=(const FileNameConversion&) = delete;

private:
    wxMBConv* m_previous;
};
} // namespace

// Every argument goes through the toolkit's start as ASCII and comes back as
// the text whose file-name form is the bytes given.
TEST(CommandLine, ArgumentsReachTheProgramAsTheirBytes)
{
    wxMBConvUTF8 utf8Names(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    const FileNameConversion names(utf8Names);
    const char* const arguments[] = {
        "plain.rb",
        "bad\xff"
        "byte.rb",
        "caf\xc3\xa9.rb",
        "--config=\xe9t\xe9.ini",
        "\x01"
        "01 looks carried",
        "\x01",
        "%FF \\xff $HOME \t\r\n",
        "\x80\x81\x8d\x8f\x90\x9d\xfe",
    };
    for (const char* given : arguments) {
        SCOPED_TRACE(given);
        const std::string carried = ArgumentForToolkit(given);
        for (const char c : carried)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << carried;
        wxString argument;
        ASSERT_TRUE(ArgumentFromToolkit(wxString::FromAscii(carried.c_str()), argument));
        EXPECT_EQ(argument, wxString(given, utf8Names));
        EXPECT_EQ(std::string(argument.fn_str()), given);
    }
    // Text the toolkit already holds (arguments given to it as text) stays.
    wxString argument;
    ASSERT_TRUE(ArgumentFromToolkit(wxString::FromUTF8("caf\xc3\xa9.rb"), argument));
    EXPECT_EQ(argument, wxString::FromUTF8("caf\xc3\xa9.rb"));
}

TEST(CommandLine, AnArgumentTheFileNameEncodingCannotReadIsShownForAMessage)
{
    wxCSConv japanese("EUC-JP");
    ASSERT_TRUE(japanese.IsOk());
    const FileNameConversion names(japanese);
    wxString argument;
    EXPECT_FALSE(ArgumentFromToolkit(wxString::FromAscii(ArgumentForToolkit("bad\xff"
                                                                            "byte.rb")
                                                             .c_str()),
                                     argument));
    EXPECT_EQ(argument, wxString::FromUTF8("bad\xef\xbf\xbd"
                                           "byte.rb"));
}
