// What a screen reader announces for the labelled controls of the dialogs:
// each control's accessible name, read through the toolkit's accessibility
// interface on the real widgets, is its own label. ctest runs it as
// Bridge.AccessibleNames.* with the toolkit's accessibility on. Below, as
// Bridge.ScreenReader.*, what a stand-in reader hears over the accessibility
// bus: each label on its own control, and the items of Keybindings' command
// tree and of the find-all results.
#include "listened_program.h"
#include "managed_program.h"
#include "menu_window.h"

#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/find_results_view.h"
#include "dialogs/insert_text_layout.h"
#include "dialogs/pref_layouts.h"
#include "dialogs/pref_styles_layout.h"
#include "dialogs/print_options_layout.h"
#include "dialogs/properties_layout.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_key_config_panel.h"
#include "keymacros/edit_macro_dialog.h"
#include "keymacros/key_macro.h"
#include "platform/readers/drawn_items_for_readers.h"
#include "platform/toolkit/toolkit_patches.h"
#include "ui/generic_message_box.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/prntbase.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <atk/atk.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A labelled control, found by its id in the window, and the name it must have.
struct NamedControl
{
    int id;
    const char* name;
};

struct LabelledDialog
{
    const char* menu;
    const char* item;
    const char* tab; // the page of the dialog's notebook the controls are on, or null
    std::vector<NamedControl> controls;
};

std::string AccessibleName(wxWindow* control)
{
    // A styled-text view is read through the part that takes the keyboard.
    AtkObject* accessible = gtk_widget_get_accessible(wxDynamicCast(control, wxStyledTextCtrl)
                                                          ? control->GetConnectWidget()
                                                          : control->GetHandle());
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? name : "";
}

// Brings the page of the window's notebook with this tab to the front.
void ShowTab(wxWindow* window, const char* tab)
{
    std::vector<wxWindow*> todo{window};
    while (!todo.empty()) {
        wxWindow* next = todo.back();
        todo.pop_back();
        if (auto* book = wxDynamicCast(next, wxNotebook)) {
            for (size_t n = 0; n < book->GetPageCount(); ++n)
                if (book->GetPageText(n) == wxString::FromUTF8(tab))
                    book->SetSelection(n);
            return;
        }
        for (wxWindow* child : next->GetChildren())
            todo.push_back(child);
    }
}

class AccessibleNames : public twtest::StartedProgram
{
protected:
    void SetUp() override
    {
        wxString accessibility;
        if (wxGetEnv("GTK_A11Y", &accessibility) && accessibility == "none")
            GTEST_SKIP() << "runs with the toolkit's accessibility on, as Bridge.AccessibleNames.*";
        StartedProgram::SetUp();
    }

    // Opens the dialog from its menu, reads the names of its controls while it
    // is shown and closes it; the names in the order of the controls.
    std::vector<std::string> NamesIn(const LabelledDialog& dialog)
    {
        std::vector<std::string> names;
        const int id = MenuItem(dialog.menu, dialog.item);
        EXPECT_NE(id, wxNOT_FOUND);
        if (id == wxNOT_FOUND)
            return names;
        twtest::OpenUseAndClose(
            id, [](GtkWindow* window) { return twtest::ProgramWindow(window) != nullptr; },
            [&](GtkWindow* window) {
                wxWindow* shown = twtest::ProgramWindow(window);
                if (dialog.tab)
                    ShowTab(shown, dialog.tab);
                for (const NamedControl& control : dialog.controls) {
                    wxWindow* found = shown->FindWindow(control.id);
                    names.push_back(found ? AccessibleName(found) : "<no control>");
                }
            });
        return names;
    }
};

} // namespace

TEST_F(AccessibleNames, EveryLabelledControlIsNamedByItsOwnLabel)
{
    const LabelledDialog dialogs[] = {
        {"File",
         "Printer options...",
         nullptr,
         {{ID_TWE_PREFDLG_PRINT_COLOUR_MODE, "Coloring"},
          {ID_TWE_PREFDLG_PRINT_MAGNIFICATION, "Font scale"},
          {ID_TWE_PREFDLG_PRINT_WRAP_MODE, "Wrap lines"},
          {ID_TWE_PREFDLG_PRINT_LINENUMBERS, "Line numbers"}}},
        {"Preferences",
         "Show preference dialog...",
         "Printing",
         {{ID_TWE_PREFDLG_PRINT_COLOUR_MODE, "Coloring"},
          {ID_TWE_PREFDLG_PRINT_MAGNIFICATION, "Font scale"},
          {ID_TWE_PREFDLG_PRINT_WRAP_MODE, "Wrap lines"},
          {ID_TWE_PREFDLG_PRINT_LINENUMBERS, "Line numbers"}}},
        {"File", "Document properties...", nullptr, {{ID_TWE_PROPERTIES_FILENAME, "Filename"}}},
        {"Preferences", "KeyBinder...", nullptr, {{ID_TW_KCP_PROFILES, "Key profile"}}},
        {"Tools",
         "Edit Macros",
         nullptr,
         {{ID_EDITMAC_MENUED, "Menued Macro"},
          {ID_EDITMAC_KEY_TEXT, "Command Key"},
          {ID_EDITMAC_HELP_TEXT, "Help text"},
          {ID_EDITMAC_TEXT, "Macro text"}}},
        // Controls that no label stands beside, named for what they do.
        {"Preferences",
         "Show preference dialog...",
         "Tabs and EOL",
         {{ID_TWE_PREFDLG_EOL_MODE, "Default EOL"}}},
        {"Tools",
         "Insert text...",
         nullptr,
         {{ID_TWE_INSERTDLG_COLUMN, "Column"},
          {ID_TWE_INSERTDLG_PREPEND_MENU, "Insert a character to prepend"},
          {ID_TWE_INSERTDLG_APPEND_MENU, "Insert a character to append"},
          {ID_TWE_INSERTDLG_PREVIEW, "Preview"}}},
        {"Edit",
         "Replace...",
         nullptr,
         {{ID_TWE_FINDDLG_FIND_INSERT, "Insert a character to find"},
          {ID_TWE_FINDDLG_REPLACE_INSERT, "Insert a character to replace with"}}},
        {"File",
         "Print preview...",
         nullptr,
         {{wxID_PREVIEW_FIRST, "First page"},
          {wxID_PREVIEW_PREVIOUS, "Previous page"},
          {wxID_PREVIEW_NEXT, "Next page"},
          {wxID_PREVIEW_LAST, "Last page"},
          {wxID_PREVIEW_ZOOM_OUT, "Zoom out"},
          {wxID_PREVIEW_ZOOM_IN, "Zoom in"}}},
    };
    for (const LabelledDialog& dialog : dialogs) {
        SCOPED_TRACE(std::string(dialog.menu) + " > " + dialog.item);
        const std::vector<std::string> names = NamesIn(dialog);
        ASSERT_EQ(names.size(), dialog.controls.size());
        for (size_t n = 0; n < names.size(); ++n)
            EXPECT_EQ(names[n], dialog.controls[n].name) << "control " << dialog.controls[n].id;
    }
}

// A message box is an alert, as the desktop's own message boxes are: a
// reader reads an alert's message as it opens, of any other window only its
// title and the button with the keyboard.
TEST_F(AccessibleNames, AMessageBoxIsAnAlertWithItsMessage)
{
    GenericMessageDialog box(wxGetApp().m_frame, "Program ended. (Run 1)", "Message", wxOK);
    AtkObject* accessible = gtk_widget_get_accessible(box.GetHandle());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_ALERT);
    // The message is a label of the box that labels nothing.
    bool found = false;
    std::vector<AtkObject*> todo{accessible};
    while (!todo.empty()) {
        AtkObject* next = todo.back();
        todo.pop_back();
        const char* name = atk_object_get_name(next);
        if (atk_object_get_role(next) == ATK_ROLE_LABEL && name &&
            std::string(name) == "Program ended. (Run 1)") {
            AtkRelationSet* relations = atk_object_ref_relation_set(next);
            found = atk_relation_set_get_n_relations(relations) == 0;
            g_object_unref(relations);
        }
        for (int i = 0; i < atk_object_get_n_accessible_children(next); ++i)
            if (AtkObject* child = atk_object_ref_accessible_child(next, i)) {
                todo.push_back(child);
                g_object_unref(child);
            }
    }
    EXPECT_TRUE(found);
}

// What a screen reader hears, over the accessibility bus, of the labels, the
// items and the chosen item of the program's windows. ctest runs it as
// Bridge.ScreenReader.* with the accessibility bridge on, a stand-in reader
// listening, under a window manager.
namespace {

using twtest::HeardObject;
using twtest::HeardWindows;
using twtest::PumpUntil;

class ScreenReader : public twtest::ListenedProgram
{
protected:
    // Opens the window from its menu, brings the page with the tab to the
    // front, runs `use` on it while it is active and closes it.
    void InWindow(const char* menu, const char* item, const char* tab,
                  const std::function<void(wxWindow&)>& use)
    {
        const int id = MenuItem(menu, item);
        ASSERT_NE(id, wxNOT_FOUND);
        twtest::OpenUseAndClose(
            id, [](GtkWindow* window) { return gtk_window_is_active(window); },
            [&](GtkWindow* window) {
                wxWindow* shown = twtest::ProgramWindow(window);
                ASSERT_NE(shown, nullptr);
                if (tab)
                    ShowTab(shown, tab);
                use(*shown);
            });
    }

    // What the reader hears of the window now, read in full.
    HeardWindows Hear(wxWindow& window, const HeardObject** top)
    {
        EXPECT_TRUE(twtest::WaitUntilOnScreen(&window));
        HeardWindows heard = m_reader->ReadShownWindows();
        *top = heard.Window(window.GetLabel().utf8_string());
        return heard;
    }
};

// A label of a window and what it labels: a control of the role with the
// name (any name when null), nothing when the role is null; without a label,
// the control is labelled by none.
struct HeardLabel
{
    const char* label;
    const char* role;
    const char* name;
};

// Whether the windows the toolkit draws itself tell a reader their items
// (off, a reader hears such a window as a panel without items).
bool ItemsTold()
{
    return platform::ToolkitPatchOn(platform::ToolkitPatch::DrawnItemsForReaders);
}

std::string Shown(const HeardObject* object)
{
    return object ? object->role + " \"" + object->name + "\"" : "nothing the reader heard of";
}

} // namespace

// Each label a reader hears in these windows labels its own control and no
// other, and a control is labelled by its own label only: the toolkit pairs
// a label with the control after it, which put them one off where a label
// follows its control, and had headings, group titles and a colon between a
// label and its field label the next control (the scope's first radio button
// among them, whose relations GTK then could not read without a complaint).
TEST_F(ScreenReader, EachLabelLabelsItsOwnControl)
{
    const std::vector<HeardLabel> printing = {
        {"Printing options", nullptr, nullptr},        {"Coloring ", "combo box", "Coloring"},
        {"Font scale", "spin button", "Font scale"},   {"Wrap lines", "check box", "Wrap lines"},
        {"Line numbers", "combo box", "Line numbers"},
    };
    const struct
    {
        const char* menu;
        const char* item;
        const char* tab;
        std::vector<HeardLabel> labels;
    } windows[] = {
        {"File", "Printer options...", nullptr, printing},
        {"Preferences", "Show preference dialog...", "Printing", printing},
        {"File",
         "Document properties...",
         nullptr,
         {{"File properties", nullptr, nullptr},
          {"Filename ", "text", "Filename"},
          {":", nullptr, nullptr}}},
        {"Tools",
         "Edit Macros",
         nullptr,
         {{"Command Key", "text", "Command Key"}, {nullptr, "check box", "Menued Macro"}}},
        {"Preferences",
         "KeyBinder...",
         nullptr,
         {{"Key profile:", "text", "Key profile"},
          {"Commands:", ItemsTold() ? "tree" : "panel", "Commands"},
          {"Current shortcuts:", "table", "Current shortcuts"},
          {"New shortcut:", "text", "New shortcut"},
          {"Description:", "label", nullptr},
          {nullptr, "push button", "Apply"}}},
        {"Edit",
         "Find...",
         nullptr,
         {{"Options", nullptr, nullptr},
          {"Scope", nullptr, nullptr},
          {nullptr, "radio button", "Whole document "}}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::string(w.menu) + " > " + w.item);
        InWindow(w.menu, w.item, w.tab, [&](wxWindow& window) {
            const HeardObject* top = nullptr;
            const HeardWindows heard = Hear(window, &top);
            ASSERT_NE(top, nullptr) << "the reader did not hear the window";
            for (const HeardLabel& expected : w.labels) {
                if (!expected.label) {
                    const HeardObject* control = heard.FindIn(*top, expected.role, expected.name);
                    ASSERT_NE(control, nullptr) << expected.role << " " << expected.name;
                    EXPECT_TRUE(control->Targets("labelled-by").empty())
                        << Shown(control) << " is labelled by "
                        << Shown(heard.At(control->Targets("labelled-by").front()));
                    continue;
                }
                size_t labels = 0;
                for (const HeardObject* label : heard.Inside(*top)) {
                    if (label->role != "label" || label->name != expected.label)
                        continue;
                    ++labels;
                    const std::vector<std::string> targets = label->Targets("label-for");
                    if (!expected.role) {
                        EXPECT_TRUE(targets.empty()) << "\"" << expected.label << "\" labels "
                                                     << Shown(heard.At(targets.front()));
                        continue;
                    }
                    ASSERT_EQ(targets.size(), 1u) << "\"" << expected.label << "\"";
                    const HeardObject* control = heard.At(targets.front());
                    ASSERT_NE(control, nullptr) << "\"" << expected.label << "\"";
                    EXPECT_EQ(control->role, expected.role) << "\"" << expected.label << "\"";
                    if (expected.name) {
                        EXPECT_EQ(control->name, expected.name) << "\"" << expected.label << "\"";
                    }
                    EXPECT_EQ(control->Targets("labelled-by"),
                              std::vector<std::string>{label->path})
                        << Shown(control) << " is not labelled by \"" << expected.label
                        << "\" alone";
                }
                EXPECT_GT(labels, 0u) << "no label \"" << expected.label << "\"";
            }
        });
    }
}

namespace {

// Gives the window the keyboard and presses the keys in turn, each once the
// one before has done its part.
void Press(wxWindow* window, std::initializer_list<std::pair<int, std::function<bool()>>> keys)
{
    window->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == window; }));
    for (const auto& [key, done] : keys) {
        wxUIActionSimulator().Char(key);
        ASSERT_TRUE(PumpUntil(done)) << "key " << key;
    }
}

std::vector<std::string> NamesOf(const std::vector<const HeardObject*>& objects)
{
    std::vector<std::string> names;
    for (const HeardObject* object : objects)
        names.push_back(object->name);
    return names;
}

// Whether the reader heard the item named so become chosen.
bool HeardChosen(const twtest::ListeningReader& reader, const std::string& name)
{
    for (const twtest::HeardEvent& event : reader.Events())
        if (event.kind == "object:state-changed:selected" && event.name == name && event.detail)
            return true;
    return false;
}

} // namespace

// Keybindings: the reader hears the commands as a tree named "Commands" of
// the menus and their items, as the tree shows them, with the command chosen
// by the keys selected and focused (and hears it chosen); the shortcuts as
// the rows of "Current shortcuts", and the field for a new one named.
TEST_F(ScreenReader, KeybindingsTellTheirCommandsTheChosenOneAndItsShortcuts)
{
    InWindow("Preferences", "KeyBinder...", nullptr, [&](wxWindow& window) {
        auto* dialog = wxDynamicCast(&window, MyDialog);
        ASSERT_NE(dialog, nullptr);
        TwKeyConfigPanel* panel = dialog->GetPanel();
        wxTreeCtrl* tree = panel->GetTree();
        // The top, the first menu, opened, its first command.
        const auto selectedIs = [tree](auto pick) {
            return [tree, pick] {
                const wxTreeItemId selected = tree->GetSelection();
                return selected.IsOk() && pick(selected);
            };
        };
        ASSERT_NO_FATAL_FAILURE(Press(
            tree,
            {{WXK_HOME, selectedIs([tree](wxTreeItemId id) { return id == tree->GetRootItem(); })},
             {WXK_DOWN,
              selectedIs([tree](wxTreeItemId id) { return tree->GetItemParent(id).IsOk(); })},
             {WXK_RIGHT, selectedIs([tree](wxTreeItemId id) { return tree->IsExpanded(id); })},
             {WXK_DOWN, [panel] { return panel->GetSelCmd() != nullptr; }}}));
        const std::string command = panel->GetSelCmdLabel().utf8_string();
        const wxTreeItemId menu = tree->GetItemParent(tree->GetSelection());
        ASSERT_GT(panel->GetShortcutList()->GetCount(), 0u) << command << " has no shortcut";

        const HeardObject* top = nullptr;
        const HeardWindows heard = Hear(window, &top);
        ASSERT_NE(top, nullptr);
        // Off, a reader hears the tree as a panel without items.
        const HeardObject* commands =
            heard.FindIn(*top, ItemsTold() ? "tree" : "panel", "Commands");
        ASSERT_NE(commands, nullptr) << "no tree \"Commands\"";
        EXPECT_TRUE(commands->Has("focused"));
        const std::vector<const HeardObject*> items = heard.ChildrenOf(*commands);
        // The items the tree shows, from the top down.
        std::vector<std::string> shown;
        std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId id) {
            shown.push_back(tree->GetItemText(id).utf8_string());
            wxTreeItemIdValue cookie;
            if (tree->IsExpanded(id))
                for (wxTreeItemId child = tree->GetFirstChild(id, cookie); child.IsOk();
                     child = tree->GetNextChild(id, cookie))
                    walk(child);
        };
        if (ItemsTold())
            walk(tree->GetRootItem());
        EXPECT_EQ(NamesOf(items), shown);
        for (const HeardObject* item : items) {
            SCOPED_TRACE(item->name);
            EXPECT_EQ(item->role, "tree item");
            const bool chosen = item->name == command;
            EXPECT_EQ(item->Has("selected"), chosen);
            EXPECT_EQ(item->Has("focused"), chosen);
            if (chosen) {
                EXPECT_EQ(item->attributes.at("level"), "3");
            }
            if (item->name == tree->GetItemText(menu).utf8_string()) {
                EXPECT_TRUE(item->Has("expandable") && item->Has("expanded"));
                EXPECT_EQ(item->attributes.at("level"), "2");
            }
        }
        if (ItemsTold()) {
            EXPECT_TRUE(PumpUntil([&] { return HeardChosen(*m_reader, command); }))
                << "the reader did not hear " << command << " chosen";
        }

        const HeardObject* shortcuts = heard.FindIn(*top, "table", "Current shortcuts");
        ASSERT_NE(shortcuts, nullptr) << "no list \"Current shortcuts\"";
        std::vector<std::string> rows;
        for (const wxString& row : panel->GetShortcutList()->GetStrings())
            rows.push_back(row.utf8_string());
        EXPECT_EQ(NamesOf(heard.ChildrenOf(*shortcuts)), rows);
        EXPECT_NE(heard.FindIn(*top, "text", "New shortcut"), nullptr);
    });
}

// The find-all results: the reader hears a list named "Find results" whose
// items are the result lines, the one with the caret (the one Enter picks)
// selected and focused, and hears it chosen as the caret moves.
TEST_F(ScreenReader, TheFindAllResultsAreAListOfTheirLines)
{
    InWindow("Edit", "Find...", nullptr, [&](wxWindow& window) {
        auto* dialog = wxDynamicCast(&window, TwEditorFindReplaceDialog);
        ASSERT_NE(dialog, nullptr);
        FindResultsView* results = dialog->GetPanel()->GetResultsEditor();
        auto* findAll = wxDynamicCast(window.FindWindow(ID_TWE_FINDDLG_FINDALL), wxCheckBox);
        ASSERT_NE(findAll, nullptr);
        if (!findAll->GetValue()) {
            findAll->SetValue(true);
            wxCommandEvent checked(wxEVT_CHECKBOX, findAll->GetId());
            checked.SetEventObject(findAll);
            checked.SetInt(1);
            findAll->GetEventHandler()->ProcessEvent(checked);
        }
        ASSERT_TRUE(PumpUntil([&] { return results->IsShownOnScreen(); }));
        // "end" closes lines 4 and 5 of the document.
        wxDynamicCast(window.FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox)->SetValue("end");
        ASSERT_NO_FATAL_FAILURE(
            Press(window.FindWindow(ID_TWE_FINDDLG_FIND),
                  {{WXK_RETURN, [&] { return results->GetResultCount() == 2; }}}));
        const auto caretLine = [results] {
            return results->LineFromPosition(results->GetCurrentPos());
        };
        ASSERT_NO_FATAL_FAILURE(Press(results, {{WXK_DOWN, [&] { return caretLine() == 1; }}}));
        const std::vector<std::string> lines = {results->GetLine(0).Trim().utf8_string(),
                                                results->GetLine(1).Trim().utf8_string()};
        EXPECT_NE(lines[0].find("(   4)"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("(   5) end"), std::string::npos) << lines[1];

        const HeardObject* top = nullptr;
        const HeardWindows heard = Hear(window, &top);
        ASSERT_NE(top, nullptr);
        const HeardObject* list = heard.FindIn(*top, "list", "Find results");
        // Off, a reader hears an unnamed panel.
        ASSERT_EQ(list != nullptr, ItemsTold()) << "no list \"Find results\"";
        if (!list)
            return;
        const std::vector<const HeardObject*> items = heard.ChildrenOf(*list);
        EXPECT_EQ(NamesOf(items), lines);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_FALSE(items[0]->Has("selected"));
        EXPECT_TRUE(items[1]->Has("selected") && items[1]->Has("focused"));
        EXPECT_EQ(items[1]->role, "list item");
        EXPECT_TRUE(PumpUntil([&] { return HeardChosen(*m_reader, lines[1]); }))
            << "the reader did not hear the second line chosen";
    });
}

// Only a window that tells a reader its items answers with them: every other
// window the toolkit draws itself, made before or after, answers as GTK's
// own accessible does, with its child windows. With the patch off, the tree
// is one of those.
TEST(DrawnItems, OnlyTheWindowsThatTellTheirItemsAnswerWithThem)
{
    wxString accessibility;
    if (wxGetEnv("GTK_A11Y", &accessibility) && accessibility == "none")
        GTEST_SKIP() << "runs with the toolkit's accessibility on, as Bridge.DrawnItems.*";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Items");
    auto* before = new wxPanel(frame);
    new wxButton(before, wxID_ANY, "Before");
    auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    const wxTreeItemId root = tree->AddRoot("root");
    tree->AppendItem(root, "first");
    tree->AppendItem(root, "second");
    platform::TellReadersOfTree(tree);
    auto* after = new wxPanel(frame);
    new wxButton(after, wxID_ANY, "After");

    const auto accessibleOf = [](wxWindow* window) {
        return gtk_widget_get_accessible(window->GetConnectWidget());
    };
    const auto managesItems = [](AtkObject* accessible) {
        AtkStateSet* states = atk_object_ref_state_set(accessible);
        const bool manages = atk_state_set_contains_state(states, ATK_STATE_MANAGES_DESCENDANTS);
        g_object_unref(states);
        return manages;
    };
    for (wxWindow* plain : {before, after}) {
        SCOPED_TRACE(plain == before ? "made before" : "made after");
        AtkObject* accessible = accessibleOf(plain);
        EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_PANEL);
        EXPECT_FALSE(managesItems(accessible));
        ASSERT_EQ(atk_object_get_n_accessible_children(accessible), 1);
        AtkObject* button = atk_object_ref_accessible_child(accessible, 0);
        EXPECT_EQ(atk_object_get_role(button), ATK_ROLE_PUSH_BUTTON);
        EXPECT_EQ(button, gtk_widget_get_accessible(plain->GetChildren()[0]->GetHandle()));
        g_object_unref(button);
    }
    AtkObject* told = accessibleOf(tree);
    if (ItemsTold()) {
        EXPECT_EQ(atk_object_get_role(told), ATK_ROLE_TREE);
        EXPECT_TRUE(managesItems(told));
        ASSERT_EQ(atk_object_get_n_accessible_children(told), 2);
        AtkObject* second = atk_object_ref_accessible_child(told, 1);
        EXPECT_STREQ(atk_object_get_name(second), "second");
        g_object_unref(second);
    } else {
        EXPECT_EQ(atk_object_get_role(told), ATK_ROLE_PANEL);
        EXPECT_FALSE(managesItems(told));
    }
    frame->Destroy();
    twtest::PumpEvents();
}

// A window that tells its items goes with the keyboard in it, as a dialog's
// page does when the dialog closes: GTK takes the keyboard from it as its
// parts go, and nothing asks the going window for its items then.
TEST(DrawnItems, AWindowWithItemsGoesWithTheKeyboardInIt)
{
    for (const bool tree : {true, false}) {
        SCOPED_TRACE(tree ? "a tree" : "a list");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Items", wxDefaultPosition, wxSize(300, 200));
        auto* page = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(sizer);
        wxWindow* items = nullptr;
        wxWindow* keyboard = nullptr;
        if (tree) {
            auto* treeItems = new wxTreeCtrl(page, wxID_ANY);
            treeItems->SelectItem(treeItems->AppendItem(treeItems->AddRoot("root"), "first"));
            platform::TellReadersOfTree(treeItems);
            items = keyboard = treeItems;
        } else {
            auto* rows = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxLC_REPORT | wxLC_SINGLE_SEL);
            rows->AppendColumn("Line");
            rows->InsertItem(0, "first");
            rows->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            platform::TellReadersOfList(rows, "Lines");
            items = rows;
            for (wxWindow* child : rows->GetChildren())
                if (child->AcceptsFocus())
                    keyboard = child;
        }
        ASSERT_NE(keyboard, nullptr);
        sizer->Add(items, 1, wxEXPAND);
        frame->Show();
        frame->Layout();
        keyboard->SetFocus();
        ASSERT_TRUE(twtest::PumpUntil([&] {
            return gtk_widget_has_focus(keyboard->GetConnectWidget()) ||
                   gtk_widget_has_focus(keyboard->GetHandle());
        }));
        page->Destroy();
        frame->Destroy();
        twtest::PumpEvents();
    }
}

// The Styles page: the reader hears each preview as a list of the style
// names it shows, the chosen style's line selected and no other; Edit
// Macro's macros are a list named "Macros" of the macros by name, the one
// shown chosen.
TEST_F(ScreenReader, TheStyleAndMacroListsTellTheirItemsAndTheChosenOne)
{
    InWindow("Preferences", "Show preference dialog...", "Styles", [&](wxWindow& window) {
        // Each preview on its page of the page's own tabs.
        auto* previews =
            wxDynamicCast(window.FindWindow(ID_TWE_PREFDLG_STYLE_NOTEBOOK), wxBookCtrlBase);
        ASSERT_NE(previews, nullptr);
        for (const auto& [page, name] :
             {std::pair<size_t, const char*>{0, "Editor Colors"}, {1, "Lexer Styles"}}) {
            SCOPED_TRACE(name);
            previews->SetSelection(page);
            const HeardObject* top = nullptr;
            const HeardWindows heard = Hear(window, &top);
            ASSERT_NE(top, nullptr);
            const HeardObject* list = heard.FindIn(*top, "list", name);
            ASSERT_EQ(list != nullptr, ItemsTold()) << "no list";
            if (!list)
                continue;
            const std::vector<const HeardObject*> items = heard.ChildrenOf(*list);
            ASSERT_FALSE(items.empty());
            size_t selected = 0;
            for (const HeardObject* item : items) {
                EXPECT_EQ(item->role, "list item");
                EXPECT_FALSE(item->name.empty());
                selected += item->Has("selected");
            }
            EXPECT_EQ(selected, 1u) << "of " << items.size() << " items";
        }
    });
    // Two macros to list: the dialog chooses the first.
    KeyMacro* const alpha =
        GetKeyMacroManager()->Add(new KeyMacro("Alpha", "a", false, wxString()));
    KeyMacro* const beta = GetKeyMacroManager()->Add(new KeyMacro("Beta", "b", false, wxString()));
    InWindow("Tools", "Edit Macros", nullptr, [&](wxWindow& window) {
        const HeardObject* top = nullptr;
        const HeardWindows heard = Hear(window, &top);
        ASSERT_NE(top, nullptr);
        const HeardObject* list = heard.FindIn(*top, "list", "Macros");
        ASSERT_EQ(list != nullptr, ItemsTold()) << "no list";
        if (!list)
            return;
        std::string names;
        std::string chosen;
        for (const HeardObject* item : heard.ChildrenOf(*list)) {
            EXPECT_EQ(item->role, "list item");
            names += item->name + ";";
            if (item->Has("selected"))
                chosen += item->name + ";";
        }
        EXPECT_EQ(names, "Alpha;Beta;");
        EXPECT_EQ(chosen, "Alpha;");
    });
    GetKeyMacroManager()->Remove(alpha);
    GetKeyMacroManager()->Remove(beta);
}
