// The generic preference page and its table of controls.
#include "dialogs/pref_page_prefs.h"

#include "dialogs/pref_layouts.h"
#include "dialogs/print_options_layout.h"
#include "ui/generic_message_box.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

#include <utility>

// Connects preferences to controls through ids indexed by preference, so that one page class can
// serve several tabs. The constructor takes the table, FindControl drops entries whose control is
// not on this page, and the loops in the other methods skip them. GetControlValues and
// SetControlValues move values between the controls and the working preferences according to the
// control's class; Apply and Reset then act on this page's preferences alone. The controls must
// exist before the first lookup, because a failed lookup is final.
wxArrayInt TwPrefControlIds()
{
    // The rows may stand in any order, as each id is stored under its preference's index. A
    // preference without a row keeps -1 and has no control.
    static const std::pair<int, int> table[] = {
        {TWE_PREF_HIGHLIGHT_SYNTAX, ID_TWE_PREFDLG_HIGHLIGHT_SYNTAX},
        {TWE_PREF_HIGHLIGHT_PREPROCESSOR, ID_TWE_PREFDLG_HIGHLIGHT_PREPROCESSOR},
        {TWE_PREF_HIGHLIGHT_BRACES, ID_TWE_PREFDLG_HIGHLIGHT_BRACES},
        {TWE_PREF_LOAD_INIT_LANGUAGE, ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE},
        {TWE_PREF_LOAD_UNICODE, ID_TWE_PREFDLG_LOAD_UNICODE},
        {TWE_PREF_WRAP_MODE, ID_TWE_PREFDLG_WRAP_MODE},
        {TWE_PREF_WRAP_VISUAL_FLAGS, ID_TWE_PREFDLG_WRAP_VISUAL_FLAGS},
        {TWE_PREF_WRAP_VISUAL_FLAGS_LOCATION, ID_TWE_PREFDLG_WRAP_VISUAL_FLAGS_LOCATION},
        {TWE_PREF_WRAP_START_INDENT, ID_TWE_PREFDLG_WRAP_START_INDENT},
        {TWE_PREF_ZOOM, ID_TWE_PREFDLG_ZOOM},
        {TWE_PREF_VIEW_EOL, ID_TWE_PREFDLG_VIEW_EOL},
        {TWE_PREF_VIEW_WHITESPACE, ID_TWE_PREFDLG_VIEW_WHITESPACE},
        {TWE_PREF_INDENT_GUIDES, ID_TWE_PREFDLG_INDENT_GUIDES},
        {TWE_PREF_EDGE_MODE, ID_TWE_PREFDLG_EDGE_MODE},
        {TWE_PREF_EDGE_COLUMN, ID_TWE_PREFDLG_EDGE_COLUMN},
        {TWE_PREF_VIEW_LINE_MARGIN, ID_TWE_PREFDLG_VIEW_LINE_MARGIN},
        {TWE_PREF_VIEW_MARKER_MARGIN, ID_TWE_PREFDLG_VIEW_MARKER_MARGIN},
        {TWE_PREF_VIEW_FOLD_MARGIN, ID_TWE_PREFDLG_VIEW_FOLD_MARGIN},
        {TWE_PREF_USE_TABS, ID_TWE_PREFDLG_USE_TABS},
        {TWE_PREF_TAB_INDENTS, ID_TWE_PREFDLG_TAB_INDENTS},
        {TWE_PREF_TAB_WIDTH, ID_TWE_PREFDLG_TAB_WIDTH},
        {TWE_PREF_INDENT_WIDTH, ID_TWE_PREFDLG_INDENT_WIDTH},
        {TWE_PREF_BACKSPACE_UNINDENTS, ID_TWE_PREFDLG_BACKSPACE_UNINDENTS},
        {TWE_PREF_AUTO_INDENT, ID_TWE_PREFDLG_AUTO_INDENT},
        {TWE_PREF_CARET_LINE_VISIBLE, ID_TWE_PREFDLG_CARET_LINE_VISIBLE},
        {TWE_PREF_CARET_WIDTH, ID_TWE_PREFDLG_CARET_WIDTH},
        {TWE_PREF_CARET_PERIOD, ID_TWE_PREFDLG_CARET_PERIOD},
        {TWE_PREF_EOL_MODE, ID_TWE_PREFDLG_EOL_MODE},
        {TWE_PREF_PRINT_MAGNIFICATION, ID_TWE_PREFDLG_PRINT_MAGNIFICATION},
        {TWE_PREF_PRINT_COLOUR_MODE, ID_TWE_PREFDLG_PRINT_COLOUR_MODE},
        {TWE_PREF_PRINT_WRAP_MODE, ID_TWE_PREFDLG_PRINT_WRAP_MODE},
        {TWE_PREF_PRINT_LINENUMBERS, ID_TWE_PREFDLG_PRINT_LINENUMBERS},
        {TWE_PREF_FOLD_STYLES, ID_TWE_PREFDLG_FOLD_STYLES},
        {TWE_PREF_FOLD_MARGIN_STYLE, ID_TWE_PREFDLG_FOLD_MARGIN_STYLE},
        {TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE, ID_TWE_PREFDLG_SAVE_REMOVE_TRAILING_WHITESPACE},
        {TWE_PREF_SAVE_CONVERT_EOL, ID_TWE_PREFDLG_SAVE_CONVERT_EOL},
    };
    wxArrayInt ids;
    // Creates the slots first, TWE_PREF__MAX copies of -1, because indexing a wxArrayInt does not
    // make it grow.
    ids.Add(-1, TWE_PREF__MAX);
    for (const auto& [index, id] : table)
        ids[index] = id;
    return ids;
}

bool TwParseSpinText(const wxString& text, int min, int max, int* value)
{
    // ToLong succeeds only when the whole text is a number that fits a long. With a range of 1 to
    // 10, " 8 " gives 8, while "8x", "2.5", "12" and an empty field fail. The range is checked
    // before the cast to int, and on failure *value is left untouched.
    wxString trimmed(text);
    trimmed.Trim(true).Trim(false);
    long number = 0;
    if (trimmed.empty() || !trimmed.ToLong(&number, 10) || number < min || number > max)
        return false;
    *value = static_cast<int>(number);
    return true;
}

namespace {

// The item that shows a stored value: a value no item stands for (from a
// hand-edited configuration) shows the preference's default instead.
int ItemToShow(int index, int value, unsigned count)
{
    // In a choice of 3 items the value 2 is shown as it is; 7 or -1 goes on to the default.
    if (value >= 0 && static_cast<unsigned>(value) < count)
        return value;
    // The default has to pass the same test; if it fails too, wxNOT_FOUND leaves no item selected.
    const int initial = TwParsePrefInt(TwEditorPrefs::GetInitPrefValue(index));
    return initial >= 0 && static_cast<unsigned>(initial) < count ? initial : wxNOT_FOUND;
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrefDialogPagePrefs, TwEditorPrefDialogPageBase);

wxBEGIN_EVENT_TABLE(TwEditorPrefDialogPagePrefs, TwEditorPrefDialogPageBase)
wxEND_EVENT_TABLE()

TwEditorPrefDialogPagePrefs::TwEditorPrefDialogPagePrefs(const TwEditorPrefPageData& editorData,
                                                         const TwEditorPrefPageData& workingData,
                                                         wxWindow* parent, wxWindowID id)
    : TwEditorPrefDialogPageBase(editorData, workingData, parent, id)
{
    // The slots exist even when the preferences are unusable, so the loops keep their range; with
    // -1 in each of them, no control is touched.
    m_controlIds.Add(-1, TWE_PREF__MAX);
    if (m_editorData.GetPrefs().IsOk())
        m_controlIds = TwPrefControlIds();
}

wxWindow* TwEditorPrefDialogPagePrefs::FindControl(int index)
{
    if (m_controlIds[index] == -1)
        return nullptr;
    // The search covers this page's own descendants, so an id that appears on two tabs yields the
    // control of this one.
    wxWindow* control = FindWindow(m_controlIds[index]);
    if (!control)
        m_controlIds[index] = -1;
    return control;
}

void TwEditorPrefDialogPagePrefs::GetControlValues()
{
    TwEditorPrefs prefs = m_workingData.GetPrefs();
    for (int i = 0; i < static_cast<int>(m_controlIds.size()); ++i) {
        wxWindow* control = FindControl(i);
        if (!control)
            continue;
        // A wxCheckListBox is also a wxListBox, so it is tested first; the last branch would store
        // its selected row instead of its check marks.
        auto* checkList = wxDynamicCast(control, wxCheckListBox);
        if (m_controlIds[i] == ID_TWE_PREFDLG_FOLD_STYLES && checkList) {
            // Item j sets bit j: with the first and third items checked the mask is 1 | 4 = 5.
            int mask = 0;
            for (unsigned j = 0; j < checkList->GetCount(); ++j)
                if (checkList->IsChecked(j))
                    mask |= 1 << j;
            prefs.SetPrefInt(TWE_PREF_FOLD_STYLES, mask, true);
        } else if (auto* check = wxDynamicCast(control, wxCheckBox)) {
            prefs.SetPrefInt(i, check->GetValue() ? 1 : 0, true);
        } else if (auto* spin = wxDynamicCast(control, wxSpinCtrl)) {
            prefs.SetPrefInt(i, spin->GetValue(), true);
        } else if (auto* choice = wxDynamicCast(control, wxChoice)) {
            // The item's position is the stored value, as in the two branches below, so the order
            // of the items in a layout must match the preference's values.
            prefs.SetPrefInt(i, choice->GetSelection(), true);
        } else if (auto* combo = wxDynamicCast(control, wxComboBox)) {
            prefs.SetPrefInt(i, combo->GetSelection(), true);
        } else if (auto* list = wxDynamicCast(control, wxListBox)) {
            prefs.SetPrefInt(i, list->GetSelection(), true);
        }
    }
}

// Mirrors GetControlValues: a control class handled in one needs the matching conversion in the
// other, or a value changes just by being shown and read back.
void TwEditorPrefDialogPagePrefs::SetControlValues()
{
    const TwEditorPrefs& prefs = m_workingData.GetPrefs();
    for (int i = 0; i < static_cast<int>(m_controlIds.size()); ++i) {
        wxWindow* control = FindControl(i);
        if (!control)
            continue;
        const int value = prefs.GetPrefInt(i);
        auto* checkList = wxDynamicCast(control, wxCheckListBox);
        if (m_controlIds[i] == ID_TWE_PREFDLG_FOLD_STYLES && checkList) {
            // The value 5 checks items 0 and 2. Items from 31 on are shown unchecked, which keeps
            // the shift within the positive bits of an int.
            for (unsigned j = 0; j < checkList->GetCount(); ++j)
                checkList->Check(j, j < 31 && (value & (1 << j)) != 0);
        } else if (auto* check = wxDynamicCast(control, wxCheckBox)) {
            // A nonzero value checks the box and is read back as 1, so a stored 2 becomes 1.
            check->SetValue(value != 0);
        } else if (auto* spin = wxDynamicCast(control, wxSpinCtrl)) {
            spin->SetValue(value);
        } else if (auto* choice = wxDynamicCast(control, wxChoice)) {
            choice->SetSelection(ItemToShow(i, value, choice->GetCount()));
        } else if (auto* combo = wxDynamicCast(control, wxComboBox)) {
            combo->SetSelection(ItemToShow(i, value, combo->GetCount()));
        } else if (auto* list = wxDynamicCast(control, wxListBox)) {
            list->SetSelection(ItemToShow(i, value, list->GetCount()));
        }
    }
}

bool TwEditorPrefDialogPagePrefs::ValidateControls()
{
    for (int i = 0; i < static_cast<int>(m_controlIds.size()); ++i) {
        // wxDynamicCast turns null into null, so preferences without a control here and controls
        // of other classes are skipped by one test.
        auto* spin = wxDynamicCast(FindControl(i), wxSpinCtrl);
        if (!spin)
            continue;
        int value = 0;
        // The typed text is tested rather than GetValue, which returns a number whatever the field
        // says.
        const wxString text = spin->GetTextValue();
        if (TwParseSpinText(text, spin->GetMin(), spin->GetMax(), &value))
            continue;
        GenericMessageBox(wxString::Format(wxGetTranslation("\"%s\" is not a valid value for "
                                                            "\"%s\": enter a whole number "
                                                            "from %d to %d."),
                                           text, TwEditorPrefs::GetPrefName(i), spin->GetMin(),
                                           spin->GetMax()),
                          wxGetTranslation("Invalid preference"), wxOK | wxICON_ERROR, this);
        // The check stops at the first bad field, so the user gets one message and the focus lands
        // where the correction is needed.
        spin->SetFocus();
        return false;
    }
    return true;
}

void TwEditorPrefDialogPagePrefs::Apply()
{
    // Apply does not validate: a caller that wants bad input refused calls ValidateControls first.
    GetControlValues();
    TwEditorPrefs live = m_editorData.GetPrefs();
    const TwEditorPrefs& working = m_workingData.GetPrefs();
    // Only preferences with a control on this page are handed over; other differences between the
    // working and the live set stay pending.
    for (int i = 0; i < static_cast<int>(m_controlIds.size()); ++i)
        if (FindControl(i))
            live.SetPrefInt(i, working.GetPrefInt(i), false);
}

void TwEditorPrefDialogPagePrefs::Reset()
{
    TwEditorPrefs defaults;
    defaults.Create();
    TwEditorPrefs working = m_workingData.GetPrefs();
    // Other tabs' preferences keep their working values. The live ones change only with Apply.
    for (int i = 0; i < static_cast<int>(m_controlIds.size()); ++i)
        if (FindControl(i))
            working.SetPrefInt(i, defaults.GetPrefInt(i), false);
    SetControlValues();
}

bool TwEditorPrefDialogPagePrefs::IsModified()
{
    // Asking also stores: the controls are read into the working preferences so that the
    // comparison sees the latest input.
    GetControlValues();
    // Compares the complete sets, not just the preferences mapped here.
    return !m_workingData.GetPrefs().IsEqualTo(m_editorData.GetPrefs());
}
