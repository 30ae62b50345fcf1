// The find and replace panel: reading and writing the find data, the
// buttons' enabled states, sending the find events and the insert menu.
#include "dialogs/find_replace_panel.h"

#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_regex.h"
#include "dialogs/find_results_view.h"
#include "dialogs/insert_chars_menu.h"
#include "editor/caseless_text.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "editor/tw_markers.h"
#include "platform/toolkit/keyboard_focus.h"
#include "ui/command_ids.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <optional>

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorFindReplacePanel, wxPanel);

// Entries with wxID_ANY send all buttons, all options and all menu commands to one handler each,
// which reads the event's id or the controls themselves. Only handlers that call Skip let the
// event go on to the dialog.
wxBEGIN_EVENT_TABLE(TwEditorFindReplacePanel, wxPanel)
    EVT_TEXT(ID_TWE_FINDDLG_FIND_COMBO, TwEditorFindReplacePanel::OnText)
    EVT_TEXT(ID_TWE_FINDDLG_REPLACE_COMBO, TwEditorFindReplacePanel::OnText)
    EVT_CHECKBOX(wxID_ANY, TwEditorFindReplacePanel::OnOptionChanged)
    EVT_RADIOBOX(wxID_ANY, TwEditorFindReplacePanel::OnOptionChanged)
    EVT_RADIOBUTTON(wxID_ANY, TwEditorFindReplacePanel::OnOptionChanged)
    EVT_BUTTON(wxID_ANY, TwEditorFindReplacePanel::OnButton)
    EVT_MENU(wxID_ANY, TwEditorFindReplacePanel::OnMenu)
    EVT_STC_MARGINCLICK(wxID_ANY, TwEditorFindReplacePanel::OnResultSelected)
    wx__DECLARE_EVT1(wxEVT_TWE_MARGIN_DCLICK, wxID_ANY,
                     wxStyledTextEventHandler(TwEditorFindReplacePanel::OnResultSelected))
    EVT_STC_DOUBLECLICK(wxID_ANY, TwEditorFindReplacePanel::OnResultSelected)
    EVT_IDLE(TwEditorFindReplacePanel::OnIdle)
wxEND_EVENT_TABLE()

namespace {
// A control disabled while it has the keyboard would leave its window with
// none: the heir takes it. The window need not be active: after a long job
// its window manager may activate it only later.
void SetEnabled(wxWindow* window, bool enable, wxWindow* heir)
{
    // Leaving early when nothing changes matters, as UpdateButtons comes here on every key typed.
    if (!window || window->IsEnabled() == enable)
        return;
    // The focus has to be asked for before Enable(false), because a disabled control may already
    // have lost it.
    const bool hadKeyboard = !enable && platform::HasFocusInItsWindow(window);
    window->Enable(enable);
    if (hadKeyboard && heir)
        heir->SetFocus();
}

bool Checked(const wxCheckBox* box)
{
    // A missing box reads as not ticked, so callers need no null test of their own.
    return box && box->GetValue();
}

void SetChecked(wxCheckBox* box, bool value)
{
    // wxCheckBox::SetValue sends no event, so setting a box this way does not update m_flags.
    if (box)
        box->SetValue(value);
}

// Without Match case, alike as the search has them: in every script.
bool TextsEqual(const wxString& a, const wxString& b, bool matchCase)
{
    return matchCase ? a == b : SameIgnoringCase(a.utf8_string(), b.utf8_string());
}

bool IsFindOrNext(wxEventType type)
{
    // Send asks this about the event's present type, which may have changed from wxEVT_FIND_NEXT
    // to wxEVT_FIND by then.
    return type == wxEVT_FIND || type == wxEVT_FIND_NEXT;
}
} // namespace

TwEditorFindReplacePanel::TwEditorFindReplacePanel()
{
    Init();
}

// Controls stay null until Create has made them. The other methods test for null, so a call that
// comes before Create finds nothing to act on.
void TwEditorFindReplacePanel::Init()
{
    m_data = nullptr;
    m_targetWindow = nullptr;
    m_targetGone = false;
    m_lastEditorId = 0;
    m_flags = 0;
    m_findCombo = m_replaceCombo = nullptr;
    m_wholeWordCheck = m_matchCaseCheck = m_backwardsCheck = m_wordStartCheck = nullptr;
    m_regexpCheck = m_wrapAroundCheck = m_findAllCheck = m_bookmarkAllCheck = nullptr;
    m_dismissCheck = nullptr;
    m_scopeWholeRadio = m_scopeCursorRadio = m_scopeAllDocsRadio = nullptr;
    m_findButton = m_replaceButton = m_replaceFindButton = m_replaceAllButton = nullptr;
    m_menuTookFocus = false;
    m_resultsEditor = nullptr;
}

// The child windows are destroyed later, by the base class. With the two fields null, a late
// request for their text gets an empty string.
TwEditorFindReplacePanel::~TwEditorFindReplacePanel()
{
    m_findCombo = nullptr;
    m_replaceCombo = nullptr;
}

// The order matters: controls first, then the values from data, then the options the style fixes,
// then the results list, and last the flags and button states, which are read from all of these.
bool TwEditorFindReplacePanel::Create(wxWindow* parent, wxWindowID id,
                                      TwEditorFindReplaceData* data, const wxPoint& pos,
                                      const wxSize& size, long style, const wxString& name)
{
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    // The layout is neither fitted nor set as the panel's sizer, because it becomes the upper row
    // of an outer sizer below. Until then its sizers can be reached only through top, which is why
    // the hiding helpers take it as an argument.
    wxSizer* top = CreateFindReplaceLayout(this, false, false);

    auto find = [this](int controlId) { return FindWindow(controlId); };
    // A control that is missing or of another class gives null here, which the later null tests
    // allow for.
    m_findCombo = wxDynamicCast(find(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox);
    m_replaceCombo = wxDynamicCast(find(ID_TWE_FINDDLG_REPLACE_COMBO), wxComboBox);
    m_wholeWordCheck = wxDynamicCast(find(ID_TWE_FINDDLG_WHOLEWORD), wxCheckBox);
    m_backwardsCheck = wxDynamicCast(find(ID_TWE_FINDDLG_BACKWARDS), wxCheckBox);
    m_matchCaseCheck = wxDynamicCast(find(ID_TWE_FINDDLG_MATCHCASE), wxCheckBox);
    m_wrapAroundCheck = wxDynamicCast(find(ID_TWE_FINDDLG_WRAPAROUND), wxCheckBox);
    m_wordStartCheck = wxDynamicCast(find(ID_TWE_FINDDLG_WORDSTART), wxCheckBox);
    m_regexpCheck = wxDynamicCast(find(ID_TWE_FINDDLG_REGEXP), wxCheckBox);
    m_findAllCheck = wxDynamicCast(find(ID_TWE_FINDDLG_FINDALL), wxCheckBox);
    m_bookmarkAllCheck = wxDynamicCast(find(ID_TWE_FINDDLG_BOOKMARKALL), wxCheckBox);
    m_dismissCheck = wxDynamicCast(find(ID_TWE_FINDDLG_DISMISS), wxCheckBox);
    m_scopeWholeRadio = wxDynamicCast(find(ID_TWE_FINDDLG_SCOPE_WHOLE), wxRadioButton);
    m_scopeCursorRadio = wxDynamicCast(find(ID_TWE_FINDDLG_SCOPE_CURSOR), wxRadioButton);
    m_scopeAllDocsRadio = wxDynamicCast(find(ID_TWE_FINDDLG_SCOPE_ALLDOCS), wxRadioButton);
    m_findButton = wxDynamicCast(find(ID_TWE_FINDDLG_FIND), wxButton);
    m_replaceButton = wxDynamicCast(find(ID_TWE_FINDDLG_REPLACE), wxButton);
    m_replaceFindButton = wxDynamicCast(find(ID_TWE_FINDDLG_REPLACE_FIND), wxButton);
    m_replaceAllButton = wxDynamicCast(find(ID_TWE_FINDDLG_REPLACE_ALL), wxButton);

    for (wxComboBox* field : {m_findCombo, m_replaceCombo})
        if (field)
            field->Bind(wxEVT_KEY_DOWN, &TwEditorFindReplacePanel::OnFieldKey, this);

    m_insertMenu =
        std::make_unique<InsertCharsMenu>(TWE_MENU_INSERTCHARS_CHARS | TWE_MENU_INSERTCHARS_REGEX);
    m_insertMenu->AddTarget(m_findCombo);
    m_insertMenu->AddTarget(m_replaceCombo);

    // Without data the panel stays disabled and Create returns false before a results list exists,
    // so m_resultsEditor remains null.
    if (!data) {
        Disable();
        return false;
    }
    // Must come before the excluded options are handled, or the values stored in data would
    // overwrite the fixed ones.
    SetData(data);

    // Options the style excludes keep a fixed value and are hidden.
    const struct
    {
        long styleBit;
        wxCheckBox* box;
        // The value the hidden box keeps. UpdateFindFlags still reads hidden boxes, so this
        // decides the flag: wxFR_NOMATCHCASE leaves Match case ticked, and every search is then
        // case sensitive.
        bool value;
    } excluded[] = {
        {wxFR_NOUPDOWN, m_backwardsCheck, false},
        {wxFR_NOMATCHCASE, m_matchCaseCheck, true},
        {wxFR_NOWHOLEWORD, m_wholeWordCheck, false},
        {TWE_FIND_STYLE_NOWORDSTART, m_wordStartCheck, false},
        {TWE_FIND_STYLE_NOWRAPAROUND, m_wrapAroundCheck, false},
        {TWE_FIND_STYLE_NOREGEXP, m_regexpCheck, false},
    };
    for (const auto& option : excluded) {
        if (HasFlag(option.styleBit) && option.box) {
            option.box->SetValue(option.value);
            HideInSizer(option.box, top);
        }
    }
    if (HasFlag(TWE_FIND_STYLE_NOALLDOCS) && m_scopeAllDocsRadio) {
        HideInSizer(m_scopeAllDocsRadio, top);
        const int flags = static_cast<int>(m_data->GetFlags());
        // Data that asks for all documents, or names no scope at all, moves to the cursor scope,
        // in the data and on the radio button alike. The whole-document scope is left as it is.
        if ((flags & TWE_FIND_ALLDOCS) || !(flags & TWE_FIND_SCOPE_MASK)) {
            m_data->SetFlags((flags & ~TWE_FIND_SCOPE_MASK) | TWE_FIND_FROMCURSOR);
            if (m_scopeCursorRadio)
                m_scopeCursorRadio->SetValue(true);
        }
    }
    if (IsReplaceMode()) {
        HideInSizer(m_dismissCheck, top);
    } else {
        HideInSizer(FindWindow(ID_TWE_FINDDLG_REPLACE_LABEL), top);
        HideInSizer(m_replaceCombo, top);
        HideInSizer(FindWindow(ID_TWE_FINDDLG_REPLACE_INSERT), top);
        // The three replace buttons share one sizer, found here through the first of them. Hiding
        // that sizer in its parent removes them together and gives up their space.
        if (wxSizer* replaceButtons = FindSizerWithWindow(m_replaceButton, top))
            if (wxSizer* column = FindParentSizer(replaceButtons, top))
                column->Hide(replaceButtons);
    }

    // Row 0 holds the controls at their own height. Row 1, the results list, is the one that grows
    // with the window.
    auto* sizer = new wxFlexGridSizer(1, 0, 0);
    sizer->AddGrowableCol(0);
    sizer->AddGrowableRow(1);
    sizer->Add(top, 0, wxEXPAND, 0);
    m_resultsEditor = new FindResultsView(this);
    m_resultsEditor->Bind(wxEVT_KEY_DOWN, &TwEditorFindReplacePanel::OnResultKey, this);
    sizer->Add(m_resultsEditor, 1, wxEXPAND, 0);
    SetSizer(sizer, true);
    sizer->Layout();
    Layout();
    sizer->SetSizeHints(this);

    // Runs after the results list is made, since it also shows or hides that list to match Find
    // all. UpdateButtons comes second because it compares m_flags with the editor's flags.
    UpdateFindFlags();
    UpdateButtons();
    if (m_findCombo)
        m_findCombo->SetFocus();
    return true;
}

// Hides the window through the sizer that holds it directly, so the layout closes the gap. A
// window in none of the sizers below top is simply hidden; null is ignored.
void TwEditorFindReplacePanel::HideInSizer(wxWindow* window, wxSizer* top)
{
    if (!window)
        return;
    if (wxSizer* holder = FindSizerWithWindow(window, top))
        holder->Hide(window);
    else
        window->Hide();
}

// Copies the data into the controls and keeps the pointer, which later calls go on using, so the
// data must outlive that use. Null is ignored and leaves the former data in place. m_flags does
// not change here: UpdateFindFlags has to follow.
void TwEditorFindReplacePanel::SetData(TwEditorFindReplaceData* data)
{
    if (!data)
        return;
    m_data = data;
    TwEditorFindReplaceData::FillComboBox(data->m_findHistory, m_findCombo);
    TwEditorFindReplaceData::FillComboBox(data->m_replaceHistory, m_replaceCombo);
    const int flags = static_cast<int>(data->GetFlags());
    SetChecked(m_wholeWordCheck, flags & TWE_FIND_WHOLEWORD);
    SetChecked(m_matchCaseCheck, flags & TWE_FIND_MATCHCASE);
    // The data stores the direction as "down", the box shows the opposite: a missing TWE_FIND_DOWN
    // ticks Backwards.
    SetChecked(m_backwardsCheck, !(flags & TWE_FIND_DOWN));
    SetChecked(m_wordStartCheck, flags & TWE_FIND_WORDSTART);
    SetChecked(m_regexpCheck, flags & TWE_FIND_REGEXP);
    SetChecked(m_wrapAroundCheck, flags & TWE_FIND_WRAPAROUND);
    SetChecked(m_findAllCheck, flags & TWE_FIND_FINDALL);
    SetChecked(m_bookmarkAllCheck, flags & TWE_FIND_BOOKMARKALL);
    SetChecked(m_dismissCheck, flags & TWE_FIND_DISMISS);
    // The whole document is the choice when neither of the other scope bits is set. If both are
    // set, the cursor scope wins.
    wxRadioButton* scope = m_scopeWholeRadio;
    if (flags & TWE_FIND_FROMCURSOR)
        scope = m_scopeCursorRadio;
    else if (flags & TWE_FIND_ALLDOCS)
        scope = m_scopeAllDocsRadio;
    if (scope)
        scope->SetValue(true);
}

// Makes m_flags anew from the controls, the reverse of SetData. With nothing ticked and the whole
// document chosen, the result is TWE_FIND_DOWN | TWE_FIND_WHOLEDOC.
void TwEditorFindReplacePanel::UpdateFindFlags()
{
    const struct
    {
        const wxCheckBox* box;
        int flag;
    } checks[] = {
        {m_matchCaseCheck, TWE_FIND_MATCHCASE},   {m_wholeWordCheck, TWE_FIND_WHOLEWORD},
        {m_wordStartCheck, TWE_FIND_WORDSTART},   {m_regexpCheck, TWE_FIND_REGEXP},
        {m_wrapAroundCheck, TWE_FIND_WRAPAROUND}, {m_dismissCheck, TWE_FIND_DISMISS},
        {m_findAllCheck, TWE_FIND_FINDALL},       {m_bookmarkAllCheck, TWE_FIND_BOOKMARKALL},
    };
    m_flags = 0;
    for (const auto& check : checks)
        if (Checked(check.box))
            m_flags |= check.flag;
    if (!Checked(m_backwardsCheck))
        m_flags |= TWE_FIND_DOWN;
    if (m_scopeWholeRadio && m_scopeWholeRadio->GetValue())
        m_flags |= TWE_FIND_WHOLEDOC;
    else if (m_scopeCursorRadio && m_scopeCursorRadio->GetValue())
        m_flags |= TWE_FIND_FROMCURSOR;
    else if (m_scopeAllDocsRadio && m_scopeAllDocsRadio->GetValue())
        m_flags |= TWE_FIND_ALLDOCS;

    const bool findAll = (m_flags & TWE_FIND_FINDALL) != 0;
    // Only a real change calls ShowResults, which lays out the panel again and resets its size
    // limits.
    if (m_resultsEditor && m_resultsEditor->IsShown() != findAll)
        ShowResults(findAll);
}

// The last SetSizeHints set a minimum that fitted the former contents. It is lowered to 10 by 10
// first, or the panel could not shrink when the list goes; SetSizeHints then works out the new
// one.
void TwEditorFindReplacePanel::ShowResults(bool show)
{
    InvalidateBestSize();
    SetMinSize(wxSize(10, 10));
    wxSizer* sizer = GetSizer();
    if (!sizer) {
        m_resultsEditor->Show(show);
        return;
    }
    sizer->SetMinSize(wxSize(10, 10));
    sizer->Show(m_resultsEditor, show);
    sizer->Layout();
    sizer->SetSizeHints(this);
}

// Tells three cases apart: a target that was destroyed gives null, a target never set gives the
// parent, and otherwise the target itself is returned. Without m_targetGone a destroyed target
// would look like one never set.
wxWindow* TwEditorFindReplacePanel::GetTargetWindow() const
{
    if (m_targetGone)
        return nullptr;
    return m_targetWindow ? m_targetWindow : GetParent();
}

// Moves the destroy handler from the old target to the new one. A target already gone must not be
// touched, so it is not unbound. Passing null makes the parent the target again.
void TwEditorFindReplacePanel::SetTargetWindow(wxWindow* target)
{
    if (m_targetWindow && !m_targetGone)
        m_targetWindow->Unbind(wxEVT_DESTROY, &TwEditorFindReplacePanel::OnTargetDestroyed, this);
    m_targetWindow = target;
    m_targetGone = false;
    if (target)
        target->Bind(wxEVT_DESTROY, &TwEditorFindReplacePanel::OnTargetDestroyed, this);
}

void TwEditorFindReplacePanel::OnTargetDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Children report their destruction through their parents too.
    if (event.GetEventObject() != m_targetWindow)
        return;
    // Both members change before UpdateButtons runs, because it asks for the target again and must
    // not reach the window being destroyed.
    m_targetWindow = nullptr;
    m_targetGone = true;
    UpdateButtons();
}

// A notebook or splitter is asked for its editor on each call, so the answer can change while the
// target stays the same. Any other window counts only if it is an editor itself; the result may be
// null.
TwEditor* TwEditorFindReplacePanel::GetEditor() const
{
    wxWindow* target = GetTargetWindow();
    if (!target)
        return nullptr;
    if (auto* notebook = wxDynamicCast(target, TwEditorNotebook))
        return notebook->GetEditor(-1);
    if (auto* splitter = wxDynamicCast(target, TwEditorSplitter))
        return splitter->GetEditor();
    return wxDynamicCast(target, TwEditor);
}

// Works out which buttons can be used from the fields, m_flags and the target's editor. It runs
// after each change of text or options, after each event sent, on activation, and when OnIdle sees
// another editor.
void TwEditorFindReplacePanel::UpdateButtons()
{
    if (Checked(m_regexpCheck) && m_backwardsCheck && m_backwardsCheck->IsEnabled()) {
        // Regular-expression searches run forward only.
        m_backwardsCheck->SetValue(false);
        // The disabled state also marks that this step is done. m_flags is corrected by hand
        // because SetValue sends no event that would run UpdateFindFlags. Unticking the regular
        // expression box enables Backwards again but leaves it unticked.
        m_backwardsCheck->Disable();
        m_flags |= TWE_FIND_DOWN;
    } else if (!Checked(m_regexpCheck) && m_backwardsCheck && !m_backwardsCheck->IsEnabled()) {
        m_backwardsCheck->Enable();
    }

    const wxString findText = m_findCombo ? m_findCombo->GetValue() : wxString();
    TwEditor* editor = GetEditor();
    // Kept for OnIdle to compare with; 0 stands for no editor.
    m_lastEditorId = editor ? editor->GetFindResultId() : 0;
    // A target that went away, or a notebook or splitter without an editor,
    // leaves nothing to act on.
    wxWindow* target = GetTargetWindow();
    const bool targetUsable = target && (editor || !(wxDynamicCast(target, TwEditorNotebook) ||
                                                     wxDynamicCast(target, TwEditorSplitter)));
    // Even when the editor's state rules a search out, the button comes back once the text or the
    // flags differ from those the editor holds. A usable target that is no editor needs only some
    // text to find.
    const bool canFind = targetUsable && !findText.empty() &&
                         (!editor || editor->HasState(TWE_STATE_CAN_FIND) ||
                          editor->GetFindString() != findText || editor->GetFindFlags() != m_flags);
    SetEnabled(m_findButton, canFind, m_findCombo);
    if (!IsReplaceMode())
        return;

    const bool matchCase = (m_flags & TWE_FIND_MATCHCASE) != 0;
    const wxString replaceText = m_replaceCombo ? m_replaceCombo->GetValue() : wxString();
    // Only a replacement that is the find text byte for byte changes nothing:
    // one that differs in case alone is how the user changes the case.
    const bool canReplaceAll = canFind && findText != replaceText;
    SetEnabled(m_replaceAllButton, canReplaceAll, m_findCombo);

    // Replacing a single match needs more than replacing all: the editor's selection has to be a
    // match already. The two tests below can only take the permission away.
    bool canReplace = canReplaceAll;
    if (canReplace && editor) {
        // Asked on every key: a look that takes long is given up, not shown.
        LongJob quick(std::chrono::milliseconds(150));
        canReplace = editor->SelectionIsFindString(findText, m_flags);
    }
    // A plain search also compares the selected text itself. A regular expression cannot be
    // checked so: the pattern a+ may have selected "aaa". With no editor the selection counts as
    // empty, so a plain replace stays off.
    if (canReplace && !Checked(m_regexpCheck)) {
        const wxString selected = editor ? editor->GetSelectedText() : wxString();
        canReplace = TextsEqual(selected, findText, matchCase);
    }
    SetEnabled(m_replaceButton, canReplace, m_findCombo);
    SetEnabled(m_replaceFindButton, canReplace, m_findCombo);
}

void TwEditorFindReplacePanel::SelectFindText()
{
    if (m_findCombo && !m_findCombo->GetValue().empty())
        m_findCombo->SelectAll();
}

// A panel gets no activation events of its own; the dialog passes them on.
void TwEditorFindReplacePanel::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive()) {
        // The open insert menu takes the focus; the window's return to
        // activity when it closes is not the user coming back to it, and
        // must leave the caret where the inserted piece put it.
        m_menuTookFocus = m_insertMenu && m_insertMenu->IsShown();
        return;
    }
    // The flag serves for one return only. The next activation selects the find text again, ready
    // to be typed over.
    if (m_menuTookFocus)
        m_menuTookFocus = false;
    else
        SelectFindText();
    // The editor's selection or text may have changed while another window was active.
    UpdateButtons();
}

// Builds the event from the controls as they stand and hands it to Send. The replacement text is
// set in replace mode only.
void TwEditorFindReplacePanel::SendEvent(const wxEventType& type)
{
    wxFindDialogEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetFindString(m_findCombo ? m_findCombo->GetValue() : wxString());
    event.SetFlags(m_flags);
    // -1 marks a request from the buttons. OnResultSelected puts a result's line number here
    // instead, and Send tells the two apart by it.
    event.SetExtraLong(-1);
    const int maxHistory = m_data ? m_data->m_maxHistory : 10;
    // Closing the window is no search, so it leaves the drop-down list as it is.
    if (type != wxEVT_FIND_CLOSE)
        TwEditorFindReplaceData::AddMRUComboString(event.GetFindString(), maxHistory, m_findCombo);
    if (IsReplaceMode() && m_replaceCombo) {
        const wxString replaceText = m_replaceCombo->GetValue();
        TwEditorFindReplaceData::AddMRUComboString(replaceText, maxHistory, m_replaceCombo);
        event.SetReplaceString(replaceText);
    }
    Send(event);
}

// Stores the request in the data, checks it, lets the handlers act on it and then refreshes the
// buttons. Without data nothing is sent. The data is written first, so handlers that read it find
// the present search.
void TwEditorFindReplacePanel::Send(wxFindDialogEvent& event)
{
    if (!m_data)
        return;
    const wxEventType type = event.GetEventType();
    m_data->SetFlags(static_cast<wxUint32>(event.GetFlags()));
    m_data->SetFindString(event.GetFindString());
    if (!event.GetFindString().empty())
        TwEditorFindReplaceData::AddMRUString(event.GetFindString(), m_data->m_findHistory,
                                              m_data->m_maxHistory);
    if (IsReplaceMode() && (type == wxEVT_FIND_REPLACE || type == wxEVT_FIND_REPLACE_ALL)) {
        m_data->SetReplaceString(event.GetReplaceString());
        TwEditorFindReplaceData::AddMRUString(event.GetReplaceString(), m_data->m_replaceHistory,
                                              m_data->m_maxHistory);
    }
    // A new text starts a new search: "foo" goes out as wxEVT_FIND the first time and as
    // wxEVT_FIND_NEXT when repeated, and "bar" after it as wxEVT_FIND again. Only the text counts
    // here, not the flags.
    if (type == wxEVT_FIND_NEXT && m_data->GetFindString() != m_lastFindText) {
        event.SetEventType(wxEVT_FIND);
        m_lastFindText = m_data->GetFindString();
    }

    // A pattern the search engine cannot compile would only ever report
    // "not found"; say what is wrong instead.
    if (type != wxEVT_FIND_CLOSE && (event.GetFlags() & TWE_FIND_REGEXP)) {
        const wxString problem =
            CheckFindRegex(event.GetFindString(), (event.GetFlags() & TWE_FIND_POSIX) != 0);
        if (!problem.empty()) {
            GenericMessageBox(wxString::Format(_("The regular expression '%s' is not valid:\n%s"),
                                               event.GetFindString(), problem),
                              _("Find"), wxOK | wxICON_ERROR, this);
            UpdateButtons();
            return;
        }
    }

    const bool listing = (m_data->GetFlags() & TWE_FIND_FINDALL) && m_resultsEditor &&
                         event.GetExtraLong() == -1 && IsFindOrNext(event.GetEventType());
    if (listing)
        m_resultsEditor->Clear(*m_data);

    {
        // Searching, listing the matches and showing the list are one job:
        // cancelled anywhere, the list stays empty.
        std::optional<LongJob> job;
        if (listing)
            job.emplace(this, _("Find"),
                        wxString::Format(_("Searching for '%s'"), event.GetFindString()));
        // The panel's parent is a top-level window, where a command event stops.
        const bool handled = GetEventHandler()->ProcessEvent(event);
        // Asked for only now, because the panel's handlers may have destroyed the target, in which
        // case this gives null.
        wxWindow* target = GetTargetWindow();
        if (!handled && target)
            target->GetEventHandler()->ProcessEvent(event);

        if (listing && m_resultsEditor) {
            if (job->WasCancelled())
                m_resultsEditor->Clear(*m_data);
            else
                m_resultsEditor->Fill(*m_data, GetEditor());
        }
    }
    UpdateButtons();
}

// The text has no part in m_flags, so only the buttons need another look.
void TwEditorFindReplacePanel::OnText(wxCommandEvent&)
{
    UpdateButtons();
}

void TwEditorFindReplacePanel::OnOptionChanged(wxCommandEvent& event)
{
    // Flags before buttons, since the button states depend on them. The Skip below then lets the
    // dialog see the check box event: by the time it refits itself for Find all, the list has
    // already been shown or hidden.
    UpdateFindFlags();
    UpdateButtons();
    event.Skip();
}

void TwEditorFindReplacePanel::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_CANCEL:
        SendEvent(wxEVT_FIND_CLOSE);
        // Lets the click reach the dialog, which destroys itself on Cancel. The closing has been
        // reported by then, while the panel still exists.
        event.Skip();
        break;
    case ID_TWE_FINDDLG_FIND_INSERT:
    case ID_TWE_FINDDLG_REPLACE_INSERT: {
        wxComboBox* box =
            event.GetId() == ID_TWE_FINDDLG_FIND_INSERT ? m_findCombo : m_replaceCombo;
        // Both insert buttons share one menu, so it has to be pointed at the right field each time
        // before it opens.
        PrepareInsertMenu(box);
        if (m_insertMenu)
            m_insertMenu->PopUp(this, box, FindWindow(event.GetId()));
        break;
    }
    case ID_TWE_FINDDLG_FIND:
        // Sent as "next" each time; Send turns it into a first search when the text is new.
        SendEvent(wxEVT_FIND_NEXT);
        if (!IsReplaceMode() && m_data && (m_data->GetFlags() & TWE_FIND_DISMISS)) {
            SendEvent(wxEVT_FIND_CLOSE);
            if (GetParent())
                GetParent()->Close(false);
            event.Skip();
        }
        break;
    case ID_TWE_FINDDLG_REPLACE:
        SendEvent(wxEVT_FIND_REPLACE);
        break;
    case ID_TWE_FINDDLG_REPLACE_FIND:
        // Events are processed before SendEvent returns, so the search for the next match begins
        // with the replacement already made.
        SendEvent(wxEVT_FIND_REPLACE);
        SendEvent(wxEVT_FIND_NEXT);
        break;
    case ID_TWE_FINDDLG_REPLACE_ALL:
        SendEvent(wxEVT_FIND_REPLACE_ALL);
        break;
    default:
        break;
    }
}

wxMenu* TwEditorFindReplacePanel::GetInsertMenu() const
{
    return m_insertMenu ? m_insertMenu->GetMenu() : nullptr;
}

void TwEditorFindReplacePanel::PrepareInsertMenu(wxComboBox* combo)
{
    if (!m_insertMenu)
        return;
    m_insertMenu->SetTarget(combo);
    wxMenu* menu = m_insertMenu->GetMenu();
    // The submenu of expression pieces is usable only while the regular expression box is ticked.
    // Its presence is tested first because wxMenu::Enable asserts on an id it does not have.
    if (menu && menu->FindItem(ID_TWE_MENU_REGEXP))
        menu->Enable(ID_TWE_MENU_REGEXP, Checked(m_regexpCheck));
}

void TwEditorFindReplacePanel::OnMenu(wxCommandEvent& event)
{
    if (m_insertMenu)
        m_insertMenu->Insert(event.GetId());
}

// Margin clicks, double clicks and, through OnResultKey, the Enter key end here. Line n of the
// list stands for entry n of m_findAllResults, so a line past the last entry is ignored, as is a
// blank one.
void TwEditorFindReplacePanel::OnResultSelected(wxStyledTextEvent& event)
{
    if (!m_resultsEditor || !m_data)
        return;
    // A margin double click chooses nothing and, not being skipped, goes no further.
    if (event.GetEventType() == wxEVT_TWE_MARGIN_DCLICK)
        return;
    const bool doubleClick = event.GetEventType() == wxEVT_STC_DOUBLECLICK;
    auto* view = wxDynamicCast(event.GetEventObject(), TwEditor);
    if (!view)
        view = m_resultsEditor;
    // For a double click the caret already stands on the line, so its position is used; a margin
    // click brings the position in the event.
    const int pos = doubleClick ? view->GetCurrentPos() : event.GetPosition();
    const int line = m_resultsEditor->LineFromPosition(pos);
    if (line < 0 || static_cast<size_t>(line) >= m_data->m_findAllResults.GetCount())
        return;
    if (m_resultsEditor->GetLine(line).Strip(wxString::both).empty())
        return;

    // The bookmark shows the chosen line, so the one from an earlier choice is removed first.
    m_resultsEditor->MarkerDeleteAll(TWE_MARKER_BOOKMARK);
    m_resultsEditor->MarkerAdd(line, TWE_MARKER_BOOKMARK);

    wxFindDialogEvent chosen(wxEVT_FIND_NEXT, GetId());
    chosen.SetEventObject(this);
    chosen.SetFindString(m_findCombo ? m_findCombo->GetValue() : wxString());
    chosen.SetFlags(m_flags);
    // The line number tells the receiver which result was chosen, and it keeps Send from clearing
    // and refilling the list.
    chosen.SetExtraLong(line);
    Send(chosen);
}

void TwEditorFindReplacePanel::OnFieldKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Any other key, Enter with a modifier, and Enter while Find is disabled go on to the field
    // itself.
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
        !m_findButton || !m_findButton->IsEnabled()) {
        event.Skip();
        return;
    }
    // Enter searches at once: GTK's default button clicks only a quarter of a
    // second after the key, and an Escape typed meanwhile would close the
    // window with the search never run.
    wxCommandEvent click(wxEVT_BUTTON, m_findButton->GetId());
    click.SetEventObject(m_findButton);
    // The made-up click rises from the button to the panel and ends in OnButton, the same path as
    // a click with the mouse.
    m_findButton->GetEventHandler()->ProcessEvent(click);
}

void TwEditorFindReplacePanel::OnResultKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    // Enter on a result line chooses it, as a double click does.
    wxStyledTextEvent choose(wxEVT_STC_DOUBLECLICK, m_resultsEditor->GetId());
    // OnResultSelected finds the view through the event object, then reads the line from its
    // caret.
    choose.SetEventObject(m_resultsEditor);
    choose.SetPosition(m_resultsEditor->GetCurrentPos());
    OnResultSelected(choose);
}

// Runs often, so it does nothing while hidden and otherwise only compares ids. UpdateButtons
// records the new id, so a change of editor is acted on once.
void TwEditorFindReplacePanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!IsShown())
        return;
    if (m_insertMenu)
        m_insertMenu->RememberCaret();
    // Follow the target's current editor: another page, or none.
    TwEditor* editor = GetEditor();
    if ((editor ? editor->GetFindResultId() : 0) != m_lastEditorId)
        UpdateButtons();
}

// Searches the direct items first and then each nested sizer, depth first. The sizer that holds
// the window itself is needed because wxSizer::Hide does not look into nested sizers by default.
// Items that are no sizer give null, which ends that branch.
wxSizer* TwEditorFindReplacePanel::FindSizerWithWindow(wxWindow* window, wxSizer* sizer)
{
    if (!window || !sizer)
        return nullptr;
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->GetWindow() == window)
            return sizer;
    for (wxSizerItem* item : sizer->GetChildren())
        if (wxSizer* found = FindSizerWithWindow(window, item->GetSizer()))
            return found;
    return nullptr;
}

// The same search for a nested sizer. Null comes back when child is the starting sizer itself,
// which has no parent within the tree searched.
wxSizer* TwEditorFindReplacePanel::FindParentSizer(wxSizer* child, wxSizer* sizer)
{
    if (!child || !sizer)
        return nullptr;
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->GetSizer() == child)
            return sizer;
    for (wxSizerItem* item : sizer->GetChildren())
        if (wxSizer* found = FindParentSizer(child, item->GetSizer()))
            return found;
    return nullptr;
}
