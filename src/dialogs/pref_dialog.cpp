// The preference dialog, its page base and the bundle of tables they share.
#include "dialogs/pref_dialog.h"

#include "dialogs/pref_layouts.h"
#include "dialogs/pref_page_langs.h"
#include "dialogs/pref_page_prefs.h"
#include "dialogs/pref_page_styles.h"
#include "dialogs/print_options_layout.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "ui/command_ids.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>

// ---- TwEditorPrefPageData ----

TwEditorPrefPageData::TwEditorPrefPageData()
{
    // The accessors dereference m_refData without a check, so even an empty bundle needs a data
    // block of its own.
    m_refData = new TwEditorPrefPageData_RefData;
}

TwEditorPrefPageData::TwEditorPrefPageData(const TwEditorPrefs& prefs, const TwEditorStyles& styles,
                                           const TwEditorLangs& langs, int languageId,
                                           TwEditor* editor, int options)
{
    auto* data = new TwEditorPrefPageData_RefData;
    data->m_prefs = prefs;
    data->m_styles = styles;
    data->m_langs = langs;
    data->m_languageId = languageId;
    data->m_editor = editor;
    data->m_options = options;
    // A new wxObjectRefData starts with a count of one, which this object takes over, so no IncRef
    // is needed. Copies then share the block through Ref, and a setter called on one copy is seen
    // by the others.
    m_refData = data;
}

// ---- TwEditorPrefDialogPageBase ----

wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrefDialogPageBase, wxPanel);

// wxID_OK leads to the same handler as wxID_APPLY because the dialog's OnOk passes its own event
// to ApplyAllPages, which forwards it to the pages with the OK id unchanged.
wxBEGIN_EVENT_TABLE(TwEditorPrefDialogPageBase, wxPanel)
    EVT_BUTTON(wxID_APPLY, TwEditorPrefDialogPageBase::OnApply)
    EVT_BUTTON(wxID_OK, TwEditorPrefDialogPageBase::OnApply)
    EVT_BUTTON(wxID_RESET, TwEditorPrefDialogPageBase::OnReset)
wxEND_EVENT_TABLE()

TwEditorPrefDialogPageBase::TwEditorPrefDialogPageBase(const TwEditorPrefPageData& editorData,
                                                       const TwEditorPrefPageData& workingData,
                                                       wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              wxT("panel")),
      m_editorData(editorData), m_workingData(workingData)
{
}

// The event is not skipped, so it counts as handled and does not climb through the notebook back
// to the dialog.
void TwEditorPrefDialogPageBase::OnApply(wxCommandEvent&)
{
    Apply();
}

void TwEditorPrefDialogPageBase::OnReset(wxCommandEvent&)
{
    Reset();
}

// ---- TwEditorPrefDialog ----

wxIMPLEMENT_CLASS(TwEditorPrefDialog, wxDialog);

wxBEGIN_EVENT_TABLE(TwEditorPrefDialog, wxDialog)
    EVT_BUTTON(wxID_APPLY, TwEditorPrefDialog::ApplyAllPages)
    EVT_BUTTON(wxID_CANCEL, TwEditorPrefDialog::OnCancel)
    EVT_BUTTON(wxID_OK, TwEditorPrefDialog::OnOk)
    EVT_BUTTON(wxID_RESET, TwEditorPrefDialog::OnReset)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_TWE_PREFDLG_NOTEBOOK, TwEditorPrefDialog::OnNotebookPageChanged)
wxEND_EVENT_TABLE()

TwEditorPrefDialog::~TwEditorPrefDialog() = default;

bool TwEditorPrefDialog::Create(const TwEditorPrefPageData& editorData, wxWindow* parent,
                                wxWindowID id, const wxString& title, long style,
                                const wxString& name)
{
    if (!wxDialog::Create(parent, id, title, wxDefaultPosition, wxDefaultSize, style, name))
        return false;

    // Sharing the caller's bundle is what lets Apply reach the live tables. m_workingData keeps
    // the separate bundle from its own constructor, so edits there stay private until a page
    // applies them. Its editor pointer is not set here; code that needs the editor must ask
    // m_editorData.
    m_editorData = editorData;
    m_workingData.SetLanguageId(editorData.GetLanguageId());
    m_workingData.SetOptions(editorData.GetOptions());

    // One filled table is enough to go on. On this failure the window already exists but
    // m_notebook is still null, a state that ValidatePages and the handlers using the notebook
    // test for.
    if (!editorData.GetPrefs().IsOk() && !editorData.GetStyles().IsOk() &&
        !editorData.GetLangs().IsOk())
        return false;

    if (editorData.GetPrefs().IsOk())
        m_workingData.GetPrefs().Copy(editorData.GetPrefs());
    if (editorData.GetStyles().IsOk())
        m_workingData.GetStyles().Copy(editorData.GetStyles());
    if (editorData.GetLangs().IsOk())
        m_workingData.GetLangs().Copy(editorData.GetLangs());

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN, wxT("panel"));
    m_notebook = new wxNotebook(panel, ID_TWE_PREFDLG_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0,
                                wxT("notebook"));

    // A tab appears when its bit is set and its table has data. With options 65 (1 + 64) and all
    // tables filled, the dialog gets "View" and "Styles" and nothing else.
    const int options = m_workingData.GetOptions();
    if (m_workingData.GetPrefs().IsOk()) {
        using LayoutFunction = wxSizer* (*)(wxWindow*, bool, bool);
        // One page class serves all these tabs; the layout function decides which controls a tab
        // has. The rows' order is the tab order, and titles are translated only when the page is
        // added.
        const struct
        {
            int bit;
            const char* title;
            LayoutFunction layout;
        } prefPages[] = {
            {TWE_PREFDLG_PAGE_VIEW, "View", CreatePrefViewLayout},
            {TWE_PREFDLG_PAGE_TABSEOL, "Tabs and EOL", CreatePrefTabsEOLLayout},
            {TWE_PREFDLG_PAGE_FOLDWRAP, "Folding and Wrapping", CreatePrefFoldWrapLayout},
            {TWE_PREFDLG_PAGE_PRINT, "Printing", CreatePrintOptionsLayout},
            {TWE_PREFDLG_PAGE_LOADSAVE, "Loading and Saving", CreatePrefLoadSaveLayout},
            {TWE_PREFDLG_PAGE_HIGHLIGHT, "Highlighting", CreatePrefHighlightLayout},
        };
        for (const auto& page : prefPages) {
            if (!(options & page.bit))
                continue;
            auto* prefsPage =
                new TwEditorPrefDialogPagePrefs(m_editorData, m_workingData, m_notebook, wxID_ANY);
            // The layout creates the controls, so it must run before SetControlValues has anything
            // to fill.
            page.layout(prefsPage, true, true);
            prefsPage->SetControlValues();
            m_notebook->AddPage(prefsPage, wxGetTranslation(page.title), false);
        }
    }
    if (m_workingData.GetStyles().IsOk() && (options & TWE_PREFDLG_PAGE_STYLES)) {
        m_notebook->AddPage(
            new TwEditorPrefDialogPageStyles(m_editorData, m_workingData, m_notebook, wxID_ANY),
            wxGetTranslation("Styles"), false);
    }
    // This page needs the styles table too: with languages but no styles, its option bit adds no
    // tab.
    if (m_workingData.GetLangs().IsOk() && m_workingData.GetStyles().IsOk() &&
        (options & TWE_PREFDLG_PAGE_LANGS)) {
        m_notebook->AddPage(
            new TwEditorPrefDialogPageLangs(m_editorData, m_workingData, m_notebook, wxID_ANY),
            wxGetTranslation("Languages"), false);
    }
    if (m_notebook->GetPageCount() > 0)
        m_notebook->SetSelection(0);
    // Every tab title shows at the opening size: scrolling through nine tabs
    // one per click hides half of them. On a screen too narrow for that (a
    // small one, or large fonts) the tab row scrolls instead.
    const int screenWidth = wxDisplay(parent ? parent : this).GetClientArea().width;
    // The limit is 40 pixels less than the screen's client width, so 1880 on a 1920-pixel screen.
    // The minimum width is the larger of the tab row and the notebook's own best width; -1 leaves
    // the height free.
    if (const int tabsWidth = platform::ShowAllNotebookTabs(m_notebook, screenWidth - 40);
        tabsWidth > 0)
        m_notebook->SetMinSize(wxSize(std::max(tabsWidth, m_notebook->GetBestSize().x), -1));

    auto* resetButton = new wxButton(panel, wxID_RESET, wxGetTranslation("Default"));
    resetButton->SetToolTip(wxGetTranslation("Reset this page's values to their default"));
    auto* okButton = new wxButton(panel, wxID_OK, wxGetTranslation("OK"));
    okButton->SetDefault();
    auto* cancelButton = new wxButton(panel, wxID_CANCEL, wxGetTranslation("Cancel"));
    auto* applyButton = new wxButton(panel, wxID_APPLY, wxGetTranslation("Apply"));

    // Five columns: Default, a stretching spacer, then OK, Cancel and Apply. Column 1 holds the
    // spacer, so extra width goes there and keeps Default left and the others right.
    auto* buttons = new wxFlexGridSizer(1, 5, 10, 10);
    buttons->AddGrowableCol(1);
    buttons->Add(resetButton, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(1, 1, 1);
    for (wxButton* button : {okButton, cancelButton, applyButton})
        buttons->Add(button, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);

    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    // Proportion 0 does not stop the notebook growing: in a flex grid the growable row and column
    // give it the space and wxEXPAND makes it fill them.
    grid->Add(m_notebook, 0, wxEXPAND);
    grid->Add(buttons, 0, wxEXPAND | wxALL, 10);
    panel->SetSizer(grid);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel, 1, wxEXPAND);
    // The fit measures the finished contents, so it comes after the pages, the notebook's minimum
    // width and the buttons are in place. Centring then uses the final size.
    SetSizerAndFit(dialogSizer);
    Centre(wxBOTH);
    return true;
}

bool TwEditorPrefDialog::ValidatePages()
{
    if (!m_notebook)
        return true;
    for (size_t n = 0; n < m_notebook->GetPageCount(); ++n) {
        // Only the generic pages have ValidateControls; for the styles and languages pages the
        // cast gives null and they are passed over.
        auto* page = wxDynamicCast(m_notebook->GetPage(n), TwEditorPrefDialogPagePrefs);
        if (page && !page->ValidateControls()) {
            m_notebook->SetSelection(n);
            return false;
        }
    }
    return true;
}

void TwEditorPrefDialog::ApplyAllPages(wxCommandEvent& event)
{
    // The event travels back here from pages that do not handle it.
    if (m_applyGuard != 0)
        return;
    DepthGuard guard(m_applyGuard);

    // Every page is checked before the first one is applied, so a bad value on a late tab does not
    // leave earlier tabs already written to the live tables.
    m_applyRefused = !ValidatePages();
    if (m_applyRefused)
        return;

    if (m_notebook) {
        for (size_t n = 0; n < m_notebook->GetPageCount(); ++n)
            m_notebook->GetPage(n)->GetEventHandler()->ProcessEvent(event);
    }

    // The id is read from the shared bundle, so a change a page made through its own copy shows up
    // here. It is stored before the updates below, which therefore run with it in place.
    if (TwEditor* editor = m_editorData.GetEditor())
        editor->GetRefData()->m_languageId = m_editorData.GetLanguageId();

    if (m_editorData.GetStyles().IsOk())
        m_editorData.GetStyles().UpdateAllEditors();
    if (m_editorData.GetPrefs().IsOk())
        m_editorData.GetPrefs().UpdateAllEditors();
    if (m_editorData.GetLangs().IsOk())
        m_editorData.GetLangs().UpdateAllEditors();
}

void TwEditorPrefDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void TwEditorPrefDialog::OnOk(wxCommandEvent& event)
{
    ApplyAllPages(event);
    // A refused value keeps the dialog open so that it can be corrected.
    if (m_applyRefused)
        return;
    // EndModal is valid only for a modal run; a modeless dialog is hidden and keeps its pages.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void TwEditorPrefDialog::OnReset(wxCommandEvent& event)
{
    // Guards against the forwarded event coming back from a page that leaves it unhandled; without
    // it the two would call each other without end. Being static, the counter is shared by all
    // instances of the dialog.
    static int resetGuard = 0;
    if (resetGuard != 0) {
        event.Skip();
        return;
    }
    DepthGuard guard(resetGuard);
    if (!m_notebook)
        return;
    if (wxWindow* page = m_notebook->GetCurrentPage())
        page->GetEventHandler()->ProcessEvent(event);
}

void TwEditorPrefDialog::OnNotebookPageChanged(wxBookCtrlEvent&)
{
    if (!m_notebook)
        return;
    wxWindow* page = m_notebook->GetCurrentPage();
    if (!page)
        return;
    // These two pages are refilled from the working copy on each visit, since another tab may have
    // changed it meanwhile. The generic pages keep what Create or the user put in their controls.
    if (auto* styles = wxDynamicCast(page, TwEditorPrefDialogPageStyles))
        styles->SetControlValues();
    if (auto* langs = wxDynamicCast(page, TwEditorPrefDialogPageLangs))
        langs->SetControlValues();
}
