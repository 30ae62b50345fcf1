// The preference dialog: a notebook of pages that edit copies of the
// preference, style and language tables, the bundle of tables handed to it,
// and the base of its pages.
#pragma once

#include "editor/tw_langs.h"
#include "editor/tw_prefs.h"
#include "editor/tw_styles.h"

#include <wx/dialog.h>
#include <wx/panel.h>

class TwEditor;
class wxBookCtrlEvent;
class wxNotebook;

// Page-selection bits of TwEditorPrefPageData's options.
enum
{
    TWE_PREFDLG_PAGE_VIEW = 1,
    TWE_PREFDLG_PAGE_TABSEOL = 2,
    TWE_PREFDLG_PAGE_FOLDWRAP = 4,
    TWE_PREFDLG_PAGE_PRINT = 8,
    TWE_PREFDLG_PAGE_LOADSAVE = 16,
    TWE_PREFDLG_PAGE_HIGHLIGHT = 32,
    TWE_PREFDLG_PAGE_STYLES = 64,
    TWE_PREFDLG_PAGE_LANGS = 128,
    TWE_PREFDLG_PAGE_ALL = 255
};

class TwEditorPrefPageData_RefData : public wxObjectRefData
{
public:
    TwEditorPrefs m_prefs;
    TwEditorStyles m_styles;
    TwEditorLangs m_langs;
    int m_languageId = 0;
    TwEditor* m_editor = nullptr; // not owned
    int m_options = 0;
};

// The tables, language and editor handed to the dialog and its pages; copies
// share one bundle.
class TwEditorPrefPageData : public wxObject
{
public:
    TwEditorPrefPageData();
    // The tables are shared, not copied; one without data stays empty.
    TwEditorPrefPageData(const TwEditorPrefs& prefs, const TwEditorStyles& styles,
                         const TwEditorLangs& langs, int languageId, TwEditor* editor, int options);
    TwEditorPrefPageData(const TwEditorPrefPageData& other) : wxObject() { Ref(other); }
    TwEditorPrefPageData& operator=(const TwEditorPrefPageData& other)
    {
        if (this != &other)
            Ref(other);
        return *this;
    }

    TwEditorPrefs& GetPrefs() const { return Data()->m_prefs; }
    TwEditorStyles& GetStyles() const { return Data()->m_styles; }
    TwEditorLangs& GetLangs() const { return Data()->m_langs; }
    int GetLanguageId() const { return Data()->m_languageId; }
    void SetLanguageId(int id) { Data()->m_languageId = id; }
    TwEditor* GetEditor() const { return Data()->m_editor; }
    void SetEditor(TwEditor* editor) { Data()->m_editor = editor; }
    int GetOptions() const { return Data()->m_options; }
    void SetOptions(int options) { Data()->m_options = options; }

private:
    TwEditorPrefPageData_RefData* Data() const
    {
        return static_cast<TwEditorPrefPageData_RefData*>(m_refData);
    }
};

// A page of the dialog: fills its controls from the working copy, reads them
// back, and copies its values into the live tables on Apply.
class TwEditorPrefDialogPageBase : public wxPanel
{
public:
    TwEditorPrefDialogPageBase(const TwEditorPrefPageData& editorData,
                               const TwEditorPrefPageData& workingData, wxWindow* parent,
                               wxWindowID id);

    virtual void GetControlValues() = 0;
    virtual void SetControlValues() = 0;
    // Reads the controls, then copies this page's values into the live tables.
    virtual void Apply() = 0;
    // This page's values back to their defaults in the working copy.
    virtual void Reset() = 0;
    virtual bool IsModified() { return true; }

protected:
    TwEditorPrefPageData m_editorData;
    TwEditorPrefPageData m_workingData;

private:
    void OnApply(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);

    wxDECLARE_ABSTRACT_CLASS(TwEditorPrefDialogPageBase);
    wxDECLARE_EVENT_TABLE();
};

class TwEditorPrefDialog : public wxDialog
{
public:
    TwEditorPrefDialog() { Init(); }
    ~TwEditorPrefDialog() override;

    void Init() { m_notebook = nullptr; }
    // Builds the dialog and its pages over copies of the bundle's tables;
    // false when the window fails or the bundle holds no table.
    bool Create(const TwEditorPrefPageData& editorData, wxWindow* parent, wxWindowID id,
                const wxString& title, long style, const wxString& name);

    wxNotebook* GetNotebook() const { return m_notebook; }
    const TwEditorPrefPageData& GetWorkingData() const { return m_workingData; }

    void ApplyAllPages(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);

private:
    // Every generic page's typed values lie within their limits; otherwise the
    // first bad one is reported, shown and focused.
    bool ValidatePages();

    wxNotebook* m_notebook;
    TwEditorPrefPageData m_workingData;
    TwEditorPrefPageData m_editorData;
    int m_applyGuard = 0;
    // Whether the last ApplyAllPages refused the pages' values.
    bool m_applyRefused = false;

    wxDECLARE_CLASS(TwEditorPrefDialog);
    wxDECLARE_EVENT_TABLE();
};
