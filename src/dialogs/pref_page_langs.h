// The "Languages" page of the preference dialog: one language at a time, its
// file patterns, the editor style of each of its lexer styles, and extra
// words for its keyword lists, all edited in the dialog's working languages.
#pragma once

#include "dialogs/pref_dialog.h"

#include <wx/stc/stc.h>

class TwEditor;
class wxChoice;
class wxNotebook;
class wxTextCtrl;

class TwEditorPrefDialogPageLangs : public TwEditorPrefDialogPageBase
{
public:
    TwEditorPrefDialogPageLangs(const TwEditorPrefPageData& editorData,
                                const TwEditorPrefPageData& workingData, wxWindow* parent,
                                wxWindowID id);

    void GetControlValues() override;
    void SetControlValues() override;
    void Apply() override;
    void Reset() override;
    bool IsModified() override;

    void OnChoice(wxCommandEvent& event);
    void OnMarginClick(wxStyledTextEvent& event);
    // The arrow, page and Home/End keys choose a style line as they choose
    // an item of a list.
    void OnPreviewKey(wxKeyEvent& event);
    // Puts the selection marker on the line and selects its style in the
    // style choice; a blank, chosen or unmapped line changes nothing.
    void ChooseStyleLine(int line);
    void SelectStyleChoice();
    void UpdateKeywords();

    int GetCurrentLanguage() const { return m_currentLanguage; }
    int GetCurrentStyleEntry() const { return m_currentStyleEntry; }
    int GetCurrentKeywordList() const { return m_currentKeywordList; }
    TwEditor* GetStylePreview() const { return m_stylePreview; }

private:
    // The editor style an entry is drawn in: the user's when it is a text style
    // the working table holds, else the table's own (a stored value that is
    // not is dropped from the working languages).
    int ValidEntryStyle(int entry);

    wxChoice* m_languageChoice = nullptr;
    wxTextCtrl* m_filePattern = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxChoice* m_styleChoice = nullptr;
    TwEditor* m_stylePreview = nullptr;
    wxChoice* m_keywordChoice = nullptr;
    wxTextCtrl* m_defaultKeywords = nullptr;
    wxTextCtrl* m_userKeywords = nullptr;
    TwEditor* m_helpViewer = nullptr;
    int m_markerHandle = -1;
    int m_currentLanguage = 0;
    int m_currentStyleEntry = 0;
    int m_currentKeywordList = -1;
    int m_nameWidth = 20;
    wxArrayInt m_languageIds;

    wxDECLARE_ABSTRACT_CLASS(TwEditorPrefDialogPageLangs);
    wxDECLARE_EVENT_TABLE();
};
