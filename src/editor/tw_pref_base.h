// The registry shared by the preference, style and language tables: which
// editors use a table, so that a change can be pushed to all of them.
#pragma once

#include <wx/object.h>

#include <vector>

class TwEditor;

class TwEditorPrefBase_RefData : public wxObjectRefData
{
public:
    std::vector<TwEditor*> m_editors; // registration order, each at most once; not owned
};

class TwEditorPrefBase : public wxObject
{
public:
    TwEditorPrefBase() = default;
    TwEditorPrefBase(const TwEditorPrefBase& other) : wxObject() { Ref(other); }
    TwEditorPrefBase& operator=(const TwEditorPrefBase& other)
    {
        if (this != &other)
            Ref(other);
        return *this;
    }

    // Whether the handle holds data ("created").
    bool IsOk() const { return m_refData != nullptr; }

    // Applies the whole table to one editor.
    virtual void UpdateEditor(TwEditor* editor) = 0;

    // Position of the editor in the registry, -1 when absent or without data.
    int FindEditor(TwEditor* editor) const;
    int GetEditorCount() const;
    // The editor at that position; null out of range or without data.
    TwEditor* GetEditor(int index) const;
    // Adds the editor once; with update, applies the table to it (again).
    void RegisterEditor(TwEditor* editor, bool update);
    void RemoveEditor(TwEditor* editor);
    // Applies the table to every registered editor. An editor that leaves the
    // registry during the update is not touched afterwards.
    void UpdateAllEditors();

protected:
    TwEditorPrefBase_RefData* BaseData() const
    {
        return static_cast<TwEditorPrefBase_RefData*>(m_refData);
    }

private:
    wxDECLARE_ABSTRACT_CLASS(TwEditorPrefBase);
};
