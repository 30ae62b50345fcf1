// The option holder: the one reference-counted bundle of settings that the
// frame, notebook, split views and editors pass down to each other.
#pragma once

#include "editor/tw_langs.h"
#include "editor/tw_prefs.h"
#include "editor/tw_styles.h"

#include <wx/arrstr.h>
#include <wx/clntdata.h>
#include <wx/object.h>
#include <wx/string.h>

#include <functional>

class TwEditorDialogs;
class TwEditorFindReplaceData;
class TwEditorMenuManager;
class wxConfigBase;
class wxFileHistory;
class wxMenu;
class wxMenuBar;
class wxToolBar;
class wxStatusBar;

// Option indexes: the position of each option in the holder's arrays.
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

// Bits of TWE_OPTION_EDITOR.
enum TWE_EditorOptionBits
{
    TWE_EDITOR_POPUP_MENU = 0x01,
    TWE_EDITOR_QUERY_SAVE = 0x02,
    TWE_EDITOR_ACCEL_TABLE = 0x04,
};

// Bits of TWE_OPTION_SPLITTER.
enum TWE_SplitterOptionBits
{
    TWE_SPLITTER_POPUP_MENU = 0x01,
    TWE_SPLITTER_NO_EDITOR = 0x02,
    TWE_SPLITTER_SPLIT_BUTTONS = 0x04,
};

// Bits of TWE_OPTION_NOTEBOOK.
enum TWE_NotebookOptionBits
{
    TWE_NOTEBOOK_POPUP_MENU = 0x01,
    TWE_NOTEBOOK_SORT_PAGES = 0x02,
    TWE_NOTEBOOK_PAGE_TITLES = 0x04,
    TWE_NOTEBOOK_ALLOW_NO_PAGES = 0x08,
};

// Bits of TWE_OPTION_FRAME.
enum TWE_FrameOptionBits
{
    TWE_FRAME_SPLITTER = 0x01,
    TWE_FRAME_NOTEBOOK = 0x02,
    TWE_FRAME_SIDEBAR = 0x04,
    TWE_FRAME_TOOLBAR = 0x10,
    TWE_FRAME_MENUBAR = 0x20,
    TWE_FRAME_STATUSBAR = 0x40,
    TWE_FRAME_FILEHISTORY = 0x80,
};

// Bits of TWE_OPTION_CONFIG: which parts the configuration loads and saves.
enum TWE_ConfigOptionBits
{
    TWE_CONFIG_FILEHISTORY = 0x04,
    TWE_CONFIG_FINDREPLACE = 0x08,
    TWE_CONFIG_PREFS = 0x10,
    TWE_CONFIG_STYLES = 0x20,
    TWE_CONFIG_LANGS = 0x40,
};

// The shared data of all holders made from one another. Objects kept with a
// static flag of false belong to it: replaced ones are deleted by the setters,
// the rest when the data goes. Menubar, toolbar and status bar never do.
class TwEditorOptions_RefData : public wxObjectRefData, public wxClientDataContainer
{
public:
    TwEditorOptions_RefData();
    ~TwEditorOptions_RefData() override;
    TwEditorOptions_RefData(const TwEditorOptions_RefData&) = delete;
    TwEditorOptions_RefData& operator=(const TwEditorOptions_RefData&) = delete;

    wxArrayString m_optionNames;
    wxArrayString m_options; // parallel to the names; bit sets as decimal text

    TwEditorPrefs m_prefs;
    TwEditorStyles m_styles;
    TwEditorLangs m_langs;

    TwEditorFindReplaceData* m_findReplaceData;
    bool m_findReplaceDataStatic = true;
    TwEditorMenuManager* m_menuManager = nullptr;
    bool m_menuManagerStatic = false;
    wxFileHistory* m_fileHistory = nullptr;
    bool m_fileHistoryStatic = false;

    // Observed, never owned: whoever built the windows keeps it.
    TwEditorDialogs* m_editorDialogs = nullptr;

    wxMenuBar* m_menuBar = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxStatusBar* m_statusBar = nullptr;

    wxMenu* m_editorPopupMenu = nullptr;
    // Makes the editor pop-up menu when it is first asked for.
    std::function<wxMenu*()> m_editorPopupMenuMaker;
    wxMenu* m_splitterPopupMenu = nullptr;
    wxMenu* m_notebookPopupMenu = nullptr;
    bool m_editorPopupMenuStatic = false;
    bool m_splitterPopupMenuStatic = false;
    bool m_notebookPopupMenuStatic = false;
};

// A handle: copies share one data object, so an option changed through any
// window is seen by all. Every operation on a handle without data is harmless.
class TwEditorOptions : public wxObject
{
public:
    // Fresh data: all option values empty, no menu manager.
    TwEditorOptions();
    // Fresh data with the five bit sets, the default file name, folder and
    // file-dialog filter, the standard configuration paths and the global tables.
    TwEditorOptions(long editorOptions, long splitterOptions, long notebookOptions,
                    long frameOptions, long configOptions, const wxString& defaultFileName,
                    const wxString& defaultFilePath, const wxString& defaultFileExts);

    bool IsOk() const { return m_refData != nullptr; }

    // With addSep, appends "/" to an empty path or one not ending in "/";
    // without, drops one final "/".
    static wxString FixConfigPath(const wxString& path, bool addSep);

    int GetOptionCount() const;
    wxString GetOption(int index) const;
    void SetOption(int index, const wxString& value);
    // The option's value read as a base-10 number; 0 when empty or not a number.
    long GetOptionInt(int index) const;
    wxString GetOptionName(int index) const;
    void SetOptionName(int index, const wxString& name);
    // First option with exactly this name, -1 when none.
    int FindOption(const wxString& name) const;
    // Appends an option and answers its index.
    int AddOption(const wxString& name, const wxString& value);

    // The holder's own table handles, so that callers may share them.
    TwEditorPrefs& GetPrefs();
    TwEditorStyles& GetStyles();
    TwEditorLangs& GetLangs();
    const TwEditorPrefs& GetPrefs() const;
    const TwEditorStyles& GetStyles() const;
    const TwEditorLangs& GetLangs() const;
    void SetPrefs(const TwEditorPrefs& prefs);
    void SetStyles(const TwEditorStyles& styles);
    void SetLangs(const TwEditorLangs& langs);
    // Shares the program-wide preferences, styles and languages.
    void SetUseGlobalPrefsStylesLangs();

    // Owning setters: a replaced object is deleted unless it was set static.
    TwEditorFindReplaceData* GetFindReplaceData() const;
    TwEditorFindReplaceData* SetFindReplaceData(TwEditorFindReplaceData* data, bool isStatic);
    TwEditorMenuManager* GetMenuManager() const;
    void SetMenuManager(TwEditorMenuManager* manager, bool isStatic);
    wxFileHistory* GetFileHistory() const;
    wxFileHistory* SetFileHistory(wxFileHistory* fileHistory, bool isStatic);
    // The editor pop-up menu; one left to a maker is made now.
    wxMenu* GetEditorPopupMenu() const;
    void SetEditorPopupMenu(wxMenu* menu, bool isStatic);
    // Leaves the editor pop-up menu to be made, owned, when first asked for,
    // with the state the windows gave the other menus meanwhile: no window
    // shows it before a right click. Setting a menu drops the maker.
    void SetEditorPopupMenuMaker(std::function<wxMenu*()> maker);
    // True when there is an editor pop-up menu, made or left to its maker.
    bool HasEditorPopupMenu() const;
    // The editor pop-up menu if it is made: what updates the items of every
    // menu leaves one still to be made alone.
    wxMenu* GetMadeEditorPopupMenu() const;
    wxMenu* GetSplitterPopupMenu() const;
    void SetSplitterPopupMenu(wxMenu* menu, bool isStatic);
    wxMenu* GetNotebookPopupMenu() const;
    void SetNotebookPopupMenu(wxMenu* menu, bool isStatic);

    // The dialogs the editors built with these options open; null, the
    // default, leaves every command that needs one doing nothing. Never
    // owned: the caller keeps the set until the last of those editors has gone.
    TwEditorDialogs* GetEditorDialogs() const;
    void SetEditorDialogs(TwEditorDialogs* dialogs);

    // The frame's bars: never owned.
    wxMenuBar* GetMenuBar() const;
    void SetMenuBar(wxMenuBar* menuBar);
    wxToolBar* GetToolBar() const;
    void SetToolBar(wxToolBar* toolBar);
    wxStatusBar* GetStatusBar() const;
    void SetStatusBar(wxStatusBar* statusBar);

    void SetClientObject(wxClientData* data);
    wxClientData* GetClientObject() const;
    void SetClientData(void* data);
    void* GetClientData() const;

    // The option's path made absolute under TWE_OPTION_CFGPATH_BASE unless it
    // already begins with "/".
    wxString GetConfigPath(int index) const;
    // The preferences, styles, languages and find/replace settings, each as
    // the configuration bits ask; a question about a damaged part belongs to
    // `parent` (none: to no window, as at start-up before any is made).
    void LoadConfig(wxConfigBase& config, wxWindow* parent = nullptr);
    void SaveConfig(wxConfigBase& config);
    // The recent files and the last folder.
    void LoadFileConfig(wxConfigBase& config);
    void SaveFileConfig(wxConfigBase& config);

private:
    TwEditorOptions_RefData* Data() const
    {
        return static_cast<TwEditorOptions_RefData*>(m_refData);
    }
    bool HasIndex(int index) const;
    void ReplacePopupMenu(wxMenu*& held, bool& heldStatic, wxMenu* menu, bool isStatic);
};
