// The program's dialogs walked with the keyboard alone, by real keys: from the
// control that has the focus when a dialog opens, Tab goes round every
// control, through the button that ends the dialog, back to where it began;
// Shift+Tab goes round the other way; Escape closes the dialog. Each walk
// runs on the bare display and again under openbox, which gives the focus as
// a desktop does.
#include "addons/drag_scroller_cfg.h"
#include "desktop_session.h"
#include "dialogs/columnize_layout.h"
#include "dialogs/insert_text_layout.h"
#include "dialogs/pref_dialog.h"
#include "dialogs/pref_langs_layout.h"
#include "dialogs/pref_styles_layout.h"
#include "editor/tw_editor.h"
#include "keybinder/tw_key_config_panel.h"
#include "keymacros/edit_macro_dialog.h"
#include "modal_dialog_script.h"
#include "started_program.h"
#include "ui/command_ids.h"
#include "user_input.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using twtest::PumpUntil;

// One dialog of the walk: the menu item that opens it, what to do before the
// walk (a page to show), the controls the walk must pass, those that Tab
// types into and Ctrl+Tab leaves, and what to check afterwards.
struct DialogWalk
{
    DialogWalk(const char* menuTitle, const char* itemText, std::vector<int> passes = {},
               std::function<void(wxDialog&)> before = {}, std::vector<int> ctrlTab = {},
               std::function<void(wxDialog&)> after = {}, std::function<void()> opening = {})
        : menu(menuTitle), item(itemText), through(std::move(passes)), prepare(std::move(before)),
          leftByCtrlTab(std::move(ctrlTab)), check(std::move(after)),
          beforeOpening(std::move(opening))
    {
    }

    const char* menu;
    const char* item;
    std::vector<int> through;
    std::function<void(wxDialog&)> prepare;
    std::vector<int> leftByCtrlTab;
    std::function<void(wxDialog&)> check;
    std::function<void()> beforeOpening;
};

// The ids of the buttons that end a dialog.
const std::set<int> ENDING_BUTTONS = {wxID_OK, wxID_CANCEL, DragScrollerCfg::ID_DONE};

// The window or the nearest of its parents (within the dialog) with the id.
bool IsOrIsIn(const wxWindow* window, int id, const wxWindow* dialog)
{
    for (; window && window != dialog; window = window->GetParent())
        if (window->GetId() == id)
            return true;
    return false;
}

std::string Describe(const wxWindow* window)
{
    if (!window)
        return "no window";
    std::string text = wxString(window->GetClassInfo()->GetClassName()).utf8_string();
    text += " " + std::to_string(window->GetId());
    if (!window->GetLabel().empty())
        text += " \"" + window->GetLabel().utf8_string() + "\"";
    return text;
}

class KeyboardWalk : public twtest::StartedProgram
{
protected:
    std::string StartingConfiguration() const override
    {
        // A macro on the macros menu, so that Edit Macro's key field is enabled.
        return "[TwEditor/KeyMacros]\nGreet=hello\n[TwEditor/MenuedMacros]\nGreet=Ctrl-Alt-G\n";
    }

    // The GTK widget with the keyboard focus in the dialog: a control may
    // have more than one (a combo box's entry and button).
    static GtkWidget* FocusedWidget(wxDialog& dialog)
    {
        return gtk_window_get_focus(GTK_WINDOW(dialog.GetHandle()));
    }

    // The window of the dialog that the GTK widget belongs to.
    static wxWindow* OwnerOf(GtkWidget* widget, wxWindow& dialog)
    {
        std::vector<wxWindow*> windows{&dialog};
        for (size_t n = 0; n < windows.size(); ++n)
            for (wxWindow* child : windows[n]->GetChildren())
                windows.push_back(child);
        for (; widget; widget = gtk_widget_get_parent(widget))
            for (wxWindow* window : windows)
                if (window->GetHandle() == widget)
                    return window;
        return nullptr;
    }

    static std::string DescribeWidget(GtkWidget* widget, wxWindow& dialog)
    {
        if (!widget)
            return "nothing";
        return std::string(G_OBJECT_TYPE_NAME(widget)) + " of " + Describe(OwnerOf(widget, dialog));
    }

    // Presses the key (with the modifiers) as the keyboard does and waits
    // until the focus leaves the widget it was on; false if it stays.
    static bool StepFrom(wxDialog& dialog, int key, int modifiers)
    {
        GtkWidget* from = FocusedWidget(dialog);
        wxUIActionSimulator().Char(key, modifiers);
        return PumpUntil([&] { return FocusedWidget(dialog) != from; });
    }

    bool LeftByCtrlTab(const DialogWalk& walk, const wxWindow* window, const wxDialog& dialog)
    {
        for (int id : walk.leftByCtrlTab)
            if (IsOrIsIn(window, id, &dialog))
                return true;
        return false;
    }

    // Walks the dialog round with Tab, then back with Shift+Tab.
    void WalkRound(wxDialog& dialog, const DialogWalk& walk)
    {
        GtkWidget* start = FocusedWidget(dialog);
        ASSERT_TRUE(start && OwnerOf(start, dialog))
            << "the dialog opens with the focus on " << DescribeWidget(start, dialog);
        std::vector<GtkWidget*> round{start};
        std::vector<wxWindow*> controls{OwnerOf(start, dialog)};
        std::string walked = "\n  " + DescribeWidget(start, dialog);
        for (int step = 0; step < 80; ++step) {
            GtkWidget* from = FocusedWidget(dialog);
            const int control =
                LeftByCtrlTab(walk, OwnerOf(from, dialog), dialog) ? wxMOD_CONTROL : wxMOD_NONE;
            ASSERT_TRUE(StepFrom(dialog, WXK_TAB, control))
                << "Tab stays in " << DescribeWidget(from, dialog) << walked;
            GtkWidget* to = FocusedWidget(dialog);
            if (to == start)
                break;
            ASSERT_TRUE(to && OwnerOf(to, dialog))
                << "Tab from " << DescribeWidget(from, dialog) << " goes to "
                << DescribeWidget(to, dialog) << walked;
            ASSERT_EQ(std::count(round.begin(), round.end(), to), 0)
                << "Tab goes round without coming back to " << DescribeWidget(start, dialog)
                << ", from " << DescribeWidget(from, dialog) << " to " << DescribeWidget(to, dialog)
                << walked;
            round.push_back(to);
            controls.push_back(OwnerOf(to, dialog));
            walked += "\n  " + DescribeWidget(to, dialog);
        }
        ASSERT_EQ(FocusedWidget(dialog), start) << "Tab never came back" << walked;

        SCOPED_TRACE("the walk:" + walked);
        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](wxWindow* window) {
            return ENDING_BUTTONS.count(window->GetId()) > 0;
        })) << "the walk passes no OK, Cancel or Done";
        for (int id : walk.through)
            EXPECT_TRUE(
                std::any_of(controls.begin(), controls.end(),
                            [&](wxWindow* window) { return IsOrIsIn(window, id, &dialog); }))
                << "the walk misses the control " << id;

        // Back: the same controls the other way round.
        for (size_t k = 1; k <= round.size(); ++k) {
            GtkWidget* from = FocusedWidget(dialog);
            const int control =
                LeftByCtrlTab(walk, OwnerOf(from, dialog), dialog) ? wxMOD_CONTROL : wxMOD_NONE;
            ASSERT_TRUE(StepFrom(dialog, WXK_TAB, control | wxMOD_SHIFT))
                << "Shift+Tab stays in " << DescribeWidget(from, dialog);
            const size_t expected = (round.size() - k) % round.size();
            ASSERT_EQ(FocusedWidget(dialog), round[expected])
                << "Shift+Tab from " << DescribeWidget(from, dialog) << " goes to "
                << DescribeWidget(FocusedWidget(dialog), dialog) << ", not back to "
                << DescribeWidget(round[expected], dialog);
        }
    }

    // Opens the dialog from its menu, walks it and closes it with Escape.
    void Walk(const DialogWalk& walk)
    {
        SCOPED_TRACE(std::string(walk.menu) + " > " + walk.item);
        const int id = MenuItem(walk.menu, walk.item);
        ASSERT_NE(id, wxNOT_FOUND);
        if (walk.beforeOpening)
            walk.beforeOpening();
        bool walked = false;
        bool closedByEscape = false;
        // The dialog runs its own loop inside the command: the ticker walks
        // it from there.
        twtest::ModalTicker ticker([&] {
            wxDialog* dialog = twtest::OpenModalDialog();
            if (!dialog)
                return false;
            walked = true;
            twtest::GiveKeyboard(dialog);
            if (walk.prepare)
                walk.prepare(*dialog);
            twtest::PumpEvents();
            WalkRound(*dialog, walk);
            if (walk.check)
                walk.check(*dialog);
            wxUIActionSimulator().Char(WXK_ESCAPE);
            closedByEscape = PumpUntil([&] { return !dialog->IsShown(); });
            if (!closedByEscape)
                dialog->EndModal(wxID_CANCEL);
            return true;
        });
        ChooseMenuItem(id);
        EXPECT_TRUE(walked) << "no dialog opened";
        EXPECT_TRUE(closedByEscape) << "Escape does not close the dialog";
        twtest::PumpEvents();
    }
};

// Brings the preference dialog's page with the title to the front.
std::function<void(wxDialog&)> PreferencePage(const char* title, int innerNotebook = -1,
                                              int innerPage = 0)
{
    return [=](wxDialog& dialog) {
        auto* prefs = dynamic_cast<TwEditorPrefDialog*>(&dialog);
        ASSERT_NE(prefs, nullptr);
        wxNotebook* notebook = prefs->GetNotebook();
        for (size_t n = 0; n < notebook->GetPageCount(); ++n)
            if (notebook->GetPageText(n) == wxString::FromUTF8(title))
                notebook->SetSelection(n);
        ASSERT_EQ(notebook->GetPageText(size_t(notebook->GetSelection())),
                  wxString::FromUTF8(title));
        if (innerNotebook >= 0) {
            auto* inner = wxDynamicCast(dialog.FindWindow(innerNotebook), wxNotebook);
            ASSERT_NE(inner, nullptr);
            inner->SetSelection(size_t(innerPage));
        }
        // The walk starts on the page's tab, where a click on it leaves the focus.
        notebook->SetFocus();
        PumpUntil([&] { return wxWindow::FindFocus() == notebook; });
    };
}

// Whatever the key field shows after the walk, no Shift+Tab is in it; with Ctrl
// held, Tab is a key the field takes (when `withCtrl` names what it shows).
std::function<void(wxDialog&)> NoTabIn(int field, const char* withCtrl = nullptr)
{
    return [field, withCtrl](wxDialog& dialog) {
        auto* text = wxDynamicCast(dialog.FindWindow(field), wxTextCtrl);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->GetValue().Upper().Contains("SHIFT-TAB")) << text->GetValue();
        if (!withCtrl)
            return;
        text->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == text; }));
        wxUIActionSimulator().Char(WXK_TAB, wxMOD_CONTROL);
        PumpUntil([&] { return text->GetValue() == withCtrl; });
        EXPECT_EQ(text->GetValue(), withCtrl);
        EXPECT_EQ(wxWindow::FindFocus(), text) << "Ctrl+Tab is the field's";
        // Backspace empties the field again.
        wxUIActionSimulator().Char(WXK_BACK);
        EXPECT_TRUE(PumpUntil([&] { return text->GetValue().empty(); })) << text->GetValue();
    };
}

} // namespace

TEST_F(KeyboardWalk, TabGoesRoundEveryDialogAndShiftTabBack)
{
    const DialogWalk walks[] = {
        {"Preferences",
         "KeyBinder...",
         {ID_TW_KCP_KEY_FIELD},
         {},
         {},
         NoTabIn(ID_TW_KCP_KEY_FIELD, "Ctrl-TAB")},
        {"Tools",
         "Edit Macros",
         {ID_EDITMAC_KEY_TEXT},
         {},
         {ID_EDITMAC_TEXT},
         NoTabIn(ID_EDITMAC_KEY_TEXT, "Ctrl-Tab")},
        {"Tools", "Insert text...", {ID_TWE_INSERTDLG_PREVIEW}},
        {"Tools",
         "Columnize...",
         {ID_TWE_COLUMNIZE_PREVIEW},
         {},
         {},
         {},
         [] { wxGetApp().m_frame->GetEditor(-1)->SelectAll(); }},
        {"Preferences",
         "Show preference dialog...",
         {ID_TWE_PREFDLG_EDITOR_COLORS},
         PreferencePage("Styles")},
        {"Preferences",
         "Show preference dialog...",
         {ID_TWE_PREFDLG_LEXER_STYLES},
         PreferencePage("Styles", ID_TWE_PREFDLG_STYLE_NOTEBOOK, 1)},
        {"Preferences",
         "Show preference dialog...",
         {ID_TWE_PREFDLG_LANG_STYLE_EDITOR},
         PreferencePage("Languages")},
        {"Preferences",
         "Abbreviations...",
         {ID_TWE_PREFDLG_EDITOR_COLORS},
         {},
         {ID_TWE_PREFDLG_EDITOR_COLORS}},
        {"Preferences", "DragScroll...", {DragScrollerCfg::ID_DONE}},
        {"Tools", "Convert EOL characters...", {}},
        {"File", "Document properties...", {}},
        {"File", "Printer options...", {}},
        {"File", "Export...", {}},
        {"Window", "Windows...", {}},
    };
    twtest::OnBothDesktops([&] {
        for (const DialogWalk& walk : walks)
            Walk(walk);
    });
}

// Edit Macro opens on its list of macros with OK as the default button: Enter
// closes it and leaves the "Menued Macro" box as it was.
TEST_F(KeyboardWalk, EditMacroOpensOnTheListAndEnterMeansOK)
{
    const int id = MenuItem("Tools", "Edit Macros");
    ASSERT_NE(id, wxNOT_FOUND);
    twtest::OnBothDesktops([&] {
        bool seen = false;
        bool closedByEnter = false;
        bool menued = false;
        twtest::ModalTicker ticker([&] {
            wxDialog* dialog = twtest::OpenModalDialog();
            if (!dialog)
                return false;
            seen = true;
            twtest::PointKeyboardAt(dialog);
            wxWindow* list = dialog->FindWindow(ID_EDITMAC_LIST);
            PumpUntil([&] { return twtest::HasKeyboard(list); });
            wxWindow* focus = wxWindow::FindFocus();
            EXPECT_TRUE(focus == list || (focus && list->IsDescendant(focus)))
                << "the focus is on " << Describe(focus);
            auto* check = wxDynamicCast(dialog->FindWindow(ID_EDITMAC_MENUED), wxCheckBox);
            wxUIActionSimulator().Char(WXK_RETURN);
            closedByEnter = PumpUntil([&] { return !dialog->IsShown(); });
            menued = check && check->GetValue();
            if (!closedByEnter)
                dialog->EndModal(wxID_CANCEL);
            return true;
        });
        ChooseMenuItem(id);
        EXPECT_TRUE(seen) << "no dialog opened";
        EXPECT_TRUE(closedByEnter) << "Enter does not close the dialog";
        EXPECT_TRUE(menued) << "Enter changed the check box";
    });
}

// Ctrl+Tab leaves the editor as it leaves a GTK text view, for controls the
// user sees: never for a window hidden behind the editor, where typed
// letters would vanish; and it goes round, through the notebook's tabs,
// back to the editor.
TEST_F(KeyboardWalk, CtrlTabFromTheEditorStopsOnlyAtControlsInSightAndComesBack)
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    TwEditor* editor = frame->GetEditor(-1);
    ASSERT_NE(editor, nullptr);
    twtest::OnBothDesktops([&] {
        ASSERT_TRUE(twtest::GiveKeyboard(editor, wxPoint(60, 30)));
        ASSERT_EQ(wxWindow::FindFocus(), editor);
        std::string walked;
        bool back = false;
        bool tabs = false;
        for (int step = 0; step < 12 && !back; ++step) {
            wxWindow* from = wxWindow::FindFocus();
            wxUIActionSimulator().Char(WXK_TAB, wxMOD_CONTROL);
            ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != from; }))
                << "Ctrl+Tab stays on " << Describe(from) << "; the walk:" << walked;
            wxWindow* to = wxWindow::FindFocus();
            walked += "\n  " + Describe(to);
            SCOPED_TRACE("the walk:" + walked);
            ASSERT_NE(to, nullptr) << "Ctrl+Tab from " << Describe(from) << " left every window";
            back = to == editor;
            tabs = tabs || wxDynamicCast(to, wxNotebook);
            if (back)
                break;
            EXPECT_TRUE(to->IsShownOnScreen()) << Describe(to);
            // A bare window (the split view's drag handles) shows no focus
            // and takes no key: typed letters would vanish there.
            EXPECT_TRUE(wxDynamicCast(to, wxControl)) << Describe(to) << " is no control";
            // A window with windows of its own in front of it is not seen.
            bool covered = false;
            for (wxWindow* child : to->GetChildren())
                covered = covered || (child->IsShown() && !child->IsTopLevel() &&
                                      child->GetRect().Contains(to->GetClientRect()));
            EXPECT_FALSE(covered) << Describe(to) << " is hidden behind its own windows";
        }
        EXPECT_TRUE(tabs) << "the notebook's tabs are on the way";
        EXPECT_TRUE(back) << "Ctrl+Tab comes back to the editor";
        editor->SetFocus();
        PumpUntil([&] { return wxWindow::FindFocus() == editor; });
    });
}
