// The generated layout of the styles preference page and its control ids.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

constexpr int ID_TWE_PREFDLG_STYLE_NOTEBOOK = 20000; // created by the page, placed here
constexpr int ID_TWE_PREFDLG_STYLE_LANGUAGE = 20001;
constexpr int ID_TWE_PREFDLG_STYLE_FONT_CHECK = 20003;
constexpr int ID_TWE_PREFDLG_STYLE_FONT_BUTTON = 20004;
constexpr int ID_TWE_PREFDLG_STYLE_FACE = 20005;
constexpr int ID_TWE_PREFDLG_STYLE_SIZE_CHECK = 20006;
constexpr int ID_TWE_PREFDLG_STYLE_SIZE = 20007;
constexpr int ID_TWE_PREFDLG_STYLE_ATTR_CHECK = 20008;
constexpr int ID_TWE_PREFDLG_STYLE_BOLD = 20009;
constexpr int ID_TWE_PREFDLG_STYLE_ITALIC = 20010;
constexpr int ID_TWE_PREFDLG_STYLE_UNDERLINE = 20011;
constexpr int ID_TWE_PREFDLG_STYLE_EOL_FILL = 20012;
constexpr int ID_TWE_PREFDLG_STYLE_FORE_CHECK = 20013;
constexpr int ID_TWE_PREFDLG_STYLE_FORE_BUTTON = 20014;
constexpr int ID_TWE_PREFDLG_STYLE_BACK_CHECK = 20015;
constexpr int ID_TWE_PREFDLG_STYLE_BACK_BUTTON = 20016;

// Builds the page's controls around its notebook (which must already be a
// child of parent with ID_TWE_PREFDLG_STYLE_NOTEBOOK) and returns the top sizer.
wxSizer* CreatePrefStylesLayout(wxWindow* parent, bool fit, bool setSizer);
