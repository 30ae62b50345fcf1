// The generic preference page: one class behind every tab whose controls
// each edit one preference, connected through a fixed table of control ids.
#pragma once

#include "dialogs/pref_dialog.h"

#include <wx/dynarray.h>

// The id of the control that edits each preference (-1: none), in index order.
wxArrayInt TwPrefControlIds();

// Reads a number typed into a spin field: true, with the value, when the text
// is a whole number from min to max (blanks around it allowed).
bool TwParseSpinText(const wxString& text, int min, int max, int* value);

class TwEditorPrefDialogPagePrefs : public TwEditorPrefDialogPageBase
{
public:
    TwEditorPrefDialogPagePrefs(const TwEditorPrefPageData& editorData,
                                const TwEditorPrefPageData& workingData, wxWindow* parent,
                                wxWindowID id);

    void GetControlValues() override;
    void SetControlValues() override;
    void Apply() override;
    void Reset() override;
    bool IsModified() override;

    // The control ids this page still maps, by preference index.
    const wxArrayInt& GetControlIds() const { return m_controlIds; }
    // Whether every spin field holds a number within its range; otherwise says
    // so in a message box, focuses the field and answers false.
    bool ValidateControls();

private:
    // The control that edits preference index, or null (the entry is then
    // forgotten for good).
    wxWindow* FindControl(int index);

    wxArrayInt m_controlIds;

    wxDECLARE_ABSTRACT_CLASS(TwEditorPrefDialogPagePrefs);
    wxDECLARE_EVENT_TABLE();
};
