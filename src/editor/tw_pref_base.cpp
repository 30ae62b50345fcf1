// Editor registry of the shared tables.
#include "editor/tw_pref_base.h"

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrefBase, wxObject);

int TwEditorPrefBase::FindEditor(TwEditor* editor) const
{
    const TwEditorPrefBase_RefData* data = BaseData();
    if (!data)
        return -1;
    const auto it = std::find(data->m_editors.begin(), data->m_editors.end(), editor);
    return it == data->m_editors.end() ? -1 : static_cast<int>(it - data->m_editors.begin());
}

int TwEditorPrefBase::GetEditorCount() const
{
    return BaseData() ? static_cast<int>(BaseData()->m_editors.size()) : 0;
}

TwEditor* TwEditorPrefBase::GetEditor(int index) const
{
    if (index < 0 || index >= GetEditorCount())
        return nullptr;
    return BaseData()->m_editors[index];
}

void TwEditorPrefBase::RegisterEditor(TwEditor* editor, bool update)
{
    TwEditorPrefBase_RefData* data = BaseData();
    if (!data || !editor)
        return;
    if (FindEditor(editor) < 0)
        data->m_editors.push_back(editor);
    if (update)
        UpdateEditor(editor);
}

void TwEditorPrefBase::RemoveEditor(TwEditor* editor)
{
    TwEditorPrefBase_RefData* data = BaseData();
    if (!data || !editor)
        return;
    const auto it = std::find(data->m_editors.begin(), data->m_editors.end(), editor);
    if (it != data->m_editors.end())
        data->m_editors.erase(it);
}

void TwEditorPrefBase::UpdateAllEditors()
{
    TwEditorPrefBase_RefData* data = BaseData();
    if (!data)
        return;
    // Work on a snapshot and re-check membership before each update: an
    // update can make an editor leave (or destroy it), which would shift or
    // invalidate positions in the live registry.
    wxObjectDataPtr<TwEditorPrefBase_RefData> keep(data);
    data->IncRef();
    const std::vector<TwEditor*> snapshot = data->m_editors;
    for (TwEditor* editor : snapshot) {
        if (std::find(data->m_editors.begin(), data->m_editors.end(), editor) !=
            data->m_editors.end())
            UpdateEditor(editor);
    }
}
