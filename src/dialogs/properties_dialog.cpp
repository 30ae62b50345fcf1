// The document properties dialog, filled once from its editor.
#include "dialogs/properties_dialog.h"

#include "dialogs/document_facts.h"
#include "dialogs/properties_layout.h"
#include "editor/tw_editor.h"

#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Shows one editor's file facts, language and text counts, all gathered while the dialog is
// constructed and not refreshed afterwards. The layout comes first, since each value is then
// written into its control by id through one helper that copes with both text fields and static
// texts. Last of all the dialog is sized to the real values and centred.
wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPropertiesDialog, wxDialog);

// The editor is both the parent window and the source of the values, and it is used without a
// check, so it must not be null.
TwEditorPropertiesDialog::TwEditorPropertiesDialog(TwEditor* editor, const wxString& title,
                                                   long style)
    : wxDialog(editor, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, wxS("dialog"))
{
    CreatePropertiesLayout(this, true, true);
    const wxString unknown = _("<Unknown>");

    const wxString fileName = editor->GetFileName();
    SetValue(ID_TWE_PROPERTIES_FILENAME, fileName);
    const DocumentFileFacts file = ReadDocumentFileFacts(fileName);
    // Zero is a real size and shows as "0 bytes"; only a negative size stands for an unknown one.
    SetValue(ID_TWE_PROPERTIES_SIZE,
             file.size >= 0 ? wxString::Format(_("%ld bytes"), long(file.size.GetValue()))
                            : unknown);
    // This time comes from the editor and not from the disk facts read above, so it can differ
    // from the modification time in the next row.
    SetValue(ID_TWE_PROPERTIES_OPENED, FormatFactTime(editor->GetFileModificationTime(),
                                                      _("Not originally loaded from disk")));
    SetValue(ID_TWE_PROPERTIES_MODIFIED, FormatFactTime(file.modified, unknown));
    SetValue(ID_TWE_PROPERTIES_ACCESSED, FormatFactTime(file.accessed, unknown));
    SetValue(ID_TWE_PROPERTIES_CREATED, FormatFactTime(file.created, unknown));

    const TwEditorLangs& langs = editor->GetLangs();
    SetValue(ID_TWE_PROPERTIES_LANGUAGE,
             langs.IsOk() ? langs.GetName(editor->GetLanguageId()) : unknown);

    int crlf = 0, cr = 0, lf = 0, tabs = 0;
    // One call fills all four counts; the tabs go to their own row and the three line-end counts
    // are joined into one text.
    editor->GetEOLCount(&crlf, &cr, &lf, &tabs);
    SetValue(ID_TWE_PROPERTIES_LINES, wxString::Format(wxS("%d"), editor->GetLineCount()));
    // The control's length is in bytes; a user counts characters.
    SetValue(ID_TWE_PROPERTIES_CHARACTERS,
             wxString::Format(wxS("%lld"), editor->GetCharacterCount()));
    SetValue(ID_TWE_PROPERTIES_WORDS, wxString::Format(wxS("%d"), editor->GetWordCount(0, -1)));
    SetValue(ID_TWE_PROPERTIES_TABS, wxString::Format(wxS("%d"), tabs));
    SetValue(ID_TWE_PROPERTIES_EOLS, EolSummary(crlf, cr, lf));

    // Fitted to the values rather than the layout's placeholders, as the
    // toolkit would fit it anyway once shown: it opens at its size, where it
    // was placed.
    GetSizer()->SetSizeHints(this);
    // Centred after the final sizing, because the position depends on the size.
    Centre(wxBOTH);
}

void TwEditorPropertiesDialog::SetValue(int id, const wxString& value)
{
    wxWindow* control = FindWindow(id);
    // ChangeValue sets the text without sending a text event, which SetValue of the field would
    // send. An id with no control falls through both branches and changes nothing.
    if (auto* field = wxDynamicCast(control, wxTextCtrl))
        field->ChangeValue(value);
    else if (control)
        control->SetLabel(value);
}
