// File names and text that the debugging road must carry as they are: a
// backslash in a folder's name (an ordinary character on Linux), and names
// and console text beyond ASCII, run for real in the stand-in host.
#include "debug_road_fixture.h"

namespace {

using DebuggingNames = DebugRoadFixture;

} // namespace

// Two folders differ only in the separator, and their scripts have the same number of lines, so a
// stop's line number alone could not tell them apart. The printed text, the page that is marked
// and the paths sent to the host do.
TEST_F(DebuggingNames, AFolderNameWithABackslashRunsItsOwnScriptNotTheOneASlashWouldName)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("a\\b")));
    // This makes two nested folders, while the name above makes a single one with a backslash in
    // it.
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("a/b"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString script = m_dir.Write("a\\b/c.rb", "puts \"the chosen script\"\n"
                                                     "v = 1\n"
                                                     "puts v + 1\n");
    const wxString decoy = m_dir.Write("a/b/c.rb", "puts \"the decoy\"\n"
                                                   "v = 1\n"
                                                   "puts v + 1\n");
    Editor()->LoadFile(script);
    Pump();
    // Lines count from 0 here and from 1 in the debugger, so this 2 is sent as "break ./c.rb:3".
    m_app.ToggleBreakpoint(2);

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(script, 2)) << "the breakpoint of the script's own folder\n"
                                      << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();

    EXPECT_NE(ConsoleText().Find("the chosen script\n"), wxNOT_FOUND) << ConsoleText();
    EXPECT_EQ(ConsoleText().Find("the decoy"), wxNOT_FOUND) << ConsoleText();
    EXPECT_EQ(EditorOf(decoy), nullptr);
    // Inside a double-quoted Ruby string a backslash must be doubled, or "\b" would be read as a
    // backspace. The folder a\b therefore reaches the host as a\\b.
    const std::string folder = std::string(m_dir.Path().utf8_str()) + "/a\\\\b";
    // The whole input, in order: the folder is changed first, since the break line names the file
    // relative to it.
    const std::vector<std::string> expected{"Set AutoEval on", "Dir.chdir(\"" + folder + "\")",
                                            "break ./c.rb:3", "cont", "cont"};
    EXPECT_EQ(StdinLines(), expected);
    EXPECT_NE(
        twtest::ReadBytes(m_dir.File("host.log")).find("console: load \"" + folder + "/c.rb\""),
        std::string::npos)
        << twtest::ReadBytes(m_dir.File("host.log"));
}

// Sends a name beyond ASCII by both roads, the breakpoint set in the editor and the one typed at
// the prompt, and then text beyond ASCII both ways through the console.
TEST_F(DebuggingNames, NamesAndTextBeyondAsciiReachTheDebuggerWhole)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);                                      // the end-of-run notice
    const wxString name = wxString::FromUTF8("\xC3\xBC.rb"); // ü.rb
    const wxString script = m_dir.Write(name, "v = 1\n"
                                              "w = 2\n"
                                              "puts \"done\"\n");
    Editor()->LoadFile(script);
    Pump();
    m_app.ToggleBreakpoint(1);

    // The first stop sends the folder and the breakpoint; the user types another.
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();
    EnterAtPrompt("break ./" + name + ":3");
    EXPECT_TRUE(twtest::PumpUntil([&] {
        return ConsoleText().Find("Breakpoint 1 file " + script + ", line 2\n") != wxNOT_FOUND &&
               ConsoleText().Find("Breakpoint 2 file " + script + ", line 3\n") != wxNOT_FOUND;
    })) << ConsoleText();
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();
    EnterAtPrompt(wxString::FromUTF8("x = \"h\xC3\xA9llo\""));
    EnterAtPrompt("x.length");
    // The word has 5 characters but 6 bytes in UTF-8, so an answer of 6 would mean that Ruby had
    // taken it as single bytes.
    EXPECT_TRUE(twtest::PumpUntil([&] {
        return ConsoleText().Find(wxString::FromUTF8("\n\"h\xC3\xA9llo\"\n")) != wxNOT_FOUND &&
               ConsoleText().Find("\n5\n") != wxNOT_FOUND;
    })) << ConsoleText();
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();

    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(script, 1)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    // Only the typed breakpoint can stop the run here, which shows that the debugger matched the
    // typed name to the file.
    ASSERT_TRUE(StoppedAt(script, 2)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    EXPECT_NE(ConsoleText().Find("done\n"), wxNOT_FOUND);
}

// For each name, tries both ways of setting a breakpoint and then Run. All three have to refuse,
// naming the part to rename, and leave no mark, breakpoint, run or process behind.
TEST_F(DebuggingNames, ANameWithALineBreakIsRefusedAloudByRunAndByBreakpoints)
{
    // What holds the line break is what the user is told to rename.
    const struct
    {
        const char* name;
        // A format whose %s takes the path as it is shown to the user.
        const char* holds;     // in the breakpoint note
        const char* nameHolds; // in the message of Run
        // Completes "Rename ... to debug it." in the breakpoint note and in the message of Run
        // alike.
        const char* rename;
    } cases[] = {
        {"new\nline.rb", "the file name \"%s\" holds a line break", "its name holds a line break",
         "the file"},
        {"new\rline.rb", "the file name \"%s\" holds a line break", "its name holds a line break",
         "the file"},
        {"new\r\nline.rb", "the file name \"%s\" holds a line break", "its name holds a line break",
         "the file"},
        {"new\nfolder/line.rb", "the folder name in \"%s\" holds a line break",
         "the name of its folder holds a line break", "the folder"},
        {"two\rlines/new\nline.rb", "the file and folder names in \"%s\" hold line breaks",
         "its name and the name of its folder hold line breaks", "the file and the folder"},
    };
    for (const auto& c : cases) {
        const wxString name = wxString::FromUTF8(c.name);
        SCOPED_TRACE(name);
        if (name.Contains("/")) {
            // Only names with a slash need a folder made first; it is the part before the last
            // slash.
            ASSERT_TRUE(wxFileName::Mkdir(m_dir.File(name.BeforeLast('/'))));
        }
        const wxString script = m_dir.Write(name, "v = 1\n"
                                                  "puts v\n");
        Editor()->LoadFile(script);
        Pump();
        wxString shown = script;
        // The messages show each break as two visible characters, so a name with a real line feed
        // reads new\nline.rb on one line.
        shown.Replace("\r", "\\r");
        shown.Replace("\n", "\\n");

        // The margin and the Debug menu set nothing, and say why.
        const wxString note = "No breakpoint set: " + wxString::Format(c.holds, shown) +
                              ", which the debugger cannot take. Rename " + c.rename +
                              " to debug it.";
        m_frame->GetStatusBar()->SetStatusText(wxEmptyString, 0);
        m_app.ToggleBreakpoint(1);
        EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), note);
        // Cleared again, so that the note left by the first try cannot pass for the answer to the
        // menu command.
        m_frame->GetStatusBar()->SetStatusText(wxEmptyString, 0);
        // The menu command has no line of its own to pass, so the caret is put on the line first.
        Editor()->GotoLine(1);
        Command(ID_TWE_DEBUG_BREAK_TOGGLE);
        EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), note);
        EXPECT_TRUE(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT).empty());
        // The stored breakpoints are checked besides the marks, since one kept without a mark
        // would not show in the editor.
        EXPECT_FALSE(m_app.HasBreakpoints());

        // Run says so instead of running a script whose stops it could not show.
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        Command(ID_TWE_DEBUG_RUN);
        // Exactly one box, already answered when the command returns, so there is nothing to wait
        // for.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message,
                  "\nFile \"" + shown + "\" is not usable by debugger: " + c.nameHolds +
                      ", which the debugger cannot take.\nRename " + c.rename + " to debug it.\n");
        EXPECT_FALSE(m_app.m_runState.IsUnderWay());
        EXPECT_EQ(m_app.m_process, nullptr) << "SketchUp was not even started";
    }
    // Checked once after all the cases: none of the five names got as far as a load line.
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("host.log")).find("console: load"), std::string::npos);
}
