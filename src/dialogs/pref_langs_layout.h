// The generated layouts of the languages preference page and of its "Styles"
// and "Keywords" tabs, with their control ids.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

constexpr int ID_TWE_PREFDLG_LANG_CHOICE = 20018;
constexpr int ID_TWE_PREFDLG_LANG_FILEPATTERN = 20019;
constexpr int ID_TWE_PREFDLG_LANG_NOTEBOOK = 20020;
constexpr int ID_TWE_PREFDLG_LANG_KEYWORDS_CHOICE = 20109;
constexpr int ID_TWE_PREFDLG_LANG_KEYWORDS_DEFAULT = 20110;
constexpr int ID_TWE_PREFDLG_LANG_KEYWORDS_USER = 20111;
constexpr int ID_TWE_PREFDLG_LANG_STYLE_CHOICE = 20112;
constexpr int ID_TWE_PREFDLG_LANG_STYLE_EDITOR = 20113; // created by the page, placed here

// On the page: the language chooser, the file patterns and the tab notebook.
wxSizer* CreatePrefLangsLayout(wxWindow* parent, bool fit, bool setSizer);
// On the "Styles" tab: the style chooser above the page's style preview.
wxSizer* CreatePrefLangsStylesLayout(wxWindow* parent, bool fit, bool setSizer);
// On the "Keywords" tab: the list chooser and the two keyword fields.
wxSizer* CreatePrefLangsKeywordsLayout(wxWindow* parent, bool fit, bool setSizer);
