// The languages preference page.
#include "dialogs/pref_page_langs.h"

#include "dialogs/dialog_keys.h"
#include "dialogs/pref_help_texts.h"
#include "dialogs/pref_langs_layout.h"
#include "editor/tw_editor.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Edits the languages of the working data one at a time: file patterns, the editor style behind a
// lexer style entry, and user keywords. A choice event first runs GetControlValues, which stores
// the controls under the language, entry and keyword list they were filled for; after that the
// controls are refilled for the new selection. m_currentLanguage, m_currentStyleEntry and
// m_currentKeywordList remember the old selection in between, so storing has to come before
// refilling. In the preview, line n stands for style entry n and a marker shows the chosen one.
// Apply copies the working languages to the editor's.
constexpr int SELECTION_MARKER = 0;

// Reads back the style id that the constructor put into the item's client data pointer. The
// pointer is just a number cast through wxIntPtr: it points to nothing and must not be
// dereferenced or freed.
int ClientId(wxChoice* choice, int item)
{
    return static_cast<int>(reinterpret_cast<wxIntPtr>(choice->GetClientData(item)));
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrefDialogPageLangs, TwEditorPrefDialogPageBase);

// Choice and styled text events are command events, so they travel up from the controls inside the
// notebook to this table. The three preview events share one handler, which tells them apart by
// type.
wxBEGIN_EVENT_TABLE(TwEditorPrefDialogPageLangs, TwEditorPrefDialogPageBase)
    EVT_CHOICE(wxID_ANY, TwEditorPrefDialogPageLangs::OnChoice)
    EVT_STC_MARGINCLICK(ID_TWE_PREFDLG_LANG_STYLE_EDITOR,
                        TwEditorPrefDialogPageLangs::OnMarginClick)
    wx__DECLARE_EVT1(wxEVT_TWE_MARGIN_DCLICK, ID_TWE_PREFDLG_LANG_STYLE_EDITOR,
                     wxStyledTextEventHandler(TwEditorPrefDialogPageLangs::OnMarginClick))
    EVT_STC_DOUBLECLICK(ID_TWE_PREFDLG_LANG_STYLE_EDITOR,
                        TwEditorPrefDialogPageLangs::OnMarginClick)
wxEND_EVENT_TABLE()

TwEditorPrefDialogPageLangs::TwEditorPrefDialogPageLangs(const TwEditorPrefPageData& editorData,
                                                         const TwEditorPrefPageData& workingData,
                                                         wxWindow* parent, wxWindowID id)
    : TwEditorPrefDialogPageBase(editorData, workingData, parent, id)
{
    const TwEditorLangs& langs = m_workingData.GetLangs();
    const TwEditorStyles& styles = m_workingData.GetStyles();
    // Without usable tables no control is created and m_languageChoice stays null, which the
    // guards in the other methods test for.
    if (!langs.IsOk() || !styles.IsOk())
        return;

    m_currentLanguage = m_workingData.GetLanguageId();

    CreatePrefLangsLayout(this, true, true);
    m_languageChoice = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_CHOICE), wxChoice);
    m_filePattern = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_FILEPATTERN), wxTextCtrl);
    m_notebook = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_NOTEBOOK), wxNotebook);

    auto* stylesTab = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel"));
    // A first size that the preview's scroll bars fit in.
    m_stylePreview = new TwEditor(stylesTab, ID_TWE_PREFDLG_LANG_STYLE_EDITOR, wxDefaultPosition,
                                  wxSize(360, 160), 0, wxT("TwEditor"));
    m_stylePreview->RegisterStyles(styles);
    // SetControlValues styles the text by hand, so no lexer may restyle it.
    m_stylePreview->SetLexer(wxSTC_LEX_NULL);
    m_stylePreview->SetMarginType(1, wxSTC_MARGIN_SYMBOL);
    m_stylePreview->SetMarginWidth(1, 16);
    // A margin sends click events only when it is sensitive; without this a click beside a line
    // would choose nothing.
    m_stylePreview->SetMarginSensitive(1, true);
    m_stylePreview->MarkerDefine(SELECTION_MARKER, wxSTC_MARK_CIRCLE, *wxBLACK, *wxRED);
    // The handle lets later code find the marked line, or take the mark off, without knowing the
    // line's number.
    m_markerHandle = m_stylePreview->MarkerAdd(0, SELECTION_MARKER);
    LeaveOnTab(m_stylePreview);
    // Key events do not travel up to parent windows, so an event table entry of the page would not
    // see them; the handler is bound to the preview itself.
    m_stylePreview->Bind(wxEVT_KEY_DOWN, &TwEditorPrefDialogPageLangs::OnPreviewKey, this);
    CreatePrefLangsStylesLayout(stylesTab, true, true);
    m_notebook->AddPage(stylesTab, wxGetTranslation("Styles"), true);

    m_styleChoice = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_STYLE_CHOICE), wxChoice);
    m_styleChoice->Clear();
    // An item's position need not equal its style id, so the id goes along as client data and
    // SelectStyleChoice searches for it.
    for (int style : styles.GetStylesArray(false)) {
        const wxString name = styles.GetStyleName(style);
        m_styleChoice->Append(name, reinterpret_cast<void*>(wxIntPtr(style)));
        // One more than the longest name, and no less than the initial 20, so that the
        // descriptions form a column: a longest name of 25 characters makes the width 26.
        m_nameWidth = std::max(m_nameWidth, static_cast<int>(name.length()) + 1);
    }

    auto* keywordsTab = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxNO_BORDER, wxT("panel"));
    CreatePrefLangsKeywordsLayout(keywordsTab, true, true);
    m_notebook->AddPage(keywordsTab, wxGetTranslation("Keywords"), false);
    m_keywordChoice = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_KEYWORDS_CHOICE), wxChoice);
    m_defaultKeywords = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_KEYWORDS_DEFAULT), wxTextCtrl);
    m_userKeywords = wxDynamicCast(FindWindow(ID_TWE_PREFDLG_LANG_KEYWORDS_USER), wxTextCtrl);

    m_helpViewer =
        new TwEditor(m_notebook, wxID_ANY, wxDefaultPosition, wxSize(360, 160), 0, wxT("TwEditor"));
    m_helpViewer->SetWrapMode(wxSTC_WRAP_WORD);
    m_helpViewer->SetText(TWE_PrefLangsHelpText);
    m_helpViewer->SetReadOnly(true);
    m_notebook->AddPage(m_helpViewer, wxGetTranslation("Help"), false);
    // The page's size hints again, now that the notebook has its pages to size it.
    GetSizer()->SetSizeHints(this);

    m_languageChoice->Clear();
    // Item n of the choice stands for m_languageIds[n], so both must be filled together. Skipped
    // languages make the two numberings differ: if 0, 1 and 3 are kept, item 2 is language 3.
    for (int language = 0; language < langs.GetCount(); ++language) {
        if (!langs.GetLanguage(language) || (langs.GetFlags(language) & 1) != 0)
            continue;
        m_languageIds.Add(language);
        m_languageChoice->Append(langs.GetName(language));
    }

    // A current language that the list leaves out turns the page off. The IsThisEnabled guards
    // then keep the other methods from indexing m_languageIds without a selection.
    const int item = m_languageIds.Index(m_currentLanguage);
    if (item == wxNOT_FOUND) {
        Disable();
        return;
    }
    m_languageChoice->SetSelection(item);
    SetControlValues();
}

int TwEditorPrefDialogPageLangs::ValidEntryStyle(int entry)
{
    TwEditorLangs& langs = m_workingData.GetLangs();
    const TwEditorStyles& styles = m_workingData.GetStyles();
    // A style counts as listed when its id lies from 0 up to, but not including,
    // TWE_STYLE_PREDEFINED_FIRST and the working table holds it.
    const auto listed = [&](int style) {
        return style >= 0 && style < TWE_STYLE_PREDEFINED_FIRST && styles.FindStyle(style) >= 0;
    };
    const int style = langs.GetTWEStyle(m_currentLanguage, entry, false);
    if (listed(style))
        return style;
    // A hand-edited value the page cannot show: the table's own mapping holds.
    const int builtIn = langs.GetTWEStyle(m_currentLanguage, entry, true);
    // The stored value is replaced, not just hidden in the preview: SelectStyleChoice reads the
    // table again and should find the style the line is drawn in.
    langs.SetTWEStyle(m_currentLanguage, entry, builtIn);
    return listed(builtIn) ? builtIn : TWE_STYLE_DEFAULT_TEXT;
}

void TwEditorPrefDialogPageLangs::SetControlValues()
{
    if (!IsThisEnabled() || !m_languageChoice)
        return;
    const TwEditorLangs& langs = m_workingData.GetLangs();
    TwEditorStyles& styles = m_workingData.GetStyles();

    m_currentLanguage = m_languageIds[m_languageChoice->GetSelection()];
    // ChangeValue sends no text event, unlike SetValue.
    m_filePattern->ChangeValue(langs.GetFilePattern(m_currentLanguage, false));

    const int count = langs.GetStyleCount(m_currentLanguage);
    std::vector<int> entryStyles(count);
    // Scintilla refuses changes to a read-only document even from the program, so the flag is
    // lifted while the text is rebuilt.
    m_stylePreview->SetReadOnly(false);
    m_stylePreview->ClearAll();
    // Entries are not skipped here, because clicks, keys and the marker use the line number as the
    // entry number. With a width of 20, a name of 12 characters gets 8 spaces; a name that fills
    // the width still gets one.
    for (int entry = 0; entry < count; ++entry) {
        entryStyles[entry] = ValidEntryStyle(entry);
        wxString line = styles.GetStyleName(entryStyles[entry]);
        line.Pad(std::max(1, m_nameWidth - static_cast<int>(line.length())));
        line += langs.GetStyleDescription(m_currentLanguage, entry);
        line += wxT("\n");
        m_stylePreview->AppendText(line);
    }
    styles.UpdateEditor(m_stylePreview);
    for (int entry = 0; entry < count; ++entry) {
        // An entry whose lexer style lies outside Scintilla's range keeps its line of text but
        // gets no styling of its own.
        const int stcStyle = langs.GetSTCStyle(m_currentLanguage, entry);
        if (stcStyle < 0 || stcStyle > wxSTC_STYLE_MAX)
            continue;
        styles.SetEditorStyle(stcStyle, entryStyles[entry], m_stylePreview, false);
        const int length = m_stylePreview->LineLength(entry);
        if (length > 2) {
            m_stylePreview->StartStyling(m_stylePreview->PositionFromLine(entry));
            m_stylePreview->SetStyling(length, stcStyle);
        }
    }
    m_stylePreview->SetReadOnly(true);

    m_stylePreview->MarkerDeleteHandle(m_markerHandle);
    // The new language may have fewer entries: entry 7 falls back to 0 when there are only 5.
    if (m_currentStyleEntry >= count)
        m_currentStyleEntry = 0;
    m_markerHandle = m_stylePreview->MarkerAdd(m_currentStyleEntry, SELECTION_MARKER);
    m_stylePreview->GotoLine(m_currentStyleEntry);

    m_keywordChoice->Clear();
    const int lists = langs.GetKeyWordsCount(m_currentLanguage);
    // The user sees lists numbered from 1, while the selection and the table count from 0: the
    // item "3" is list 2.
    for (int list = 1; list <= lists; ++list)
        m_keywordChoice->Append(wxString::Format("%d", list));
    if (lists > 0)
        m_keywordChoice->SetSelection(0);
    // Without lists the selection is wxNOT_FOUND (-1), which GetControlValues takes as no keywords
    // to store.
    m_currentKeywordList = m_keywordChoice->GetSelection();

    SelectStyleChoice();
    UpdateKeywords();
}

// When the user goes from language 4 to 7, the choice already says 7 while m_currentLanguage is
// still 4. Pattern, style and keywords are therefore stored for 4, and the remembered selection
// moves to 7 at the end.
void TwEditorPrefDialogPageLangs::GetControlValues()
{
    if (!IsThisEnabled() || !m_languageChoice)
        return;
    TwEditorLangs& langs = m_workingData.GetLangs();

    langs.SetUserFilePattern(m_workingData.GetLanguageId(), m_filePattern->GetValue());
    const int styleItem = m_styleChoice->GetSelection();
    if (styleItem != wxNOT_FOUND)
        langs.SetTWEStyle(m_currentLanguage, m_currentStyleEntry,
                          ClientId(m_styleChoice, styleItem));
    if (m_currentKeywordList >= 0 &&
        m_currentKeywordList < langs.GetKeyWordsCount(m_currentLanguage))
        langs.SetUserKeyWords(m_currentLanguage, m_currentKeywordList, m_userKeywords->GetValue());

    m_currentLanguage = m_languageIds[m_languageChoice->GetSelection()];
    m_workingData.SetLanguageId(m_currentLanguage);
    m_currentKeywordList = m_keywordChoice->GetSelection();
}

void TwEditorPrefDialogPageLangs::OnChoice(wxCommandEvent& event)
{
    // A new language or style changes the preview's lines, so the whole page is refilled; another
    // keyword list changes just the two word fields.
    switch (event.GetId()) {
    case ID_TWE_PREFDLG_LANG_CHOICE:
    case ID_TWE_PREFDLG_LANG_STYLE_CHOICE:
        GetControlValues();
        SetControlValues();
        break;
    case ID_TWE_PREFDLG_LANG_KEYWORDS_CHOICE:
        GetControlValues();
        UpdateKeywords();
        break;
    default:
        break;
    }
}

void TwEditorPrefDialogPageLangs::OnMarginClick(wxStyledTextEvent& event)
{
    // The first click of a double click has already acted.
    if (event.GetEventType() == wxEVT_TWE_MARGIN_DCLICK || !IsThisEnabled())
        return;
    // A double click is placed by the caret, a margin click by the position in its event.
    const int position = event.GetEventType() == wxEVT_STC_DOUBLECLICK
                             ? m_stylePreview->GetCurrentPos()
                             : event.GetPosition();
    ChooseStyleLine(m_stylePreview->LineFromPosition(position));
}

void TwEditorPrefDialogPageLangs::OnPreviewKey(wxKeyEvent& event)
{
    // A negative answer means that the key does not move the choice; skipping the event leaves it
    // to the editor.
    const int line = ChosenLineAfterKey(m_stylePreview->MarkerLineFromHandle(m_markerHandle),
                                        event.GetKeyCode(), event.GetModifiers(),
                                        m_workingData.GetLangs().GetStyleCount(m_currentLanguage),
                                        m_stylePreview->LinesOnScreen());
    if (line < 0) {
        event.Skip();
        return;
    }
    // The caret goes with the choice, so that the chosen line scrolls into view.
    m_stylePreview->GotoLine(line);
    if (IsThisEnabled())
        ChooseStyleLine(line);
}

void TwEditorPrefDialogPageLangs::ChooseStyleLine(int line)
{
    wxString text = m_stylePreview->GetLine(line);
    if (text.Trim(true).Trim(false).empty() ||
        line == m_stylePreview->MarkerLineFromHandle(m_markerHandle) ||
        line >= m_workingData.GetLangs().GetStyleCount(m_currentLanguage))
        return;
    // Nothing has to be stored before the entry changes: OnChoice stored the old entry's style
    // when it was picked.
    m_stylePreview->MarkerDeleteAll(SELECTION_MARKER);
    m_markerHandle = m_stylePreview->MarkerAdd(line, SELECTION_MARKER);
    m_currentStyleEntry = line;
    SelectStyleChoice();
}

// Compares ids, not names. Without a match the selection stays as it was.
void TwEditorPrefDialogPageLangs::SelectStyleChoice()
{
    const int style = m_workingData.GetLangs().GetTWEStyle(m_currentLanguage, m_currentStyleEntry);
    for (unsigned item = 0; item < m_styleChoice->GetCount(); ++item) {
        if (ClientId(m_styleChoice, static_cast<int>(item)) == style) {
            m_styleChoice->SetSelection(static_cast<int>(item));
            return;
        }
    }
}

// Overwrites both word fields, so typed words must have been stored by GetControlValues before.
// Without a selected list the fields are emptied and disabled.
void TwEditorPrefDialogPageLangs::UpdateKeywords()
{
    const TwEditorLangs& langs = m_workingData.GetLangs();
    m_currentLanguage = m_languageIds[m_languageChoice->GetSelection()];
    const int list = m_keywordChoice->GetSelection();
    const bool shown = list >= 0 && list < langs.GetKeyWordsCount(m_currentLanguage);
    m_defaultKeywords->Enable(shown);
    m_userKeywords->Enable(shown);
    m_defaultKeywords->ChangeValue(shown ? langs.GetKeyWords(m_currentLanguage, list, true)
                                         : wxString());
    m_userKeywords->ChangeValue(shown ? langs.GetUserKeyWords(m_currentLanguage, list)
                                      : wxString());
}

void TwEditorPrefDialogPageLangs::Apply()
{
    if (!IsThisEnabled() || !m_languageChoice)
        return;
    // Typing in the pattern and keyword fields triggers no handler here, so the latest text is
    // fetched from the controls before copying.
    GetControlValues();
    m_editorData.SetLanguageId(m_workingData.GetLanguageId());
    m_editorData.GetLangs().Copy(m_workingData.GetLangs());
}

void TwEditorPrefDialogPageLangs::Reset()
{
    if (!IsThisEnabled() || !m_languageChoice)
        return;
    // Resets the whole working table, not just the shown language. The controls are refilled
    // without being read first, since reading them would write the old values over the defaults.
    m_workingData.GetLangs().ResetToDefaults();
    SetControlValues();
}

// Not a plain query: pending edits are stored in the working languages first. The selected
// language itself is not compared, so just looking at another one is no change.
bool TwEditorPrefDialogPageLangs::IsModified()
{
    GetControlValues();
    return !m_workingData.GetLangs().IsEqualTo(m_editorData.GetLangs());
}
