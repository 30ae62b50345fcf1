// Text tools of the editor. Placeholder bodies until the text-tool work lands.
#include "editor/tw_editor.h"

void TwEditor::OnCharAdded(wxStyledTextEvent& event)
{
    event.Skip();
}
