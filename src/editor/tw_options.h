// The option holder: the one reference-counted bundle of settings that the
// frame, notebook, split views and editors pass down to each other.
#pragma once

#include "editor/tw_langs.h"
#include "editor/tw_prefs.h"
#include "editor/tw_styles.h"

#include <wx/object.h>
#include <wx/string.h>

class TwEditorFindReplaceData;
class TwEditorMenuManager;
class wxFileHistory;
class wxMenu;
class wxMenuBar;
class wxToolBar;
class wxStatusBar;

enum TWE_OptionType
{
    TWE_OPTION_EDITOR = 0,
    TWE_OPTION_SPLITTER,
    TWE_OPTION_NOTEBOOK,
    TWE_OPTION_FRAME,
    TWE_OPTION_CONFIG,
    TWE_OPTION_FINDREPLACE,
    TWE_OPTION_DEFAULT_FILENAME,
    TWE_OPTION_DEFAULT_FILEPATH,
    TWE_OPTION_DEFAULT_FILEEXTS,
    TWE_OPTION_CFGPATH_BASE,
    TWE_OPTION_CFGPATH_PREFS,
    TWE_OPTION_CFGPATH_STYLES,
    TWE_OPTION_CFGPATH_LANGS,
    TWE_OPTION_CFGPATH_FRAME,
    TWE_OPTION_CFGPATH_FILEHISTORY,
    TWE_OPTION_CFGPATH_FINDREPLACE,
    TWE_OPTION__MAX
};

enum TWE_EditorOptionBits
{
    TWE_EDITOR_POPUP_MENU = 0x01,
    TWE_EDITOR_QUERY_SAVE = 0x02,
    TWE_EDITOR_ACCEL_TABLE = 0x04,
};

// (added for the split view; owner may move)
enum TWE_SplitterOptionBits
{
    TWE_SPLITTER_POPUP_MENU = 0x01,
    TWE_SPLITTER_NO_EDITOR = 0x02,
    TWE_SPLITTER_SPLIT_BUTTONS = 0x04,
};

// NOTE: interface sketch for the editor window; completed with the option work.
class TwEditorOptions : public wxObject
{
public:
    TwEditorOptions();

    bool IsOk() const { return m_refData != nullptr; }

    // With addSep, appends "/" unless present; without, drops one final "/".
    static wxString FixConfigPath(const wxString& path, bool addSep);

    wxString GetOption(int index) const;
    void SetOption(int index, const wxString& value);
    // The option's value read as a base-10 number; 0 when empty or not a number.
    long GetOptionInt(int index) const;

    TwEditorPrefs& GetPrefs();
    TwEditorStyles& GetStyles();
    TwEditorLangs& GetLangs();
    const TwEditorPrefs& GetPrefs() const;
    const TwEditorStyles& GetStyles() const;
    const TwEditorLangs& GetLangs() const;

    TwEditorFindReplaceData* GetFindReplaceData() const;
    TwEditorMenuManager* GetMenuManager() const;
    wxMenu* GetEditorPopupMenu() const;
    void SetEditorPopupMenu(wxMenu* menu, bool isStatic);
    wxMenuBar* GetMenuBar() const;
    wxToolBar* GetToolBar() const;

    // (added for the split view; owner may move)
    wxMenu* GetSplitterPopupMenu() const;
    void SetSplitterPopupMenu(wxMenu* menu, bool isStatic);
    wxMenu* GetNotebookPopupMenu() const;
};
