// The document properties dialog: a read-only snapshot of one editor's file,
// language and text counts.
#pragma once

#include <wx/dialog.h>

class TwEditor;

class TwEditorPropertiesDialog : public wxDialog
{
public:
    // Fills every value from the editor; the caller shows it modally.
    TwEditorPropertiesDialog(TwEditor* editor, const wxString& title,
                             long style = wxDEFAULT_DIALOG_STYLE);

private:
    void SetValue(int id, const wxString& value);

    wxDECLARE_ABSTRACT_CLASS(TwEditorPropertiesDialog);
};
