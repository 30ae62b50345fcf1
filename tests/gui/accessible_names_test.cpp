// What a screen reader announces for the labelled controls of the dialogs:
// each control's accessible name, read through the toolkit's accessibility
// interface on the real widgets, is its own label. ctest runs it as
// Bridge.AccessibleNames.* with the toolkit's accessibility on.
#include "listening_reader.h"
#include "managed_program.h"
#include "menu_window.h"

#include "dialogs/print_options_layout.h"
#include "dialogs/properties_layout.h"
#include "keybinder/tw_key_config_panel.h"
#include "keymacros/edit_macro_dialog.h"

#include <wx/notebook.h>

#include <atk/atk.h>

#include <functional>
#include <memory>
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

// What a screen reader hears, over the accessibility bus, of the labels, the
// items and the chosen item of the program's windows. ctest runs it as
// Bridge.ScreenReader.* with the accessibility bridge on, a stand-in reader
// listening, under a window manager.
namespace {

using twtest::HeardObject;
using twtest::HeardWindows;
using twtest::PumpUntil;

class ScreenReader : public twtest::ManagedProgram
{
protected:
    void SetUp() override
    {
        if (!twtest::AccessibilityBridgeOn())
            GTEST_SKIP() << "runs with the accessibility bridge on, as Bridge.ScreenReader.*";
        ManagedProgram::SetUp();
        m_reader = std::make_unique<twtest::ListeningReader>(m_dir.File("reader.txt"));
        ASSERT_TRUE(twtest::HearsTheProgram(*m_reader, wxGetApp().m_frame));
    }

    void TearDown() override
    {
        m_reader.reset();
        ManagedProgram::TearDown();
    }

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
                wxWindow* shown = ProgramWindow(window);
                ASSERT_NE(shown, nullptr);
                if (tab)
                    ShowTab(shown, tab);
                use(*shown);
            });
    }

    // What the reader hears of the window now, read in full.
    HeardWindows Hear(const wxWindow& window, const HeardObject** top)
    {
        twtest::PumpEvents();
        HeardWindows heard = m_reader->ReadShownWindows();
        *top = heard.Window(window.GetLabel().utf8_string());
        return heard;
    }

    std::unique_ptr<twtest::ListeningReader> m_reader;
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
