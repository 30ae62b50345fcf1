// Start-up: how the command line and the configuration-file questions shape
// the options, and the main frame with the documents of the command line.
#include "app/startup.h"
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "editor/tw_lang_table.h"
#include "support/test_support.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <vector>

namespace {

// Runs the configuring step on a fresh option holder, keeping whatever global
// configuration it makes out of the way of other tests.
class ConfigureFixture : public testing::Test
{
protected:
    // Configure works on process-wide state, so the current configuration, working folder and HOME
    // are each saved before being replaced. Relative names such as "settings.ini" then resolve
    // inside m_dir.
    void SetUp() override
    {
        // Set hands back the object it replaces without deleting it, so the fixture owns the
        // earlier configuration until TearDown reinstalls it.
        m_previousConfig = wxConfigBase::Set(nullptr);
        m_previousDir = wxGetCwd();
        wxSetWorkingDirectory(m_dir.Path());
        m_hadHome = wxGetEnv("HOME", &m_home);
        wxSetEnv("HOME", m_dir.Path());
    }
    void TearDown() override
    {
        // Puts the earlier configuration back and deletes the one the test left, if any. This
        // comes before the folder is changed back, because a wxFileConfig with unsaved entries
        // writes its file as it is deleted.
        delete wxConfigBase::Set(m_previousConfig);
        wxSetWorkingDirectory(m_previousDir);
        if (m_hadHome)
            wxSetEnv("HOME", m_home);
        // The application object outlives each test, and the -n and -v switches write to it.
        // Unless these fields are reset, a test that passed "-v 8" would leave 8 for the next one,
        // while ModeSwitchesAndValues expects 7 when no switch is given.
        TarnwickApp& app = wxGetApp();
        app.m_autoStartSketchUp = true;
        app.m_sketchUpVersion = 7;
    }

    // Returns false when start-up must end. Options and settings are made anew on each call, so a
    // test may call this repeatedly; what Configure sets on the application or as the global
    // configuration stays from one call to the next.
    bool Configure(std::vector<wxString> args)
    {
        // The program's name goes first, as in a real argv: {"-c", "settings.ini"} is passed with
        // a count of 3.
        args.insert(args.begin(), "tarnwick");
        m_options = wxGetApp().CreateStartupOptions();
        m_settings = CommandLineSettings();
        return wxGetApp().Configure(int(args.size()), args.data(), m_options, m_settings);
    }

    // A word of option bits from the menu manager of the latest Configure call, so it must be read
    // after that call.
    int MenuWord(int kind) const { return m_options.GetMenuManager()->menuOptions[kind]; }

    twtest::TempDir m_dir;
    TwEditorOptions m_options;
    CommandLineSettings m_settings;
    wxConfigBase* m_previousConfig = nullptr;
    wxString m_previousDir;
    wxString m_home;
    bool m_hadHome = false;
};

} // namespace

TEST_F(ConfigureFixture, ModeSwitchesAndValues)
{
    TarnwickApp& app = wxGetApp();
    m_dir.Write("settings.ini", "");

    ASSERT_TRUE(Configure({"-c", "settings.ini"}));
    EXPECT_EQ(m_options.GetOptionInt(TWE_OPTION_FRAME), 246);
    EXPECT_EQ(m_options.GetMenuManager()->menuFlags, TWE_MENU_NOTEBOOK);
    EXPECT_EQ(MenuWord(TWE_MENU_WINDOW_MENU), 15);
    EXPECT_TRUE(MenuWord(TWE_MENU_EDIT_MENU) & TWE_MENU_EDIT_READONLY);
    EXPECT_TRUE(MenuWord(TWE_MENU_PREFS_MENU) & TWE_MENU_PREFS_SAVE);
    EXPECT_TRUE(app.m_autoStartSketchUp);
    EXPECT_EQ(app.m_sketchUpVersion, 7);
    // Passing false keeps Get from creating a default configuration on demand, which would hide
    // that Configure had installed none.
    EXPECT_TRUE(wxDynamicCast(wxConfigBase::Get(false), wxFileConfig));

    // The same checks with every switch reversed: -1 takes the notebook flag away and -n turns the
    // automatic start off. Neither a.rb nor b.rb exists, yet both are counted, since this step
    // only collects the names.
    ASSERT_TRUE(Configure({"-1", "-n", "-v", "8", "-c", "settings.ini", "a.rb", "b.rb"}));
    EXPECT_EQ(m_options.GetOptionInt(TWE_OPTION_FRAME), 241);
    EXPECT_EQ(m_options.GetMenuManager()->menuFlags, 0);
    EXPECT_EQ(MenuWord(TWE_MENU_WINDOW_MENU), 1);
    EXPECT_TRUE(MenuWord(TWE_MENU_EDIT_MENU) & TWE_MENU_EDIT_READONLY);
    EXPECT_FALSE(app.m_autoStartSketchUp);
    EXPECT_EQ(app.m_sketchUpVersion, 8);
    EXPECT_EQ(m_settings.files.size(), 2u);
    EXPECT_EQ(m_settings.configName, "settings.ini");
}

TEST_F(ConfigureFixture, HelpAndBadCommandLinesEndStartUp)
{
    wxLogNull quiet;
    for (const std::vector<wxString>& args : std::vector<std::vector<wxString>>{
             {"-h"}, {"--help"}, {"--nonsense"}, {"-v", "eight"}, {"-c"}}) {
        EXPECT_FALSE(Configure(args)) << args[0];
        // SetUp left no configuration installed, so null here shows that Configure gave up before
        // installing one.
        EXPECT_EQ(wxConfigBase::Get(false), nullptr) << args[0];
    }
}

TEST_F(ConfigureFixture, ConfigurationFileQuestions)
{
    // The same answer has a different effect for each question: Yes to a missing file uses that
    // file, while Yes to a wildcard name goes on with no configuration, and No there ends
    // start-up.
    const struct
    {
        const char* name;
        const char* file;
        int answer; // 0: no question expected
        bool goesOn;
        bool usesFile;
    } cases[] = {
        {"missing file, create it", "new.ini", wxYES, true, true},
        {"missing file, run without", "new.ini", wxNO, true, false},
        {"missing file, cancel", "new.ini", wxCANCEL, false, false},
        {"wildcard name, run without", "*.ini", wxYES, true, false},
        {"wildcard name, stop", "*.ini", wxNO, false, false},
        {"empty name, stop", "", wxNO, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's configuration, so that the check below sees only this row's.
        // Nothing was written to the first row's new.ini, so deleting it leaves no file and the
        // second row is asked about the same name again.
        delete wxConfigBase::Set(nullptr);
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(c.answer);
        EXPECT_EQ(Configure({wxString("--config=") + c.file}), c.goesOn);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(wxConfigBase::Get(false) != nullptr, c.usesFile);
        if (c.goesOn) {
            // Without a file there is no "Save preferences".
            EXPECT_EQ((MenuWord(TWE_MENU_PREFS_MENU) & TWE_MENU_PREFS_SAVE) != 0, c.usesFile);
        }
    }

    // A created file is written where the current folder is, when the configuration goes.
    delete wxConfigBase::Set(nullptr);
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxYES);
    ASSERT_TRUE(Configure({"-c", "made.ini"}));
    // A wxFileConfig saves only when it has changes, so without this entry no file would appear.
    wxConfigBase::Get(false)->Write("/TwEditor/Misc/Probe", "1");
    delete wxConfigBase::Set(nullptr);
    EXPECT_TRUE(wxFileExists(m_dir.File("made.ini")));
}

TEST_F(ConfigureFixture, WithoutTheOptionTheDefaultFileIsUsed)
{
    ASSERT_TRUE(Configure({}));
    // HOME points to the test's folder, so the default file is made there and not among the user's
    // own settings.
    wxConfigBase* config = wxConfigBase::Get(false);
    ASSERT_TRUE(config);
    config->Write("/TwEditor/Misc/Probe", "1");
    delete wxConfigBase::Set(nullptr);
    // The toolkit's default local file for "Tarnwick" lives in the home
    // folder, with the lock its writers take beside it.
    wxArrayString found;
    wxDir::GetAllFiles(m_dir.Path(), &found, "*Tarnwick*", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    // The directory walk promises no order. Sorted, a name comes before the same name with ".lock"
    // added, so the file is found[0] and its lock found[1].
    found.Sort();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1], found[0] + ".lock");
}

namespace {

// Builds the main frame the way start-up does and opens the given documents.
class StartupFrameFixture : public ConfigureFixture
{
protected:
    void TearDown() override
    {
        // Null when the test never started a frame or has already destroyed it.
        if (TwEditorFrame* frame = wxGetApp().m_frame)
            frame->Destroy();
        // Destroy only queues a top-level window for deletion. The events must run here, so that
        // the frame goes before the base class removes the configuration and changes the folder.
        twtest::PumpEvents();
        ConfigureFixture::TearDown();
    }

    // Takes start-up's steps in order: configure, build the frame, open the documents, show.
    // Writing t.ini first avoids the question about a missing file. Documents a test wants opened
    // must be written before this call; null means that Configure ended start-up.
    TwEditorFrame* Start(std::vector<wxString> args)
    {
        m_dir.Write("t.ini", "");
        args.insert(args.begin(), {"-n", "-c", "t.ini"});
        if (!Configure(args))
            return nullptr;
        TwEditorFrame* frame = wxGetApp().CreateMainFrame(m_options);
        m_wildcards = wxGetApp().OpenStartupDocuments(m_settings);
        frame->Show();
        twtest::PumpEvents();
        return frame;
    }

    wxArrayString m_wildcards;
};

} // namespace

TEST_F(StartupFrameFixture, OpensTheNamedDocumentsInTabs)
{
    m_dir.Write("a.rb", "class A\nend\n");
    m_dir.Write("b.rb", "puts 1\n");
    // Four names give two tabs: the folder adds none, and without -r the pattern is handed back in
    // m_wildcards even though a.rb and b.rb match it.
    TwEditorFrame* frame = Start({"a.rb", "b.rb", "*.rb", m_dir.Path()});
    ASSERT_TRUE(frame);
    TarnwickApp& app = wxGetApp();
    EXPECT_EQ(app.m_frame, frame);
    EXPECT_EQ(app.m_menuBar, frame->GetMenuBar());
    EXPECT_EQ(frame->GetName(), "TwEditorFrame");
    // The frame cannot be narrower than its toolbar, which matters on small displays.
    const wxSize expected = MainFrameSize(wxGetDisplaySize().x);
    EXPECT_EQ(frame->GetSize().y, expected.y);
    EXPECT_GE(frame->GetSize().x, expected.x);

    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    ASSERT_TRUE(notebook);
    EXPECT_EQ(notebook->GetPageCount(), 2u);
    for (const char* name : {"a.rb", "b.rb"}) {
        const int page = notebook->FindEditorPageByFileName(m_dir.File(name));
        ASSERT_NE(page, wxNOT_FOUND) << name;
        EXPECT_EQ(notebook->GetEditor(page)->GetLanguageId(), int(TWE_LANG_RUBY)) << name;
        EXPECT_EQ(notebook->GetEditor(page)->GetLexer(), wxSTC_LEX_RUBY) << name;
    }
    EXPECT_EQ(frame->GetTitle(), "Tarnwick - " + frame->GetEditor()->GetFileName());
    ASSERT_EQ(m_wildcards.size(), 1u);
    EXPECT_EQ(m_wildcards[0], "*.rb");

    // The application forgets the frame, its menu bar and the console, a
    // child of the frame, when they go.
    ASSERT_TRUE(app.CreateConsole());
    frame->Destroy();
    twtest::PumpEvents();
    EXPECT_EQ(app.m_frame, nullptr);
    EXPECT_EQ(app.m_menuBar, nullptr);
    EXPECT_EQ(app.m_console, nullptr);
}

TEST_F(StartupFrameFixture, WindowsReadLeftToRightAsTheToolkitWouldSay)
{
    // The program answers without the toolkit's language table: the answer
    // must be the toolkit's own, and GTK must draw the frame that way.
    TarnwickApp& app = wxGetApp();
    // The qualified call bypasses the program's override and gets the toolkit's own answer to
    // compare with.
    EXPECT_EQ(app.GetLayoutDirection(), app.wxApp::GetLayoutDirection());
    TwEditorFrame* frame = Start({});
    ASSERT_TRUE(frame);
    EXPECT_EQ(gtk_widget_get_direction(frame->GetHandle()), GTK_TEXT_DIR_LTR);
    EXPECT_EQ(frame->GetEditor()->GetLayoutDirection(), wxLayout_LeftToRight);
}

TEST_F(StartupFrameFixture, SingleFileModeShowsTheFirstDocumentOnly)
{
    m_dir.Write("a.rb", "a\n");
    m_dir.Write("b.rb", "b\n");
    TwEditorFrame* frame = Start({"-1", "a.rb", "b.rb"});
    ASSERT_TRUE(frame);
    // With -1 there is neither notebook nor side splitter, so the editor is reached through the
    // frame alone, and b.rb is dropped.
    EXPECT_EQ(frame->GetEditorNotebook(), nullptr);
    EXPECT_EQ(frame->GetSideSplitter(), nullptr);
    ASSERT_TRUE(frame->GetEditor());
    EXPECT_EQ(frame->GetEditor()->GetFileName(), m_dir.File("a.rb"));
}

TEST_F(StartupFrameFixture, AMissingFileStartsANewDocumentUnderItsFullName)
{
    // The folder "sub" is never created, so the name has to be resolved from its text alone:
    // "sub/.." cancels out and fresh.rb in the test's folder remains.
    TwEditorFrame* frame = Start({"sub/../fresh.rb"});
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetEditor()->GetFileName(), m_dir.File("fresh.rb"));
    EXPECT_EQ(frame->GetEditor()->GetLength(), 0);
    EXPECT_FALSE(wxFileExists(m_dir.File("fresh.rb")));
}

TEST_F(StartupFrameFixture, RecursiveOpeningWalksSubfolders)
{
    wxMkdir(m_dir.File("lib"));
    m_dir.Write("top.rb", "1\n");
    m_dir.Write("lib/inner.rb", "2\n");
    m_dir.Write("lib/notes.txt", "3\n");
    TwEditorFrame* frame = Start({"-r", m_dir.File("*.rb")});
    ASSERT_TRUE(frame);
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    EXPECT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_NE(notebook->FindEditorPageByFileName(m_dir.File("lib/inner.rb")), wxNOT_FOUND);
    EXPECT_NE(notebook->FindEditorPageByFileName(m_dir.File("top.rb")), wxNOT_FOUND);
    EXPECT_TRUE(m_wildcards.IsEmpty());
}
