// Document files of the editor (loading, saving, new documents, on-disk checks).
// Placeholder bodies until the file work lands.
#include "editor/tw_editor.h"

bool TwEditor::LoadFile(const wxString&, const wxString&)
{
    return false;
}

bool TwEditor::SaveFile(bool, const wxString&)
{
    return false;
}

bool TwEditor::NewFile(const wxString&)
{
    return false;
}

int TwEditor::QuerySaveIfModified(bool, int)
{
    return wxNO;
}

bool TwEditor::IsAlteredOnDisk(bool)
{
    return false;
}
