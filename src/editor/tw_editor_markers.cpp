// Margins, markers, folds, braces and the scroll handlers of the editor.
// Placeholder bodies until the marker work lands.
#include "editor/tw_editor.h"

void TwEditor::DoBraceMatch() {}

void TwEditor::OnMarginClick(wxStyledTextEvent& event)
{
    event.Skip();
}

void TwEditor::OnMarginDClick(wxStyledTextEvent& event)
{
    event.Skip();
}

void TwEditor::OnScroll(wxScrollEvent& event)
{
    event.Skip();
}

void TwEditor::OnScrollWin(wxScrollWinEvent& event)
{
    event.Skip();
}

void TwEditor::OnDwellStart(wxStyledTextEvent& event)
{
    event.Skip();
}
