// The preference table: 72 named editing and display settings shared by the
// editors registered with it.
#pragma once

#include "editor/tw_pref_base.h"

#include <wx/string.h>

class wxConfigBase;

// Preference indexes; preference n is also the command id 100 + n.
enum TWE_PrefType
{
    TWE_PREF_HIGHLIGHT_SYNTAX = 0,
    TWE_PREF_HIGHLIGHT_PREPROCESSOR,
    TWE_PREF_HIGHLIGHT_BRACES,
    TWE_PREF_LOAD_INIT_LANGUAGE,
    TWE_PREF_LOAD_UNICODE,
    TWE_PREF_WRAP_MODE,
    TWE_PREF_WRAP_VISUAL_FLAGS,
    TWE_PREF_WRAP_VISUAL_FLAGS_LOCATION,
    TWE_PREF_WRAP_START_INDENT,
    TWE_PREF_ZOOM,
    TWE_PREF_VIEW_EOL,
    TWE_PREF_VIEW_WHITESPACE,
    TWE_PREF_INDENT_GUIDES,
    TWE_PREF_EDGE_MODE,
    TWE_PREF_EDGE_COLUMN,
    TWE_PREF_VIEW_LINE_MARGIN,
    TWE_PREF_VIEW_MARKER_MARGIN,
    TWE_PREF_VIEW_FOLD_MARGIN,
    TWE_PREF_USE_TABS,
    TWE_PREF_TAB_INDENTS,
    TWE_PREF_TAB_WIDTH,
    TWE_PREF_INDENT_WIDTH,
    TWE_PREF_BACKSPACE_UNINDENTS,
    TWE_PREF_AUTO_INDENT,
    TWE_PREF_CARET_LINE_VISIBLE,
    TWE_PREF_CARET_WIDTH,
    TWE_PREF_CARET_PERIOD,
    TWE_PREF_CARET_POLICY_X,
    TWE_PREF_CARET_POLICY_Y,
    TWE_PREF_CARET_SLOP_X,
    TWE_PREF_CARET_SLOP_Y,
    TWE_PREF_VISIBLE_POLICY,
    TWE_PREF_VISIBLE_SLOP,
    TWE_PREF_EOL_MODE,
    TWE_PREF_SELECTION_MODE,
    TWE_PREF_PRINT_MAGNIFICATION,
    TWE_PREF_PRINT_COLOUR_MODE,
    TWE_PREF_PRINT_WRAP_MODE,
    TWE_PREF_PRINT_LINENUMBERS,
    TWE_PREF_FOLD_FLAGS,
    TWE_PREF_FOLD_STYLES,
    TWE_PREF_FOLD_MARGIN_STYLE,
    TWE_PREF_BUFFERED_DRAW,
    TWE_PREF_TWO_PHASE_DRAW,
    TWE_PREF_LAYOUT_CACHE,
    TWE_PREF_USE_ANTIALIASING,
    TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE,
    TWE_PREF_SAVE_CONVERT_EOL,
    TWE_PREF_HORIZONTAL_SCROLLBAR,
    TWE_PREF_VERTICAL_SCROLLBAR,
    TWE_PREF_MARGIN0_TYPE,
    TWE_PREF_MARGIN1_TYPE,
    TWE_PREF_MARGIN2_TYPE,
    TWE_PREF_MARGIN0_WIDTH,
    TWE_PREF_MARGIN1_WIDTH,
    TWE_PREF_MARGIN2_WIDTH,
    TWE_PREF_MARGIN0_MASK,
    TWE_PREF_MARGIN1_MASK,
    TWE_PREF_MARGIN2_MASK,
    TWE_PREF_MARGIN0_SENSITIVE,
    TWE_PREF_MARGIN1_SENSITIVE,
    TWE_PREF_MARGIN2_SENSITIVE,
    TWE_PREF_BOOKMARK_MARGIN1_DCLICK,
    TWE_PREF_AUTO_COMPLETION_STOPS,
    TWE_PREF_AUTO_COMPLETION_SEPARATOR,
    TWE_PREF_AUTO_COMPLETION_FILLUPS,
    TWE_PREF_AUTO_COMPLETION_CANCEL_AT_START,
    TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE,
    TWE_PREF_AUTO_COMPLETION_IGNORE_CASE,
    TWE_PREF_AUTO_COMPLETION_AUTO_HIDE,
    TWE_PREF_AUTO_COMPLETION_DROP_REST_OF_WORD,
    TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR,
    TWE_PREF__MAX
};

// NOTE: interface sketch for the editor window; the table itself is filled in
// with the preference work.
class TwEditorPrefs : public TwEditorPrefBase
{
public:
    TwEditorPrefs() = default;

    bool Create();
    bool Create(const TwEditorPrefs& other);
    int GetPrefCount() const;
    wxString GetPref(int index) const;
    int GetPrefInt(int index) const;
    bool SetPref(int index, const wxString& value, bool update = true);
    bool SetPrefInt(int index, int value, bool update = true);
    void UpdateEditor(TwEditor* editor) override;

    static TwEditorPrefs& GetGlobalPrefs();

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorPrefs);

public:
    // (added for the option holder; owner may move)
    void LoadConfig(wxConfigBase& config, const wxString& path);
    void SaveConfig(wxConfigBase& config, const wxString& path, bool onlyChanged);
};
