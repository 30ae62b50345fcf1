// The enable, check and label rules of the editor's menu items and tools.
#include "editor/editor_item_rules.h"

#include "editor/tw_editor_files.h"
#include "ui/command_ids.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// When an item is on, as a function of the facts.
enum class When
{
    Always,
    // Both facts are needed: a changed document that has no file name yet leaves its item off, and
    // so does a named one without changes.
    Modified_Named,
    Selected,
    Selected_Writable,
    // The selection has to span lines: one within a single line leaves joining lines and
    // columnizing off, even in a writable document.
    MultiLine_Writable,
    Writable,
    CanPaste,
    CanUndo,
    CanRedo,
    // The one condition used for a tick rather than for enabling, so the item itself stays usable
    // while the document is read-only.
    ReadOnly,
    FoldMargin,
};

// One row sets one property of one item. An item that needed both enabling and a tick would take
// two rows with the same id.
struct Rule
{
    int id;
    EditorItemAction action;
    When when;
};

constexpr EditorItemAction ENABLE = EditorItemAction::Enable;
constexpr EditorItemAction CHECK = EditorItemAction::Check;

// In the order the items are updated. ID_TWE_LINE_COPY is left as it is: a
// read-only line can still be copied.
const Rule RULES[] = {
    {wxID_SAVE, ENABLE, When::Modified_Named},
    {wxID_CUT, ENABLE, When::Selected_Writable},
    {wxID_COPY, ENABLE, When::Selected},
    {ID_TWE_COPY_PRIMARY, ENABLE, When::Selected},
    {wxID_PASTE, ENABLE, When::CanPaste},
    {ID_TWE_PASTE_RECT, ENABLE, When::CanPaste},
    {ID_TWE_LINE_CUT, ENABLE, When::Writable},
    {ID_TWE_LINE_DELETE, ENABLE, When::Writable},
    {ID_TWE_LINE_TRANSPOSE, ENABLE, When::Writable},
    {ID_TWE_LINE_DUPLICATE, ENABLE, When::Writable},
    {ID_TWE_FIND_NEXT, ENABLE, When::Always},
    {ID_TWE_FIND_PREV, ENABLE, When::Always},
    {ID_TWE_REPLACE, ENABLE, When::Writable},
    {wxID_UNDO, ENABLE, When::CanUndo},
    {wxID_REDO, ENABLE, When::CanRedo},
    {ID_TWE_READONLY, CHECK, When::ReadOnly},
    {ID_TWE_UPPERCASE, ENABLE, When::Selected_Writable},
    {ID_TWE_LOWERCASE, ENABLE, When::Selected_Writable},
    {ID_TWE_INCREASE_INDENT, ENABLE, When::Selected_Writable},
    {ID_TWE_DECREASE_INDENT, ENABLE, When::Selected_Writable},
    {ID_TWE_LINES_JOIN, ENABLE, When::MultiLine_Writable},
    {ID_TWE_LINES_SPLIT, ENABLE, When::Writable},
    {ID_TWE_TABS_TO_SPACES, ENABLE, When::Writable},
    {ID_TWE_SPACES_TO_TABS, ENABLE, When::Writable},
    {ID_TWE_CONVERT_EOL, ENABLE, When::Writable},
    {ID_TWE_REMOVE_TRAILING_WHITESPACE, ENABLE, When::Writable},
    {ID_TWE_INSERT_TEXT, ENABLE, When::Writable},
    {ID_TWE_COLUMNIZE, ENABLE, When::MultiLine_Writable},
    {ID_TWE_FOLDS_TOGGLE_CURRENT, ENABLE, When::FoldMargin},
    {ID_TWE_FOLDS_COLLAPSE_LEVEL, ENABLE, When::FoldMargin},
    {ID_TWE_FOLDS_EXPAND_LEVEL, ENABLE, When::FoldMargin},
    {ID_TWE_FOLDS_COLLAPSE_ALL, ENABLE, When::FoldMargin},
    {ID_TWE_FOLDS_EXPAND_ALL, ENABLE, When::FoldMargin},
};

// Answers for enabling and ticking alike; the action of the row decides what the caller does with
// the result.
bool Holds(When when, const EditorItemFacts& f)
{
    // A new condition needs its own case here. Without one it falls through to the false at the
    // end, and its items stay disabled or unticked.
    switch (when) {
    case When::Always:
        return true;
    case When::Modified_Named:
        return f.modified && f.hasFileName;
    case When::Selected:
        return f.selected;
    case When::Selected_Writable:
        return f.selected && !f.readOnly;
    case When::MultiLine_Writable:
        return f.multiLineSelection && !f.readOnly;
    case When::Writable:
        return !f.readOnly;
    // The paste, undo and redo facts are taken as given, without a look at readOnly, so whoever
    // fills them in decides what a read-only document allows.
    case When::CanPaste:
        return f.canPaste;
    case When::CanUndo:
        return f.canUndo;
    case When::CanRedo:
        return f.canRedo;
    case When::ReadOnly:
        return f.readOnly;
    case When::FoldMargin:
        return f.foldMargin;
    }
    return false;
}

// "CRLF (Dos/MS Windows)" shows as "CRLF".
wxString ShortEOLName(int mode)
{
    // The clamp keeps the index within 0 to 2: a mode of -1 shows the name of mode 0, and 7 that
    // of mode 2. A name without a space is kept whole.
    const wxString& name = TWE_EOLModeNames[std::clamp(mode, 0, 2)];
    return name.BeforeFirst(' ');
}

} // namespace

// Gives one state for each row of RULES, in the same order, whether the condition holds or not, so
// an item is also switched off again when its condition ends.
std::vector<EditorItemState> EditorItemStates(const EditorItemFacts& facts)
{
    std::vector<EditorItemState> states;
    states.reserve(std::size(RULES));
    for (const Rule& rule : RULES)
        states.push_back({rule.id, rule.action, Holds(rule.when, facts)});
    return states;
}

std::vector<EditorItemLabel> EditorItemLabels(const EditorLabelValues& values)
{
    // The formats are looked up for translation before the value is filled in.
    const struct
    {
        int id;
        // Held untranslated, so the lookup happens on each call and follows the current language.
        // A translation must keep exactly one %d, as one int is passed: a tab width of 4 gives
        // "Set tab &width (4)...".
        const wxChar* format;
        int value;
    } numbered[] = {
        {ID_TWE_PREF_EDGE_COLUMN, wxS("Long l&ine guide column (%d)..."), values.edgeColumn},
        {ID_TWE_PREF_ZOOM, wxS("&Scale font size (%d)..."), values.zoom},
        {ID_TWE_PREF_TAB_WIDTH, wxS("Set tab &width (%d)..."), values.tabWidth},
        {ID_TWE_PREF_INDENT_WIDTH, wxS("Set indent wi&dth (%d)..."), values.indentWidth},
    };
    std::vector<EditorItemLabel> labels;
    for (const auto& item : numbered)
        labels.push_back({item.id, wxString::Format(wxGetTranslation(item.format), item.value)});
    // Joined from parts instead of formatted: only the opening words are translated, while the
    // mode's name and the closing bracket are added as they are.
    labels.push_back({ID_TWE_PREF_EOL_MODE, wxGetTranslation(wxS("&EOL Mode (")) +
                                                ShortEOLName(values.eolMode) + wxS(")...")});
    return labels;
}
