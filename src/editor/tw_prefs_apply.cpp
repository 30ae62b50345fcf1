// Applying a preference table to an editor's styled-text control, and the
// reverse: a table made from a control's current settings.
#include "editor/tw_editor.h"
#include "editor/tw_prefs.h"
#include "editor/tw_styles.h"

#include <wx/stc/stc.h>

namespace {
// Tells UpdateEditor how to carry out a step. The Compare rules read the control through the
// step's getter and call its setter only on a difference, while Always hands the editor and the
// whole table to the step's action. CreateFromEditor ignores the rule and looks only at whether a
// getter is present.
enum class Rule
{
    CompareInt,  // set only when the control's value differs
    CompareBool, // the same, comparing on (not 0) and off
    CompareMode, // compare first, and only a selection mode the control knows
    Always,      // runs on every update
};

using Getter = int (*)(wxStyledTextCtrl&);
using Setter = void (*)(wxStyledTextCtrl&, int);
using Action = void (*)(TwEditor&, const TwEditorPrefs&);

// One step of applying the table. The flags of `pref` decide whether it runs;
// an Always step with pref -1 checks the flags it needs itself.
struct ApplyStep
{
    // Index into the preference table, or -1 for the margin width step, which covers three width
    // preferences at once.
    int pref;
    Rule rule;
    // Null for steps without a readable setting. The line end step has one although its rule is
    // Always: UpdateEditor never calls it there, but CreateFromEditor uses it to read the mode
    // back.
    Getter get;
    // Null in every Always step, so UpdateEditor must finish such a step before it reaches the
    // comparison.
    Setter set;
    // Set only in Always steps. It receives the whole table because one action may combine several
    // preferences, such as a policy and its slop.
    Action action;
};

// clang-format off
#define INT_STEP(pref, Get, Set)                                                     \
    {pref, Rule::CompareInt, [](wxStyledTextCtrl& c) { return int(c.Get()); },       \
     [](wxStyledTextCtrl& c, int v) { c.Set(v); }, nullptr}
// The getter folds its answer to 0 or 1, the same form UpdateEditor gives the preference before
// comparing the two.
#define BOOL_STEP(pref, Get, Set)                                                    \
    {pref, Rule::CompareBool, [](wxStyledTextCtrl& c) { return c.Get() ? 1 : 0; },   \
     [](wxStyledTextCtrl& c, int v) { c.Set(v != 0); }, nullptr}
// The margin number becomes part of each lambda's text. Nothing is captured, which is what lets
// the lambdas convert to the plain function pointers of ApplyStep.
#define MARGIN_INT_STEP(pref, margin, Get, Set)                                      \
    {pref, Rule::CompareInt, [](wxStyledTextCtrl& c) { return c.Get(margin); },      \
     [](wxStyledTextCtrl& c, int v) { c.Set(margin, v); }, nullptr}
#define MARGIN_BOOL_STEP(pref, margin, Get, Set)                                     \
    {pref, Rule::CompareBool, [](wxStyledTextCtrl& c) { return c.Get(margin) ? 1 : 0; }, \
     [](wxStyledTextCtrl& c, int v) { c.Set(margin, v != 0); }, nullptr}
// Leaves the getter null, so CreateFromEditor passes over these steps and their preferences keep
// the default values, apart from the margin widths, which it reads separately.
#define ACTION_STEP(pref, function) {pref, Rule::Always, nullptr, nullptr, function}
// clang-format on

bool Applied(int pref)
{
    // The flags are class-wide, so a preference marked as not applied is skipped for every table.
    // An index outside the class-wide table has flags 0 and counts as applied.
    return (TwEditorPrefs::GetInitPrefFlags(pref) & TWE_PREF_FLAG_NOT_APPLIED) == 0;
}

const wxString& OnOff(bool on)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const wxString one = wxT("1"), zero = wxT("0");
    return on ? one : zero;
}

void ApplyPreprocessor(TwEditor& editor, const TwEditorPrefs& prefs)
{
    // Lexer properties are text, so whatever number the preference holds is reduced to "1" or "0".
    editor.SetProperty(wxT("styling.within.preprocessor"),
                       OnOff(prefs.GetPrefInt(TWE_PREF_HIGHLIGHT_PREPROCESSOR) != 0));
}

void ApplyCaretPolicyX(TwEditor& editor, const TwEditorPrefs& prefs)
{
    // Policy and slop reach the control in one call. The step is listed under the policy
    // preference, so the flags of that one alone decide whether both are sent.
    editor.SetXCaretPolicy(prefs.GetPrefInt(TWE_PREF_CARET_POLICY_X),
                           prefs.GetPrefInt(TWE_PREF_CARET_SLOP_X));
}

void ApplyCaretPolicyY(TwEditor& editor, const TwEditorPrefs& prefs)
{
    editor.SetYCaretPolicy(prefs.GetPrefInt(TWE_PREF_CARET_POLICY_Y),
                           prefs.GetPrefInt(TWE_PREF_CARET_SLOP_Y));
}

void ApplyVisiblePolicy(TwEditor& editor, const TwEditorPrefs& prefs)
{
    editor.SetVisiblePolicy(prefs.GetPrefInt(TWE_PREF_VISIBLE_POLICY),
                            prefs.GetPrefInt(TWE_PREF_VISIBLE_SLOP));
}

void ApplyFoldFlags(TwEditor& editor, const TwEditorPrefs& prefs)
{
    // Sent on every update without a comparison, as the step has no getter.
    editor.SetFoldFlags(prefs.GetPrefInt(TWE_PREF_FOLD_FLAGS));
}

// The lexer properties behind the bits of "Fold Styles", lowest bit first.
const wchar_t* const FOLD_STYLE_PROPERTIES[] = {
    L"fold.compact",       L"fold.comment",           L"fold.preprocessor", L"fold.at.else",
    L"fold.html",          L"fold.html.preprocessor", L"fold.directive",    L"fold.comment.python",
    L"fold.quotes.python", L"tab.timmy.whinge.level",
};

void ApplyFoldStyles(TwEditor& editor, const TwEditorPrefs& prefs)
{
    // Each bit switches one property. A value of 5 (1 + 4) writes "1" for fold.compact and
    // fold.preprocessor and "0" for the other eight.
    const int bits = prefs.GetPrefInt(TWE_PREF_FOLD_STYLES);
    int bit = 1;
    for (const wchar_t* property : FOLD_STYLE_PROPERTIES) {
        // Cleared bits are written too; otherwise a property switched on by an earlier update
        // would stay on.
        editor.SetProperty(property, OnOff((bits & bit) != 0));
        // The bit follows the array position, so inserting or reordering names changes the meaning
        // of stored values. The tenth and last name belongs to bit 512.
        bit <<= 1;
    }
}

void ApplyFoldMarginStyle(TwEditor& editor, const TwEditorPrefs& prefs)
{
    // The marker style goes through the editor's style table and not straight to the control, so a
    // table without data is left alone.
    TwEditorStyles& styles = editor.GetStyles();
    if (styles.IsOk())
        styles.SetFoldMarkerStyle(prefs.GetPrefInt(TWE_PREF_FOLD_MARGIN_STYLE));
}

// Margin widths come after the margins' types and masks; a hidden margin is 0
// wide and a negative width means "wide enough for six-digit line numbers".
void ApplyMarginWidths(TwEditor& editor, const TwEditorPrefs& prefs)
{
    static const struct
    {
        // The position in the array is the margin number, and each row pairs a width with the
        // preference that shows or hides that margin.
        int width, view;
    } margins[] = {
        {TWE_PREF_MARGIN0_WIDTH, TWE_PREF_VIEW_LINE_MARGIN},
        {TWE_PREF_MARGIN1_WIDTH, TWE_PREF_VIEW_MARKER_MARGIN},
        {TWE_PREF_MARGIN2_WIDTH, TWE_PREF_VIEW_FOLD_MARGIN},
    };
    // Measured afresh on each update, in pixels of the line number style, so the result follows
    // that style's current font.
    const int autoWidth = editor.TextWidth(wxSTC_STYLE_LINENUMBER, wxT("_999999"));
    for (int margin = 0; margin < 3; ++margin) {
        // The step has index -1 and passes the check in UpdateEditor, so each width's flag is
        // tested here. One margin can be exempt while the others are still set.
        if (!Applied(margins[margin].width))
            continue;
        // Visibility is decided before the automatic width: a hidden margin with width -1 becomes
        // 0 and stays 0, while a shown one keeps -1 and takes the measured width below.
        int width =
            prefs.GetPrefInt(margins[margin].view) ? prefs.GetPrefInt(margins[margin].width) : 0;
        if (width < 0)
            width = autoWidth;
        // Compares the final pixel width, since the stored preference may still be negative.
        if (editor.GetMarginWidth(margin) != width)
            editor.SetMarginWidth(margin, width);
    }
}

void ApplyAutoCompStops(TwEditor& editor, const TwEditorPrefs& prefs)
{
    // A text preference does not fit the int getter and setter of the compared steps, so it is
    // sent whole on every update.
    editor.AutoCompStops(prefs.GetPref(TWE_PREF_AUTO_COMPLETION_STOPS));
}

void ApplyAutoCompFillUps(TwEditor& editor, const TwEditorPrefs& prefs)
{
    editor.AutoCompSetFillUps(prefs.GetPref(TWE_PREF_AUTO_COMPLETION_FILLUPS));
}

// The preference is the line end of new documents; a file's document keeps
// the line end it types.
void FollowLineEndPreference(TwEditor& editor, const TwEditorPrefs&)
{
    // The table parameter is unnamed because no value is handed over; choosing the line end is
    // left to the editor.
    editor.FollowLineEndPreference();
}

// The steps in the order they reach the control.
const ApplyStep APPLY_STEPS[] = {
    ACTION_STEP(TWE_PREF_HIGHLIGHT_PREPROCESSOR, ApplyPreprocessor),
    INT_STEP(TWE_PREF_WRAP_MODE, GetWrapMode, SetWrapMode),
    INT_STEP(TWE_PREF_WRAP_VISUAL_FLAGS, GetWrapVisualFlags, SetWrapVisualFlags),
    INT_STEP(TWE_PREF_WRAP_VISUAL_FLAGS_LOCATION, GetWrapVisualFlagsLocation,
             SetWrapVisualFlagsLocation),
    INT_STEP(TWE_PREF_WRAP_START_INDENT, GetWrapStartIndent, SetWrapStartIndent),
    INT_STEP(TWE_PREF_ZOOM, GetZoom, SetZoom),
    BOOL_STEP(TWE_PREF_VIEW_EOL, GetViewEOL, SetViewEOL),
    INT_STEP(TWE_PREF_VIEW_WHITESPACE, GetViewWhiteSpace, SetViewWhiteSpace),
    BOOL_STEP(TWE_PREF_INDENT_GUIDES, GetIndentationGuides, SetIndentationGuides),
    INT_STEP(TWE_PREF_EDGE_MODE, GetEdgeMode, SetEdgeMode),
    INT_STEP(TWE_PREF_EDGE_COLUMN, GetEdgeColumn, SetEdgeColumn),
    BOOL_STEP(TWE_PREF_USE_TABS, GetUseTabs, SetUseTabs),
    BOOL_STEP(TWE_PREF_TAB_INDENTS, GetTabIndents, SetTabIndents),
    INT_STEP(TWE_PREF_TAB_WIDTH, GetTabWidth, SetTabWidth),
    INT_STEP(TWE_PREF_INDENT_WIDTH, GetIndent, SetIndent),
    BOOL_STEP(TWE_PREF_BACKSPACE_UNINDENTS, GetBackSpaceUnIndents, SetBackSpaceUnIndents),
    BOOL_STEP(TWE_PREF_CARET_LINE_VISIBLE, GetCaretLineVisible, SetCaretLineVisible),
    INT_STEP(TWE_PREF_CARET_WIDTH, GetCaretWidth, SetCaretWidth),
    INT_STEP(TWE_PREF_CARET_PERIOD, GetCaretPeriod, SetCaretPeriod),
    ACTION_STEP(TWE_PREF_CARET_POLICY_X, ApplyCaretPolicyX),
    ACTION_STEP(TWE_PREF_CARET_POLICY_Y, ApplyCaretPolicyY),
    ACTION_STEP(TWE_PREF_VISIBLE_POLICY, ApplyVisiblePolicy),
    // Only the mode of line ends typed from now on; the text is not converted.
    {TWE_PREF_EOL_MODE, Rule::Always, [](wxStyledTextCtrl& c) { return c.GetEOLMode(); }, nullptr,
     FollowLineEndPreference},
    // The control's setter flips "caret moves extend the selection" on each
    // call with a mode it does not know (the default -1 means "leave it").
    {TWE_PREF_SELECTION_MODE, Rule::CompareMode,
     [](wxStyledTextCtrl& c) { return c.GetSelectionMode(); },
     [](wxStyledTextCtrl& c, int v) { c.SetSelectionMode(v); }, nullptr},
    INT_STEP(TWE_PREF_PRINT_MAGNIFICATION, GetPrintMagnification, SetPrintMagnification),
    INT_STEP(TWE_PREF_PRINT_COLOUR_MODE, GetPrintColourMode, SetPrintColourMode),
    INT_STEP(TWE_PREF_PRINT_WRAP_MODE, GetPrintWrapMode, SetPrintWrapMode),
    ACTION_STEP(TWE_PREF_FOLD_FLAGS, ApplyFoldFlags),
    ACTION_STEP(TWE_PREF_FOLD_STYLES, ApplyFoldStyles),
    ACTION_STEP(TWE_PREF_FOLD_MARGIN_STYLE, ApplyFoldMarginStyle),
    BOOL_STEP(TWE_PREF_BUFFERED_DRAW, GetBufferedDraw, SetBufferedDraw),
    BOOL_STEP(TWE_PREF_TWO_PHASE_DRAW, GetTwoPhaseDraw, SetTwoPhaseDraw),
    INT_STEP(TWE_PREF_LAYOUT_CACHE, GetLayoutCache, SetLayoutCache),
    BOOL_STEP(TWE_PREF_USE_ANTIALIASING, GetUseAntiAliasing, SetUseAntiAliasing),
    BOOL_STEP(TWE_PREF_HORIZONTAL_SCROLLBAR, GetUseHorizontalScrollBar, SetUseHorizontalScrollBar),
    BOOL_STEP(TWE_PREF_VERTICAL_SCROLLBAR, GetUseVerticalScrollBar, SetUseVerticalScrollBar),
    MARGIN_INT_STEP(TWE_PREF_MARGIN0_TYPE, 0, GetMarginType, SetMarginType),
    MARGIN_INT_STEP(TWE_PREF_MARGIN1_TYPE, 1, GetMarginType, SetMarginType),
    MARGIN_INT_STEP(TWE_PREF_MARGIN2_TYPE, 2, GetMarginType, SetMarginType),
    MARGIN_INT_STEP(TWE_PREF_MARGIN0_MASK, 0, GetMarginMask, SetMarginMask),
    MARGIN_INT_STEP(TWE_PREF_MARGIN1_MASK, 1, GetMarginMask, SetMarginMask),
    MARGIN_INT_STEP(TWE_PREF_MARGIN2_MASK, 2, GetMarginMask, SetMarginMask),
    MARGIN_BOOL_STEP(TWE_PREF_MARGIN0_SENSITIVE, 0, GetMarginSensitive, SetMarginSensitive),
    MARGIN_BOOL_STEP(TWE_PREF_MARGIN1_SENSITIVE, 1, GetMarginSensitive, SetMarginSensitive),
    MARGIN_BOOL_STEP(TWE_PREF_MARGIN2_SENSITIVE, 2, GetMarginSensitive, SetMarginSensitive),
    ACTION_STEP(-1, ApplyMarginWidths),
    ACTION_STEP(TWE_PREF_AUTO_COMPLETION_STOPS, ApplyAutoCompStops),
    INT_STEP(TWE_PREF_AUTO_COMPLETION_SEPARATOR, AutoCompGetSeparator, AutoCompSetSeparator),
    ACTION_STEP(TWE_PREF_AUTO_COMPLETION_FILLUPS, ApplyAutoCompFillUps),
    BOOL_STEP(TWE_PREF_AUTO_COMPLETION_CANCEL_AT_START, AutoCompGetCancelAtStart,
              AutoCompSetCancelAtStart),
    BOOL_STEP(TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE, AutoCompGetChooseSingle,
              AutoCompSetChooseSingle),
    BOOL_STEP(TWE_PREF_AUTO_COMPLETION_IGNORE_CASE, AutoCompGetIgnoreCase, AutoCompSetIgnoreCase),
    BOOL_STEP(TWE_PREF_AUTO_COMPLETION_AUTO_HIDE, AutoCompGetAutoHide, AutoCompSetAutoHide),
    BOOL_STEP(TWE_PREF_AUTO_COMPLETION_DROP_REST_OF_WORD, AutoCompGetDropRestOfWord,
              AutoCompSetDropRestOfWord),
    INT_STEP(TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR, AutoCompGetTypeSeparator,
             AutoCompSetTypeSeparator),
};

// Relies on the control's selection mode constants running without gaps from stream to thin. The
// default of -1 lies below them, so UpdateEditor skips the step.
bool IsKnownSelectionMode(int mode)
{
    return mode >= wxSTC_SEL_STREAM && mode <= wxSTC_SEL_THIN;
}
} // namespace

// Walks APPLY_STEPS from first to last, so the array order is the order of calls on the control.
// The editor is itself the styled-text control that getters and setters receive. Compared steps
// work from the control's present state and not from a record of earlier updates, so a setting
// changed directly on the control is brought back to the table's value by the next call.
void TwEditorPrefs::UpdateEditor(TwEditor* editor)
{
    if (!IsOk() || !editor)
        return;
    for (const ApplyStep& step : APPLY_STEPS) {
        // Index -1 has no flags of its own, so it goes straight to its action.
        if (step.pref >= 0 && !Applied(step.pref))
            continue;
        if (step.rule == Rule::Always) {
            // Must end the step here, because the setter, and mostly the getter too, is null for
            // this rule.
            step.action(*editor, *this);
            continue;
        }
        int value = GetPrefInt(step.pref);
        // A stored 2 becomes 1 and matches a getter that answers 1. Without this the setter would
        // run on every update.
        if (step.rule == Rule::CompareBool)
            value = value != 0 ? 1 : 0;
        else if (step.rule == Rule::CompareMode && !IsKnownSelectionMode(value))
            continue;
        // Leaves a control that already holds the value untouched.
        if (step.get(*editor) != value)
            step.set(*editor, value);
    }
}

// Builds the table in three passes: settings with a getter, then margin widths, then the margin
// view switches worked out from type, mask and width. Values go through SetPref, which may clamp a
// number outside the preference's range. What none of the passes reads keeps its default.
bool TwEditorPrefs::CreateFromEditor(wxStyledTextCtrl* control)
{
    // Tested before Create, so that a null control does not cost the object its present data.
    if (!control)
        return false;
    // Detaches from the old data first, so other handles sharing it do not see the values read
    // below.
    Create();
    // Every compared setting reads straight back from the control.
    for (const ApplyStep& step : APPLY_STEPS)
        if (step.get)
            SetPrefInt(step.pref, step.get(*control), false);

    // The margin width step has no getter, so the loop above does not fill these. The order is the
    // margin number.
    static const int WIDTH_PREFS[] = {TWE_PREF_MARGIN0_WIDTH, TWE_PREF_MARGIN1_WIDTH,
                                      TWE_PREF_MARGIN2_WIDTH};
    // Stores the width in pixels as the control reports it: an automatic width comes back as its
    // measured number, not as a negative one, and a hidden margin as 0.
    for (int margin = 0; margin < 3; ++margin)
        SetPrefInt(WIDTH_PREFS[margin], control->GetMarginWidth(margin), false);

    // The control has no view switch to read, so a margin counts as shown when it has the expected
    // type and takes up space. A number margin 40 wide gives 1, the same margin 0 wide gives 0.
    const bool lineMargin =
        control->GetMarginType(0) == wxSTC_MARGIN_NUMBER && control->GetMarginWidth(0) > 0;
    const bool markerMargin =
        control->GetMarginType(1) == wxSTC_MARGIN_SYMBOL && control->GetMarginWidth(1) > 0;
    // Margins 1 and 2 are both symbol margins, so the mask is checked as well and must equal the
    // folder mask exactly. The cast matches the signed value the getter returns, as the folder
    // mask uses the top bit.
    const bool foldMargin = control->GetMarginType(2) == wxSTC_MARGIN_SYMBOL &&
                            control->GetMarginMask(2) == static_cast<int>(wxSTC_MASK_FOLDERS) &&
                            control->GetMarginWidth(2) > 0;
    // No step owns the three view preferences; only ApplyMarginWidths reads them, so they have to
    // be set here.
    SetPrefInt(TWE_PREF_VIEW_LINE_MARGIN, lineMargin ? 1 : 0, false);
    SetPrefInt(TWE_PREF_VIEW_MARKER_MARGIN, markerMargin ? 1 : 0, false);
    SetPrefInt(TWE_PREF_VIEW_FOLD_MARGIN, foldMargin ? 1 : 0, false);
    return true;
}
