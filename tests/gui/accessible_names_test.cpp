// What a screen reader announces for the labelled controls of the dialogs:
// each control's accessible name, read through the toolkit's accessibility
// interface on the real widgets, is its own label. ctest runs it as
// Bridge.AccessibleNames.* with the toolkit's accessibility on.
#include "started_program.h"

#include "dialogs/print_options_layout.h"
#include "dialogs/properties_layout.h"
#include "keybinder/tw_key_config_panel.h"
#include "keymacros/edit_macro_dialog.h"

#include <wx/notebook.h>

#include <atk/atk.h>

#include <string>
#include <vector>

namespace {

using twtest::Contains;
using twtest::PumpUntil;
using twtest::VisibleWindows;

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
    // is shown and closes it; the names by control id.
    std::vector<std::string> NamesIn(const LabelledDialog& dialog)
    {
        std::vector<std::string> names;
        const int id = MenuItem(dialog.menu, dialog.item);
        EXPECT_NE(id, wxNOT_FOUND);
        if (id == wxNOT_FOUND)
            return names;
        const std::vector<GtkWindow*> before = VisibleWindows();
        bool read = false;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (read)
                return;
            wxWindow* shown = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (window->IsShownOnScreen() &&
                    !Contains(before, GTK_WINDOW(window->GetHandle())) &&
                    window != wxGetApp().m_frame)
                    shown = window;
            if (!shown)
                return;
            if (dialog.tab) {
                wxNotebook* book = nullptr;
                std::vector<wxWindow*> todo{shown};
                while (!todo.empty() && !book) {
                    wxWindow* w = todo.back();
                    todo.pop_back();
                    book = wxDynamicCast(w, wxNotebook);
                    for (wxWindow* c : w->GetChildren())
                        todo.push_back(c);
                }
                for (size_t n = 0; book && n < book->GetPageCount(); ++n)
                    if (book->GetPageText(n) == wxString::FromUTF8(dialog.tab))
                        book->SetSelection(n);
            }
            for (const NamedControl& control : dialog.controls) {
                wxWindow* found = shown->FindWindow(control.id);
                names.push_back(found ? AccessibleName(found) : "<no control>");
            }
            read = true;
            gtk_window_close(GTK_WINDOW(shown->GetHandle()));
        });
        poll.Start(50);
        ChooseMenuItem(id);
        EXPECT_TRUE(PumpUntil([&] { return read; })) << "the dialog did not open";
        poll.Stop();
        PumpUntil([&] { return wxPendingDelete.IsEmpty(); });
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
