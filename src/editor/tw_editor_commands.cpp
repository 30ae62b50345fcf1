// The editor's command dispatcher and menu item updates.
// Placeholder bodies until the command work lands.
#include "editor/tw_editor.h"

void TwEditor::UpdateAllItems() {}

void TwEditor::UpdateItems(wxMenu*, wxMenuBar*, wxToolBar*) {}

bool TwEditor::HandleEvent(wxCommandEvent&)
{
    return false;
}

void TwEditor::OnMenu(wxCommandEvent& event)
{
    event.Skip();
}

void TwEditor::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}
