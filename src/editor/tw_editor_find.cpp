// Find and replace in one document, and word completion.
// Placeholder bodies until the find work lands.
#include "editor/tw_editor.h"

#include <wx/fdrepdlg.h>

void TwEditor::HandleFindReplaceEvent(wxFindDialogEvent&) {}

void TwEditor::OnFindDialog(wxFindDialogEvent& event)
{
    event.Skip();
}

wxString TwEditor::GetAutoCompleteList(const wxString&)
{
    return wxEmptyString;
}
