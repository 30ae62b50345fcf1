// The two previews of the styles preference page: one line per style, drawn
// in that style, with a selection marker that picks the style to edit.
#include "dialogs/pref_page_styles.h"

#include "dialogs/dialog_keys.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "editor/tw_markers.h"
#include "platform/readers/drawn_items_for_readers.h"
#include "ui/colour_contrast.h"
#include "ui/command_ids.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/notebook.h>

namespace {

// Each preview is an editor with one style name per line, paired with a vector that gives the
// style id of each line. The Fill methods write text and vector together, and StylePreview then
// gives the lines control styles of their own. A click or key yields a line, ChoosePreviewLine
// moves the selection marker there, GetControlValues turns the marked line into m_currentStyle,
// and SetControlValues runs last. The marker, not the caret, holds the choice. While m_updating is
// above zero, preview events choose nothing.
constexpr int SELECTION_MARKER = 0;
constexpr int LANGUAGE_MARKER = 1;
// The control's predefined styles 32 to 36 are never used for a line.
constexpr int FIRST_SHIFTED_LINE = 32;
constexpr int PREDEFINED_STYLE_COUNT = 5;
constexpr int LAST_STYLE_NUMBER = 255;

} // namespace

void TwEditorPrefDialogPageStyles::SetupPreviewEditor(TwEditor* editor)
{
    editor->RegisterStyles(m_workingData.GetStyles());
    // The control has eight style bits and separate indicators: nothing to reserve.
    editor->SetLexer(wxSTC_LEX_NULL);

    editor->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    // Measured once, in the font that the line number style has at this moment.
    editor->SetMarginWidth(0, editor->TextWidth(wxSTC_STYLE_LINENUMBER, wxT("_199")));
    editor->SetMarginSensitive(0, true);

    editor->SetMarginType(1, wxSTC_MARGIN_SYMBOL);
    editor->SetMarginWidth(1, 16);
    editor->SetMarginSensitive(1, true);
    editor->MarkerDefine(SELECTION_MARKER, wxSTC_MARK_CIRCLE, *wxBLACK, *wxRED);
    editor->MarkerDefine(LANGUAGE_MARKER, wxSTC_MARK_PLUS, *wxBLACK, *wxWHITE);

    editor->SetMarginType(2, wxSTC_MARGIN_SYMBOL);
    // Only folder markers show here; the selection and language markers, numbers 0 and 1, are not
    // among them.
    editor->SetMarginMask(2, wxSTC_MASK_FOLDERS);
    editor->SetMarginWidth(2, 16);
    editor->SetMarginSensitive(2, true);

    editor->SetEdgeMode(wxSTC_EDGE_LINE);
    editor->SetEdgeColumn(80);

    // Read-only: Tab leaves it, and the keys that move about a list choose a line.
    LeaveOnTab(editor);
    // Bound to the page, so one handler serves both previews and tells them apart by the event's
    // object.
    editor->Bind(wxEVT_KEY_DOWN, &TwEditorPrefDialogPageStyles::OnPreviewKey, this);
}

void TwEditorPrefDialogPageStyles::FillLanguageChoice()
{
    m_languageChoice->Clear();
    const TwEditorLangs& langs = m_workingData.GetLangs();
    // Without a usable language table the choice is hidden, which FillLexerStyleList takes to mean
    // all styles.
    if (!langs.IsOk()) {
        m_languageChoice->Hide();
        return;
    }
    m_languageChoice->Append(wxGetTranslation("Show all styles"));
    // Skipped languages make list positions differ from ids, so the id travels as client data. If
    // ids 1 and 2 are skipped, id 3 sits at position 2, behind "Show all styles" and id 0.
    for (int id = 0; id < langs.GetCount(); ++id)
        if (langs.GetLanguage(id) && (langs.GetFlags(id) & 1) == 0)
            m_languageChoice->Append(langs.GetName(id), reinterpret_cast<void*>(wxIntPtr(id)));
    m_languageChoice->SetSelection(0);
}

// Appends to the text and to m_colourLines without clearing either, so both must be empty at the
// call, or lines and ids no longer match.
void TwEditorPrefDialogPageStyles::FillColourList()
{
    const TwEditorStyles& styles = m_workingData.GetStyles();
    for (size_t i = 0; i < m_styleIds.size(); ++i) {
        const int id = m_styleIds[i];
        if (id < TWE_STYLE_PREDEFINED_FIRST)
            continue;
        m_colourPreview->AppendText(styles.GetStyleName(id));
        m_colourLines.push_back(id);
        if (id >= TWE_STYLE_FOLDER_END_MARKER && id <= TWE_STYLE_MARKER_LAST)
            m_colourPreview->MarkerAdd(static_cast<int>(m_colourLines.size()) - 1,
                                       id - TWE_STYLE_MARKER_FIRST);
        if (i + 1 < m_styleIds.size())
            m_colourPreview->AppendText(wxT("\n"));
    }
}

void TwEditorPrefDialogPageStyles::FillLexerStyleList()
{
    // A read-only control ignores changes to its text, so the lock is lifted for the rebuild and
    // set again after it.
    m_lexerPreview->SetReadOnly(false);
    m_lexerPreview->ClearAll();

    const TwEditorStyles& styles = m_workingData.GetStyles();
    const TwEditorLangs& langs = m_workingData.GetLangs();
    int language = -1;
    std::vector<int> ids;
    const int selection = m_languageChoice->GetSelection();
    // Position 0 means all styles. Language 0 is stored as a null pointer, so the position is
    // tested and not the client data.
    if (langs.IsOk() && m_languageChoice->IsShown() && selection > 0) {
        language = static_cast<int>(
            reinterpret_cast<wxIntPtr>(m_languageChoice->GetClientData(selection)));
        for (int entry = 0; entry < langs.GetStyleCount(language); ++entry)
            ids.push_back(langs.GetTWEStyle(language, entry));
    } else {
        ids = m_styleIds;
    }

    m_lexerLines.clear();
    // Stops at the first predefined style, so the lexer styles must come first in the list. For a
    // language, i is also its entry number, which the description is looked up by.
    for (size_t i = 0; i < ids.size() && ids[i] < TWE_STYLE_PREDEFINED_FIRST; ++i) {
        wxString line = styles.GetStyleName(ids[i]);
        if (language >= 0) {
            // Lines up the descriptions in a column: with a width of 10, a name of 6 characters
            // gets 4 spaces.
            line.Pad(m_nameWidth - static_cast<int>(line.length()));
            line += langs.GetStyleDescription(language, static_cast<int>(i));
        }
        // A newline is added only if another line follows, so the text has no blank last line.
        if (i + 1 < ids.size() && ids[i + 1] < TWE_STYLE_PREDEFINED_FIRST)
            line += wxT("\n");
        m_lexerPreview->AppendText(line);
        m_lexerLines.push_back(ids[i]);
    }
    m_lexerPreview->SetReadOnly(true);
    platform::DrawnItemsReplaced(m_lexerPreview);
}

void TwEditorPrefDialogPageStyles::StylePreview(TwEditor* editor, const std::vector<int>& lines)
{
    if (!editor)
        return;
    // Keeps OnPreviewEvent from acting on events that the restyling itself raises.
    DepthGuard guard(m_updating);
    TwEditorStyles& styles = m_workingData.GetStyles();

    editor->SetReadOnly(false);
    styles.UpdateEditor(editor);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int line = static_cast<int>(n);
        const int styleNumber = line < FIRST_SHIFTED_LINE ? line : line + PREDEFINED_STYLE_COUNT;
        if (styleNumber > LAST_STYLE_NUMBER)
            break;
        const int id = lines[n];
        styles.SetEditorStyle(styleNumber, id, editor, false);
        // A colour pair (the selection's, the edge's) need not be chosen for
        // text on its background: its name is written in a colour that reads.
        if (id >= TWE_STYLE_COLOUR_FIRST && id < TWE_STYLE_INDICATOR_FIRST)
            editor->StyleSetForeground(styleNumber,
                                       ReadableTextColour(editor->StyleGetForeground(styleNumber),
                                                          editor->StyleGetBackground(styleNumber)));
        // The length counts the line end, so an empty line can still have a length of 1.
        const int length = editor->LineLength(line);
        if (length < 2)
            continue;
        const int start = editor->PositionFromLine(line);
        editor->StartStyling(start);
        editor->SetStyling(length, styleNumber);
        // The first indicator style uses TWE_INDICATOR_0 itself, and each later one the next
        // higher bit.
        if (id >= TWE_STYLE_INDICATOR_FIRST && id <= TWE_STYLE_INDICATOR_LAST)
            editor->SetIndicator(start, length,
                                 TWE_INDICATOR_0 << (id - TWE_STYLE_INDICATOR_FIRST));
    }
    editor->SetReadOnly(true);
}

// Reads the marker of the preview on the open tab. Another tab, or a marker that is gone (line
// -1), leaves m_currentStyle as it was.
void TwEditorPrefDialogPageStyles::GetControlValues()
{
    if (!m_notebook)
        return;
    const int tab = m_notebook->GetSelection();
    TwEditor* preview = tab == 0 ? m_colourPreview : tab == 1 ? m_lexerPreview : nullptr;
    if (!preview)
        return;
    const std::vector<int>& lines = tab == 0 ? m_colourLines : m_lexerLines;
    const int line = preview->MarkerLineFromHandle(tab == 0 ? m_colourMarker : m_lexerMarker);
    // A line whose style the table lacks keeps the current style.
    if (line >= 0 && line < static_cast<int>(lines.size()) &&
        m_workingData.GetStyles().FindStyle(lines[line]) >= 0)
        m_currentStyle = lines[line];
}

void TwEditorPrefDialogPageStyles::OnPreviewEvent(wxStyledTextEvent& event)
{
    if (m_updating != 0)
        return;
    // Held while the choice is made, so that events raised by updating the controls do not come
    // back in here.
    DepthGuard guard(m_updating);
    if (!m_backButton)
        return;
    // Handled without action, so that the editor does not toggle a bookmark.
    if (event.GetEventType() == wxEVT_TWE_MARGIN_DCLICK)
        return;

    auto* preview = wxDynamicCast(event.GetEventObject(), TwEditor);
    if (preview != m_colourPreview && preview != m_lexerPreview)
        return;
    // For a double click the caret gives the place; the other events carry their own position.
    const int position = event.GetEventType() == wxEVT_STC_DOUBLECLICK ? preview->GetCurrentPos()
                                                                       : event.GetPosition();
    ChoosePreviewLine(preview, preview->LineFromPosition(position));
}

void TwEditorPrefDialogPageStyles::ChoosePreviewLine(TwEditor* preview, int line)
{
    wxString text = preview->GetLine(line);
    if (text.Trim(true).Trim(false).empty())
        return;

    // A reference, so that the new handle lands in the member that GetControlValues reads next.
    int& marker = preview == m_colourPreview ? m_colourMarker : m_lexerMarker;
    if (line == preview->MarkerLineFromHandle(marker))
        return;
    preview->MarkerDeleteHandle(marker);
    marker = preview->MarkerAdd(line, SELECTION_MARKER);
    platform::DrawnItemsChanged(preview);
    GetControlValues();
    SetControlValues();
}

void TwEditorPrefDialogPageStyles::OnPreviewKey(wxKeyEvent& event)
{
    auto* preview = wxDynamicCast(event.GetEventObject(), TwEditor);
    if (preview != m_colourPreview && preview != m_lexerPreview) {
        event.Skip();
        return;
    }
    const std::vector<int>& lines = preview == m_colourPreview ? m_colourLines : m_lexerLines;
    const int current =
        preview->MarkerLineFromHandle(preview == m_colourPreview ? m_colourMarker : m_lexerMarker);
    const int line = ChosenLineAfterKey(current, event.GetKeyCode(), event.GetModifiers(),
                                        static_cast<int>(lines.size()), preview->LinesOnScreen());
    // A negative line means the key chooses nothing, so it is passed on.
    if (line < 0) {
        event.Skip();
        return;
    }
    // The caret goes with the choice, so that the chosen line scrolls into view.
    preview->GotoLine(line);
    if (m_updating != 0 || !m_backButton)
        return;
    DepthGuard guard(m_updating);
    ChoosePreviewLine(preview, line);
}

// Marks the lines of the language's styles, after clearing the marks of the language before; the
// selection marker stays. The style id serves as the line number, which relies on a preview that
// lists ids from 0 up without gaps.
void TwEditorPrefDialogPageStyles::MarkLanguageStyles(int language)
{
    m_markedLanguage = language;
    m_lexerPreview->MarkerDeleteAll(LANGUAGE_MARKER);
    const TwEditorLangs& langs = m_workingData.GetLangs();
    for (int entry = 0; entry < langs.GetStyleCount(language); ++entry) {
        const int style = langs.GetTWEStyle(language, entry);
        if (style >= 0 && style < m_lexerPreview->GetLineCount())
            m_lexerPreview->MarkerAdd(style, LANGUAGE_MARKER);
    }
}
