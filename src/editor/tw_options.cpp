// Option holder (interface sketch; completed with the option work).
#include "editor/tw_options.h"

#include "dialogs/find_replace_data.h"

#include <wx/menu.h>

namespace {
class OptionsSketchData : public wxObjectRefData
{
public:
    ~OptionsSketchData() override
    {
        if (!m_editorPopupStatic)
            delete m_editorPopup;
        if (!m_splitterPopupStatic)
            delete m_splitterPopup;
    }
    wxString m_values[TWE_OPTION__MAX];
    TwEditorPrefs m_prefs;
    TwEditorStyles m_styles;
    TwEditorLangs m_langs;
    wxMenu* m_editorPopup = nullptr;
    bool m_editorPopupStatic = false;
    wxMenu* m_splitterPopup = nullptr; // (added for the split view; owner may move)
    bool m_splitterPopupStatic = false;
};
} // namespace

#define SKETCH_DATA static_cast<OptionsSketchData*>(m_refData)

TwEditorOptions::TwEditorOptions()
{
    m_refData = new OptionsSketchData;
}

wxString TwEditorOptions::FixConfigPath(const wxString& path, bool addSep)
{
    if (addSep)
        return (path.IsEmpty() || !path.EndsWith("/")) ? path + "/" : path;
    return path.EndsWith("/") ? path.Left(path.Length() - 1) : path;
}

wxString TwEditorOptions::GetOption(int index) const
{
    return SKETCH_DATA->m_values[index];
}

void TwEditorOptions::SetOption(int index, const wxString& value)
{
    SKETCH_DATA->m_values[index] = value;
}

long TwEditorOptions::GetOptionInt(int index) const
{
    long value = 0;
    return GetOption(index).ToLong(&value) ? value : 0;
}

TwEditorPrefs& TwEditorOptions::GetPrefs() { return SKETCH_DATA->m_prefs; }
TwEditorStyles& TwEditorOptions::GetStyles() { return SKETCH_DATA->m_styles; }
TwEditorLangs& TwEditorOptions::GetLangs() { return SKETCH_DATA->m_langs; }
const TwEditorPrefs& TwEditorOptions::GetPrefs() const { return SKETCH_DATA->m_prefs; }
const TwEditorStyles& TwEditorOptions::GetStyles() const { return SKETCH_DATA->m_styles; }
const TwEditorLangs& TwEditorOptions::GetLangs() const { return SKETCH_DATA->m_langs; }

TwEditorFindReplaceData* TwEditorOptions::GetFindReplaceData() const
{
    return &TWE_FindReplaceData;
}

TwEditorMenuManager* TwEditorOptions::GetMenuManager() const { return nullptr; }
wxMenu* TwEditorOptions::GetEditorPopupMenu() const { return SKETCH_DATA->m_editorPopup; }

void TwEditorOptions::SetEditorPopupMenu(wxMenu* menu, bool isStatic)
{
    if (SKETCH_DATA->m_editorPopup && SKETCH_DATA->m_editorPopup != menu &&
        !SKETCH_DATA->m_editorPopupStatic)
        delete SKETCH_DATA->m_editorPopup;
    SKETCH_DATA->m_editorPopup = menu;
    SKETCH_DATA->m_editorPopupStatic = isStatic;
}

wxMenuBar* TwEditorOptions::GetMenuBar() const { return nullptr; }
wxToolBar* TwEditorOptions::GetToolBar() const { return nullptr; }

// (added for the split view; owner may move)
wxMenu* TwEditorOptions::GetSplitterPopupMenu() const
{
    return SKETCH_DATA->m_splitterPopup;
}

void TwEditorOptions::SetSplitterPopupMenu(wxMenu* menu, bool isStatic)
{
    if (SKETCH_DATA->m_splitterPopup && SKETCH_DATA->m_splitterPopup != menu &&
        !SKETCH_DATA->m_splitterPopupStatic)
        delete SKETCH_DATA->m_splitterPopup;
    SKETCH_DATA->m_splitterPopup = menu;
    SKETCH_DATA->m_splitterPopupStatic = isStatic;
}

wxMenu* TwEditorOptions::GetNotebookPopupMenu() const
{
    return nullptr;
}
