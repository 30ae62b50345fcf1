// The main frame: what the option bits build, command routing, title and
// status line, settings, recent files, dropped files and the close sequence.
#include "app/tarnwick_app.h"
#include "app/user_guide.h"
#include "dialogs/properties_dialog.h"
#include "editor/tw_editor.h"
#include "gui/progress_window_driver.h"
#include "gui/toolbar_tools.h"
#include "gui/user_input.h"
#include "platform/toolkit/gtk_widget_of.h"
#include "support/file_choosers.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "windows/frame_settings.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"
#include "windows/version_info.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/filehistory.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

namespace {

const long kNotebookFrame = TWE_FRAME_NOTEBOOK | TWE_FRAME_SIDEBAR | TWE_FRAME_TOOLBAR |
                            TWE_FRAME_MENUBAR | TWE_FRAME_STATUSBAR | TWE_FRAME_FILEHISTORY;

TwEditorOptions FrameOptions(long frameBits)
{
    TwEditorOptions options = wxGetApp().CreateStartupOptions();
    options.SetOption(TWE_OPTION_FRAME, wxString::Format("%ld", frameBits));
    if (frameBits & TWE_FRAME_NOTEBOOK)
        options.GetMenuManager()->InitForNotebook();
    return options;
}

TwEditorFrame* MakeFrame(long frameBits)
{
    auto* frame = new TwEditorFrame(nullptr, wxID_ANY, "P", wxPoint(0, 0), wxSize(680, 850));
    frame->CreateOptions(FrameOptions(frameBits));
    frame->Show();
    twtest::PumpEvents();
    return frame;
}

wxMenuBar* MenuBarOf(TwEditorFrame* frame)
{
    return frame->GetMenuBar();
}

bool SidebarChecked(TwEditorFrame* frame)
{
    wxMenuItem* item = MenuBarOf(frame)->FindItem(ID_TWE_SHOW_SIDEBAR);
    return item && item->IsChecked();
}

// Sends a menu command to the frame as a menu or accelerator would.
bool Command(TwEditorFrame* frame, int id, int checked = 0)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(checked);
    return frame->HandleEvent(event);
}

int AcceleratorCommand(TwEditorFrame* frame, int modifiers, int key)
{
    const wxAcceleratorTable* table = frame->GetAcceleratorTable();
    if (!table || !table->IsOk())
        return -2;
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_controlDown = (modifiers & wxACCEL_CTRL) != 0;
    event.m_shiftDown = (modifiers & wxACCEL_SHIFT) != 0;
    return table->GetCommand(event);
}

class FrameFixture : public testing::Test
{
protected:
    void TearDown() override
    {
        if (m_frame) {
            m_frame->Destroy();
            twtest::PumpEvents();
        }
    }

    TwEditorFrame* Make(long bits)
    {
        m_frame = MakeFrame(bits);
        return m_frame;
    }

    twtest::TempConfig m_config;
    twtest::TempDir m_dir;
    TwEditorFrame* m_frame = nullptr;
};

} // namespace

TEST_F(FrameFixture, OptionBitsChooseTheWindows)
{
    const struct
    {
        const char* name;
        long bits;
        bool notebook, splitter, sidebar, toolbar, statusBar, menuBar, history;
    } cases[] = {
        {"notebook with everything", kNotebookFrame, true, false, true, true, true, true, true},
        {"single split view with sidebar",
         TWE_FRAME_SPLITTER | TWE_FRAME_SIDEBAR | TWE_FRAME_MENUBAR, false, true, true, false,
         false, true, false},
        {"bare notebook", TWE_FRAME_NOTEBOOK, true, false, false, false, false, false, false},
        {"split view with toolbar and status line",
         TWE_FRAME_SPLITTER | TWE_FRAME_TOOLBAR | TWE_FRAME_STATUSBAR, false, true, false, true,
         true, false, false},
        {"file history needs the menu bar", TWE_FRAME_NOTEBOOK | TWE_FRAME_FILEHISTORY, true, false,
         false, false, false, false, false},
        {"notebook wins over the split view", TWE_FRAME_NOTEBOOK | TWE_FRAME_SPLITTER, true, false,
         false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwEditorFrame* frame = MakeFrame(c.bits);
        EXPECT_EQ(frame->GetEditorNotebook() != nullptr, c.notebook);
        EXPECT_EQ(frame->GetEditorSplitter() != nullptr, c.notebook || c.splitter);
        EXPECT_TRUE(frame->GetEditor());
        EXPECT_TRUE(frame->GetMainSplitter());
        EXPECT_EQ(frame->GetSideSplitter() != nullptr, c.sidebar);
        EXPECT_EQ(frame->GetFileTreeCtrl() != nullptr, c.sidebar);
        if (c.sidebar) {
            EXPECT_TRUE(frame->GetSideSplitter()->IsSplit());
            EXPECT_EQ(frame->GetSideSplitter()->GetSashPosition(), 100);
            EXPECT_EQ(frame->GetSideSplitter()->GetWindow1(), frame->GetSideNotebook());
            EXPECT_EQ(frame->GetSideSplitter()->GetWindow2(), frame->GetMainSplitter());
            EXPECT_EQ(frame->GetSideNotebook()->GetPageText(0), "Files");
        }
        EXPECT_EQ(frame->GetToolBar() != nullptr, c.toolbar);
        EXPECT_EQ(frame->GetOptions().GetToolBar(), frame->GetToolBar());
        EXPECT_EQ(frame->GetStatusBar() != nullptr, c.statusBar);
        if (c.statusBar) {
            EXPECT_EQ(frame->GetStatusBar()->GetName(), "status_line");
        }
        EXPECT_EQ(frame->GetMenuBar() != nullptr, c.menuBar);
        EXPECT_EQ(frame->GetOptions().GetMenuBar(), frame->GetMenuBar());
        EXPECT_EQ(frame->GetOptions().GetFileHistory() != nullptr, c.history);
        // The frame's own accelerators come with the menu bar only, and leave
        // a key that a menu item shows to that item: New shows Ctrl+Shift+N.
        if (c.menuBar) {
            ASSERT_TRUE(MenuBarOf(frame)->FindItem(wxID_NEW));
            EXPECT_EQ(AcceleratorCommand(frame, wxACCEL_CTRL, 'N'), ID_TWE_FIND_NEXT);
            EXPECT_EQ(AcceleratorCommand(frame, wxACCEL_CTRL | wxACCEL_SHIFT, 'N'), -1);
            EXPECT_EQ(AcceleratorCommand(frame, wxACCEL_CTRL, 'O'), -1);
        } else {
            EXPECT_EQ(AcceleratorCommand(frame, wxACCEL_CTRL, 'N'), -2);
        }
        EXPECT_TRUE(frame->GetOptions().GetEditorPopupMenu());
        frame->Destroy();
        twtest::PumpEvents();
    }
}

// Every item of the pop-up menu that the menu bar also has, with its state,
// and a submenu's number of items: "<id> on|off checked|-" lines.
void CollectStates(const wxMenu* menu, const wxMenuBar* bar, std::vector<std::string>& lines)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (const wxMenu* submenu = item->GetSubMenu())
            CollectStates(submenu, bar, lines);
        const wxMenuItem* other = bar->FindItem(item->GetId());
        if (!other)
            continue;
        std::string line = std::to_string(item->GetId());
        line += item->IsEnabled() == other->IsEnabled() ? " same-enabled" : " enabled-differs";
        if (item->IsCheckable())
            line += item->IsChecked() == other->IsChecked() ? " same-check" : " check-differs";
        if (item->GetSubMenu() && other->GetSubMenu())
            line +=
                item->GetSubMenu()->GetMenuItemCount() == other->GetSubMenu()->GetMenuItemCount()
                    ? " same-count"
                    : " count-differs";
        lines.push_back(line);
    }
}

TEST_F(FrameFixture, TheEditorsMenuIsMadeWhenFirstShownWithTheStateOfThatMoment)
{
    // Made at start-up, the pop-up menu took every state change the menu bar
    // took; made at its first showing, it must show the same.
    TwEditorFrame* frame = Make(kNotebookFrame);
    TwEditorOptions& options = frame->GetOptions();
    EXPECT_EQ(options.GetMadeEditorPopupMenu(), nullptr) << "nothing shows it at start-up";
    frame->GetEditorNotebook()->InsertNewEditorSplitter(-1, wxID_ANY, m_dir.File("b.rb"), true);
    TwEditor* editor = frame->GetEditor();
    editor->SetText("one\ntwo\n");
    editor->SetEmptySelection(2);
    editor->UpdateAllItems();
    // The editor reports the change when it next repaints, and Save All on
    // the menu bar follows that report, as the title does. When the repaint
    // comes depends on what else the window draws (a tool lit under a
    // resting pointer, the focus coming with it).
    const wxString edited = "P - *" + editor->GetFileName();
    ASSERT_TRUE(twtest::PumpUntil([frame, &edited] { return frame->GetTitle() == edited; }))
        << frame->GetTitle();
    ASSERT_TRUE(SidebarChecked(frame));
    ASSERT_FALSE(MenuBarOf(frame)->IsEnabled(wxID_COPY));

    wxMenu* popup = options.GetEditorPopupMenu();
    ASSERT_TRUE(popup);
    EXPECT_EQ(options.GetMadeEditorPopupMenu(), popup);
    std::vector<std::string> lines;
    CollectStates(popup, MenuBarOf(frame), lines);
    EXPECT_GT(lines.size(), 50u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("differs"), std::string::npos) << line;
    EXPECT_TRUE(popup->FindItem(ID_TWE_SHOW_SIDEBAR)->IsChecked());
    EXPECT_FALSE(popup->FindItem(wxID_COPY)->IsEnabled());
}

namespace {
// Whether the window has scroll bars of its own that GTK draws as overlay bars.
bool HasOverlayScrollBars(const wxWindow* window)
{
    GtkScrolledWindow* scrolled = platform::ScrolledWidgetOf(window);
    return scrolled && gtk_scrolled_window_get_overlay_scrolling(scrolled);
}
} // namespace

TEST_F(FrameFixture, TreeAndEditorsHavePlainScrollBars)
{
    // Overlay bars fade in after the window appears and make the toolkit lay
    // the frame out again on every step; plain bars paint once.
    TwEditorFrame* frame = Make(kNotebookFrame);
    ASSERT_TRUE(frame->GetFileTreeCtrl());
    ASSERT_TRUE(frame->GetEditor());
    EXPECT_FALSE(HasOverlayScrollBars(frame->GetFileTreeCtrl()));
    EXPECT_FALSE(HasOverlayScrollBars(frame->GetEditor()));

    // The check itself sees overlay bars where the toolkit's default holds.
    auto* plain = new wxTreeCtrl(frame, wxID_ANY);
    EXPECT_TRUE(HasOverlayScrollBars(plain));
    plain->Destroy();
}

TEST_F(FrameFixture, ShowSidebarHidesAndRestoresTheLeftPane)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    wxSplitterWindow* side = frame->GetSideSplitter();
    EXPECT_TRUE(SidebarChecked(frame));

    EXPECT_TRUE(Command(frame, ID_TWE_SHOW_SIDEBAR, 0));
    EXPECT_FALSE(side->IsSplit());
    EXPECT_EQ(side->GetWindow1(), frame->GetMainSplitter());
    EXPECT_FALSE(SidebarChecked(frame));

    EXPECT_TRUE(Command(frame, ID_TWE_SHOW_SIDEBAR, 1));
    EXPECT_TRUE(side->IsSplit());
    EXPECT_EQ(side->GetSashPosition(), 100);
    EXPECT_TRUE(frame->GetSideNotebook()->IsShown());
    EXPECT_TRUE(SidebarChecked(frame));

    // Without a sidebar the item is there but disabled.
    TwEditorFrame* single = MakeFrame(TWE_FRAME_SPLITTER | TWE_FRAME_MENUBAR);
    wxMenuItem* item = single->GetMenuBar()->FindItem(ID_TWE_SHOW_SIDEBAR);
    if (item) {
        EXPECT_FALSE(item->IsEnabled());
    }
    EXPECT_TRUE(Command(single, ID_TWE_SHOW_SIDEBAR, 1));
    single->Destroy();
}

TEST_F(FrameFixture, TitleFollowsTheCurrentEditor)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    const wxString a = m_dir.Write("a.rb", "a = 1\n");
    const wxString b = m_dir.Write("b.rb", "b = 2\n");
    frame->GetEditor()->LoadFile(a);
    EXPECT_EQ(frame->GetTitle(), "P - " + a);

    notebook->LoadFile(b);
    const int pageA = notebook->FindEditorPageByFileName(a);
    const int pageB = notebook->FindEditorPageByFileName(b);
    notebook->SetSelection(size_t(pageB));
    EXPECT_EQ(frame->GetTitle(), "P - " + b);

    // Editors report their state when they repaint; here they are asked at once.
    frame->GetEditor()->AddText("x");
    frame->GetEditor()->UpdateStateFlags(true);
    EXPECT_EQ(frame->GetTitle(), "P - *" + b);

    // A change in a page that is not current leaves the title alone.
    notebook->GetEditor(pageA)->AddText("y");
    notebook->GetEditor(pageA)->UpdateStateFlags(true);
    EXPECT_EQ(frame->GetTitle(), "P - *" + b);
    notebook->SetSelection(size_t(pageA));
    EXPECT_EQ(frame->GetTitle(), "P - *" + a);

    // A page without an editor leaves the prefix alone.
    notebook->AddPage(new wxPanel(notebook), "other", true);
    twtest::PumpEvents();
    EXPECT_EQ(frame->GetTitle(), "P");
}

namespace {
// What a styled-text control sends when it repaints after a change.
void SendUpdateUI(TwEditor* editor)
{
    wxStyledTextEvent update(wxEVT_STC_UPDATEUI, editor->GetId());
    update.SetEventObject(editor);
    editor->ProcessWindowEvent(update);
    twtest::PumpEvents();
}
} // namespace

TEST_F(FrameFixture, StatusLineShowsTheCurrentEditorOnly)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    SendUpdateUI(frame->GetEditor());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Line      1 of      1, Col    1, Chars      0  [INS]");

    TwEditor* editor = frame->GetEditor();
    editor->AddText("ab\ncd");
    editor->SetOvertype(true);
    SendUpdateUI(editor);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Line      2 of      2, Col    3, Chars      5  [OVR]");

    // An editor that is not the current one does not speak for the status line.
    const wxString b = m_dir.Write("b.rb", "one\ntwo\nthree\n");
    notebook->LoadFile(b);
    const int pageB = notebook->FindEditorPageByFileName(b);
    const int other = pageB == 0 ? 1 : 0;
    notebook->SetSelection(size_t(other));
    twtest::PumpEvents();
    const wxString shown = frame->GetStatusBar()->GetStatusText(0);
    SendUpdateUI(notebook->GetEditor(pageB));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), shown);
}

// "Chars" counts the document's characters, as Document properties does, not
// its bytes: a file of 197 characters in 229 bytes, then changes made in
// either view of it, each counted by the view the status line speaks for.
TEST_F(FrameFixture, StatusLineCountsCharactersNotBytes)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "x = \"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\"\n"; // 11 characters, 15 bytes
    text += std::string(108, '#') + "\n";
    ASSERT_EQ(text.size(), 229u);
    ASSERT_TRUE(frame->GetEditorNotebook()->LoadFile(m_dir.Write("e.rb", text)));
    TwEditorSplitter* splitter = frame->GetEditorSplitter();
    ASSERT_TRUE(splitter->SplitVertically(0));
    TwEditor* shown = frame->GetEditor();
    TwEditor* other = wxDynamicCast(splitter->GetWindow1(), TwEditor);
    if (other == shown)
        other = wxDynamicCast(splitter->GetWindow2(), TwEditor);
    ASSERT_TRUE(shown && other && other != shown);
    const auto chars = [frame, shown] {
        SendUpdateUI(shown);
        const wxString line = frame->GetStatusBar()->GetStatusText(0);
        return line.Mid(size_t(std::max(0, line.Find("Chars"))))
            .BeforeFirst('[')
            .Trim()
            .utf8_string();
    };
    EXPECT_EQ(chars(), "Chars    197");

    const struct
    {
        const char* name;
        TwEditor* in;
        std::function<void(TwEditor*)> change;
        const char* shows;
    } changes[] = {
        {"a letter beyond ASCII typed", shown,
         [](TwEditor* view) {
             view->DocumentEnd();
             view->AddText(wxString::FromUTF8("\xc3\xa9"));
         },
         "Chars    198"},
        {"deleted with Backspace in the other view", other,
         [](TwEditor* view) {
             view->DocumentEnd();
             view->CmdKeyExecute(wxSTC_CMD_DELETEBACK);
         },
         "Chars    197"},
        {"a line of letters beyond ASCII deleted in the other view", other,
         [](TwEditor* view) {
             view->SetSelection(0, view->PositionFromLine(1));
             view->Clear();
         },
         "Chars    186"},
        {"the deletion undone", shown, [](TwEditor* view) { view->Undo(); }, "Chars    197"},
        // A long edit whose pieces go untold, its window up throughout.
        {"every line indented by Tab, a long job", shown,
         [](TwEditor* view) {
             const twtest::ShowAtOnce windowUp;
             view->SelectAll();
             view->IndentSelectedLines(true);
         },
         "Chars    233"}, // four blanks before each of nine lines
        {"everything replaced", shown,
         [](TwEditor* view) {
             view->SelectAll();
             view->ReplaceSelection(wxString::FromUTF8("\xe2\x98\x83\r\n"));
         },
         "Chars      3"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change(c.in);
        EXPECT_EQ(chars(), c.shows);
    }
}

namespace {
// The user guide's text from the first place it says `from` to the next
// `to`, with its line breaks as blanks.
std::string GuidePassage(const std::string& from, const std::string& to)
{
    std::string guide = EditorUserGuideHtml();
    std::replace(guide.begin(), guide.end(), '\n', ' ');
    const size_t start = guide.find(from);
    if (start == std::string::npos)
        return std::string();
    return guide.substr(start, guide.find(to, start) - start);
}

// Every text a window and the windows inside it show.
wxString ShownTexts(wxWindow* window)
{
    wxString shown = window->GetLabel() + "\n";
    if (auto* field = wxDynamicCast(window, wxTextCtrl))
        shown += field->GetValue() + "\n";
    for (wxWindow* child : window->GetChildren())
        shown += ShownTexts(child);
    return shown;
}
} // namespace

// What the user guide says the status line and Document properties show,
// each thing it names checked against what they show for a Ruby file.
TEST_F(FrameFixture, TheUserGuideNamesOnlyWhatTheStatusLineAndPropertiesShow)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    const wxString file = m_dir.Write("a.rb", "x = 1\n");
    ASSERT_TRUE(frame->GetEditorNotebook()->LoadFile(file));
    TwEditor* editor = frame->GetEditor();
    SendUpdateUI(editor);
    const wxString statusLine = frame->GetStatusBar()->GetStatusText(0);
    TwEditorPropertiesDialog dialog(editor, "Document Properties");
    const wxString properties = ShownTexts(&dialog);

    // A word the guide may use, and the text that shows the thing it names.
    const struct
    {
        const char* word;
        const char* shownAs;
    } statusWords[] = {{"line and column", "Col "}, {"number of lines", " of "},
                       {"characters", "Chars "},    {"insert or overwrite", "[INS]"},
                       {"language", "Ruby"},        {"end-of-line", "LF"},
                       {"encoding", "UTF-8"}},
      propertyWords[] = {
          {"size", " bytes"},   {"times", "Modified"},        {"language", "Ruby"},
          {"lines", "Lines"},   {"characters", "Characters"}, {"words", "Words"},
          {"tabs", "Tabs"},     {"line ends", "LF (Unix)=1"}, {"end-of-line", "LF (Unix)=1"},
          {"encoding", "UTF-8"}};
    const std::string status = GuidePassage("The status line shows", "</p>");
    ASSERT_FALSE(status.empty());
    for (const auto& word : statusWords) {
        if (status.find(word.word) != std::string::npos) {
            EXPECT_TRUE(statusLine.Contains(word.shownAs))
                << word.word << ": the guide says: " << status
                << "\nthe status line shows: " << statusLine;
        }
    }
    const std::string props = GuidePassage("<b>Document properties...</b> shows", "</li>");
    ASSERT_FALSE(props.empty());
    for (const auto& word : propertyWords) {
        if (props.find(word.word) != std::string::npos) {
            EXPECT_TRUE(properties.Contains(word.shownAs))
                << word.word << ": the guide says: " << props;
        }
    }
}

namespace {
// The middle of the tool on the screen, as GTK placed it; none when the tool
// is not on the screen.
wxPoint ToolCentre(wxToolBar* toolBar, int id)
{
    const wxRect tool = twtest::ToolScreenRect(toolBar, id);
    return tool.IsEmpty() ? wxDefaultPosition
                          : wxPoint(tool.x + tool.width / 2, tool.y + tool.height / 2);
}

// The window drawn there and then, as when the window over it goes away and
// the display asks for the uncovered part: the whole window here.
void ExposeNow(wxWindow* top)
{
    GdkWindow* window = gtk_widget_get_window(top->GetHandle());
    GdkEvent* event = gdk_event_new(GDK_EXPOSE);
    event->expose.window = GDK_WINDOW(g_object_ref(window));
    event->expose.send_event = TRUE;
    event->expose.area = {0, 0, gdk_window_get_width(window), gdk_window_get_height(window)};
    event->expose.region = cairo_region_create_rectangle(&event->expose.area);
    gtk_main_do_event(event);
    gdk_event_free(event);
}
} // namespace

// A tool greyed or made usable under the resting pointer takes its help off
// the status line or puts it there from inside whatever changed the tool: a
// new page being added (whose tab has no size yet), an editor's repaint. The
// status line is drawn with the window's next repaint, not there and then:
// drawn at once, GTK warns of a tab drawn with a negative size, or of a paint
// inside a paint.
TEST_F(FrameFixture, AToolChangingUnderThePointerLeavesDrawingToTheWindowsRepaint)
{
    const struct
    {
        const char* name;
        bool usableBefore; // Save, under the pointer
        std::function<void(TwEditor*)> change;
        wxString after; // the status line at the end; empty: anything but the help
    } cases[] = {
        {"a new page greys Save", true,
         [](TwEditor* editor) {
             Command(wxDynamicCast(wxGetTopLevelParent(editor), TwEditorFrame), wxID_NEW);
         },
         wxString()},
        {"the document saved, seen by the editor's repaint", true,
         [](TwEditor* editor) {
             // The caret's move is what the repaint reports.
             editor->SetSavePoint();
             editor->GotoPos(0);
             ExposeNow(wxGetTopLevelParent(editor));
         },
         wxString()},
        // The editor's report of the caret's place comes after the help.
        {"a change seen by the editor's repaint makes Save usable", false,
         [](TwEditor* editor) {
             editor->AddText("two\n");
             ExposeNow(wxGetTopLevelParent(editor));
         },
         StatusLineText(1, 3, 0, 8, false)},
    };
    TwEditorFrame* frame = Make(kNotebookFrame);
    frame->Raise();
    wxToolBar* toolBar = frame->GetToolBar();
    wxStatusBar* status = frame->GetStatusBar();
    const wxString help = toolBar->FindById(wxID_SAVE)->GetLongHelp();
    ASSERT_FALSE(help.empty());
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Off the tool first, so that the move onto it is a change: to a
        // point of the editor on the screen, which may be shorter than the
        // frame.
        const wxRect editorShown =
            frame->GetEditor()->GetScreenRect().Intersect(wxRect(wxGetDisplaySize()));
        ASSERT_FALSE(editorShown.IsEmpty());
        ASSERT_TRUE(twtest::MovePointer(editorShown.GetBottomRight() - wxPoint(20, 20)));
        const wxString name = wxString::Format("saved%d.rb", ++file);
        ASSERT_TRUE(frame->GetEditorNotebook()->LoadFile(m_dir.Write(name, "one\n")));
        TwEditor* editor = frame->GetEditor();
        if (c.usableBefore)
            editor->AddText("two\n");
        ASSERT_TRUE(twtest::PumpUntil(
            [&] { return toolBar->GetToolEnabled(wxID_SAVE) == c.usableBefore; }));
        const wxPoint save = ToolCentre(toolBar, wxID_SAVE);
        ASSERT_NE(save, wxDefaultPosition);
        ASSERT_TRUE(twtest::MovePointer(save));
        if (c.usableBefore) {
            ASSERT_TRUE(twtest::PumpUntil([&] { return status->GetStatusText(0) == help; }))
                << status->GetStatusText(0);
        }

        c.change(editor);
        EXPECT_TRUE(twtest::PumpUntil(
            [&] { return toolBar->GetToolEnabled(wxID_SAVE) != c.usableBefore; }));
        EXPECT_TRUE(twtest::PumpUntil([&] {
            const wxString shown = status->GetStatusText(0);
            return c.after.empty() ? shown != help : shown == c.after;
        })) << status->GetStatusText(0);
    }
}

TEST_F(FrameFixture, SettingsAreReadAndWritten)
{
    wxFileConfig& config = m_config.Config();
    TwEditorFrame* frame = Make(kNotebookFrame);
    const wxRect display = wxGetClientDisplayRect();
    const wxRect start = frame->GetRect();

    const struct
    {
        const char* name;
        wxString stored;
        wxRect expected;
    } cases[] = {
        {"four numbers", "10,20,400,300", wxRect(10, 20, 400, 300)},
        {"cut at the display's left edge", "-100,20,500,300", wxRect(display.x, 20, 400, 300)},
        {"not numbers", "a,b,c,d", start},
        {"three numbers", "10,20,400", start},
        {"too narrow", "10,20,50,300", start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetSize(start);
        config.Write("/TwEditor/Frame/FrameSize", c.stored);
        frame->LoadConfig(config, "/TwEditor/Frame/");
        EXPECT_EQ(frame->GetRect(), c.expected);
    }

    // A size beyond any display (it raised assertions) is fitted to the
    // display and kept fitted in the configuration.
    const wxRect fitted = ClipFrameRect(wxRect(1, 1, INT_MAX, INT_MAX), display);
    config.Write("/TwEditor/Frame/FrameSize", "1,1,2147483647,2147483647");
    frame->LoadConfig(config, "/TwEditor/Frame/");
    EXPECT_EQ(frame->GetRect(), fitted);
    EXPECT_EQ(config.Read("/TwEditor/Frame/FrameSize"), FormatFrameRect(fitted));

    config.Write("/TwEditor/Frame/ShowSidebar", 0L);
    frame->LoadConfig(config, "/TwEditor/Frame");
    EXPECT_FALSE(frame->GetSideSplitter()->IsSplit());
    EXPECT_FALSE(SidebarChecked(frame));

    frame->SetSize(wxRect(30, 40, 500, 400));
    frame->SaveConfig(config, "/TwEditor/Frame");
    EXPECT_EQ(config.Read("/TwEditor/Frame/FrameSize"), "30,40,500,400");
    EXPECT_EQ(config.Read("/TwEditor/Frame/ShowSidebar"), "0");

    // A frame off the left edge or too small is not remembered.
    frame->SetSize(wxRect(-5, 40, 500, 400));
    frame->SaveConfig(config, "/TwEditor/Frame");
    frame->SetSize(wxRect(5, 40, 99, 400));
    frame->SaveConfig(config, "/TwEditor/Frame");
    EXPECT_EQ(config.Read("/TwEditor/Frame/FrameSize"), "30,40,500,400");

    // Save preferences writes the frame's settings too and goes no further.
    frame->SetSize(wxRect(31, 41, 501, 401));
    EXPECT_TRUE(Command(frame, ID_TWE_SAVE_PREFERENCES));
    EXPECT_EQ(config.Read("/TwEditor/Frame/FrameSize"), "31,41,501,401");
}

TEST_F(FrameFixture, RecentFilesOpenOnlyWhatExists)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    wxFileHistory* history = frame->GetOptions().GetFileHistory();
    ASSERT_TRUE(history);
    const wxString kept = m_dir.Write("kept.rb", "1\n");
    const wxString gone = m_dir.Write("gone.rb", "2\n");
    history->AddFileToHistory(kept);
    history->AddFileToHistory(gone); // entry 0
    wxRemoveFile(gone);

    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        const size_t pages = notebook->GetPageCount();
        EXPECT_TRUE(Command(frame, wxID_FILE1));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].message.Contains(gone));
        EXPECT_EQ(notebook->GetPageCount(), pages);
        ASSERT_EQ(history->GetCount(), 1u);
        EXPECT_EQ(history->GetHistoryFile(0), kept);
        // An entry past the end of the list does nothing.
        EXPECT_TRUE(Command(frame, wxID_FILE9));
        EXPECT_EQ(notebook->GetPageCount(), pages);
    }

    EXPECT_TRUE(Command(frame, wxID_FILE1));
    EXPECT_NE(notebook->FindEditorPageByFileName(kept), wxNOT_FOUND);

    // A document that gets a name joins the list.
    const wxString named = m_dir.Write("named.rb", "3\n");
    frame->GetEditor()->SetFileName(named);
    EXPECT_EQ(history->GetHistoryFile(0), named);
}

// Opening a file, from the recent list or with File > Open, puts it in place
// of an empty untitled page that nothing was typed into; any other page stays.
TEST_F(FrameFixture, AFileOpenedTakesThePlaceOfAnUntouchedUntitledPage)
{
    const wxString one = m_dir.Write("one.rb", "1\n");
    const wxString two = m_dir.Write("two.rb", "2\n");
    const wxString three = m_dir.Write("three.rb", "3\n");
    const wxString four = m_dir.Write("four.rb", "4\n");
    const struct
    {
        const char* how;
        std::function<void(TwEditorFrame*, const wxString&)> open;
    } ways[] = {
        {"from the recent files",
         [](TwEditorFrame* frame, const wxString& file) {
             frame->GetOptions().GetFileHistory()->AddFileToHistory(file);
             EXPECT_TRUE(Command(frame, wxID_FILE1));
         }},
        {"with File > Open",
         [](TwEditorFrame* frame, const wxString& file) {
             twtest::ScriptedFileNames names;
             names.Answer(file);
             EXPECT_TRUE(Command(frame, wxID_OPEN));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        TwEditorFrame* frame = Make(kNotebookFrame);
        TwEditorNotebook* notebook = frame->GetEditorNotebook();
        const auto titles = [notebook] {
            wxString all;
            for (size_t i = 0; i < notebook->GetPageCount(); ++i)
                all += (i ? "|" : "") + notebook->GetPageText(i);
            return all.utf8_string();
        };
        ASSERT_EQ(titles(), "untitled.txt");

        way.open(frame, one);
        EXPECT_EQ(titles(), "one.rb");
        EXPECT_EQ(frame->GetEditor()->GetText(), "1\n");
        EXPECT_EQ(frame->GetTitle(), "P - " + one);

        // A named page stays; so does an untitled page with text in it, or
        // one that is not the page shown.
        way.open(frame, two);
        EXPECT_EQ(titles(), "one.rb|two.rb");
        EXPECT_TRUE(Command(frame, wxID_NEW));
        frame->GetEditor()->AddText("typed");
        frame->GetEditor()->UpdateStateFlags(true); // as typing reports it
        way.open(frame, three);
        EXPECT_EQ(titles(), "one.rb|three.rb|two.rb|*untitled.txt");
        EXPECT_TRUE(Command(frame, wxID_NEW));
        notebook->SetSelection(0);
        way.open(frame, four);
        EXPECT_EQ(titles(), "four.rb|one.rb|three.rb|two.rb|*untitled.txt|untitled.txt");

        frame->Destroy();
        twtest::PumpEvents();
        m_frame = nullptr;
    }
}

TEST_F(FrameFixture, DroppedFiles)
{
    const wxString files[] = {m_dir.Write("one.rb", "1"), m_dir.Write("two.rb", "2"),
                              m_dir.Write("three.rb", "3")};
    wxArrayString names;
    for (const wxString& file : files)
        names.Add(file);

    TwEditorFrame* frame = Make(kNotebookFrame);
    TwEditorFrameFileDropTarget target(frame);
    EXPECT_FALSE(target.OnDropFiles(0, 0, wxArrayString()));
    EXPECT_TRUE(target.OnDropFiles(0, 0, names));
    for (const wxString& file : files)
        EXPECT_NE(frame->GetEditorNotebook()->FindEditorPageByFileName(file), wxNOT_FOUND) << file;

    TwEditorFrame* single = MakeFrame(TWE_FRAME_SPLITTER);
    TwEditorFrameFileDropTarget singleTarget(single);
    EXPECT_TRUE(singleTarget.OnDropFiles(0, 0, names));
    EXPECT_EQ(single->GetEditor()->GetFileName(), files[0]);
    single->Destroy();

    TwEditorFrameFileDropTarget orphan(nullptr);
    EXPECT_FALSE(orphan.OnDropFiles(0, 0, names));
}

TEST_F(FrameFixture, AboutBoxNamesVersionAndToolkit)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    VersionInfo* saved = g_versionInfo;
    VersionInfo info;
    info.m_version = "1.2.51 2009/07/15";
    for (VersionInfo* record : {&info, static_cast<VersionInfo*>(nullptr)}) {
        g_versionInfo = record;
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        EXPECT_TRUE(Command(frame, wxID_ABOUT));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const twtest::MessageBoxRequest& box = boxes.Shown()[0];
        EXPECT_TRUE(box.message.StartsWith(record ? "Welcome to Tarnwick 1.2.51 2009/07/15.\n\n"
                                                  : "Welcome to Tarnwick .\n\n"));
        EXPECT_TRUE(box.message.EndsWith(wxString("Compiled with ") + wxVERSION_STRING + "."));
        EXPECT_EQ(box.caption, "About editor");
        EXPECT_TRUE(box.style & wxICON_INFORMATION);
        EXPECT_EQ(box.parent, frame);
    }
    g_versionInfo = saved;
}

TEST_F(FrameFixture, CommandsWhileOneRunsWaitForItsEnd)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    bool nestedHandled = false;
    bool nestedMenuProcessed = false;
    int boxes = 0;
    auto answers =
        std::make_unique<twtest::AnsweredMessageBoxes>([&](const twtest::MessageBoxRequest&) {
            if (++boxes == 1) {
                wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
                nestedHandled = frame->HandleEvent(about);
                nestedMenuProcessed = frame->ProcessWindowEvent(about);
            }
            return int(wxOK);
        });
    wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
    EXPECT_TRUE(frame->ProcessWindowEvent(about));
    EXPECT_EQ(boxes, 1) << "nothing ran inside the first command";
    EXPECT_TRUE(nestedHandled) << "taken, not refused";
    EXPECT_TRUE(nestedMenuProcessed);
    twtest::PumpEvents();
    answers.reset();
    EXPECT_EQ(boxes, 3) << "both waiting commands ran afterwards";
}

TEST_F(FrameFixture, ClosingAsksSavesSettingsAndTellsTheApplication)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    frame->SetSize(wxRect(20, 30, 600, 500));
    frame->GetEditor()->AddText("unsaved");
    // What the application hands the main frame.
    int told = 0;
    wxString savedWhenTold;
    frame->SetClosingHandler([&] {
        ++told;
        savedWhenTold = m_config.Config().Read("/TwEditor/Frame/FrameSize");
    });

    {
        // Cancel keeps the window and writes nothing.
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxCANCEL);
        EXPECT_FALSE(frame->Close());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].style & wxCANCEL);
        EXPECT_FALSE(wxPendingDelete.Member(frame));
        EXPECT_FALSE(m_config.Config().Exists("/TwEditor/Frame/FrameSize"));
        EXPECT_EQ(told, 0);
    }
    {
        // Exit takes the same road: the settings are written and the application told.
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxNO);
        EXPECT_TRUE(Command(frame, wxID_EXIT));
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(wxPendingDelete.Member(frame));
        EXPECT_EQ(m_config.Config().Read("/TwEditor/Frame/FrameSize"), "20,30,600,500");
        EXPECT_EQ(m_config.Config().Read("/TwEditor/Frame/ShowSidebar"), "1");
        EXPECT_EQ(told, 1);
        EXPECT_EQ(savedWhenTold, "20,30,600,500") << "told after the settings were written";
    }
    twtest::PumpEvents();
    m_frame = nullptr;

    // A close that cannot be refused offers no Cancel.
    TwEditorFrame* forced = MakeFrame(TWE_FRAME_SPLITTER);
    forced->GetEditor()->AddText("unsaved");
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxNO);
        EXPECT_TRUE(forced->Close(true));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_FALSE(boxes.Shown()[0].style & wxCANCEL);
    }
    twtest::PumpEvents();
}

TEST_F(FrameFixture, DestroyingSavesRecentFilesAndReleasesTheBars)
{
    TwEditorFrame* frame = Make(kNotebookFrame);
    TwEditorOptions options = frame->GetOptions();
    const wxString file = m_dir.Write("recent.rb", "1");
    options.GetFileHistory()->AddFileToHistory(file);
    frame->Destroy();
    twtest::PumpEvents();
    m_frame = nullptr;
    EXPECT_EQ(m_config.Config().Read("/TwEditor/RecentFiles/file1"), file);
    EXPECT_EQ(options.GetMenuBar(), nullptr);
    EXPECT_EQ(options.GetToolBar(), nullptr);
    EXPECT_EQ(options.GetStatusBar(), nullptr);
}
