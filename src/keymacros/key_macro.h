// The macro store: named macro texts kept in the configuration groups
// "/TwEditor/KeyMacros" and "/TwEditor/MenuedMacros", the list of macros in
// use, and the macros menu at the end of Tools > "Key Macros".
#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxFrame;
class wxWindow;
class wxKeyEvent;
class wxMenu;
class wxMenuBar;

// The configuration groups of the store: macro texts by name, and the names
// on the macros menu with their command keys.
inline constexpr const char KEY_MACROS_GROUP[] = "/TwEditor/KeyMacros";
inline constexpr const char MENUED_MACROS_GROUP[] = "/TwEditor/MenuedMacros";

// The names of a group's entries, in the configuration's order; entries in
// subgroups, which a "/" in a name made before names were checked, come as
// their path ("a/b"), so that they can be shown, played and deleted.
wxArrayString StoredMacroNames(const wxString& group);

// One entry of the macros menu: its item's id, the macro it plays and the
// command key shown beside it.
struct MacroMenuEntry
{
    int id = 0;
    wxString name;
    wxString commandKey;
};

class KeyMacro : public wxEvtHandler
{
public:
    KeyMacro() = default;
    KeyMacro(const wxString& macroName, const wxString& macroText, bool onMenu,
             const wxString& key);
    KeyMacro(const KeyMacro&) = delete;
    KeyMacro& operator=(const KeyMacro&) = delete;

    // ---- Operations of the manager object ----
    // Lists the macro (taking ownership) and writes it to the configuration
    // without flushing.
    KeyMacro* Add(KeyMacro* macro);
    // Takes the macro out of the list and deletes it.
    void RemoveFromList(KeyMacro* macro);
    // Deletes the macro's entries from both groups, flushes, and deletes it.
    void Remove(KeyMacro* macro);
    // The listed macro of the name, else the one stored under it (now listed);
    // the manager itself when there is none. Names compare regardless of case,
    // as the configuration file compares them.
    KeyMacro* Find(const wxString& macroName);
    // Writes the macro and brings the listed macro of its name up to date.
    void Save(const KeyMacro* macro);
    // The "Key Macros" submenu, or none.
    wxMenu* FindMacrosMenu();
    // Replaces the macro entries at the end of the submenu by those of
    // "/TwEditor/MenuedMacros".
    void BuildMacrosMenu();
    void OnMacroMenu(wxCommandEvent& event);
    // The entry of the macros menu whose command key the key event is, or
    // none.
    const MacroMenuEntry* FindEntryForKey(const wxKeyEvent& event) const;
    // Plays the entry's macro into the window that has the keyboard focus, as
    // choosing it does.
    void PlayEntry(const MacroMenuEntry& entry);
    void AppendPopupMenu(wxMenu* menu, int x, int y);
    void RestoreMousePosition(int x, int y);
    void SendMouseMove(int x, int y);
    void RemoveSeparators(wxMenu* menu);
    // Runs the Edit Macro dialog over the parent.
    void EditMacros(wxWindow* parent);

    wxString name;
    wxString text;
    bool menued = false;
    bool modified = false;
    wxString commandKey;
};

// The entries of the macros menu as last built.
const std::vector<MacroMenuEntry>& MacroMenuEntries();

// The macros in use, owned by the list.
std::vector<std::unique_ptr<KeyMacro>>& MacroList();
// Deletes every listed macro.
void ClearMacroList();

// The manager object on which the store's operations are called; it lives
// until the program ends.
KeyMacro* GetKeyMacroManager();
void SetKeyMacroManager(KeyMacro* manager);
// The main frame the key-macro module serves, or none before it starts.
wxFrame* GetKeyMacroFrame();
void SetKeyMacroFrame(wxFrame* frame);
// The menu bar of that frame, which holds the macros menu, or none.
wxMenuBar* GetKeyMacroMenuBar();

// The pointer position remembered for the macros menu; (0, 0) when none.
extern wxPoint popupPoint;
