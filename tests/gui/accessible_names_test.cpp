// What a screen reader announces for the labelled controls of the dialogs:
// each control's accessible name, read through the toolkit's accessibility
// interface on the real widgets, is its own label. ctest runs it as
// Bridge.AccessibleNames.* with the toolkit's accessibility on.
#include "menu_window.h"

#include "dialogs/print_options_layout.h"
#include "dialogs/properties_layout.h"
#include "keybinder/tw_key_config_panel.h"
#include "keymacros/edit_macro_dialog.h"

#include <wx/notebook.h>

#include <atk/atk.h>

#include <string>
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
    AtkObject* accessible = gtk_widget_get_accessible(control->GetHandle());
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? name : "";
}

// The program's top-level window that is the toolkit's window, or null.
wxWindow* ProgramWindow(GtkWindow* window)
{
    for (wxWindow* top : wxTopLevelWindows)
        if (top->GetHandle() == GTK_WIDGET(window))
            return top;
    return nullptr;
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
            id, [](GtkWindow* window) { return ProgramWindow(window) != nullptr; },
            [&](GtkWindow* window) {
                wxWindow* shown = ProgramWindow(window);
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
         {{ID_EDITMAC_MENUED, "Menued Macro"}, {ID_EDITMAC_KEY_TEXT, "Command Key"}}},
    };
    for (const LabelledDialog& dialog : dialogs) {
        SCOPED_TRACE(std::string(dialog.menu) + " > " + dialog.item);
        const std::vector<std::string> names = NamesIn(dialog);
        ASSERT_EQ(names.size(), dialog.controls.size());
        for (size_t n = 0; n < names.size(); ++n)
            EXPECT_EQ(names[n], dialog.controls[n].name) << "control " << dialog.controls[n].id;
    }
}
