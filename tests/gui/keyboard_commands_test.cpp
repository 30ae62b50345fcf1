// The main window driven by the keyboard as start-up builds it, key binder
// included: each shortcut does what its menu item does, the modified mark
// follows edits made through dialogs, the print preview takes the keyboard and
// gives it back, the keyboard opens the context menus a right click opens,
// and keys typed faster than a dialog opens reach the dialog.
#include "app/tarnwick_app.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/insert_text_layout.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "gui/desktop_session.h"
#include "gui/drawn_menu_key.h"
#include "gui/key_playback.h"
#include "gui/modal_dialog_script.h"
#include "gui/notebook_fixture.h"
#include "gui/progress_window_driver.h"
#include "gui/user_input.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_key_profile.h"
#include "keymacros/key_recorder.h"
#include "platform/toolkit/keyboard_handover.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "support/file_choosers.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/real_keyboard.h"

namespace {

// Cancels every modal dialog but the file choosers, which are scripted, so
// that a command gone wrong fails instead of waiting.
class NoOtherDialogs : public wxModalDialogHook
{
public:
    NoOtherDialogs() { Register(); }
    ~NoOtherDialogs() override { Unregister(); }
    int Shown() const { return m_shown; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (wxDynamicCast(dialog, wxFileDialog))
            return wxID_NONE;
        ++m_shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    int m_shown = 0;
};

// Shows every job's window at its first ask, and notes that one stood.
class ProgressShownAtOnce : public twtest::ShowAtOnce
{
public:
    void Asked(const LongJob&, const std::function<bool()>&) override
    {
        stood = stood || twtest::ShownProgressWindow() != nullptr;
    }
    bool stood = false;
};

class KeyboardCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        options.SetOption(TWE_OPTION_FRAME,
                          wxString::Format("%d", TWE_FRAME_NOTEBOOK | TWE_FRAME_MENUBAR |
                                                     TWE_FRAME_SIDEBAR | TWE_FRAME_STATUSBAR));
        options.GetMenuManager()->InitForNotebook();
        m_frame = wxGetApp().CreateMainFrame(options);
        m_frame->SetSize(0, 0, 700, 560);
        m_frame->Show();
        twtest::PumpEvents();
        // The shortcuts as the program has them: through the key binder.
        m_module = new KeyBinderModule(m_frame, m_frame->GetMenuBar());
        twtest::PumpEvents();
        m_sample = m_dir.Write("sample.rb", "puts 'sample'\nsample = 1\n");
        m_other = m_dir.Write("other.rb", "puts 'other'\n");
        m_third = m_dir.Write("third.rb", "puts 'third'\n");
        TwoPages();
    }
    void TearDown() override
    {
        if (m_frame && m_frame->IsFullScreen())
            m_frame->ShowFullScreen(false);
        if (TwEditorNotebook* notebook = m_frame ? m_frame->GetEditorNotebook() : nullptr)
            for (size_t i = 0; i < notebook->GetPageCount(); ++i)
                if (TwEditor* editor = notebook->GetEditor(int(i)))
                    editor->SetSavePoint();
        if (m_frame)
            m_frame->Destroy();
        twtest::PumpEvents();
        delete m_module;
        m_module = nullptr;
        twtest::PumpEvents();
    }

    TwEditorNotebook* Notebook() const { return m_frame->GetEditorNotebook(); }
    TwEditor* Editor() const { return m_frame->GetEditor(-1); }

    // The editor holding `text`, the caret at its start (all selected when
    // asked), no search remembered, and the keyboard, given with the pointer
    // resting where a dialog opens, over the middle of the main window:
    // without a window manager the keyboard follows it.
    bool ReadyForKeys(TwEditor* editor, const wxString& text, bool selectAll)
    {
        editor->SetText(text);
        editor->SetEmptySelection(0);
        if (selectAll)
            editor->SelectAll();
        TWE_FindReplaceData.SetFindString(wxString());
        TWE_FindReplaceData.m_findHistory.Clear();
        return twtest::GiveKeyboard(editor,
                                    editor->ScreenToClient(m_frame->GetScreenRect().GetPosition() +
                                                           m_frame->GetSize() / 2));
    }

    // The notebook holds exactly sample.rb and other.rb, sample.rb chosen,
    // and the window is not full screen.
    void TwoPages()
    {
        TwEditorNotebook* notebook = Notebook();
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            if (TwEditor* editor = notebook->GetEditor(int(i)))
                editor->SetSavePoint();
        notebook->CloseAllPages(false);
        twtest::PumpEvents();
        wxArrayString files;
        files.Add(m_sample);
        files.Add(m_other);
        notebook->LoadFiles(&files);
        notebook->SetSelection(size_t(notebook->FindEditorPageByFileName(m_sample)));
        if (m_frame->IsFullScreen())
            m_frame->ShowFullScreen(false);
        TwEditorMenuManager::CheckItem(nullptr, m_frame->GetMenuBar(), nullptr, ID_TWE_FULLSCREEN,
                                       false);
        twtest::PumpEvents();
    }

    // What the user sees: the tabs, the chosen one, the caret's selection,
    // full screen and the tick of its item.
    std::string State() const
    {
        TwEditorNotebook* notebook = Notebook();
        std::string state;
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            state += notebook->GetPageText(i).utf8_string() + "|";
        state += " chosen " + notebook->GetPageText(size_t(notebook->GetSelection())).utf8_string();
        if (TwEditor* editor = Editor())
            state += wxString::Format(" selection %d-%d", editor->GetSelectionStart(),
                                      editor->GetSelectionEnd())
                         .utf8_string();
        state += m_frame->IsFullScreen() ? " full screen" : " window";
        const wxMenuItem* tick = m_frame->GetMenuBar()->FindItem(ID_TWE_FULLSCREEN);
        state += tick && tick->IsChecked() ? " ticked" : " unticked";
        return state;
    }

    // Chooses the menu bar's item as GTK does: a check item turns over first
    // and the command carries its new state.
    void ChooseMenuItem(int id)
    {
        wxMenu* menu = nullptr;
        wxMenuItem* item = m_frame->GetMenuBar()->FindItem(id, &menu);
        ASSERT_TRUE(item && menu) << id;
        int checked = -1;
        if (item->IsCheckable()) {
            item->Check(!item->IsChecked());
            checked = item->IsChecked();
        }
        menu->SendEvent(id, checked);
        twtest::PumpEvents();
    }

    // Gives the window the keyboard, the pointer resting over it, and waits
    // until it has the focus.
    void FocusOn(wxWindow* window)
    {
        EXPECT_TRUE(twtest::GiveKeyboard(window));
        EXPECT_TRUE(twtest::PumpUntil([window] { return wxWindow::FindFocus() == window; }));
        twtest::PumpEvents();
    }

    twtest::TempConfig m_config;
    twtest::TempDir m_dir;
    TwEditorFrame* m_frame = nullptr;
    KeyBinderModule* m_module = nullptr;
    wxString m_sample, m_other, m_third;
};

} // namespace

// Each shortcut against its menu item on a two-page notebook: the same pages,
// the same chosen page and match, the same window state and tick.
TEST_F(KeyboardCommandsTest, EachShortcutDoesWhatItsMenuItemDoes)
{
    const struct
    {
        const char* name;
        int key;
        int modifiers;
        int item;
        int times; // presses, and choices of the item
    } cases[] = {
        {"Ctrl+O opens into a new page", 'O', wxMOD_CONTROL, wxID_OPEN, 1},
        {"Shift+Ctrl+N adds an empty page", 'N', wxMOD_CONTROL | wxMOD_SHIFT, wxID_NEW, 1},
        {"F11 enters full screen", WXK_F11, wxMOD_NONE, ID_TWE_FULLSCREEN, 1},
        {"F11 twice leaves it again", WXK_F11, wxMOD_NONE, ID_TWE_FULLSCREEN, 2},
        // The main window's own key: no menu item shows Ctrl+N.
        {"Ctrl+N finds the next match", 'N', wxMOD_CONTROL, ID_TWE_FIND_NEXT, 1},
    };
    TWE_FindReplaceData.SetFindString("sample");
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::ScriptedFileNames files;
        NoOtherDialogs others;
        if (c.item == wxID_OPEN)
            files.Answer(m_third).Answer(m_third);

        TwoPages();
        Editor()->SetEmptySelection(0);
        for (int n = 0; n < c.times && c.item != wxID_NONE; ++n)
            ChooseMenuItem(c.item);
        const std::string byMenu = State();

        TwoPages();
        Editor()->SetEmptySelection(0);
        FocusOn(Editor());
        for (int n = 0; n < c.times; ++n)
            wxUIActionSimulator().Char(c.key, c.modifiers);
        // A key that must do nothing has done it once the keyboard's sentinel
        // has come after it; what a key does, the window shows in its time.
        if (c.item == wxID_NONE) {
            EXPECT_TRUE(twtest::SettleKeyboard());
        }
        twtest::PumpUntil([&] { return State() == byMenu; });
        EXPECT_EQ(State(), byMenu);
        EXPECT_EQ(others.Shown(), 0) << "no other dialog asked anything";
        EXPECT_EQ(files.Pending(), 0u) << "the file names were asked for both times";
    }
    TWE_FindReplaceData.SetFindString(wxEmptyString);
}

// The document given the keyboard as soon as the window has left full screen
// has the pointer resting over it, and keys go into it: the window shrinks
// back only at the toolkit's next layout, and a pointer aimed from the full
// screen's size was left outside the window, where a bare display's keyboard
// followed it.
TEST_F(KeyboardCommandsTest, KeysRightAfterFullScreenEndsGoIntoTheDocument)
{
    const wxSize windowed = m_frame->GetSize();
    m_frame->ShowFullScreen(true, wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
    ASSERT_TRUE(twtest::PumpUntil([&] {
        return m_frame->GetSize() != windowed && twtest::WindowManager::TopLevelsPlaced();
    })) << "the window did not cover the screen";
    m_frame->ShowFullScreen(false);
    Editor()->SetEmptySelection(0);
    FocusOn(Editor());
    twtest::PressAndSettle('x', wxMOD_NONE, Editor());
    EXPECT_EQ(Editor()->GetLine(0), "xputs 'sample'\n");
    EXPECT_EQ(m_frame->GetSize(), windowed);
    EXPECT_TRUE(Editor()->GetScreenRect().Contains(wxGetMousePosition()))
        << "the pointer rests at " << wxGetMousePosition().x << "," << wxGetMousePosition().y;
}

// Every key a menu draws runs that item: the tabs' pop-up menu draws the keys
// of the menu bar, not the toolkit's stock keys for its standard commands.
TEST_F(KeyboardCommandsTest, TheTabsMenuDrawsOnlyKeysThatRunItsItems)
{
    wxMenu* popup = m_frame->GetOptions().GetNotebookPopupMenu();
    ASSERT_TRUE(popup);
    wxMenuBar* bar = m_frame->GetMenuBar();
    const int ids[] = {wxID_NEW, wxID_OPEN, ID_TWE_SAVE_ALL, ID_TWE_CLOSE_PAGE};
    std::map<int, wxString> drawn;
    bool opened = false;
    auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        if (opened)
            return;
        opened = true;
        for (int id : ids)
            if (const wxMenuItem* item = popup->FindItem(id))
                drawn[id] = twtest::DrawnKeyOf(item).text;
        wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    };
    bool closed = false;
    auto onClose = [&closed](wxMenuEvent& event) {
        event.Skip();
        closed = true;
    };
    popup->Bind(wxEVT_MENU_OPEN, onOpen);
    popup->Bind(wxEVT_MENU_CLOSE, onClose);
    // A right click on a tab, as a user opens the menu.
    m_frame->Raise();
    const wxRect tab = platform::NotebookTabRect(Notebook(), 0);
    ASSERT_FALSE(tab.IsEmpty());
    twtest::ClickAt(Notebook()->ClientToScreen(tab.GetPosition() + tab.GetSize() / 2),
                    wxMOUSE_BTN_RIGHT, twtest::Release::Elsewhere);
    // Another menu that opened would keep its grab, and the keyboard.
    if (!twtest::PumpUntil([&] { return opened; }))
        wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return closed; })) << "the menu did not close";
    popup->Unbind(wxEVT_MENU_OPEN, onOpen);
    popup->Unbind(wxEVT_MENU_CLOSE, onClose);
    ASSERT_TRUE(opened);
    for (int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(bar->FindItem(id));
        EXPECT_EQ(drawn[id], twtest::DrawnKeyOf(bar->FindItem(id)).text);
    }
    EXPECT_EQ(drawn[wxID_NEW], "Shift+Ctrl+N");
}

// Insert text, Convert EOL and Columnize change the text from a dialog; once
// it closes, the title and the tab show the document modified.
TEST_F(KeyboardCommandsTest, EditsThroughDialogsShowTheModifiedMark)
{
    const struct
    {
        const char* name;
        int command;
        std::function<void(wxDialog&)> answer;
    } cases[] = {
        {"Insert text", ID_TWE_INSERT_TEXT,
         [](wxDialog& dialog) {
             wxStaticCast(dialog.FindWindow(ID_TWE_INSERTDLG_PREPEND_COMBO), wxComboBox)
                 ->SetValue("# ");
             twtest::PressButton(dialog, wxID_OK);
         }},
        {"Convert EOL", ID_TWE_CONVERT_EOL,
         [](wxDialog& dialog) {
             auto* list = twtest::FindChild<wxListBox>(&dialog);
             ASSERT_TRUE(list);
             list->SetSelection(wxSTC_EOL_CRLF);
             twtest::PressButton(dialog, wxID_OK);
         }},
        {"Columnize", ID_TWE_COLUMNIZE,
         [](wxDialog& dialog) { twtest::PressButton(dialog, wxID_OK); }},
    };
    twtest::OnBothDesktops([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            TwoPages();
            TwEditor* editor = Editor();
            editor->SetText("a = 1;\nbb = 22;\n");
            editor->SetEOLMode(wxSTC_EOL_LF);
            editor->ConvertEOLs(wxSTC_EOL_LF);
            editor->SetSavePoint();
            editor->SetSelection(0, editor->GetLineEndPosition(1));
            FocusOn(editor);
            twtest::PumpUntil([&] { return !m_frame->GetTitle().Contains("*"); });
            ASSERT_FALSE(m_frame->GetTitle().Contains("*"));
            const wxString before = editor->GetText();
            {
                twtest::ModalScript script({c.answer});
                wxCommandEvent command(wxEVT_MENU, c.command);
                command.SetEventObject(m_frame);
                m_frame->GetEventHandler()->ProcessEvent(command);
            }
            ASSERT_NE(editor->GetText(), before) << "the dialog changed the text";
            EXPECT_TRUE(twtest::PumpUntil([&] { return m_frame->GetTitle().Contains("*"); }))
                << m_frame->GetTitle().utf8_string();
            const int page = Notebook()->FindEditorPage(editor);
            EXPECT_TRUE(Notebook()->GetPageText(size_t(page)).StartsWith("*"))
                << Notebook()->GetPageText(size_t(page)).utf8_string();
        }
    });
}

// File > Print preview chosen with F10 and the arrow keys: the preview takes
// the keyboard, Escape closes it, and the next letter lands in the document.
TEST_F(KeyboardCommandsTest, PrintPreviewTakesTheKeyboardAndGivesItBack)
{
    twtest::OnBothDesktops([&] {
        TwoPages();
        TwEditor* editor = Editor();
        // The keyboard, and the pointer resting on the main window, as a
        // user's would.
        FocusOn(editor);
        editor->SetEmptySelection(0);

        // The menus have the keyboard while they are open: each key is seen
        // to arrive by what it highlights.
        int highlighted = wxID_NONE;
        int highlights = 0;
        bool menuOpen = false;
        auto onHighlight = [&](wxMenuEvent& event) {
            event.Skip();
            highlighted = event.GetMenuId();
            ++highlights;
        };
        auto onOpen = [&menuOpen](wxMenuEvent& event) {
            event.Skip();
            menuOpen = true;
        };
        m_frame->Bind(wxEVT_MENU_HIGHLIGHT, onHighlight);
        m_frame->Bind(wxEVT_MENU_OPEN, onOpen);
        wxUIActionSimulator keys;
        keys.Char(WXK_F10);
        EXPECT_TRUE(twtest::PumpUntil([&] { return menuOpen; })) << "F10 opens the menus";
        twtest::PumpEvents();
        for (int n = 0; n < 30 && menuOpen && highlighted != wxID_PREVIEW; ++n) {
            const int before = highlights;
            keys.Char(WXK_DOWN);
            twtest::PumpUntil([&] { return highlights > before; });
        }
        m_frame->Unbind(wxEVT_MENU_HIGHLIGHT, onHighlight);
        m_frame->Unbind(wxEVT_MENU_OPEN, onOpen);
        if (highlighted != wxID_PREVIEW)
            keys.Char(WXK_ESCAPE); // the menus would keep their grab
        ASSERT_EQ(highlighted, wxID_PREVIEW) << "the arrow keys reach Print preview";
        keys.Char(WXK_RETURN);

        wxPreviewFrame* preview = nullptr;
        ASSERT_TRUE(twtest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* found = dynamic_cast<wxPreviewFrame*>(window); found && found->IsShown())
                    preview = found;
            return preview != nullptr;
        }));
        twtest::PumpUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == preview; });
        EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), preview)
            << "the preview has the keys";

        wxUIActionSimulator().Char(WXK_ESCAPE);
        const bool closed = twtest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (window == preview && !window->IsBeingDeleted())
                    return false;
            return true;
        });
        EXPECT_TRUE(closed) << "Escape closes the preview";
        if (!closed)
            preview->Close(true);
        ASSERT_TRUE(twtest::PumpUntil([&] { return m_frame->IsEnabled(); }));

        const wxString before = editor->GetText();
        twtest::PressAndSettle('x');
        EXPECT_EQ(editor->GetText(), "x" + before) << "the letter lands in the document";
        editor->SetText(before);
        editor->SetSavePoint();
    });
}

// Shift+F10 and the Menu key open the menu a right click opens: the editor's
// own menu at the caret, the tabs' menu on a tab, and the tabs' menu for the
// focused item of the sidebar.
TEST_F(KeyboardCommandsTest, TheKeyboardOpensTheContextMenusOfARightClick)
{
    wxMenu* editorMenu = m_frame->GetOptions().GetEditorPopupMenu();
    wxMenu* tabsMenu = m_frame->GetOptions().GetNotebookPopupMenu();
    ASSERT_TRUE(editorMenu && tabsMenu);
    wxMenu* opened = nullptr;
    auto onOpen = [&opened](wxMenuEvent& event) {
        event.Skip();
        if (!opened && event.GetMenu())
            opened = event.GetMenu();
        // Closed again once it is up; a menu nobody closes keeps its grab.
        wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    };
    bool closed = false;
    auto onClose = [&closed](wxMenuEvent& event) {
        event.Skip();
        closed = true;
    };
    for (wxMenu* menu : {editorMenu, tabsMenu}) {
        menu->Bind(wxEVT_MENU_OPEN, onOpen);
        menu->Bind(wxEVT_MENU_CLOSE, onClose);
    }

    const struct
    {
        const char* name;
        wxWindow* focus;
        int key;
        int modifiers;
        wxMenu* menu;
    } cases[] = {
        {"Shift+F10 in the editor", Editor(), WXK_F10, wxMOD_SHIFT, editorMenu},
        {"the Menu key in the editor", Editor(), WXK_MENU, wxMOD_NONE, editorMenu},
        {"Shift+F10 on a tab", Notebook(), WXK_F10, wxMOD_SHIFT, tabsMenu},
        {"the Menu key on a tab", Notebook(), WXK_MENU, wxMOD_NONE, tabsMenu},
        {"Shift+F10 in the sidebar", m_frame->GetFileTreeCtrl(), WXK_F10, wxMOD_SHIFT, tabsMenu},
        {"the Menu key in the sidebar", m_frame->GetFileTreeCtrl(), WXK_MENU, wxMOD_NONE, tabsMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened = nullptr;
        FocusOn(c.focus);
        if (c.focus == m_frame->GetFileTreeCtrl()) {
            wxTreeCtrl* tree = m_frame->GetFileTreeCtrl();
            wxTreeItemId item = tree->GetSelection();
            ASSERT_TRUE(item.IsOk());
            tree->SetFocusedItem(item);
        }
        closed = false;
        wxUIActionSimulator().Char(c.key, c.modifiers);
        // Some other menu (the text control's own) would not report: it is
        // closed all the same, or it would keep the keyboard and the test.
        if (!twtest::PumpUntil([&] { return opened != nullptr; }))
            wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_EQ(opened, c.menu);
        // Gone again before the next key.
        if (opened) {
            EXPECT_TRUE(twtest::PumpUntil([&] { return closed; })) << "the menu did not close";
        }
    }
    for (wxMenu* menu : {editorMenu, tabsMenu}) {
        menu->Unbind(wxEVT_MENU_OPEN, onOpen);
        menu->Unbind(wxEVT_MENU_CLOSE, onClose);
    }
}

// Ctrl+N and Ctrl+Shift+N are the main window's keys for Find Next and Find
// Prior, after a search from the find window as before it: each goes to the
// match that F3 or Shift+F3 goes to. Ctrl+Shift+N is New's while New shows
// it; once the key profile in force gives New another key, the main window
// has it back.
TEST_F(KeyboardCommandsTest, CtrlNFindsAsF3AndCtrlShiftNAsShiftF3WhenNoItemShowsIt)
{
    TwEditor* editor = Editor();
    const auto selection = [editor] {
        return std::make_pair(editor->GetSelectionStart(), editor->GetSelectionEnd());
    };
    // Ctrl+Home, then the key: where the key goes from the top.
    const auto fromTheTop = [&](int key, int modifiers) {
        twtest::PressAndSettle(WXK_HOME, wxMOD_CONTROL);
        EXPECT_TRUE(twtest::PumpUntil([&] { return selection() == std::make_pair(0, 0); }));
        twtest::PressAndSettle(key, modifiers);
        twtest::PumpUntil([&] { return selection() != std::make_pair(0, 0); });
        return selection();
    };
    twtest::OnBothDesktops([&] {
        editor->SetText("x\narea = 1\nputs area\n  area += 2\n");
        editor->SetSavePoint();
        wxUIActionSimulator().MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(20, 20));
        FocusOn(editor);
        // Ctrl+F "area", Enter, Escape.
        twtest::PressAndSettle('F', wxMOD_CONTROL);
        wxWindow* dialog = nullptr;
        ASSERT_TRUE(twtest::PumpUntil([&] {
            dialog = wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr);
            return dialog && wxWindow::FindFocus() &&
                   wxGetTopLevelParent(wxWindow::FindFocus()) == dialog;
        })) << "Ctrl+F opens the find window with the keyboard";
        // Without a window manager nothing gives the new window the keyboard.
        dialog->Raise();
        auto* combo = wxDynamicCast(dialog->FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox);
        combo->SetValue("");
        wxUIActionSimulator().Text("area");
        ASSERT_TRUE(twtest::PumpUntil([&] { return combo->GetValue() == "area"; }))
            << combo->GetValue();
        twtest::PressAndSettle(WXK_RETURN);
        ASSERT_TRUE(twtest::PumpUntil([&] { return editor->GetSelectedText() == "area"; }))
            << "Enter finds a match";
        twtest::PressAndSettle(WXK_ESCAPE);
        ASSERT_TRUE(twtest::PumpUntil([&] {
            return !wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr);
        })) << "Escape closes the find window";
        // Where the keyboard goes next is the keyboard walk's to check: without
        // a window manager nobody gives it back.
        FocusOn(editor);

        const std::pair<int, int> byF3 = fromTheTop(WXK_F3, wxMOD_NONE);
        EXPECT_NE(byF3, std::make_pair(0, 0)) << "F3 finds a match";
        EXPECT_EQ(fromTheTop('N', wxMOD_CONTROL), byF3) << "Ctrl+N";

        TwKeyProfileArray* profiles = m_module->GetProfiles();
        ASSERT_TRUE(profiles && profiles->GetSelected());
        TwCmd* newPage = profiles->GetSelected()->GetCmd(wxID_NEW);
        ASSERT_NE(newPage, nullptr);
        newPage->RemoveAllShortcuts();
        newPage->AddShortcut("Ctrl-Alt-N");
        m_module->ActivateSelectedProfile(profiles);
        const size_t pages = Notebook()->GetPageCount();
        const std::pair<int, int> byShiftF3 = fromTheTop(WXK_F3, wxMOD_SHIFT);
        EXPECT_NE(byShiftF3, std::make_pair(0, 0)) << "Shift+F3 finds a match";
        EXPECT_EQ(fromTheTop('N', wxMOD_CONTROL | wxMOD_SHIFT), byShiftF3) << "Ctrl+Shift+N";
        EXPECT_EQ(Notebook()->GetPageCount(), pages) << "Ctrl+Shift+N added a page";
    });
    editor->SetSavePoint();
}

// A page that Save As opens holds the file as saved, with nothing to undo:
// Ctrl+Z in it and Ctrl+S leave the file as it was written.
TEST_F(KeyboardCommandsTest, APageOpenedBySaveAsHasNothingToUndo)
{
    const wxString a = m_dir.Write("a.rb", "line one\nline two\n");
    const wxString b = m_dir.File("b.rb");
    ASSERT_TRUE(Notebook()->LoadFile(a));
    TwEditor* source = Editor();
    ASSERT_EQ(source->GetFileName(), a);
    FocusOn(source);
    twtest::PressAndSettle(WXK_END, wxMOD_CONTROL);
    for (const char letter : std::string("added"))
        wxUIActionSimulator().Char(letter);
    ASSERT_TRUE(twtest::SettleKeyboard());
    ASSERT_EQ(source->GetText(), "line one\nline two\nadded");
    {
        twtest::ScriptedFileNames names;
        names.Answer(b);
        ChooseMenuItem(wxID_SAVEAS);
    }
    TwEditor* copy = Editor();
    ASSERT_EQ(copy->GetFileName(), b);
    EXPECT_FALSE(copy->GetModify());
    EXPECT_FALSE(copy->CanUndo());
    FocusOn(copy);
    twtest::PressAndSettle('z', wxMOD_CONTROL);
    twtest::PressAndSettle('s', wxMOD_CONTROL);
    EXPECT_EQ(copy->GetText(), "line one\nline two\nadded");
    EXPECT_FALSE(Notebook()->GetPageText(size_t(Notebook()->GetSelection())).StartsWith("*"));
    EXPECT_EQ(twtest::ReadBytes(b), "line one\nline two\nadded");
}

// A command shows another page, Open while the progress window of loading
// stands over the frame: a letter typed on the keyboard once the command is
// done lands in the page shown, and nowhere else.
TEST_F(KeyboardCommandsTest, KeysTypedAfterACommandShowsAPageGoIntoIt)
{
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    const auto keysOfZ = keyboard.KeysTyping(XK_Z);
    ASSERT_FALSE(keysOfZ.empty());
    const struct
    {
        const char* name;
        int key;
        int modifiers;
        bool asksForAFile;
    } commands[] = {
        {"Ctrl+O, third.rb chosen", 'O', wxMOD_CONTROL, true},
        {"F3 through all pages", WXK_F3, wxMOD_NONE, false},
    };
    const int flags = TWE_FindReplaceData.GetFlags();
    TWE_FindReplaceData.SetFindString("other");
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_ALLDOCS);
    const auto marked = [this](TwEditor* editor) {
        const int page = Notebook()->FindEditorPage(editor);
        return page >= 0 && Notebook()->GetPageText(size_t(page)).StartsWith("*");
    };
    twtest::OnBothDesktops([&] {
        for (const auto& c : commands) {
            SCOPED_TRACE(c.name);
            TwoPages();
            TwEditor* before = Editor();
            const wxString beforeText = before->GetText();
            FocusOn(before);
            before->SetEmptySelection(0);
            {
                ProgressShownAtOnce pace;
                twtest::ScriptedFileNames names;
                if (c.asksForAFile)
                    names.Answer(m_third);
                wxUIActionSimulator().Char(c.key, c.modifiers);
                ASSERT_TRUE(twtest::PumpUntil([&] {
                    return Editor() != before && !twtest::ShownProgressWindow() &&
                           m_frame->IsEnabled();
                })) << "the command showed no other page";
                // The files' loading shows its window whatever their size.
                EXPECT_TRUE(pace.stood || !c.asksForAFile)
                    << "no progress window stood over the frame";
            }
            TwEditor* shown = Editor();
            const wxString shownText = shown->GetText();
            const wxString typed = shownText.Left(size_t(shown->GetSelectionStart())) + "Z" +
                                   shownText.Mid(size_t(shown->GetSelectionEnd()));
            keyboard.Press(keysOfZ.front().first, keysOfZ.front().second);
            ASSERT_TRUE(twtest::SettleKeyboard());
            twtest::PumpUntil([&] { return marked(shown) || marked(before); });
            EXPECT_EQ(shown->GetText(), typed);
            EXPECT_TRUE(marked(shown)) << "the page shown has no modified mark";
            EXPECT_EQ(before->GetText(), beforeText);
            EXPECT_FALSE(marked(before)) << "the page shown before was modified";
        }
    });
    TWE_FindReplaceData.SetFindString(wxEmptyString);
    TWE_FindReplaceData.SetFlags(flags);
}

namespace {

// The top-level window of the program other than the main window that is
// shown, if any: the dialog a key opened.
wxTopLevelWindow* ShownDialog(const wxWindow* main)
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = wxDynamicCast(window, wxTopLevelWindow);
        if (top && top != main && top->IsShown() && !top->IsBeingDeleted())
            return top;
    }
    return nullptr;
}

wxString TextOf(const TwEditor* editor)
{
    wxString text = editor->GetText();
    text.Replace("\r\n", "\n");
    return text;
}

} // namespace

// Keys typed in one burst right after the key that opens a dialog, before the
// dialog can have the keyboard (the display has them all before it maps): they
// reach the dialog's field in order and none reaches the document, for the
// find window and for a modal dialog alike, and Enter's search is over before
// Escape closes the find window.
TEST_F(KeyboardCommandsTest, KeysTypedRightAfterAKeyThatOpensADialogReachIt)
{
    platform::KeyboardHandover handover([this] { return m_frame; });
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    const wxString document = "one\ntwo\nthree\nfour\n";
    using Keys = std::vector<twtest::BurstKey>;
    const Keys findSearchClose = {{XK_f, true},       {XK_t, false},     {XK_h, false},
                                  {XK_r, false},      {XK_e, false},     {XK_e, false},
                                  {XK_Return, false}, {XK_Escape, false}};
    const struct
    {
        const char* what;
        bool selectAll;
        Keys keys;
        wxString field; // empty: the dialog has closed
        int selectionStart, selectionEnd;
    } cases[] = {
        {"Find, a word, Enter and Escape: the word found, the window closed", false,
         findSearchClose, "", 8, 13},
        {"Replace over the whole document selected: the letters in the field",
         true,
         {{XK_r, true}, {XK_e, false}, {XK_3, false}},
         "e3",
         0,
         int(document.length())},
        {"Find: the letters in the field",
         false,
         {{XK_f, true}, {XK_e, false}, {XK_3, false}},
         "e3",
         0,
         0},
        {"Go To (a modal dialog), its field's text chosen, a line and Enter: the caret on "
         "the line",
         false,
         {{XK_g, true}, {XK_a, true}, {XK_3, false}, {XK_Return, false}},
         "",
         8,
         8},
    };
    const int flags = TWE_FindReplaceData.GetFlags();
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
    const auto findField = [this]() -> wxString {
        auto* dialog = wxDynamicCast(ShownDialog(m_frame), TwEditorFindReplaceDialog);
        auto* field = dialog
                          ? wxDynamicCast(dialog->GetPanel()->FindWindow(ID_TWE_FINDDLG_FIND_COMBO),
                                          wxComboBox)
                          : nullptr;
        return field ? field->GetValue() : wxString("(no find window)");
    };
    twtest::OnBothDesktops([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            TwEditor* editor = Editor();
            ASSERT_TRUE(ReadyForKeys(editor, document, c.selectAll));
            editor->EmptyUndoBuffer();
            ASSERT_TRUE(keyboard.Burst(c.keys));
            if (c.field.empty()) {
                EXPECT_TRUE(twtest::PumpUntil([&] {
                    return !ShownDialog(m_frame) && editor->GetSelectionStart() == c.selectionStart;
                }));
            } else {
                EXPECT_TRUE(twtest::PumpUntil([&] { return findField() == c.field; }))
                    << findField();
            }
            EXPECT_TRUE(twtest::SettleKeyboard());
            EXPECT_EQ(TextOf(editor), document);
            EXPECT_EQ(editor->GetSelectionStart(), c.selectionStart);
            EXPECT_EQ(editor->GetSelectionEnd(), c.selectionEnd);
            if (wxTopLevelWindow* open = ShownDialog(m_frame))
                open->Destroy();
            twtest::PumpUntil([this] { return !ShownDialog(m_frame); });
        }
    });
    TWE_FindReplaceData.SetFindString(wxString());
    TWE_FindReplaceData.SetFlags(flags);
}

namespace {

// The shown document's text with "|" at the caret, line ends as "\n".
std::string TextWithCaret(TwEditor* editor)
{
    const int caret = editor->GetCurrentPos();
    wxString text =
        editor->GetTextRange(0, caret) + "|" + editor->GetTextRange(caret, editor->GetLength());
    text.Replace("\r\n", "\n");
    return text.utf8_string();
}

} // namespace

// The key that closes a dialog, and a letter typed right after it, in one
// burst on the keyboard and played by a macro: the dialog's work (the jump,
// the search, the edit, the answer) is done first, and the letter lands in the
// document shown then, none of it in the dialog, for each dialog a key opens.
TEST_F(KeyboardCommandsTest, KeysTypedRightAfterAKeyThatClosesADialogReachTheDocument)
{
    platform::KeyboardHandover handover([this] { return m_frame; });
    KeyRecorder recorder;
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    // Columnize and Properties have no key of their own: the user gives them
    // one.
    TwKeyProfileArray* profiles = m_module->GetProfiles();
    ASSERT_TRUE(profiles && profiles->GetSelected());
    for (const auto& [id, key] : {std::pair<int, const char*>{ID_TWE_COLUMNIZE, "F7"},
                                  std::pair<int, const char*>{ID_TWE_PROPERTIES, "F9"}}) {
        TwCmd* command = profiles->GetSelected()->GetCmd(id);
        ASSERT_NE(command, nullptr) << key;
        command->AddShortcut(key);
    }
    m_module->ActivateSelectedProfile(profiles);

    const wxString lines = "one\ntwo\nthree\nfour\n";
    const struct
    {
        const char* what;
        wxString document;
        bool selectAll;
        std::vector<twtest::BurstKey> keys;
        const char* macro;
        const char* shown; // the shown document's text, "|" at the caret
    } cases[] = {
        {"Go To: a line and Enter",
         lines,
         false,
         {{XK_g, true}, {XK_3}, {XK_Return}, {XK_X}},
         "^g3{ENTER}X",
         "one\ntwo\nX|three\nfour\n"},
        {"Go To: a line, and Space on OK",
         lines,
         false,
         {{XK_g, true}, {XK_3}, {XK_Tab}, {XK_Tab}, {XK_space}, {XK_X}},
         "^g3{TAB}{TAB} X",
         "one\ntwo\nX|three\nfour\n"},
        {"Go To closed by Escape",
         lines,
         false,
         {{XK_g, true}, {XK_Escape}, {XK_X}},
         "^g{ESC}X",
         "X|one\ntwo\nthree\nfour\n"},
        {"Find: a word, Enter and Escape",
         lines,
         false,
         {{XK_f, true}, {XK_t}, {XK_h}, {XK_r}, {XK_e}, {XK_e}, {XK_Return}, {XK_Escape}, {XK_X}},
         "^fthree{ENTER}{ESC}X",
         "one\ntwo\nX|\nfour\n"},
        {"Replace: a word, Enter and Escape",
         lines,
         false,
         {{XK_r, true}, {XK_t}, {XK_h}, {XK_r}, {XK_e}, {XK_e}, {XK_Return}, {XK_Escape}, {XK_X}},
         "^rthree{ENTER}{ESC}X",
         "one\ntwo\nX|\nfour\n"},
        {"Insert Text: a prefix for every line and Enter",
         "one\ntwo\nthree\nfour",
         true,
         {{XK_i, true}, {XK_Tab}, {XK_Tab}, {XK_numbersign}, {XK_Return}, {XK_End, true}, {XK_X}},
         "^i{TAB}{TAB}#{ENTER}^{END}X",
         "#one\n#two\n#three\n#fourX|"},
        {"Columnize: Enter",
         "a = 1\nbb = 22\n",
         true,
         {{XK_F7}, {XK_Return}, {XK_End, true}, {XK_X}},
         "{F7}{ENTER}^{END}X",
         "a  = 1\nbb = 22\nX|"},
        {"Properties: Enter",
         lines,
         false,
         {{XK_F9}, {XK_Return}, {XK_X}},
         "{F9}{ENTER}X",
         "X|one\ntwo\nthree\nfour\n"},
        {"the question before closing a changed page, cancelled by Escape",
         lines,
         false,
         {{XK_Q, true}, {XK_Escape}, {XK_X}},
         "^+q{ESC}X",
         "X|one\ntwo\nthree\nfour\n"},
        {"the question before closing a changed page, answered No by its mnemonic",
         lines,
         false,
         {{XK_Q, true}, {XK_n, false, true}, {XK_X}},
         "^+q!nX",
         "X|puts 'other'\n"},
        {"the question before closing a changed page, Cancel chosen by Tab and Enter",
         lines,
         false,
         {{XK_Q, true}, {XK_Tab}, {XK_Tab}, {XK_Return}, {XK_X}},
         "^+q{TAB}{TAB}{ENTER}X",
         "X|one\ntwo\nthree\nfour\n"},
    };
    const int flags = TWE_FindReplaceData.GetFlags();
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
    twtest::OnBothDesktops([&] {
        for (const bool byMacro : {false, true}) {
            SCOPED_TRACE(byMacro ? "played by a macro" : "typed at once");
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                TwoPages();
                TwEditor* editor = Editor();
                ASSERT_TRUE(ReadyForKeys(editor, c.document, c.selectAll));
                if (byMacro) {
                    ASSERT_TRUE(recorder.PlayKeyMacro(c.macro, editor));
                    twtest::WaitForPlayback(&recorder);
                } else {
                    ASSERT_TRUE(keyboard.Burst(c.keys));
                    EXPECT_TRUE(twtest::SettleKeyboard());
                }
                // The dialog may still be finishing its key's work: the keys
                // after it wait for that, and the sentinel after them.
                EXPECT_TRUE(twtest::PumpUntil([this] { return !ShownDialog(m_frame); }))
                    << "the dialog was left open";
                EXPECT_TRUE(twtest::SettleKeyboard());
                ASSERT_TRUE(Editor());
                EXPECT_EQ(TextWithCaret(Editor()), c.shown);
                if (wxTopLevelWindow* open = ShownDialog(m_frame))
                    open->Destroy();
                twtest::PumpUntil([this] { return !ShownDialog(m_frame); });
            }
        }
    });
    TWE_FindReplaceData.SetFindString(wxString());
    TWE_FindReplaceData.SetFlags(flags);
}
