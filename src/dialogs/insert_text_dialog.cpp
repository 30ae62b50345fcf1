// The insert-text dialog: its modes, preview, character menu and memory.
#include "dialogs/insert_text_dialog.h"

#include "dialogs/dialog_keys.h"
#include "dialogs/insert_chars_menu.h"
#include "dialogs/insert_text_layout.h"
#include "editor/find_replace_data.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "platform/text_for_readers.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

// Previews an insertion on a copy of the selected text and hands the chosen mode, column and texts
// back through getters. The constructor builds the controls and restores them from the shared
// history; SetText then supplies the text to work on. User input leads to FormatText, which reads
// the controls into the members and rebuilds the preview from the unchanged m_text, so that
// insertions do not pile up. While the dialog changes its own controls m_nesting is above zero,
// and the text and radio handlers then do nothing.
wxIMPLEMENT_ABSTRACT_CLASS(TwEditorInsertTextDialog, wxDialog);

wxBEGIN_EVENT_TABLE(TwEditorInsertTextDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, TwEditorInsertTextDialog::OnButton)
    EVT_MENU(wxID_ANY, TwEditorInsertTextDialog::OnMenu)
    EVT_RADIOBUTTON(wxID_ANY, TwEditorInsertTextDialog::OnRadioButton)
    EVT_TEXT(wxID_ANY, TwEditorInsertTextDialog::OnText)
    EVT_IDLE(TwEditorInsertTextDialog::OnIdle)
wxEND_EVENT_TABLE()

namespace {

constexpr int MAX_REMEMBERED = 10;
// In the order of the modes; GetSelectedRadioId tests them in this order.
const int RADIO_IDS[] = {ID_TWE_INSERTDLG_PREPEND_RADIO, ID_TWE_INSERTDLG_APPEND_RADIO,
                         ID_TWE_INSERTDLG_COLUMN_RADIO, ID_TWE_INSERTDLG_SURROUND_RADIO};

} // namespace

// Built at the first call and shared by all openings of the dialog, so a change made through the
// reference is seen by the next one.
InsertTextHistory& TheInsertTextHistory()
{
    static InsertTextHistory history;
    return history;
}

int TwEditorInsertTextDialog::IdToInsertMode(int radioId)
{
    // The subtraction needs the four ids to be consecutive and in the order of the INSERT_MODE_
    // values: 12 - 10 = 2 is the column mode. The -1 for no button set falls through to prepend.
    if (radioId >= ID_TWE_INSERTDLG_PREPEND_RADIO && radioId <= ID_TWE_INSERTDLG_SURROUND_RADIO)
        return radioId - ID_TWE_INSERTDLG_PREPEND_RADIO;
    return INSERT_MODE_PREPEND;
}

TwEditorInsertTextDialog::TwEditorInsertTextDialog(wxWindow* parent, const wxString& title,
                                                   long style)
    : m_insertMode(IdToInsertMode(TheInsertTextHistory().lastRadioId)),
      m_column(TheInsertTextHistory().lastColumn)
{
    const InsertTextHistory& history = TheInsertTextHistory();
    // Filling the controls is not the user's doing.
    DepthGuard nesting(m_nesting);
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, wxS("dialog"));
    // Created before the layout, which looks the preview up by its id and leaves it out when it is
    // not there.
    m_previewEditor = new TwEditor(this, ID_TWE_INSERTDLG_PREVIEW, wxDefaultPosition,
                                   wxSize(400, 200), 0, wxS("TwEditor"));
    LeaveOnTab(m_previewEditor);
    platform::RenameForReaders(m_previewEditor, _("Preview"));
    CreateInsertTextLayout(this, true, true);
    m_prependLabel = FindWindow(ID_TWE_INSERTDLG_PREPEND_LABEL);
    m_prependCombo = wxStaticCast(FindWindow(ID_TWE_INSERTDLG_PREPEND_COMBO), wxComboBox);
    m_appendCombo = wxStaticCast(FindWindow(ID_TWE_INSERTDLG_APPEND_COMBO), wxComboBox);
    // Removes the placeholder entries that the layout put into the boxes.
    m_prependCombo->Clear();
    m_appendCombo->Clear();
    m_insertMenu = std::make_unique<InsertCharsMenu>(TWE_MENU_INSERTCHARS_CHARS);
    m_insertMenu->AddTarget(m_prependCombo);
    m_insertMenu->AddTarget(m_appendCombo);

    TwEditorFindReplaceData::FillComboBox(history.prependStrings, m_prependCombo);
    TwEditorFindReplaceData::FillComboBox(history.appendStrings, m_appendCombo);
    m_prependText = m_prependCombo->GetValue();
    m_appendText = m_appendCombo->GetValue();

    wxStaticCast(FindWindow(ID_TWE_INSERTDLG_COLUMN), wxSpinCtrl)->SetValue(m_column);
    // OK can store -1 when no button was set. Such an id is not looked up, and the buttons then
    // stay as the layout made them.
    const bool known = history.lastRadioId >= ID_TWE_INSERTDLG_PREPEND_RADIO &&
                       history.lastRadioId <= ID_TWE_INSERTDLG_SURROUND_RADIO;
    if (auto* radio =
            known ? wxDynamicCast(FindWindow(history.lastRadioId), wxRadioButton) : nullptr)
        radio->SetValue(true);
    // Brings the members, the enabled boxes and the label into line with the restored mode. There
    // is no text to format yet.
    ReadControls();
    Centre(wxBOTH);
}

TwEditorInsertTextDialog::~TwEditorInsertTextDialog()
{
    // ReadControls leaves the controls alone when either box pointer is null.
    m_prependCombo = nullptr;
    m_appendCombo = nullptr;
}

int TwEditorInsertTextDialog::GetSelectedRadioId() const
{
    for (int id : RADIO_IDS)
        if (auto* radio = wxDynamicCast(FindWindow(id), wxRadioButton); radio && radio->GetValue())
            return id;
    return -1;
}

wxMenu* TwEditorInsertTextDialog::GetInsertMenu() const
{
    return m_insertMenu->GetMenu();
}

void TwEditorInsertTextDialog::ReadControls()
{
    // Also covers events that arrive during construction, before the boxes have been looked up.
    if (!m_prependCombo || !m_appendCombo)
        return;
    m_prependText = m_prependCombo->GetValue();
    m_appendText = m_appendCombo->GetValue();
    m_column = wxStaticCast(FindWindow(ID_TWE_INSERTDLG_COLUMN), wxSpinCtrl)->GetValue();
    m_insertMode = IdToInsertMode(GetSelectedRadioId());

    // Column mode takes its text from the prepend box as well, so only append mode disables that
    // box, and the label changes to suit.
    m_prependCombo->Enable(m_insertMode != INSERT_MODE_APPEND);
    m_appendCombo->Enable(m_insertMode == INSERT_MODE_APPEND ||
                          m_insertMode == INSERT_MODE_SURROUND);
    m_prependLabel->SetLabel(m_insertMode == INSERT_MODE_COLUMN ? _("Insert") : _("Prepend"));
}

void TwEditorInsertTextDialog::SetText(const wxString& text)
{
    DepthGuard nesting(m_nesting);
    m_text = text;
    // A read-only editor refuses changes from code too, so the lock is lifted around the new text.
    // The preview shows it without an insertion until FormatText runs.
    m_previewEditor->SetReadOnly(false);
    m_previewEditor->SetText(text);
    m_previewEditor->SetReadOnly(true);
}

wxString TwEditorInsertTextDialog::GetText() const
{
    // This is the preview's text, with the insertion once FormatText has run, and not the m_text
    // given to SetText.
    return m_previewEditor->GetText();
}

void TwEditorInsertTextDialog::FormatText()
{
    DepthGuard nesting(m_nesting);
    ReadControls();
    TwEditor& preview = *m_previewEditor;
    preview.SetReadOnly(false);
    preview.SetText(m_text);
    // InsertTextAtCol is given a column and a text but no range, so the whole text is selected
    // beforehand.
    preview.SelectAll();
    switch (m_insertMode) {
    case INSERT_MODE_PREPEND:
        preview.InsertTextAtCol(0, m_prependText);
        break;
    case INSERT_MODE_APPEND:
        // Append mode passes -1 in place of a column.
        preview.InsertTextAtCol(-1, m_appendText);
        break;
    case INSERT_MODE_COLUMN:
        // The control counts columns from 1 and the editor from 0, so column 1 becomes 0, the same
        // place as in prepend mode.
        preview.InsertTextAtCol(m_column - 1, m_prependText);
        break;
    case INSERT_MODE_SURROUND:
        // Surround puts each text in once, around the whole and not on each line: "(" and ")" turn
        // "ab" into "(ab)". An empty text is passed over.
        if (!m_appendText.empty())
            preview.InsertText(preview.GetLength(), m_appendText);
        if (!m_prependText.empty())
            preview.InsertText(0, m_prependText);
        break;
    default:
        break;
    }
    // Drops the selection made above, so that the preview does not show everything selected.
    preview.SetEmptySelection(0);
    preview.SetReadOnly(true);
}

void TwEditorInsertTextDialog::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == wxID_OK) {
        // The column and texts are those ReadControls last stored, while the radio button is asked
        // afresh. Both texts are remembered whatever the mode, unless empty.
        InsertTextHistory& history = TheInsertTextHistory();
        history.lastRadioId = GetSelectedRadioId();
        history.lastColumn = m_column;
        if (!m_prependText.empty())
            TwEditorFindReplaceData::AddMRUString(m_prependText, history.prependStrings,
                                                  MAX_REMEMBERED);
        if (!m_appendText.empty())
            TwEditorFindReplaceData::AddMRUString(m_appendText, history.appendStrings,
                                                  MAX_REMEMBERED);
    } else if (id == ID_TWE_INSERTDLG_PREPEND_MENU || id == ID_TWE_INSERTDLG_APPEND_MENU) {
        // The button's id decides which box becomes the menu's target; this must be settled before
        // an item is chosen.
        m_insertMenu->PopUp(this,
                            id == ID_TWE_INSERTDLG_PREPEND_MENU ? m_prependCombo : m_appendCombo,
                            FindWindow(id));
    }
    // Runs for every button, OK included, so the getters hold the controls' latest values when the
    // dialog closes.
    FormatText();
    // The handler catches all button ids, so without Skip the standard OK and Cancel handling of
    // wxDialog would not run.
    event.Skip();
}

void TwEditorInsertTextDialog::OnMenu(wxCommandEvent& event)
{
    // Without a piece to insert there is only the preview to refresh.
    if (m_insertMenu->Inserts(event.GetId()) && !m_insertMenu->GetTarget())
        return;
    // The result is not needed: an id that inserts nothing leaves the boxes alone, and the preview
    // is rebuilt either way.
    m_insertMenu->Insert(event.GetId());
    FormatText();
}

void TwEditorInsertTextDialog::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Polling in idle time catches caret moves by key and by mouse alike, before a click on a menu
    // button takes the focus away.
    if (IsShown())
        m_insertMenu->RememberCaret();
}

void TwEditorInsertTextDialog::OnText(wxCommandEvent& event)
{
    event.Skip();
    // The count is above zero in the constructor, SetText and FormatText; without this test their
    // own changes could start a rebuild inside a rebuild.
    if (!m_nesting)
        FormatText();
}

void TwEditorInsertTextDialog::OnRadioButton(wxCommandEvent&)
{
    if (!m_nesting)
        FormatText();
}
