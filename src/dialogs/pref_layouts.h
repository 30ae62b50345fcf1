// The generated layouts of five of the preference dialog's tabs ("View", "Tabs
// and EOL", "Folding and Wrapping", "Loading and Saving", "Highlighting") and
// the ids of the controls through which the generic page edits preferences.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

// "View"
constexpr int ID_TWE_PREFDLG_ZOOM = 20060;
constexpr int ID_TWE_PREFDLG_EDGE_MODE = 20061;
constexpr int ID_TWE_PREFDLG_EDGE_COLUMN = 20062;
constexpr int ID_TWE_PREFDLG_VIEW_LINE_MARGIN = 20063;
constexpr int ID_TWE_PREFDLG_VIEW_MARKER_MARGIN = 20064;
constexpr int ID_TWE_PREFDLG_CARET_LINE_VISIBLE = 20065;
constexpr int ID_TWE_PREFDLG_CARET_WIDTH = 20066;
constexpr int ID_TWE_PREFDLG_CARET_PERIOD = 20067;
// "Tabs and EOL"
constexpr int ID_TWE_PREFDLG_USE_TABS = 20072;
constexpr int ID_TWE_PREFDLG_TAB_WIDTH = 20073;
constexpr int ID_TWE_PREFDLG_TAB_INDENTS = 20074;
constexpr int ID_TWE_PREFDLG_INDENT_WIDTH = 20075;
constexpr int ID_TWE_PREFDLG_BACKSPACE_UNINDENTS = 20076;
constexpr int ID_TWE_PREFDLG_AUTO_INDENT = 20077;
constexpr int ID_TWE_PREFDLG_INDENT_GUIDES = 20078;
constexpr int ID_TWE_PREFDLG_EOL_MODE = 20079;
constexpr int ID_TWE_PREFDLG_VIEW_EOL = 20080;
constexpr int ID_TWE_PREFDLG_VIEW_WHITESPACE = 20081;
// "Highlighting" (20085 also on "Loading and Saving")
constexpr int ID_TWE_PREFDLG_HIGHLIGHT_SYNTAX = 20082;
constexpr int ID_TWE_PREFDLG_HIGHLIGHT_PREPROCESSOR = 20083;
constexpr int ID_TWE_PREFDLG_HIGHLIGHT_BRACES = 20084;
constexpr int ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE = 20085;
// "Folding and Wrapping"
constexpr int ID_TWE_PREFDLG_VIEW_FOLD_MARGIN = 20086;
constexpr int ID_TWE_PREFDLG_FOLD_STYLES = 20087;
constexpr int ID_TWE_PREFDLG_FOLD_MARGIN_STYLE = 20088;
constexpr int ID_TWE_PREFDLG_WRAP_MODE = 20089;
constexpr int ID_TWE_PREFDLG_WRAP_VISUAL_FLAGS = 20090;
constexpr int ID_TWE_PREFDLG_WRAP_VISUAL_FLAGS_LOCATION = 20091;
constexpr int ID_TWE_PREFDLG_WRAP_START_INDENT = 20092;
// "Loading and Saving"
constexpr int ID_TWE_PREFDLG_LOAD_UNICODE = 20114;
constexpr int ID_TWE_PREFDLG_SAVE_REMOVE_TRAILING_WHITESPACE = 20115;
constexpr int ID_TWE_PREFDLG_SAVE_CONVERT_EOL = 20116;

// Each builds its tab's controls as children of parent and returns the top
// sizer (see FinishLayout for the two flags).
wxSizer* CreatePrefViewLayout(wxWindow* parent, bool fit, bool setSizer);
wxSizer* CreatePrefTabsEOLLayout(wxWindow* parent, bool fit, bool setSizer);
wxSizer* CreatePrefFoldWrapLayout(wxWindow* parent, bool fit, bool setSizer);
wxSizer* CreatePrefLoadSaveLayout(wxWindow* parent, bool fit, bool setSizer);
wxSizer* CreatePrefHighlightLayout(wxWindow* parent, bool fit, bool setSizer);
