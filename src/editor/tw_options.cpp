// The option holder's shared data, its owning setters and its configuration
// load and save.
#include "editor/tw_options.h"

#include "editor/config_settings.h"
#include "editor/find_replace_data.h"
#include "ui/menu_manager.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/regex.h>

namespace {

// Names and the standard configuration paths of the options, in index order.
// A null path means the constructor with values fills the option from its arguments.
const struct
{
    // Rows are matched to option indexes by position alone, so a new option needs its row at the
    // place its index has in the enum. A table that is too short still compiles: the remaining
    // rows are filled with null pointers.
    const char* name;
    // GetConfigPath puts a path without a leading slash below the base path, so "Styles" is read
    // from "/TwEditor/Styles".
    const char* path;
} OPTION_TABLE[TWE_OPTION__MAX] = {
    {"TWE_OPTION_EDITOR", nullptr},
    {"TWE_OPTION_SPLITTER", nullptr},
    {"TWE_OPTION_NOTEBOOK", nullptr},
    {"TWE_OPTION_FRAME", nullptr},
    {"TWE_OPTION_CONFIG", nullptr},
    {"TWE_OPTION_FINDREPLACE", nullptr},
    {"TWE_OPTION_DEFAULT_FILENAME", nullptr},
    {"TWE_OPTION_DEFAULT_FILEPATH", nullptr},
    {"TWE_OPTION_DEFAULT_FILEEXTS", nullptr},
    {"TWE_OPTION_CFGPATH_BASE", "/TwEditor"},
    {"TWE_OPTION_CFGPATH_PREFS", "Preferences"},
    {"TWE_OPTION_CFGPATH_STYLES", "Styles"},
    {"TWE_OPTION_CFGPATH_LANGS", "Languages"},
    {"TWE_OPTION_CFGPATH_FRAME", "Frame"},
    {"TWE_OPTION_CFGPATH_FILEHISTORY", "RecentFiles"},
    {"TWE_OPTION_CFGPATH_FINDREPLACE", "FindReplace"},
};

// Both keys start with a slash because they are appended to a group path whose trailing slash has
// been removed.
const wxString LAST_DIR_KEY = "/LastDir";
// Numbering starts at 1. The pattern in DeleteRecentFileEntries has to match the names this format
// makes, and SaveFileConfig cuts the bare prefix "file" out of it.
const char* const FILE_KEY_FORMAT = "/file%d";

// Deletes every "fileN" entry of the group so that files dropped from the
// list do not come back on the next load. Other entries stay.
void DeleteRecentFileEntries(wxConfigBase& config, const wxString& group)
{
    if (!config.HasGroup(group))
        return;
    // The entry walk works on the config's current path. The config belongs to the caller, so its
    // path is put back afterwards.
    const wxString oldPath = config.GetPath();
    config.SetPath(group);
    // Names are collected first, because deleting entries during the walk would upset the cookie
    // that tracks its position.
    wxArrayString stale;
    // Anchored at both ends: "file12" matches, while "LastDir" and "file1.bak" do not.
    const wxRegEx fileKey("^file[0-9]+$");
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more;
         more = config.GetNextEntry(name, cookie)) {
        if (fileKey.Matches(name))
            stale.Add(name);
    }
    // Restored before the deletions, which build their keys from group again; a relative group
    // would otherwise be resolved below itself.
    config.SetPath(oldPath);
    // The false keeps the group in place even when its last entry is deleted.
    for (const wxString& entry : stale)
        config.DeleteEntry(group + "/" + entry, false);
}

} // namespace

TwEditorOptions_RefData::TwEditorOptions_RefData() : m_findReplaceData(&TWE_FindReplaceData)
{
    m_optionNames.Alloc(TWE_OPTION__MAX);
    m_options.Alloc(TWE_OPTION__MAX);
    // Names and values grow in step, so one index serves both arrays; HasIndex relies on this and
    // checks only the size of the values.
    for (const auto& option : OPTION_TABLE) {
        m_optionNames.Add(option.name);
        m_options.Add(wxString());
    }
}

// Each static flag tells whether the object belongs to someone else; those not flagged are deleted
// here. The dialogs, menu bar, tool bar and status bar have no such flag and are left alone.
TwEditorOptions_RefData::~TwEditorOptions_RefData()
{
    if (!m_findReplaceDataStatic)
        delete m_findReplaceData;
    if (!m_menuManagerStatic)
        delete m_menuManager;
    if (!m_fileHistoryStatic)
        delete m_fileHistory;
    if (!m_editorPopupMenuStatic)
        delete m_editorPopupMenu;
    if (!m_splitterPopupMenuStatic)
        delete m_splitterPopupMenu;
    if (!m_notebookPopupMenuStatic)
        delete m_notebookPopupMenu;
    // This gives up only this holder's references; table data that another object still shares
    // lives on.
    m_langs.UnRef();
    m_styles.UnRef();
    m_prefs.UnRef();
}

TwEditorOptions::TwEditorOptions()
{
    // All options start as empty strings. The configuration bits therefore read as 0, and
    // LoadConfig and SaveConfig transfer no table until they are set.
    m_refData = new TwEditorOptions_RefData;
}

TwEditorOptions::TwEditorOptions(long editorOptions, long splitterOptions, long notebookOptions,
                                 long frameOptions, long configOptions,
                                 const wxString& defaultFileName, const wxString& defaultFilePath,
                                 const wxString& defaultFileExts)
{
    m_refData = new TwEditorOptions_RefData;
    // The order follows the option indexes from TWE_OPTION_EDITOR on. The sixth value, 0, has no
    // constructor argument and goes to TWE_OPTION_FINDREPLACE.
    const long bits[] = {editorOptions, splitterOptions, notebookOptions,
                         frameOptions,  configOptions,   0};
    // Options are stored as text, so the bits are written in decimal, the base GetOptionInt reads
    // them back in.
    for (int i = 0; i < static_cast<int>(WXSIZEOF(bits)); ++i)
        SetOption(TWE_OPTION_EDITOR + i, wxString::Format("%ld", bits[i]));
    SetOption(TWE_OPTION_DEFAULT_FILENAME, defaultFileName);
    SetOption(TWE_OPTION_DEFAULT_FILEPATH, defaultFilePath);
    SetOption(TWE_OPTION_DEFAULT_FILEEXTS, defaultFileExts);
    for (int i = 0; i < TWE_OPTION__MAX; ++i) {
        if (OPTION_TABLE[i].path)
            SetOption(i, OPTION_TABLE[i].path);
    }
    SetUseGlobalPrefsStylesLangs();
    SetFindReplaceData(&TWE_FindReplaceData, true);
    // The holder owns a manager with the single-editor menus; the application
    // picks the preset of its mode before any menu is built.
    auto* manager = new TwEditorMenuManager;
    manager->InitForSingleEditor();
    SetMenuManager(manager, false);
}

// Adds or removes a single trailing slash: "/A" becomes "/A/" with addSep, and "/A/" becomes "/A"
// without it. Without addSep the root "/" becomes empty, so appending "/LastDir" still gives a
// valid absolute key.
wxString TwEditorOptions::FixConfigPath(const wxString& path, bool addSep)
{
    if (addSep)
        return path.EndsWith("/") ? path : path + "/";
    return path.EndsWith("/") ? path.Left(path.length() - 1) : path;
}

bool TwEditorOptions::HasIndex(int index) const
{
    // The bound is the current size, not TWE_OPTION__MAX, so options appended by AddOption are
    // reachable too.
    return Data() && index >= 0 && index < static_cast<int>(Data()->m_options.size());
}

int TwEditorOptions::GetOptionCount() const
{
    return Data() ? static_cast<int>(Data()->m_options.size()) : 0;
}

wxString TwEditorOptions::GetOption(int index) const
{
    return HasIndex(index) ? Data()->m_options[index] : wxString();
}

void TwEditorOptions::SetOption(int index, const wxString& value)
{
    if (HasIndex(index))
        Data()->m_options[index] = value;
}

long TwEditorOptions::GetOptionInt(int index) const
{
    long value = 0;
    // The whole text must be a number: "12" gives 12, but "12x" and an empty option give 0. A
    // caller cannot tell these from a stored 0.
    return GetOption(index).ToLong(&value, 10) ? value : 0;
}

wxString TwEditorOptions::GetOptionName(int index) const
{
    return HasIndex(index) ? Data()->m_optionNames[index] : wxString();
}

void TwEditorOptions::SetOptionName(int index, const wxString& name)
{
    if (HasIndex(index))
        Data()->m_optionNames[index] = name;
}

int TwEditorOptions::FindOption(const wxString& name) const
{
    // The comparison is case-sensitive, and the first match wins when a name occurs twice.
    return Data() ? Data()->m_optionNames.Index(name, true) : wxNOT_FOUND;
}

// The name is not checked against existing ones; a repeated name gets its own index, which
// FindOption will not return. The first option added to fresh data gets the index TWE_OPTION__MAX.
int TwEditorOptions::AddOption(const wxString& name, const wxString& value)
{
    if (!Data())
        return wxNOT_FOUND;
    Data()->m_optionNames.Add(name);
    Data()->m_options.Add(value);
    return static_cast<int>(Data()->m_options.size()) - 1;
}

// Without data the getters answer a shared table without data of their own.
TwEditorPrefs& TwEditorOptions::GetPrefs()
{
    // A reference cannot be null, so this object stands in for the missing table, and callers test
    // IsOk before loading or saving. It is shared by all holders without data.
    static TwEditorPrefs none;
    return Data() ? Data()->m_prefs : none;
}

TwEditorStyles& TwEditorOptions::GetStyles()
{
    static TwEditorStyles none;
    return Data() ? Data()->m_styles : none;
}

TwEditorLangs& TwEditorOptions::GetLangs()
{
    static TwEditorLangs none;
    return Data() ? Data()->m_langs : none;
}

const TwEditorPrefs& TwEditorOptions::GetPrefs() const
{
    return const_cast<TwEditorOptions*>(this)->GetPrefs();
}

const TwEditorStyles& TwEditorOptions::GetStyles() const
{
    return const_cast<TwEditorOptions*>(this)->GetStyles();
}

const TwEditorLangs& TwEditorOptions::GetLangs() const
{
    return const_cast<TwEditorOptions*>(this)->GetLangs();
}

void TwEditorOptions::SetPrefs(const TwEditorPrefs& prefs)
{
    if (Data() && !Data()->m_prefs.IsSameAs(prefs))
        Data()->m_prefs = prefs;
}

void TwEditorOptions::SetStyles(const TwEditorStyles& styles)
{
    if (Data() && !Data()->m_styles.IsSameAs(styles))
        Data()->m_styles = styles;
}

void TwEditorOptions::SetLangs(const TwEditorLangs& langs)
{
    if (Data() && !Data()->m_langs.IsSameAs(langs))
        Data()->m_langs = langs;
}

void TwEditorOptions::SetUseGlobalPrefsStylesLangs()
{
    SetPrefs(TwEditorPrefs::GetGlobalPrefs());
    SetStyles(TwEditorStyles::GetGlobalStyles());
    SetLangs(TwEditorLangs::GetGlobalLangs());
}

namespace {
// Deletes the held object when it is being replaced and belongs to the holder,
// then holds the new one.
template <typename T> void Replace(T*& held, bool& heldStatic, T* object, bool isStatic)
{
    // Setting the object already held deletes nothing, so a caller can use the same pointer to
    // change only who owns it.
    if (held && held != object && !heldStatic)
        delete held;
    held = object;
    // Updated last, because the test above needs the flag of the old object.
    heldStatic = isStatic;
}
} // namespace

TwEditorFindReplaceData* TwEditorOptions::GetFindReplaceData() const
{
    return Data() ? Data()->m_findReplaceData : nullptr;
}

TwEditorFindReplaceData* TwEditorOptions::SetFindReplaceData(TwEditorFindReplaceData* data,
                                                             bool isStatic)
{
    if (Data())
        Replace(Data()->m_findReplaceData, Data()->m_findReplaceDataStatic, data, isStatic);
    // The pointer is returned even when there is no data to hold it; in that case ownership has
    // not passed, whatever isStatic says.
    return data;
}

TwEditorDialogs* TwEditorOptions::GetEditorDialogs() const
{
    return Data() ? Data()->m_editorDialogs : nullptr;
}

void TwEditorOptions::SetEditorDialogs(TwEditorDialogs* dialogs)
{
    // Only borrowed: neither a later call nor the destructor deletes the previous dialogs.
    if (Data())
        Data()->m_editorDialogs = dialogs;
}

TwEditorMenuManager* TwEditorOptions::GetMenuManager() const
{
    return Data() ? Data()->m_menuManager : nullptr;
}

void TwEditorOptions::SetMenuManager(TwEditorMenuManager* manager, bool isStatic)
{
    if (Data())
        Replace(Data()->m_menuManager, Data()->m_menuManagerStatic, manager, isStatic);
}

wxFileHistory* TwEditorOptions::GetFileHistory() const
{
    return Data() ? Data()->m_fileHistory : nullptr;
}

wxFileHistory* TwEditorOptions::SetFileHistory(wxFileHistory* fileHistory, bool isStatic)
{
    if (Data())
        Replace(Data()->m_fileHistory, Data()->m_fileHistoryStatic, fileHistory, isStatic);
    return fileHistory;
}

// The references point into the shared data, so callers must check Data() before calling; it is
// used here without a test.
void TwEditorOptions::ReplacePopupMenu(wxMenu*& held, bool& heldStatic, wxMenu* menu, bool isStatic)
{
    // The recent-files list must not keep updating a menu that may be deleted
    // or is no longer the holder's; a menu set again stays in its use.
    if (Data()->m_fileHistory && held && held != menu)
        Data()->m_fileHistory->RemoveMenu(held);
    Replace(held, heldStatic, menu, isStatic);
}

// Builds the menu on first use: a waiting maker runs once and its menu is kept for later calls. If
// the maker returns null it is not tried again, since it has already been dropped.
wxMenu* TwEditorOptions::GetEditorPopupMenu() const
{
    TwEditorOptions_RefData* data = Data();
    if (!data)
        return nullptr;
    if (!data->m_editorPopupMenu && data->m_editorPopupMenuMaker) {
        // Taken first: the maker may update menus, which asks for this one.
        const std::function<wxMenu*()> make = std::move(data->m_editorPopupMenuMaker);
        // A moved-from std::function may still hold something, so it is cleared explicitly. A
        // nested call during make() then finds neither menu nor maker and returns null instead of
        // recursing.
        data->m_editorPopupMenuMaker = nullptr;
        data->m_editorPopupMenu = make();
        // The made menu belongs to the holder, which deletes it when it is replaced or when the
        // data goes.
        data->m_editorPopupMenuStatic = false;
    }
    return data->m_editorPopupMenu;
}

void TwEditorOptions::SetEditorPopupMenu(wxMenu* menu, bool isStatic)
{
    if (!Data())
        return;
    // Setting a menu also cancels a waiting maker. Passing null therefore leaves no popup menu at
    // all, rather than having one built on the next request.
    Data()->m_editorPopupMenuMaker = nullptr;
    ReplacePopupMenu(Data()->m_editorPopupMenu, Data()->m_editorPopupMenuStatic, menu, isStatic);
}

void TwEditorOptions::SetEditorPopupMenuMaker(std::function<wxMenu*()> maker)
{
    if (!Data())
        return;
    // The present menu is dropped, and deleted if owned, so that the next GetEditorPopupMenu runs
    // the new maker instead of returning the old menu.
    ReplacePopupMenu(Data()->m_editorPopupMenu, Data()->m_editorPopupMenuStatic, nullptr, false);
    Data()->m_editorPopupMenuMaker = std::move(maker);
}

bool TwEditorOptions::HasEditorPopupMenu() const
{
    // A waiting maker counts as a menu, so asking does not force it to be built.
    return Data() && (Data()->m_editorPopupMenu || Data()->m_editorPopupMenuMaker);
}

wxMenu* TwEditorOptions::GetMadeEditorPopupMenu() const
{
    // Null while the maker is still waiting; use this to reach an existing menu without causing it
    // to be built.
    return Data() ? Data()->m_editorPopupMenu : nullptr;
}

wxMenu* TwEditorOptions::GetSplitterPopupMenu() const
{
    return Data() ? Data()->m_splitterPopupMenu : nullptr;
}

void TwEditorOptions::SetSplitterPopupMenu(wxMenu* menu, bool isStatic)
{
    if (Data())
        ReplacePopupMenu(Data()->m_splitterPopupMenu, Data()->m_splitterPopupMenuStatic, menu,
                         isStatic);
}

wxMenu* TwEditorOptions::GetNotebookPopupMenu() const
{
    return Data() ? Data()->m_notebookPopupMenu : nullptr;
}

void TwEditorOptions::SetNotebookPopupMenu(wxMenu* menu, bool isStatic)
{
    if (Data())
        ReplacePopupMenu(Data()->m_notebookPopupMenu, Data()->m_notebookPopupMenuStatic, menu,
                         isStatic);
}

wxMenuBar* TwEditorOptions::GetMenuBar() const
{
    return Data() ? Data()->m_menuBar : nullptr;
}

void TwEditorOptions::SetMenuBar(wxMenuBar* menuBar)
{
    TwEditorOptions_RefData* data = Data();
    if (!data || data->m_menuBar == menuBar)
        return;
    // The old bar's menus are read here, so it must still exist. Call this with null before
    // destroying a bar that is held.
    if (data->m_fileHistory && data->m_menuBar) {
        // The holder does not record which menu lists the recent files, so each one is offered;
        // RemoveMenu ignores those it does not know.
        for (size_t i = 0; i < data->m_menuBar->GetMenuCount(); ++i)
            data->m_fileHistory->RemoveMenu(data->m_menuBar->GetMenu(i));
    }
    data->m_menuBar = menuBar;
}

wxToolBar* TwEditorOptions::GetToolBar() const
{
    return Data() ? Data()->m_toolBar : nullptr;
}

void TwEditorOptions::SetToolBar(wxToolBar* toolBar)
{
    if (Data())
        Data()->m_toolBar = toolBar;
}

wxStatusBar* TwEditorOptions::GetStatusBar() const
{
    return Data() ? Data()->m_statusBar : nullptr;
}

void TwEditorOptions::SetStatusBar(wxStatusBar* statusBar)
{
    if (Data())
        Data()->m_statusBar = statusBar;
}

void TwEditorOptions::SetClientObject(wxClientData* data)
{
    // Stored in the shared data, not in this object, so options objects sharing that data see the
    // same client object.
    if (Data())
        Data()->SetClientObject(data);
}

wxClientData* TwEditorOptions::GetClientObject() const
{
    return Data() ? Data()->GetClientObject() : nullptr;
}

void TwEditorOptions::SetClientData(void* data)
{
    if (Data())
        Data()->SetClientData(data);
}

void* TwEditorOptions::GetClientData() const
{
    return Data() ? Data()->GetClientData() : nullptr;
}

// A value starting with "/" is absolute and bypasses the base path. Otherwise "Preferences" with
// the base "/TwEditor" gives "/TwEditor/Preferences"; an empty value gives the base with a
// trailing slash.
wxString TwEditorOptions::GetConfigPath(int index) const
{
    const wxString value = GetOption(index);
    if (value.StartsWith("/"))
        return value;
    return FixConfigPath(GetOption(TWE_OPTION_CFGPATH_BASE), true) + value;
}

// The bits are read afresh before each step: loading a table may change them.
void TwEditorOptions::LoadConfig(wxConfigBase& config, wxWindow* parent)
{
    // SaveConfig tests the same bits, so a group that is not loaded is not overwritten on saving
    // either.
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_PREFS) && GetPrefs().IsOk())
        GetPrefs().LoadConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_PREFS));
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_STYLES) && GetStyles().IsOk())
        GetStyles().LoadConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_STYLES), parent);
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_LANGS) && GetLangs().IsOk())
        GetLangs().LoadConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_LANGS));
    // The bit is taken from TWE_OPTION_CONFIG like the others, not from TWE_OPTION_FINDREPLACE.
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_FINDREPLACE) && GetFindReplaceData())
        GetFindReplaceData()->LoadConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_FINDREPLACE));
}

void TwEditorOptions::SaveConfig(wxConfigBase& config)
{
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_PREFS) && GetPrefs().IsOk())
        GetPrefs().SaveConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_PREFS), false);
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_STYLES) && GetStyles().IsOk())
        GetStyles().SaveConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_STYLES), 0);
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_LANGS) && GetLangs().IsOk())
        GetLangs().SaveConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_LANGS), 0);
    if ((GetOptionInt(TWE_OPTION_CONFIG) & TWE_CONFIG_FINDREPLACE) && GetFindReplaceData())
        GetFindReplaceData()->SaveConfig(config, GetConfigPath(TWE_OPTION_CFGPATH_FINDREPLACE));
    // One flush covers all the groups. The condition looks at the tables, not at the bits, so it
    // can also flush when no group was selected.
    if (GetPrefs().IsOk() || GetStyles().IsOk() || GetLangs().IsOk())
        config.Flush(true);
}

void TwEditorOptions::LoadFileConfig(wxConfigBase& config)
{
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    const wxString base = FixConfigPath(GetConfigPath(TWE_OPTION_CFGPATH_FILEHISTORY), false);

    // A saved folder that no longer exists is ignored, and the current default path stays.
    wxString lastDir;
    // Read with the folder held as the default: storing it unchanged is no change.
    if (ReadSetting(config, base + LAST_DIR_KEY, &lastDir,
                    GetOption(TWE_OPTION_DEFAULT_FILEPATH)) &&
        wxDirExists(lastDir))
        SetOption(TWE_OPTION_DEFAULT_FILEPATH, lastDir);

    wxArrayString files;
    // Entries count from 1, so a list of at most 9 files reads "file1" to "file9".
    for (int n = 1; n - 1 < history->GetMaxFiles(); ++n) {
        wxString file;
        // The first missing or empty entry ends the list: with "file1" and "file3" stored, only
        // "file1" is read.
        if (!config.Read(base + wxString::Format(FILE_KEY_FORMAT, n), &file) || file.empty())
            break;
        // A file that has since disappeared is merely skipped, and reading goes on with the next
        // number.
        if (wxFileExists(file))
            files.Add(file);
    }
    // Each added file goes to the front of the list, so add the last first:
    // the list then reads in the saved order.
    for (size_t i = files.size(); i-- > 0;)
        history->AddFileToHistory(files[i]);
}

void TwEditorOptions::SaveFileConfig(wxConfigBase& config)
{
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    const wxString base = FixConfigPath(GetConfigPath(TWE_OPTION_CFGPATH_FILEHISTORY), false);
    // LoadFileConfig reads this entry back into the same option, so the default folder carries
    // over between sessions.
    config.Write(base + LAST_DIR_KEY, GetOption(TWE_OPTION_DEFAULT_FILEPATH));
    // Several editors sharing the file each add to the one list.
    NoteConfigRecentList(config, base, wxString(FILE_KEY_FORMAT).BeforeFirst('%').Mid(1),
                         static_cast<size_t>(history->GetMaxFiles()));
    // This must precede the writes, or it would delete the new entries as well. If the list shrank
    // from five files to three, "file4" and "file5" would otherwise remain and be loaded again.
    DeleteRecentFileEntries(config, base);
    // History index 0 becomes "file1", and the numbers have no gaps, which the loading loop
    // depends on. Unlike SaveConfig, no flush follows these writes.
    for (size_t i = 0; i < history->GetCount(); ++i)
        config.Write(base + wxString::Format(FILE_KEY_FORMAT, static_cast<int>(i + 1)),
                     history->GetHistoryFile(i));
}
