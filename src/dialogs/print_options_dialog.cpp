// The print options dialog over the shared print options layout.
#include "dialogs/print_options_dialog.h"

#include "dialogs/print_options_layout.h"
#include "editor/tw_editor.h"
#include "editor/tw_pref_table.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/spinctrl.h>

// Shows the printout settings in a modal-style dialog and hands back whatever the user leaves
// there. The constructor builds the shared layout, adds OK and Cancel, then fills the controls
// through the setters. The controls are the only store: setters and getters find them by id on
// each call, so the layout must exist before any of them runs. Nothing here writes back to the
// editor; that is left to the caller, through the getters.
wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrintOptionsDialog, wxDialog);

namespace {

constexpr int DEFAULT_MAGNIFICATION = -2;
constexpr int DEFAULT_COLOUR_MODE = 3; // colour on white

} // namespace

TwEditorPrintOptionsDialog::TwEditorPrintOptionsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Printout options"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, wxS("dialog"))
{
    // Passing true for setSizer makes the returned sizer the dialog's own, so more rows can still
    // be added to it here.
    wxSizer* top = CreatePrintOptionsLayout(this, true, true);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Layout();
    // The layout was fitted before the button row was added, so the dialog is laid out and fitted
    // again to make room for it.
    top->Fit(this);

    // The cast gives null for a parent of another class and for no parent at all; both take the
    // defaults below.
    if (auto* editor = wxDynamicCast(parent, TwEditor)) {
        SetPrintMagnification(editor->GetPrintMagnification());
        SetPrintColourMode(editor->GetPrintColourMode());
        TwEditorPrefs& prefs = editor->GetPrefs();
        // Any wrapping ticks the box, so that character wrap is kept on OK.
        // The control prints only without or with word wrap; the
        // preference says which was chosen.
        const int wrapMode =
            prefs.IsOk() ? prefs.GetPrefInt(TWE_PREF_PRINT_WRAP_MODE) : editor->GetPrintWrapMode();
        SetPrintWrapMode(wrapMode != wxSTC_WRAP_NONE);
        // Without preferences this is 0, the item "As shown in editor".
        SetPrintLinenumbers(prefs.IsOk() ? prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS) : 0);
    } else {
        SetPrintMagnification(DEFAULT_MAGNIFICATION);
        SetPrintColourMode(DEFAULT_COLOUR_MODE);
        SetPrintWrapMode(false);
        SetPrintLinenumbers(0);
    }
    Centre(wxBOTH);
}

void TwEditorPrintOptionsDialog::SetPrintColourMode(int mode)
{
    auto* choice = wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_COLOUR_MODE), wxChoice);
    // The mode is the item's index: with five items 0 to 4 are taken, while -1 or 5 changes
    // nothing. The choice starts empty, so a refused first value leaves it with no selection.
    if (mode >= 0 && mode < static_cast<int>(choice->GetCount()))
        choice->SetSelection(mode);
}

void TwEditorPrintOptionsDialog::SetPrintMagnification(int points)
{
    wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_MAGNIFICATION), wxSpinCtrl)->SetValue(points);
}

void TwEditorPrintOptionsDialog::SetPrintWrapMode(bool wrap)
{
    wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_WRAP_MODE), wxCheckBox)->SetValue(wrap);
}

void TwEditorPrintOptionsDialog::SetPrintLinenumbers(int mode)
{
    auto* choice = wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_LINENUMBERS), wxChoice);
    if (mode >= 0 && mode < static_cast<int>(choice->GetCount()))
        choice->SetSelection(mode);
}

int TwEditorPrintOptionsDialog::GetPrintColourMode() const
{
    // Gives wxNOT_FOUND (-1) while no item is selected, which is no colour mode.
    return wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_COLOUR_MODE), wxChoice)->GetSelection();
}

int TwEditorPrintOptionsDialog::GetPrintMagnification() const
{
    return wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_MAGNIFICATION), wxSpinCtrl)->GetValue();
}

bool TwEditorPrintOptionsDialog::GetPrintWrapMode() const
{
    // True says only that lines wrap, not how: a preference for character wrap ticks the box as
    // well.
    return wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_WRAP_MODE), wxCheckBox)->GetValue();
}

int TwEditorPrintOptionsDialog::GetPrintLinenumbers() const
{
    return wxStaticCast(FindWindow(ID_TWE_PREFDLG_PRINT_LINENUMBERS), wxChoice)->GetSelection();
}
