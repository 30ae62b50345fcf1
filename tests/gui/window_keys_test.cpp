// Keys pressed in the program's windows as a user presses them, on the bare
// display and under openbox: Alt and a dialog's mnemonic reach the control
// that shows it; Tab and Shift+Tab leave the list of a find-all search and
// walk Edit Macro in its order on the screen; Escape closes the help frames
// and the Console; the document has the keyboard again when the Find window,
// opened a second time over it, closes.
#include "desktop_session.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/windows_layout.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_key_config_panel.h"
#include "menu_window.h"
#include "started_program.h"
#include "user_input.h"
#include "windows/tw_editor_notebook.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using twtest::PumpUntil;

// The first command of the Keybindings tree, depth first.
wxTreeItemId FirstCommand(wxTreeCtrl* tree, const wxTreeItemId& under)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk();
         child = tree->GetNextChild(under, cookie)) {
        if (tree->GetItemData(child))
            return child;
        if (const wxTreeItemId found = FirstCommand(tree, child); found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

class WindowKeys : public twtest::StartedProgram
{
protected:
    // Chooses the menu item and runs the step in the window it opens once that
    // window has the keyboard, then closes the window if the step left it
    // open.
    void InWindowOpenedBy(const char* menu, const char* item,
                          const std::function<void(wxTopLevelWindow&)>& step)
    {
        SCOPED_TRACE(std::string(menu) + " > " + item);
        const int id = MenuItem(menu, item);
        ASSERT_NE(id, wxNOT_FOUND);
        twtest::OpenUseAndClose(
            id,
            [](GtkWindow* window) {
                wxTopLevelWindow* ours = twtest::ProgramWindow(window);
                return ours && ours->IsShownOnScreen();
            },
            [&step](GtkWindow* window) {
                wxTopLevelWindow* ours = twtest::ProgramWindow(window);
                twtest::PointKeyboardAt(ours);
                EXPECT_TRUE(PumpUntil([ours] {
                    wxWindow* focus = wxWindow::FindFocus();
                    return focus && wxGetTopLevelParent(focus) == ours &&
                           twtest::HasKeyboard(focus);
                })) << "the window does not get the keyboard";
                step(*ours);
            });
    }

    // Presses Alt and the letter as the keyboard does.
    static void PressAlt(char letter) { wxUIActionSimulator().Char(letter, wxMOD_ALT); }
};

} // namespace

// Each dialog where Alt and a letter was shared by two controls: the letter
// now reaches the one control the user means, and does its job at once.
TEST_F(WindowKeys, AltAndTheLetterReachTheControlThatShowsIt)
{
    twtest::OnBothDesktops([&] {
        // Find: Alt+C turns "Match case" over, not only moves to it.
        InWindowOpenedBy("Edit", "Find...", [](wxTopLevelWindow& window) {
            auto* matchCase =
                wxDynamicCast(window.FindWindow(ID_TWE_FINDDLG_MATCHCASE), wxCheckBox);
            ASSERT_NE(matchCase, nullptr);
            const bool was = matchCase->GetValue();
            PressAlt('c');
            EXPECT_TRUE(PumpUntil([&] { return matchCase->GetValue() != was; }))
                << "Alt+C leaves \"Match case\" as it was";
            // As it was, for the next opening.
            PressAlt('c');
            PumpUntil([&] { return matchCase->GetValue() == was; });
        });

        // Keybindings, with a key typed for the chosen command: Alt+A adds it.
        InWindowOpenedBy("Preferences", "KeyBinder...", [](wxTopLevelWindow& window) {
            auto* keybindings = wxDynamicCast(&window, MyDialog);
            ASSERT_NE(keybindings, nullptr);
            TwKeyConfigPanel* panel = keybindings->GetPanel();
            wxTreeCtrl* tree = panel->GetTree();
            tree->SelectItem(FirstCommand(tree, tree->GetRootItem()));
            ASSERT_NE(panel->GetSelCmd(), nullptr) << "no command is chosen";
            panel->GetKeyField()->SetFocus();
            ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == panel->GetKeyField(); }));
            wxUIActionSimulator().Char('k', wxMOD_CONTROL | wxMOD_SHIFT);
            ASSERT_TRUE(PumpUntil([&] {
                return panel->GetKeyField()->GetValue() == "Ctrl-Shift-K";
            })) << panel->GetKeyField()->GetValue();
            // The field takes Alt and a letter as a key to bind: Tab leaves it.
            wxUIActionSimulator().Char(WXK_TAB);
            ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != panel->GetKeyField(); }));
            PressAlt('a');
            wxListBox* shortcuts = panel->GetShortcutList();
            EXPECT_TRUE(PumpUntil([&] {
                return shortcuts->FindString("Ctrl-Shift-K") != wxNOT_FOUND;
            })) << "Alt+A did not add the shortcut";
        });

        // Windows, with a page chosen: Alt+C closes it.
        TwEditorNotebook* notebook = wxGetApp().m_frame->GetEditorNotebook();
        ASSERT_NE(notebook, nullptr);
        const wxString file = m_dir.Path() + "/a.rb";
        ASSERT_NE(notebook->FindEditorPageByFileName(file), wxNOT_FOUND);
        InWindowOpenedBy("Window", "Windows...", [&](wxTopLevelWindow& window) {
            auto* list = wxDynamicCast(window.FindWindow(ID_TWE_WINDOWS_LIST), wxListBox);
            ASSERT_NE(list, nullptr);
            // A click on the first line chooses its page.
            twtest::ClickAt(list, wxPoint(12, 8));
            ASSERT_TRUE(PumpUntil([&] { return list->IsSelected(0); }));
            PressAlt('c');
            EXPECT_TRUE(PumpUntil([&] {
                return notebook->FindEditorPageByFileName(file) == wxNOT_FOUND;
            })) << "Alt+C closed no page";
        });
        if (notebook->FindEditorPageByFileName(file) == wxNOT_FOUND)
            notebook->LoadFile(file);
    });
}

// The list of a find-all search is left by Tab and Shift+Tab, as every other
// list of the window is, not only by Ctrl+Tab.
TEST_F(WindowKeys, TabAndShiftTabLeaveTheFindAllResults)
{
    twtest::OnBothDesktops([&] {
        InWindowOpenedBy("Edit", "Find...", [](wxTopLevelWindow& window) {
            auto* dialog = wxDynamicCast(&window, TwEditorFindReplaceDialog);
            ASSERT_NE(dialog, nullptr);
            TwEditorFindReplacePanel* panel = dialog->GetPanel();
            FindResultsView* results = panel->GetResultsEditor();
            // Find all (a click on its box, unless the last opening left it on),
            // for "def".
            auto* findAll = wxDynamicCast(window.FindWindow(ID_TWE_FINDDLG_FINDALL), wxCheckBox);
            ASSERT_NE(findAll, nullptr);
            if (!findAll->GetValue())
                twtest::ClickAt(findAll);
            ASSERT_TRUE(PumpUntil([&] { return results->IsShownOnScreen(); }));
            wxDynamicCast(window.FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox)
                ->SetValue("def");
            window.FindWindow(ID_TWE_FINDDLG_FIND)->SetFocus();
            wxUIActionSimulator().Char(WXK_RETURN);
            ASSERT_TRUE(PumpUntil([&] { return results->GetLength() > 0; }));

            const auto leaves = [&](int modifiers) {
                results->SetFocus();
                if (!PumpUntil([&] { return wxWindow::FindFocus() == results; }))
                    return false;
                wxUIActionSimulator().Char(WXK_TAB, modifiers);
                return PumpUntil([&] {
                    wxWindow* focus = wxWindow::FindFocus();
                    return focus && focus != results && wxGetTopLevelParent(focus) == dialog;
                });
            };
            EXPECT_TRUE(leaves(wxMOD_NONE)) << "Tab stays in the results";
            EXPECT_TRUE(leaves(wxMOD_SHIFT)) << "Shift+Tab stays in the results";
        });
    });
}

// Escape closes the help frames and the Console as Alt+F4 and their close
// boxes do, whichever of their controls has the keyboard.
TEST_F(WindowKeys, EscapeClosesTheHelpFramesAndTheConsole)
{
    const auto closedByEscape = [](wxTopLevelWindow& window) {
        const wxWeakRef<wxTopLevelWindow> open(&window);
        wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !open || !open->IsShown(); }))
            << "Escape leaves it open";
    };
    // The help frames on the bare display only: under a window manager GTK
    // still complains about their scroll bars as they open.
    InWindowOpenedBy("Help", "Editor...", closedByEscape);
    InWindowOpenedBy("Help", "Tarnwick...", closedByEscape);
    twtest::OnBothDesktops([&] { InWindowOpenedBy("Debug", "Console", closedByEscape); });
}

// Tab goes through Edit Macro's controls in the order they are shown: row by
// row from the top, each row from the left.
TEST_F(WindowKeys, EditMacroIsWalkedByTabInItsOnScreenOrder)
{
    twtest::OnBothDesktops([&] {
        InWindowOpenedBy("Tools", "Edit Macros", [](wxTopLevelWindow& window) {
            // The controls Tab visits, from the one the dialog opens on.
            std::vector<wxWindow*> walk;
            for (wxWindow* focus = wxWindow::FindFocus(); focus && walk.size() < 30;) {
                if (std::find(walk.begin(), walk.end(), focus) != walk.end())
                    break;
                walk.push_back(focus);
                wxUIActionSimulator().Char(WXK_TAB);
                ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != focus; }))
                    << "Tab stays in " << focus->GetName();
                focus = wxWindow::FindFocus();
                ASSERT_TRUE(focus && wxGetTopLevelParent(focus) == &window);
            }
            ASSERT_FALSE(walk.empty());
            // From the control that is first on the screen, round.
            const auto first = std::min_element(walk.begin(), walk.end(), [](auto* a, auto* b) {
                const wxRect ra = a->GetScreenRect(), rb = b->GetScreenRect();
                return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
            });
            std::rotate(walk.begin(), first, walk.end());
            std::string order;
            for (wxWindow* control : walk) {
                const wxRect r = control->GetScreenRect();
                order += wxString::Format("\n  %s \"%s\" at %d,%d %dx%d",
                                          control->GetClassInfo()->GetClassName(),
                                          control->GetLabel(), r.x, r.y, r.width, r.height)
                             .utf8_string();
            }
            SCOPED_TRACE("Tab's order:" + order);
            for (size_t n = 1; n < walk.size(); ++n) {
                const wxRect before = walk[n - 1]->GetScreenRect();
                const wxRect next = walk[n]->GetScreenRect();
                const bool sameRow = next.y < before.GetBottom() && before.y < next.GetBottom();
                EXPECT_TRUE(sameRow ? next.x > before.x : next.y > before.y)
                    << "step " << n << " goes back on the screen";
            }
        });
    });
}

namespace {

// A point of the window that no other shown window of the program covers (a
// window manager's frame round it included), in the window's coordinates;
// from the bottom up, away from the bars above the window, which a click
// would hit if the window manager had just moved the window down to make
// room for its title and the toolkit had not yet taken in the move.
wxPoint UncoveredPoint(wxWindow* window)
{
    const wxRect own = window->GetScreenRect();
    for (int y = own.height - 48; y > 0; y -= 16)
        for (int x = 8; x < own.width; x += 16) {
            const wxPoint at = own.GetPosition() + wxPoint(x, y);
            bool covered = false;
            for (wxWindow* top : wxTopLevelWindows)
                if (top != wxGetTopLevelParent(window) && top->IsShownOnScreen())
                    covered = covered || top->GetScreenRect().Inflate(40).Contains(at);
            if (!covered)
                return wxPoint(x, y);
        }
    return wxDefaultPosition;
}

TwEditorFindReplaceDialog* OpenFindWindow()
{
    return wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                         TwEditorFindReplaceDialog);
}

} // namespace

// Back in the document from the Find window, the user presses Ctrl+F again:
// the Find window comes forward, and once it is closed by Cancel's Alt+N or by
// Escape, letters typed land in the document; the same the next time round.
TEST_F(WindowKeys, TheDocumentHasTheKeyboardAfterTheFindWindowOpenedAgainCloses)
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    frame->SetSize(60, 40, 900, 640);
    TwEditor* editor = frame->GetEditor();
    ASSERT_NE(editor, nullptr);
    const auto inDocument = [&] {
        const wxPoint at = UncoveredPoint(editor);
        ASSERT_NE(at, wxDefaultPosition) << "the document is covered";
        twtest::ClickAt(editor, at);
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor; }))
            << "a click in the document leaves it without the keyboard";
    };
    const auto typeIntoDocument = [&](char letter) {
        const int length = editor->GetLength();
        editor->DocumentEnd();
        wxUIActionSimulator().Char(letter);
        return PumpUntil([&] { return editor->GetLength() == length + 1; }) &&
               editor->GetCharAt(editor->GetLength() - 1) == letter;
    };
    // Ctrl+F, and the Find window shown with the keyboard, once the one open
    // before has gone.
    const auto findWindowWithKeyboard = [&](const wxWeakRef<TwEditorFindReplaceDialog>& before) {
        wxUIActionSimulator().Char('f', wxMOD_CONTROL);
        TwEditorFindReplaceDialog* find = nullptr;
        EXPECT_TRUE(PumpUntil([&] {
            find = OpenFindWindow();
            return !before && find && find->IsShownOnScreen();
        })) << "Ctrl+F shows no Find window";
        if (!find)
            return find;
        // A bare display activates no window: it is raised as a window
        // manager would.
        if (!twtest::WindowManager::IsManaged())
            twtest::PointKeyboardAt(find);
        EXPECT_TRUE(PumpUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == find && twtest::HasKeyboard(focus);
        })) << "the Find window has no keyboard";
        return find;
    };

    twtest::OnBothDesktops([&] {
        for (const int closeKey : {int('n'), int(WXK_ESCAPE)}) {
            SCOPED_TRACE(closeKey == 'n' ? "closed by Alt+N" : "closed by Escape");
            for (int round = 1; round <= 2; ++round) {
                SCOPED_TRACE("round " + std::to_string(round));
                inDocument();
                const wxWeakRef<TwEditorFindReplaceDialog> first(
                    findWindowWithKeyboard(wxWeakRef<TwEditorFindReplaceDialog>()));
                ASSERT_TRUE(first);
                auto* findText =
                    wxDynamicCast(first->FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox);
                ASSERT_NE(findText, nullptr);
                findText->SetFocus();
                findText->SetValue(wxString());
                wxUIActionSimulator().Text("area");
                ASSERT_TRUE(PumpUntil([&] { return findText->GetValue() == "area"; }))
                    << findText->GetValue();

                // Back to the document, where typing works.
                inDocument();
                EXPECT_TRUE(typeIntoDocument('x')) << "typing in the document before";

                // Ctrl+F there brings the Find window forward; closed, the
                // document has the keyboard.
                const wxWeakRef<TwEditorFindReplaceDialog> again(findWindowWithKeyboard(first));
                ASSERT_TRUE(again);
                wxUIActionSimulator().Char(closeKey, closeKey == 'n' ? wxMOD_ALT : wxMOD_NONE);
                ASSERT_TRUE(PumpUntil([&] { return !again && !OpenFindWindow(); }))
                    << "the Find window stays open";
                if (!twtest::WindowManager::IsManaged())
                    twtest::PointKeyboardAt(frame, editor->GetScreenPosition() +
                                                       UncoveredPoint(editor) -
                                                       frame->GetScreenPosition());
                EXPECT_TRUE(PumpUntil([&] { return frame->IsActive(); }))
                    << "the main window is not active";
                EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == editor; }))
                    << "the document has no keyboard";
                EXPECT_TRUE(typeIntoDocument('q')) << "a letter typed goes nowhere";
            }
        }
    });
    editor->SetSavePoint();
}
