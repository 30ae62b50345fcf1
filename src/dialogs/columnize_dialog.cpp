// The columnize dialog: its preview, remembered sets and buttons.
#include "dialogs/columnize_dialog.h"

#include "dialogs/columnize_layout.h"
#include "dialogs/dialog_keys.h"
#include "editor/find_replace_data.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>

// Previews text aligned in columns and remembers the character sets that were confirmed. SetText
// stores the unformatted text, and each FormatText starts again from that copy, run by the Format
// button or, while the update box is checked, by OnText. OK puts the sets into the shared history,
// from which the next dialog fills its boxes. While m_nesting is not zero, OnText ignores text
// events, so the dialog's own changes start no formatting.
wxIMPLEMENT_ABSTRACT_CLASS(TwEditorColumnizeDialog, wxDialog);

// wxID_ANY brings in the events of every child, OK and Cancel included, so the handlers must sort
// them out themselves.
wxBEGIN_EVENT_TABLE(TwEditorColumnizeDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, TwEditorColumnizeDialog::OnButton)
    EVT_TEXT(wxID_ANY, TwEditorColumnizeDialog::OnText)
wxEND_EVENT_TABLE()

namespace {

constexpr int MAX_REMEMBERED = 10;

// Only an empty list gets the default, so sets remembered earlier in the run stay in front.
void DefaultIfEmpty(wxArrayString& list, const wxString& entry)
{
    if (list.empty())
        list.Add(entry);
}

} // namespace

ColumnizeHistory& TheColumnizeHistory()
{
    // Created at the first call and shared by all later dialogs; callers change it through the
    // reference.
    static ColumnizeHistory history;
    return history;
}

TwEditorColumnizeDialog::TwEditorColumnizeDialog(wxWindow* parent, const wxString& title,
                                                 long style)
{
    ColumnizeHistory& history = TheColumnizeHistory();
    DefaultIfEmpty(history.splitBefore, wxS("){}"));
    DefaultIfEmpty(history.splitAfter, wxS("(,;"));
    DefaultIfEmpty(history.preserve, wxS("\"\""));

    // Filling the controls below is not the user's typing.
    DepthGuard nesting(m_nesting);
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, wxS("dialog"));
    // The preview has to exist before CreateColumnizeLayout, which finds it by its id to place it
    // in the sizer.
    m_preview = new TwEditor(this, ID_TWE_COLUMNIZE_PREVIEW, wxDefaultPosition, wxSize(400, 200), 0,
                             wxS("TwEditor"));
    LeaveOnTab(m_preview);
    CreateColumnizeLayout(this, true, true);
    // The layout has just made these controls and does not hand them back, so they are fetched by
    // id. Until this point the members are null.
    m_splitBeforeBox = wxStaticCast(FindWindow(ID_TWE_COLUMNIZE_SPLIT_BEFORE), wxComboBox);
    m_splitAfterBox = wxStaticCast(FindWindow(ID_TWE_COLUMNIZE_SPLIT_AFTER), wxComboBox);
    m_preserveBox = wxStaticCast(FindWindow(ID_TWE_COLUMNIZE_PRESERVE), wxComboBox);
    m_ignoreAfterBox = wxStaticCast(FindWindow(ID_TWE_COLUMNIZE_IGNORE_AFTER), wxComboBox);
    m_updateBox = wxStaticCast(FindWindow(ID_TWE_COLUMNIZE_UPDATE), wxCheckBox);
    TwEditorFindReplaceData::FillComboBox(history.splitBefore, m_splitBeforeBox);
    TwEditorFindReplaceData::FillComboBox(history.splitAfter, m_splitAfterBox);
    TwEditorFindReplaceData::FillComboBox(history.preserve, m_preserveBox);
    TwEditorFindReplaceData::FillComboBox(history.ignoreAfter, m_ignoreAfterBox);
    // This history has no default, so it can be empty and its first entry must not be read
    // unchecked. ChangeValue sends no text event.
    m_ignoreAfterBox->ChangeValue(history.ignoreAfter.empty() ? wxString()
                                                              : history.ignoreAfter[0]);
}

void TwEditorColumnizeDialog::ShowInPreview(const wxString& text)
{
    DepthGuard nesting(m_nesting);
    m_formatted = false;
    // Read-only is lifted just for the change and set again afterwards, so the user cannot type
    // into the preview.
    m_preview->SetReadOnly(false);
    m_preview->SetText(text);
    m_preview->SetReadOnly(true);
}

void TwEditorColumnizeDialog::SetText(const wxString& text)
{
    m_unformatted = text;
    ShowInPreview(text);
}

wxString TwEditorColumnizeDialog::GetText() const
{
    return m_preview->GetText();
}

void TwEditorColumnizeDialog::FormatText()
{
    DepthGuard nesting(m_nesting);
    m_preview->SetReadOnly(false);
    // Reloading the original text keeps a second run from aligning text that is already aligned.
    m_preview->SetText(m_unformatted);
    const ColumizeSets sets = GetSets();
    m_preview->Columize(0, -1, sets.splitBefore, sets.splitAfter, sets.preserve, sets.ignoreAfter);
    m_preview->SetReadOnly(true);
    m_formatted = true;
}

ColumizeSets TwEditorColumnizeDialog::GetSets() const
{
    // The values are matched by position, so their order must be that of the ColumizeSets members.
    return {m_splitBeforeBox->GetValue(), m_splitAfterBox->GetValue(), m_preserveBox->GetValue(),
            m_ignoreAfterBox->GetValue()};
}

void TwEditorColumnizeDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    // Sets are remembered on OK only; Cancel leaves the history as it was.
    case wxID_OK: {
        ColumnizeHistory& history = TheColumnizeHistory();
        TwEditorFindReplaceData::AddMRUString(m_splitBeforeBox->GetValue(), history.splitBefore,
                                              MAX_REMEMBERED);
        TwEditorFindReplaceData::AddMRUString(m_splitAfterBox->GetValue(), history.splitAfter,
                                              MAX_REMEMBERED);
        TwEditorFindReplaceData::AddMRUString(m_preserveBox->GetValue(), history.preserve,
                                              MAX_REMEMBERED);
        TwEditorFindReplaceData::AddMRUString(m_ignoreAfterBox->GetValue(), history.ignoreAfter,
                                              MAX_REMEMBERED);
        break;
    }
    case ID_TWE_COLUMNIZE_FORMAT:
        FormatText();
        break;
    // The original stays in view until Format is pressed or, with the update box checked, a box is
    // edited.
    case ID_TWE_COLUMNIZE_ORIGINAL:
        ShowInPreview(m_unformatted);
        break;
    default:
        break;
    }
    // Skipping lets wxDialog's own handling of OK and Cancel close the dialog.
    event.Skip();
}

void TwEditorColumnizeDialog::OnText(wxCommandEvent& event)
{
    event.Skip();
    // Text events can arrive while the constructor is still running, when m_updateBox is null, so
    // the pointer is tested before its value.
    if (m_nesting || !m_updateBox || !m_updateBox->GetValue())
        return;
    FormatText();
}
