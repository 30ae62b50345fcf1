// The print options dialog: colour mode, font scale, wrapping and line numbers
// of an editor's printout.
#pragma once

#include "editor/editor_dialogs.h" // ConfirmedPrintWrapMode: the rule its answer is kept by

#include <wx/dialog.h>

class TwEditorPrintOptionsDialog : public wxDialog
{
public:
    // Filled from the parent when it is an editor, else with the defaults
    // (font scale -2, colour on white, no wrap, line numbers as in the editor).
    explicit TwEditorPrintOptionsDialog(wxWindow* parent);

    // Out-of-range values leave the choices as they were.
    void SetPrintColourMode(int mode);
    void SetPrintMagnification(int points);
    void SetPrintWrapMode(bool wrap);
    void SetPrintLinenumbers(int mode);

    int GetPrintColourMode() const;
    int GetPrintMagnification() const;
    bool GetPrintWrapMode() const;
    int GetPrintLinenumbers() const;

private:
    wxDECLARE_ABSTRACT_CLASS(TwEditorPrintOptionsDialog);
};
