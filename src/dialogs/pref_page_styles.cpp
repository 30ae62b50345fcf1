// The styles preference page: construction and the controls that edit the
// current style. The previews are in pref_style_previews.cpp.
#include "dialogs/pref_page_styles.h"

#include "dialogs/dialog_keys.h"
#include "dialogs/pref_help_texts.h"
#include "dialogs/pref_styles_layout.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "platform/readers/drawn_items_for_readers.h"
#include "platform/readers/text_for_readers.h"
#include "platform/toolkit/first_show.h"
#include "ui/command_ids.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <set>

namespace {

// The custom colours every colour dialog of the page starts with.
const unsigned char CUSTOM_COLOURS[16][3] = {
    {0, 0, 0},     {64, 64, 64},  {128, 128, 128}, {192, 192, 192}, {255, 255, 255}, {255, 0, 0},
    {255, 0, 128}, {255, 0, 255}, {128, 0, 255},   {0, 0, 255},     {0, 128, 255},   {0, 255, 255},
    {0, 255, 128}, {0, 255, 0},   {128, 255, 0},   {255, 255, 0},
};

// Null when the page has no control with this id or when the control is of another class than T.
template <class T> T* FindControl(wxWindow* page, int id)
{
    return wxDynamicCast(page->FindWindow(id), T);
}

// A colour button shows the style's colours while it can change them; off, it
// takes the theme's colours, so that it looks as disabled as it is.
void ShowColourButton(wxButton* button, bool enabled, const wxColour& face, const wxColour& text)
{
    // wxNullColour takes a colour set earlier back to the default.
    button->SetBackgroundColour(enabled ? face : wxNullColour);
    button->SetForegroundColour(enabled ? text : wxNullColour);
    button->Enable(enabled);
}

// A preview's lines of style names as a reader hears them: the chosen
// style is the line with the choice's mark.
class ChosenStyleLines : public platform::PlacedItems
{
public:
    // Keeps references to the page's line list and marker handle, not copies. A refilled list or a
    // newly placed marker is thus seen at the next question, but both variables must stay alive as
    // long as this object is asked.
    ChosenStyleLines(TwEditor* preview, const std::vector<int>& lines, const int& marker)
        : m_preview(preview), m_lines(lines), m_marker(marker)
    {
    }

    size_t Count() const override { return m_lines.size(); }
    // Reads the name from the preview's current text, without the padding around it. An index past
    // the end gives an item with no name set.
    platform::DrawnItem At(size_t index) const override
    {
        platform::DrawnItem item;
        if (index < Count())
            item.name = m_preview->GetLine(int(index)).Trim(true).Trim(false);
        return item;
    }
    // MarkerLineFromHandle answers -1 when the marker is gone, for instance while the lexer list
    // is being refilled; then nothing is selected. The same holds for a mark on a line beyond the
    // listed styles.
    std::optional<size_t> Selected() const override
    {
        const int line = m_preview->MarkerLineFromHandle(m_marker);
        if (line < 0 || size_t(line) >= Count())
            return std::nullopt;
        return size_t(line);
    }

private:
    TwEditor* m_preview;
    const std::vector<int>& m_lines;
    const int& m_marker;
};

} // namespace

// The page edits one style of the working table at a time, m_currentStyle. Control events go
// through OnControlCommand, which writes the change to the table and then runs GetControlValues
// and SetControlValues, so that the controls and the visible preview follow the table. m_updating
// is raised during that work and makes the events caused by it be ignored. The editor's own styles
// change only in Apply.
wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrefDialogPageStyles, TwEditorPrefDialogPageBase);

// Buttons, choices and check boxes are caught whatever their id and sorted in OnControlCommand.
// The spin and notebook events have types of their own and pass through small handlers that
// forward to it. The events of both previews share OnPreviewEvent.
wxBEGIN_EVENT_TABLE(TwEditorPrefDialogPageStyles, TwEditorPrefDialogPageBase)
    EVT_BUTTON(wxID_ANY, TwEditorPrefDialogPageStyles::OnControlCommand)
    EVT_CHOICE(wxID_ANY, TwEditorPrefDialogPageStyles::OnControlCommand)
    EVT_CHECKBOX(wxID_ANY, TwEditorPrefDialogPageStyles::OnControlCommand)
    EVT_SPINCTRL(wxID_ANY, TwEditorPrefDialogPageStyles::OnSpin)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, TwEditorPrefDialogPageStyles::OnNotebookPageChanged)
    EVT_STC_MARGINCLICK(ID_TWE_PREFDLG_EDITOR_COLORS, TwEditorPrefDialogPageStyles::OnPreviewEvent)
    wx__DECLARE_EVT1(wxEVT_TWE_MARGIN_DCLICK, ID_TWE_PREFDLG_EDITOR_COLORS,
                     wxStyledTextEventHandler(TwEditorPrefDialogPageStyles::OnPreviewEvent))
    EVT_STC_DOUBLECLICK(ID_TWE_PREFDLG_EDITOR_COLORS, TwEditorPrefDialogPageStyles::OnPreviewEvent)
    EVT_STC_MARGINCLICK(ID_TWE_PREFDLG_LEXER_STYLES, TwEditorPrefDialogPageStyles::OnPreviewEvent)
    wx__DECLARE_EVT1(wxEVT_TWE_MARGIN_DCLICK, ID_TWE_PREFDLG_LEXER_STYLES,
                     wxStyledTextEventHandler(TwEditorPrefDialogPageStyles::OnPreviewEvent))
    EVT_STC_DOUBLECLICK(ID_TWE_PREFDLG_LEXER_STYLES, TwEditorPrefDialogPageStyles::OnPreviewEvent)
wxEND_EVENT_TABLE()

TwEditorPrefDialogPageStyles::TwEditorPrefDialogPageStyles(const TwEditorPrefPageData& editorData,
                                                           const TwEditorPrefPageData& workingData,
                                                           wxWindow* parent, wxWindowID id)
    : TwEditorPrefDialogPageBase(editorData, workingData, parent, id)
{
    TwEditorStyles& styles = m_workingData.GetStyles();
    // Leaves the control pointers null; SetControlValues tests for that.
    if (!styles.IsOk())
        return;
    // Events sent while building (the notebook announcing its first page) are not user input.
    DepthGuard guard(m_updating);

    // Lives as long as the page, so that the custom colours last from one colour dialog to the
    // next.
    m_colourData = std::make_unique<wxColourData>();
    m_colourData->SetChooseFull(true);
    for (int n = 0; n < 16; ++n)
        m_colourData->SetCustomColour(
            n, wxColour(CUSTOM_COLOURS[n][0], CUSTOM_COLOURS[n][1], CUSTOM_COLOURS[n][2]));

    m_notebook = new wxNotebook(this, ID_TWE_PREFDLG_STYLE_NOTEBOOK, wxDefaultPosition,
                                wxDefaultSize, 0, wxT("notebook"));
    // A first size that the previews' scroll bars fit in, small enough for
    // the page to fit a small screen; the previews grow with the dialog.
    const wxSize previewSize(280, 200);
    m_colourPreview = new TwEditor(m_notebook, ID_TWE_PREFDLG_EDITOR_COLORS, wxDefaultPosition,
                                   previewSize, 0, wxT("TwEditor"));
    m_lexerPreview = new TwEditor(m_notebook, ID_TWE_PREFDLG_LEXER_STYLES, wxDefaultPosition,
                                  previewSize, 0, wxT("TwEditor"));
    m_helpEditor =
        new TwEditor(m_notebook, wxID_ANY, wxDefaultPosition, previewSize, 0, wxT("TwEditor"));
    // The order of the pages matters: SetControlValues takes tab 0 for the editor colours, 1 for
    // the lexer styles and 2 for the help.
    m_notebook->AddPage(m_colourPreview, wxGetTranslation("Editor Colors"), true);
    m_notebook->AddPage(m_lexerPreview, wxGetTranslation("Lexer Styles"), false);
    m_notebook->AddPage(m_helpEditor, wxGetTranslation("Help"), false);

    m_helpEditor->SetWrapMode(wxSTC_WRAP_WORD);
    m_helpEditor->SetText(TWE_PrefStylesHelpText);
    m_helpEditor->SetReadOnly(true);

    SetupPreviewEditor(m_colourPreview);
    SetupPreviewEditor(m_lexerPreview);
    LeaveOnTab(m_helpEditor);
    // The previews are editors that serve as lists of styles, so a screen reader is told to treat
    // them as lists, with the marked line as the selected item.
    platform::TellReadersOfItems(
        m_colourPreview, platform::DrawnItemsRole::List,
        std::make_unique<ChosenStyleLines>(m_colourPreview, m_colourLines, m_colourMarker),
        wxGetTranslation("Editor Colors"));
    platform::TellReadersOfItems(
        m_lexerPreview, platform::DrawnItemsRole::List,
        std::make_unique<ChosenStyleLines>(m_lexerPreview, m_lexerLines, m_lexerMarker),
        wxGetTranslation("Lexer Styles"));
    platform::RenameForReaders(m_helpEditor, wxGetTranslation("Help"));

    CreatePrefStylesLayout(this, true, true);
    m_languageChoice = FindControl<wxChoice>(this, ID_TWE_PREFDLG_STYLE_LANGUAGE);
    m_fontCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_FONT_CHECK);
    m_fontButton = FindControl<wxButton>(this, ID_TWE_PREFDLG_STYLE_FONT_BUTTON);
    m_faceChoice = FindControl<wxChoice>(this, ID_TWE_PREFDLG_STYLE_FACE);
    m_sizeCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_SIZE_CHECK);
    m_sizeSpin = FindControl<wxSpinCtrl>(this, ID_TWE_PREFDLG_STYLE_SIZE);
    m_attrCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_ATTR_CHECK);
    m_boldCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_BOLD);
    m_italicCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_ITALIC);
    m_underlineCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_UNDERLINE);
    m_eolFillCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_EOL_FILL);
    m_foreCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_FORE_CHECK);
    m_foreButton = FindControl<wxButton>(this, ID_TWE_PREFDLG_STYLE_FORE_BUTTON);
    m_backCheck = FindControl<wxCheckBox>(this, ID_TWE_PREFDLG_STYLE_BACK_CHECK);
    m_backButton = FindControl<wxButton>(this, ID_TWE_PREFDLG_STYLE_BACK_BUTTON);

    FillLanguageChoice();

    // Two more than the longest name, unless the width is already larger: a longest name of 30
    // characters asks for 32.
    m_styleIds = styles.GetStylesArray(true);
    for (int styleId : m_styleIds)
        m_nameWidth =
            std::max(m_nameWidth, static_cast<int>(styles.GetStyleName(styleId).length()) + 2);

    FillLexerStyleList();
    FillColourList();
    platform::DrawnItemsReplaced(m_colourPreview);
    // Set after the lists are filled, since a read-only document refuses new text.
    m_lexerPreview->SetReadOnly(true);
    m_colourPreview->SetReadOnly(true);
    // Put on after the text: lines inserted above a marked empty line push its marker down.
    m_colourMarker = m_colourPreview->MarkerAdd(0, 0);
    m_lexerMarker = m_lexerPreview->MarkerAdd(0, 0);

    // Fixed-width faces carry a leading "*".
    const wxArrayString fixedFaces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, true);
    // A set, because the loop below looks up each installed face in it.
    const std::set<wxString> fixed(fixedFaces.begin(), fixedFaces.end());
    wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    // Sorted before the stars are added, so a fixed-width face stays at its place in the alphabet
    // instead of moving to a starred group.
    std::sort(faces.begin(), faces.end());
    m_faceChoice->Clear();
    for (const wxString& face : faces)
        m_faceChoice->Append(fixed.count(face) ? wxT("*") + face : face);

    // Both previews are styled here, because SetControlValues styles just the one on the visible
    // tab.
    StylePreview(m_lexerPreview, m_lexerLines);
    StylePreview(m_colourPreview, m_colourLines);
    GetControlValues();
    SetControlValues();
}

TwEditorPrefDialogPageStyles::~TwEditorPrefDialogPageStyles() = default;

// Reads the controls first, then copies the whole style table, not just the current style.
void TwEditorPrefDialogPageStyles::Apply()
{
    GetControlValues();
    m_editorData.GetStyles().Copy(m_workingData.GetStyles());
}

// Puts the whole working table back to its defaults. The controls are not read before the refill,
// as their old contents could overwrite the defaults.
void TwEditorPrefDialogPageStyles::Reset()
{
    m_workingData.GetStyles().ResetToDefaults();
    SetControlValues();
}

// Stores the controls' state in the working table before comparing, so the call is more than a
// query.
bool TwEditorPrefDialogPageStyles::IsModified()
{
    GetControlValues();
    return !m_workingData.GetStyles().IsEqualTo(m_editorData.GetStyles());
}

// The spin event macro needs a handler with this parameter type. The event is also a command event
// and can be passed on; its GetInt is the new number.
void TwEditorPrefDialogPageStyles::OnSpin(wxSpinEvent& event)
{
    OnControlCommand(event);
}

// No case in OnControlCommand matches the notebook's id, so the event is skipped there and the
// refresh at the end does the work: it enables what the new tab can edit and styles its preview.
void TwEditorPrefDialogPageStyles::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    OnControlCommand(event);
}

void TwEditorPrefDialogPageStyles::OnControlCommand(wxCommandEvent& event)
{
    // Setting controls from the program can send events that look like user input. Without this
    // test such an event would write a half-updated state back to the table or start another
    // refresh.
    if (m_updating != 0)
        return;
    // Held to the end of the method, thus also while a font or colour dialog opened from here is
    // on the screen.
    DepthGuard guard(m_updating);

    TwEditorStyles& styles = m_workingData.GetStyles();
    const int style = m_currentStyle;
    // A ticked box means that the style has its own value, so the use-default bit gets the
    // opposite of the tick. The box itself is asked when the event names it; otherwise the event's
    // own state counts.
    const auto useDefaultBox = [&](int bit) {
        auto* check = wxDynamicCast(event.GetEventObject(), wxCheckBox);
        const bool checked = check ? check->GetValue() : event.IsChecked();
        styles.SetUseDefault(style, bit, !checked);
    };
    // Starts from the attributes that the boxes show and changes one bit: unticking underline
    // clears that bit and leaves bold, italic and the others alone.
    const auto attributeBox = [&](int bit) {
        auto* check = wxDynamicCast(event.GetEventObject(), wxCheckBox);
        const bool checked = check ? check->GetValue() : event.IsChecked();
        int attributes = styles.GetFontAttr(style, true);
        attributes = checked ? (attributes | bit) : (attributes & ~bit);
        styles.SetFontAttr(style, attributes);
    };

    switch (event.GetId()) {
    // The mark is taken off before the list is rebuilt and put on the first line afterwards,
    // because replacing the text underneath could leave it on another line.
    case ID_TWE_PREFDLG_STYLE_LANGUAGE:
        m_lexerPreview->MarkerDeleteHandle(m_lexerMarker);
        FillLexerStyleList();
        m_lexerMarker = m_lexerPreview->MarkerAdd(0, 0);
        break;
    case ID_TWE_PREFDLG_STYLE_FONT_CHECK:
        useDefaultBox(TWE_STYLE_DEF_FACE);
        break;
    case ID_TWE_PREFDLG_STYLE_SIZE_CHECK:
        useDefaultBox(TWE_STYLE_DEF_SIZE);
        break;
    case ID_TWE_PREFDLG_STYLE_ATTR_CHECK:
        useDefaultBox(TWE_STYLE_DEF_ATTR);
        break;
    case ID_TWE_PREFDLG_STYLE_FORE_CHECK:
        useDefaultBox(TWE_STYLE_DEF_FORE);
        break;
    case ID_TWE_PREFDLG_STYLE_BACK_CHECK:
        useDefaultBox(TWE_STYLE_DEF_BACK);
        break;
    case ID_TWE_PREFDLG_STYLE_FONT_BUTTON:
        ChooseFont();
        break;
    case ID_TWE_PREFDLG_STYLE_FACE: {
        // Removes the star of fixed-width faces: "*Mono" is stored as "Mono". AfterLast returns
        // the whole text when there is no star, so "Sans" stays "Sans".
        const wxString entry = m_faceChoice->GetStringSelection();
        styles.SetFaceName(style, entry.AfterLast('*'));
        break;
    }
    case ID_TWE_PREFDLG_STYLE_SIZE:
        // The field keeps typed text within its range; a stray value is kept there too.
        styles.SetSize(style,
                       std::clamp(event.GetInt(), m_sizeSpin->GetMin(), m_sizeSpin->GetMax()));
        break;
    case ID_TWE_PREFDLG_STYLE_BOLD:
        attributeBox(TWE_STYLE_ATTR_BOLD);
        break;
    case ID_TWE_PREFDLG_STYLE_ITALIC:
        attributeBox(TWE_STYLE_ATTR_ITALIC);
        break;
    case ID_TWE_PREFDLG_STYLE_UNDERLINE:
        attributeBox(TWE_STYLE_ATTR_UNDERLINE);
        break;
    case ID_TWE_PREFDLG_STYLE_EOL_FILL:
        attributeBox(TWE_STYLE_ATTR_EOLFILLED);
        break;
    case ID_TWE_PREFDLG_STYLE_FORE_BUTTON:
        ChooseColour(true);
        break;
    case ID_TWE_PREFDLG_STYLE_BACK_BUTTON:
        ChooseColour(false);
        break;
    default:
        // The dialog's OK, Apply and Default reach the base page's handlers.
        event.Skip();
        break;
    }
    // Run after each handled event, because one change can affect other controls: ticking the font
    // box, for example, enables the face choice and the font button.
    GetControlValues();
    SetControlValues();
}

void TwEditorPrefDialogPageStyles::ChooseFont()
{
    // Symbol fonts and effects are switched off. The dialog starts with the font that the current
    // style shows, and cancelling it changes nothing.
    wxFontData data;
    data.SetAllowSymbols(false);
    data.EnableEffects(false);
    data.SetInitialFont(m_workingData.GetStyles().GetFont(m_currentStyle, true));
    wxFontDialog dialog(this, data);
    if (platform::ShowModalDialog(dialog) == wxID_OK)
        StoreChosenFont(dialog.GetFontData().GetChosenFont());
}

void TwEditorPrefDialogPageStyles::StoreChosenFont(const wxFont& font)
{
    // An invalid font leaves the style as it is.
    if (!font.IsOk())
        return;
    // The font dialog shows the face, size, weight and slant: only those
    // change. Fill to the end of line, letter case, hotspot and visibility
    // have no control on the page and stay; so does underlining, which the
    // dialog does not offer with its effects switched off.
    TwEditorStyles& styles = m_workingData.GetStyles();
    const int fontBits = TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_ITALIC;
    // Read before SetFont, which may change the attributes. If the style was bold and underlined
    // and the chosen font is italic only, kept is underline, the new bits are italic, and the
    // result is italic with underline.
    const int kept = styles.GetFontAttr(m_currentStyle, true) & ~fontBits;
    styles.SetFont(m_currentStyle, font);
    styles.SetFontAttr(m_currentStyle,
                       (styles.GetFontAttr(m_currentStyle, false) & fontBits) | kept);
}

// Starts the dialog with the colour the style shows now. The dialog gets the page's colour data,
// which also carries the custom colours.
void TwEditorPrefDialogPageStyles::ChooseColour(bool foreground)
{
    const TwEditorStyles& styles = m_workingData.GetStyles();
    const int colour = foreground ? styles.GetForeground(m_currentStyle, true)
                                  : styles.GetBackground(m_currentStyle, true);
    m_colourData->SetColour(TwEditorStyles::IntToColour(colour));
    wxColourDialog dialog(this, m_colourData.get());
    dialog.SetTitle(foreground ? wxGetTranslation("Choose the font's foreground color")
                               : wxGetTranslation("Choose the font's background color"));
    if (platform::ShowModalDialog(dialog) == wxID_OK)
        StoreChosenColour(foreground, dialog.GetColourData());
}

// Takes over the dialog's complete data, not just the colour, so that custom colours defined there
// are offered next time. As this happens only after OK, cancelling loses them.
void TwEditorPrefDialogPageStyles::StoreChosenColour(bool foreground, const wxColourData& data)
{
    *m_colourData = data;
    const int colour = TwEditorStyles::ColourToInt(data.GetColour());
    if (foreground)
        m_workingData.GetStyles().SetForeground(m_currentStyle, colour);
    else
        m_workingData.GetStyles().SetBackground(m_currentStyle, colour);
}

// Selects the face in the choice, ignoring case. A plain match is tried through the whole list
// before a starred one, so an item with exactly this name wins.
void TwEditorPrefDialogPageStyles::ShowFaceName(const wxString& faceName)
{
    int found = wxNOT_FOUND;
    const wxString starred = wxT("*") + faceName;
    for (unsigned n = 0; n < m_faceChoice->GetCount() && found == wxNOT_FOUND; ++n)
        if (m_faceChoice->GetString(n).CmpNoCase(faceName) == 0)
            found = static_cast<int>(n);
    for (unsigned n = 0; n < m_faceChoice->GetCount() && found == wxNOT_FOUND; ++n)
        if (m_faceChoice->GetString(n).CmpNoCase(starred) == 0)
            found = static_cast<int>(n);
    // A face that is not installed is added at the end, so the style's real setting is shown
    // instead of a wrong one. Later calls find that item, so it is not added twice.
    if (found == wxNOT_FOUND) {
        m_faceChoice->Append(faceName);
        found = static_cast<int>(m_faceChoice->GetCount()) - 1;
    }
    if (m_faceChoice->GetSelection() != found)
        m_faceChoice->SetSelection(found);
}

void TwEditorPrefDialogPageStyles::SetControlValues()
{
    // m_backButton is the last control the constructor looks up, so a null here means that the
    // page has not been built that far.
    if (!m_backButton)
        return;
    // The setters below must not come back as user input. When called from OnControlCommand this
    // guard is nested in the one there, and events are heard again only after both are gone.
    DepthGuard guard(m_updating);
    TwEditorStyles& styles = m_workingData.GetStyles();
    const int style = m_currentStyle;

    const int tab = m_notebook->GetSelection();
    // No style is edited on the help tab, so the style controls are unticked and disabled there.
    const bool helpShown = tab == 2;
    const int uses = styles.GetStyleUses(style);
    // One of the three font bits is enough to offer the face, size and attribute controls
    // together; the two colours have bits of their own.
    const bool fontUsed =
        !helpShown && (uses & (TWE_STYLE_HAS_FACE | TWE_STYLE_HAS_SIZE | TWE_STYLE_HAS_ATTR)) != 0;
    const bool foreUsed = !helpShown && (uses & TWE_STYLE_HAS_FORE) != 0;
    const bool backUsed = !helpShown && (uses & TWE_STYLE_HAS_BACK) != 0;

    const int useDefault = styles.GetUseDefault(style);
    // Style 0 does not count as using a default, whatever its bits say. Its tick boxes are
    // therefore shown ticked and locked, while the value controls beside them stay usable.
    const auto isDefault = [&](int bit) { return style != 0 && (useDefault & bit) != 0; };
    const bool faceDefault = isDefault(TWE_STYLE_DEF_FACE);
    const bool sizeDefault = isDefault(TWE_STYLE_DEF_SIZE);
    const bool attrDefault = isDefault(TWE_STYLE_DEF_ATTR);
    const bool foreDefault = isDefault(TWE_STYLE_DEF_FORE);
    const bool backDefault = isDefault(TWE_STYLE_DEF_BACK);

    // The pattern for each property: the box is ticked when the style has its own value and can be
    // changed when the style uses the property and is not style 0; the value controls work only
    // while the box is ticked.
    m_fontCheck->SetValue(fontUsed && !faceDefault);
    m_fontCheck->Enable(fontUsed && style != 0);
    // A style without font settings leaves the face field at its last content, now disabled, and
    // adds no item to the list.
    if (fontUsed)
        ShowFaceName(styles.GetFaceName(style, true));
    m_faceChoice->Enable(fontUsed && !faceDefault);
    m_fontButton->Enable(fontUsed && !faceDefault);

    m_sizeCheck->SetValue(fontUsed && !sizeDefault);
    m_sizeCheck->Enable(fontUsed && style != 0);
    if (fontUsed)
        m_sizeSpin->SetValue(styles.GetSize(style, true));
    m_sizeSpin->Enable(fontUsed && !sizeDefault);

    m_attrCheck->SetValue(fontUsed && !attrDefault);
    m_attrCheck->Enable(fontUsed && style != 0);
    // The four attributes share one box for using the default, so they are enabled and disabled
    // together, while their ticks come from separate bits.
    const int attributes = styles.GetFontAttr(style, true);
    const struct
    {
        wxCheckBox* box;
        int bit;
    } attributeBoxes[] = {{m_boldCheck, TWE_STYLE_ATTR_BOLD},
                          {m_italicCheck, TWE_STYLE_ATTR_ITALIC},
                          {m_underlineCheck, TWE_STYLE_ATTR_UNDERLINE},
                          {m_eolFillCheck, TWE_STYLE_ATTR_EOLFILLED}};
    for (const auto& attribute : attributeBoxes) {
        attribute.box->SetValue(fontUsed && (attributes & attribute.bit) != 0);
        attribute.box->Enable(fontUsed && !attrDefault);
    }

    const wxColour fore = TwEditorStyles::IntToColour(styles.GetForeground(style, true));
    const wxColour back = TwEditorStyles::IntToColour(styles.GetBackground(style, true));
    m_foreCheck->SetValue(foreUsed && !foreDefault);
    m_foreCheck->Enable(foreUsed && style != 0);
    // The button's face is the colour it edits and its text the other one: the foreground button
    // shows the background colour as text, and the background button does the reverse.
    ShowColourButton(m_foreButton, foreUsed && !foreDefault, fore, back);
    m_backCheck->SetValue(backUsed && !backDefault);
    m_backCheck->Enable(backUsed && style != 0);
    ShowColourButton(m_backButton, backUsed && !backDefault, back, fore);

    // Lifted for the restyling and for MarkLanguageStyles below, and set again at the end so that
    // the user cannot type into the list.
    m_lexerPreview->SetReadOnly(false);
    // Only the visible preview is restyled. The hidden one catches up when its tab is opened,
    // since changing the tab leads back here.
    if (tab == 0)
        StylePreview(m_colourPreview, m_colourLines);
    else if (tab == 1)
        StylePreview(m_lexerPreview, m_lexerLines);
    // The language choice fills the lexer list, so it is of use on that tab alone.
    m_languageChoice->Enable(tab == 1);

    // The marks depend on the language, not on the style being edited, so they are redone only
    // when the working language differs from the one last marked.
    if (m_workingData.GetLangs().IsOk() && m_workingData.GetLanguageId() != m_markedLanguage)
        MarkLanguageStyles(m_workingData.GetLanguageId());
    m_lexerPreview->SetReadOnly(true);
}
