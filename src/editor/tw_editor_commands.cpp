// The editor's command dispatcher: menu, toolbar and accelerator commands
// that concern one document, the items that follow the editor's state, and
// the editor's own keys.
#include "editor/editor_item_rules.h"

#include "editor/desktop_selections.h"
#include "editor/editor_dialogs.h"
#include "editor/scope_guards.h"
#include "editor/selection_edits.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "platform/toolkit/first_show.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "ui/short_list_choice.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/numdlg.h>

#include <algorithm>
#include <memory>

namespace {

// Commands that are one call of the editor, without arguments.
const struct
{
    int id;
    void (TwEditor::*command)();
} CONTROL_COMMANDS[] = {
    {wxID_UNDO, &TwEditor::Undo},
    {wxID_REDO, &TwEditor::Redo},
    {wxID_SELECTALL, &wxStyledTextCtrl::SelectAll},
    {ID_TWE_LINE_CUT, &TwEditor::CutLines},
    // Duplicates the selection, or the caret line when nothing is selected.
    {ID_TWE_LINE_DUPLICATE, &TwEditor::DuplicateSelection},
};

// The clipboard commands, on the desktop's selections as bytes, and the line
// commands of the Edit menu.
const struct
{
    int id;
    void (*command)(TwEditor&);
} CLIPBOARD_COMMANDS[] = {
    {wxID_CUT, &CutSelection},
    {wxID_COPY, &CopySelection},
    {wxID_PASTE, &PasteClipboard},
    {ID_TWE_COPY_PRIMARY, &CopyToPrimarySelection},
    {ID_TWE_LINE_COPY, &CopyTouchedLines},
    {ID_TWE_LINE_DELETE, &DeleteCaretLine},
    {ID_TWE_LINE_TRANSPOSE, &TransposeCaretLine},
};

// Commands that ask for a number and keep it in a preference, or in the
// control itself when the editor has no preference table.
const struct
{
    int id;
    int pref;
    const wxChar* message;
    const wxChar* caption;
    int (wxStyledTextCtrl::*get)() const;
    void (wxStyledTextCtrl::*set)(int);
} NUMBER_PREFS[] = {
    {ID_TWE_PREF_EDGE_COLUMN, TWE_PREF_EDGE_COLUMN, wxS("Column to show long line marker"),
     wxS("Set long line marker"), &wxStyledTextCtrl::GetEdgeColumn,
     &wxStyledTextCtrl::SetEdgeColumn},
    {ID_TWE_PREF_TAB_WIDTH, TWE_PREF_TAB_WIDTH, wxS("Characters to expand tabs"),
     wxS("Set tab width"), &wxStyledTextCtrl::GetTabWidth, &wxStyledTextCtrl::SetTabWidth},
    {ID_TWE_PREF_INDENT_WIDTH, TWE_PREF_INDENT_WIDTH, wxS("Characters to indent"),
     wxS("Set indentation width"), &wxStyledTextCtrl::GetIndent, &wxStyledTextCtrl::SetIndent},
};

constexpr int NUMBER_PREF_MAX = 255;
// Fold levels as the control reports them: a base of 1024 in the low 12 bits.
constexpr int FOLD_LEVEL_BASE = wxSTC_FOLDLEVELBASE;
constexpr int FOLD_LEVEL_MAX = wxSTC_FOLDLEVELNUMBERMASK - wxSTC_FOLDLEVELBASE;
constexpr int FOLD_MARGIN = 2;

// Commands the editor makes its own way (one undo step with progress on a
// large document) that the control also runs from its own keys: while the
// menu bar gives such a command the control's key, the key runs the editor's
// command, whether the menu or the control gets it first (a menu item not yet
// enabled lets the key through to the control). A key rebound elsewhere is
// the key binder's.
const int CONTROL_KEY_COMMANDS[] = {ID_TWE_UPPERCASE,   ID_TWE_LOWERCASE,     wxID_UNDO,
                                    wxID_REDO,          ID_TWE_LINE_CUT,      ID_TWE_LINE_DUPLICATE,
                                    ID_TWE_LINE_DELETE, ID_TWE_LINE_TRANSPOSE};

// The same for the clipboard commands, which the editor makes on the
// desktop's selections as bytes, and Line Copy; each minds a read-only
// document itself.
const int CONTROL_CLIPBOARD_COMMANDS[] = {wxID_CUT, wxID_COPY, wxID_PASTE, ID_TWE_LINE_COPY};

// The control's other keys for the clipboard, which no menu shows.
const struct
{
    int key;
    int modifiers;
    int id;
} CONTROL_CLIPBOARD_KEYS[] = {
    {WXK_DELETE, wxMOD_SHIFT, wxID_CUT},
    {WXK_INSERT, wxMOD_CONTROL, wxID_COPY},
    {WXK_INSERT, wxMOD_SHIFT, wxID_PASTE},
};

// Whether the menu bar's item for the command has the key as its shortcut.
bool IsMenuKey(wxMenuBar* menuBar, int id, const wxKeyEvent& key)
{
    wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr;
    const std::unique_ptr<wxAcceleratorEntry> accel(item ? item->GetAccel() : nullptr);
    if (!accel)
        return false;
    const int flags = accel->GetFlags();
    const int modifiers = ((flags & wxACCEL_CTRL) ? wxMOD_CONTROL : 0) |
                          ((flags & wxACCEL_SHIFT) ? wxMOD_SHIFT : 0) |
                          ((flags & wxACCEL_ALT) ? wxMOD_ALT : 0);
    return accel->GetKeyCode() == key.GetKeyCode() && modifiers == key.GetModifiers();
}

bool IsPreferenceId(int id)
{
    return id >= ID_TWE_PREF_HIGHLIGHT_SYNTAX && id <= ID_TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR;
}

} // namespace

// ---------------------------------------------------------------- items

void TwEditor::UpdateAllItems()
{
    const TwEditorOptions& options = GetOptions();
    UpdateItems(options.GetMadeEditorPopupMenu(), options.GetMenuBar(), options.GetToolBar());
    UpdateItems(options.GetNotebookPopupMenu(), nullptr, nullptr);
    UpdateItems(options.GetSplitterPopupMenu(), nullptr, nullptr);
}

void TwEditor::UpdateItems(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar)
{
    if (!menu && !menuBar && !toolBar)
        return;

    EditorItemFacts facts;
    facts.readOnly = GetReadOnly();
    facts.foldMargin = GetMarginWidth(FOLD_MARGIN) > 0;
    const int start = GetSelectionStart();
    const int end = GetSelectionEnd();
    facts.selected = start != end;
    facts.multiLineSelection = facts.selected && LineFromPosition(start) != LineFromPosition(end);
    facts.modified = GetModify();
    facts.hasFileName = !GetFileName().empty();
    facts.canPaste = PasteAvailable();
    facts.canUndo = CanUndo();
    facts.canRedo = CanRedo();

    for (const EditorItemState& item : EditorItemStates(facts)) {
        if (item.action == EditorItemAction::Enable)
            TwEditorMenuManager::EnableItem(menu, menuBar, toolBar, item.id, item.state);
        else
            TwEditorMenuManager::CheckItem(menu, menuBar, toolBar, item.id, item.state);
    }

    // Tools have no labels.
    if (menu || menuBar) {
        EditorLabelValues values;
        values.edgeColumn = GetEdgeColumn();
        values.zoom = GetZoom();
        values.tabWidth = GetTabWidth();
        values.indentWidth = GetIndent();
        values.eolMode = PreferredLineEnd();
        for (const EditorItemLabel& item : EditorItemLabels(values))
            TwEditorMenuManager::SetItemText(menu, menuBar, item.id, item.label);
    }

    if (GetPrefs().IsOk())
        GetPrefs().UpdateMenuItems(menu, menuBar, toolBar);
}

// ---------------------------------------------------------------- commands

void TwEditor::OnMenu(wxCommandEvent& event)
{
    // One command at a time: one that arrives while ours runs (from inside its
    // modal dialog) waits for it rather than running half-way through it.
    if (!m_menuGate.Run(event, [this](wxCommandEvent& e) { return HandleEvent(e); }))
        event.Skip();
}

long TwEditor::AskForNumber(const wxString& message, const wxString& caption, long value, long min,
                            long max)
{
    wxNumberEntryDialog dialog(this, wxGetTranslation(message), wxEmptyString,
                               wxGetTranslation(caption), std::clamp(value, min, max), min, max);
    return platform::ShowModalDialog(dialog) == wxID_OK ? dialog.GetValue() : -1;
}

void TwEditor::SetPrefOrControl(int pref, int value, void (wxStyledTextCtrl::*set)(int))
{
    if (GetPrefs().IsOk())
        GetPrefs().SetPrefInt(pref, value, true);
    else
        (this->*set)(value);
}

bool TwEditor::HandleEvent(wxCommandEvent& event)
{
    return m_commandGate.Run(event, [this](wxCommandEvent& e) { return HandleCommand(e); });
}

bool TwEditor::HandleCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    const int checked = event.GetInt() != 0 ? 1 : 0;

    for (const auto& command : CONTROL_COMMANDS) {
        if (command.id == id) {
            (this->*command.command)();
            return true;
        }
    }
    for (const auto& command : CLIPBOARD_COMMANDS) {
        if (command.id == id) {
            command.command(*this);
            return true;
        }
    }
    for (const auto& number : NUMBER_PREFS) {
        if (number.id == id) {
            const long value = AskForNumber(number.message, number.caption, (this->*number.get)(),
                                            0, NUMBER_PREF_MAX);
            if (value >= 0)
                SetPrefOrControl(number.pref, static_cast<int>(value), number.set);
            return true;
        }
    }

    switch (id) {
    case ID_TWE_PREF_ZOOM:
        ShowSetZoomDialog();
        return true;
    case ID_TWE_PREF_EOL_MODE: {
        // The preference, as the item's label shows it: the line end of new
        // documents. Existing line ends stay as they are, and a file's
        // document goes on typing its own.
        const int current = std::clamp(PreferredLineEnd(), 0, 2);
        const int choice = ChooseFromShortList(
            this, wxGetTranslation(wxS("Current EOL : ")) + TWE_EOLModeNames[current],
            wxGetTranslation(wxS("Select EOL mode")), 3, TWE_EOLModeNames, current);
        if (choice >= 0 && choice != current) {
            if (GetPrefs().IsOk())
                GetPrefs().SetPrefInt(TWE_PREF_EOL_MODE, choice, true);
            else
                TypeLineEnd(choice, false);
            UpdateAllItems(); // the item's label names the mode
        }
        return true;
    }
    case ID_TWE_PREF_SELECTION_MODE:
        if (GetPrefs().IsOk())
            GetPrefs().SetPrefInt(TWE_PREF_SELECTION_MODE, checked, true);
        if (checked)
            SetSelectionMode(wxSTC_SEL_RECTANGLE);
        else
            Cancel();
        return true;
    case ID_TWE_EXPORT:
        ExportDocument();
        return true;
    case ID_TWE_PROPERTIES:
        ShowPropertiesDialog();
        return true;
    case ID_TWE_PRINT_PAGE_SETUP:
        SetupPrintPage();
        return true;
    case ID_TWE_PRINT_OPTIONS:
        EditPrintOptions();
        return true;
    case ID_TWE_PASTE_RECT:
        PasteRectangular();
        return true;
    case ID_TWE_FIND_NEXT:
        SetFindFlags(GetFindFlags() | wxFR_DOWN, true);
        return FindNextString();
    case ID_TWE_FIND_PREV:
        SetFindFlags(GetFindFlags() & ~wxFR_DOWN, true);
        return FindNextString();
    case ID_TWE_REPLACE:
        ShowFindReplaceDialog(true, false);
        return true;
    case wxID_FIND:
        ShowFindReplaceDialog(true, true);
        return true;
    case ID_TWE_GOTO_LINE:
        ShowGotoLineDialog();
        return true;
    case ID_TWE_READONLY:
        SetReadOnly(checked != 0);
        return true;
    case ID_TWE_INCREASE_INDENT:
    case ID_TWE_DECREASE_INDENT: {
        // An indentation width of 0 means the tab width to the control.
        const int width = GetIndent() > 0 ? GetIndent() : GetTabWidth();
        IndentLines(id == ID_TWE_INCREASE_INDENT ? width : -width);
        return true;
    }
    case ID_TWE_UPPERCASE:
    case ID_TWE_LOWERCASE: {
        const bool upper = id == ID_TWE_UPPERCASE;
        if (!ChangeSelectionCase(upper)) {
            if (upper)
                UpperCase();
            else
                LowerCase();
        }
        return true;
    }
    case ID_TWE_LINES_JOIN:
        JoinSelectedLines();
        return true;
    case ID_TWE_LINES_SPLIT:
        SplitSelectedLines(TextWidth(
            wxSTC_STYLE_DEFAULT, wxString('W', static_cast<size_t>(std::max(0, GetEdgeColumn())))));
        return true;
    case ID_TWE_TABS_TO_SPACES:
    case ID_TWE_SPACES_TO_TABS:
        ConvertTabsToSpaces(id == ID_TWE_TABS_TO_SPACES);
        return true;
    case ID_TWE_CONVERT_EOL:
        ShowConvertEOLDialog();
        return true;
    case ID_TWE_REMOVE_TRAILING_WHITESPACE:
        RemoveTrailingWhitespace();
        return true;
    case ID_TWE_INSERT_TEXT:
        ShowInsertTextDialog();
        return true;
    case ID_TWE_COLUMNIZE:
        ShowColumnizeDialog();
        return true;
    case ID_TWE_FOLDS_TOGGLE_CURRENT:
        ToggleFoldAtLine(GetCurrentLine());
        return true;
    case ID_TWE_FOLDS_COLLAPSE_LEVEL:
    case ID_TWE_FOLDS_EXPAND_LEVEL: {
        const bool expand = id == ID_TWE_FOLDS_EXPAND_LEVEL;
        const int current =
            (GetFoldLevel(GetCurrentLine()) & wxSTC_FOLDLEVELNUMBERMASK) - FOLD_LEVEL_BASE;
        const long level =
            expand ? AskForNumber(wxS("Level to expand all folds to"), wxS("Expand folds to level"),
                                  current, 0, FOLD_LEVEL_MAX)
                   : AskForNumber(wxS("Level to collapse all folds to"),
                                  wxS("Collapse folds to level"), current, 0, FOLD_LEVEL_MAX);
        if (level >= 0)
            ExpandFoldsToLevel(static_cast<int>(level), expand);
        return true;
    }
    case ID_TWE_FOLDS_COLLAPSE_ALL:
        ExpandFoldsToLevel(0, false);
        return true;
    case ID_TWE_FOLDS_EXPAND_ALL:
        ExpandFoldsToLevel(wxSTC_FOLDLEVELNUMBERMASK, true);
        return true;
    case ID_TWE_BOOKMARK_TOGGLE:
    case ID_TWE_BOOKMARK_FIRST:
    case ID_TWE_BOOKMARK_PREVIOUS:
    case ID_TWE_BOOKMARK_NEXT:
    case ID_TWE_BOOKMARK_LAST:
    case ID_TWE_BOOKMARK_CLEAR:
        HandleBookmarkCommand(id);
        return true;
    case ID_TWE_PREFERENCES:
        if (GetPrefs().IsOk() || GetStyles().IsOk() || GetLangs().IsOk())
            if (TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs())
                dialogs->EditPreferences(*this);
        return true;
    case ID_TWE_SAVE_PREFERENCES:
        if (wxConfigBase* config = wxConfigBase::Get(false))
            GetOptions().SaveConfig(*config);
        return true;
    case wxID_OPEN:
        LoadFile(wxEmptyString, wxEmptyString);
        return true;
    case wxID_NEW:
        NewFile(wxEmptyString);
        return true;
    case wxID_SAVE:
        SaveFile(false, wxEmptyString);
        return true;
    case wxID_SAVEAS:
        SaveFile(true, wxEmptyString);
        return true;
    case wxID_PRINT:
        PrintDocument();
        return true;
    case wxID_PRINT_SETUP:
        SetupPrinter();
        return true;
    case wxID_PREVIEW:
        PreviewPrint();
        return true;
    default:
        break;
    }

    // The remaining preference ids are on/off items; without a table of its
    // own the editor leaves them to the windows above it.
    if (IsPreferenceId(id) && GetPrefs().IsOk()) {
        GetPrefs().SetPrefInt(id - ID_TWE_PREF_HIGHLIGHT_SYNTAX, checked, true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- keys

void TwEditor::OnKeyDown(wxKeyEvent& event)
{
    // A key acts on the selection the user sees, which the primary selection
    // offers from here on: the control tells of a new selection as it
    // paints, and a key that comes first (a letter typed over a selection
    // just made, on a busy machine) would leave it offering the one before.
    OfferSelectionAsPrimary();
    const int key = event.GetKeyCode();
    auto runCommand = [this](int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(this);
        HandleEvent(command);
    };
    for (const int id : CONTROL_KEY_COMMANDS) {
        if (IsMenuKey(GetOptions().GetMenuBar(), id, event)) {
            if (!GetReadOnly())
                runCommand(id);
            return;
        }
    }
    for (const int id : CONTROL_CLIPBOARD_COMMANDS) {
        if (IsMenuKey(GetOptions().GetMenuBar(), id, event)) {
            runCommand(id);
            return;
        }
    }
    for (const auto& own : CONTROL_CLIPBOARD_KEYS) {
        if (key == own.key && event.GetModifiers() == own.modifiers) {
            runCommand(own.id);
            return;
        }
    }
    switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (event.ControlDown()) {
            CompleteWord(false, true);
            return;
        }
        break;
    case WXK_ESCAPE:
        if (GetSelectionStart() != GetSelectionEnd())
            SetEmptySelection(GetCurrentPos());
        break;
    case 'Y':
    case 'y':
        if (event.AltDown()) {
            RemoveCharsAroundPos(GetCurrentPos(), wxS(" \t"));
            return;
        }
        break;
    case WXK_DELETE:
    case WXK_BACK:
        // Shift+Delete is the control's Cut, and Ctrl takes words.
        if (!event.HasAnyModifiers() || (key == WXK_BACK && event.GetModifiers() == wxMOD_SHIFT))
            if (DeleteSelection())
                return;
        break;
    case WXK_TAB:
        // Several lines selected: indented as one step with progress.
        if (!event.ControlDown() && !event.AltDown() && !event.MetaDown() &&
            IndentSelectedLines(!event.ShiftDown()))
            return;
        break;
    case WXK_INSERT:
        if (event.AltDown() && event.ShiftDown()) {
            PasteRectangular();
            return;
        }
        break;
    default:
        break;
    }
    // The control's own keys move by the lines shown, but can still end on
    // one a fold hides: at the end of a document that ends within a fold.
    ShowCaretLineLater();
    event.Skip();
}
