// The preference table: 72 named editing and display settings shared by the
// editors registered with it, kept as text and applied to the styled-text
// control of each editor.
#pragma once

#include "editor/tw_pref_base.h"
#include "editor/tw_pref_table.h"

#include <wx/string.h>

#include <vector>

class wxConfigBase;
class wxMenu;
class wxMenuBar;
class wxStyledTextCtrl;
class wxToolBar;

// The values of one table, shared by every handle made to share it.
class TwEditorPref_RefData : public TwEditorPrefBase_RefData
{
public:
    std::vector<wxString> m_values; // one text per preference, in index order
};

class TwEditorPrefs : public TwEditorPrefBase
{
public:
    // Holds no data until Create.
    TwEditorPrefs() { Init(); }
    TwEditorPrefs(const TwEditorPrefs& other) : TwEditorPrefBase(other) { Init(); }
    TwEditorPrefs& operator=(const TwEditorPrefs& other) = default;

    // Fills the class-wide table on first use.
    void Init();

    // New data holding the defaults, with an empty registry.
    bool Create();
    // Shares the other's data: values and registered editors alike.
    bool Create(const TwEditorPrefs& other);
    // Copies the other's values into this object's own data (made when
    // missing); registries stay as they are and nobody is updated.
    void Copy(const TwEditorPrefs& other);
    // New default data; editors registered with the old data stay there.
    void ResetToDefaults();
    bool IsEqualTo(const TwEditorPrefs& other) const;

    int GetPrefCount() const;
    // Empty without data or out of range.
    wxString GetPref(int index) const;
    // The value text read as a decimal integer; 0 for a string preference.
    int GetPrefInt(int index) const;
    // False without data or out of range; with update, applies the table to
    // every registered editor.
    bool SetPref(int index, const wxString& value, bool update = true);
    bool SetPrefInt(int index, int value, bool update = true);

    // ---- The class-wide table of names, defaults and flags ----
    static int GetInitPrefCount();
    static wxString GetPrefName(int index);
    static wxString GetInitPrefValue(int index);
    static int GetInitPrefFlags(int index);
    static void SetInitPrefName(int index, const wxString& name);
    static void SetInitPrefValue(int index, const wxString& value);
    static void SetInitPrefFlags(int index, int flags);
    // Appends an entry and returns its index.
    static int AddInitPref(const wxString& name, const wxString& value, int flags);
    static int AddInitPref(const wxString& name, int value, int flags);

    static TwEditorPrefs& GetGlobalPrefs();

    // Pushes the values into the editor's styled-text control.
    void UpdateEditor(TwEditor* editor) override;
    // New default data, then the settings the control holds now; false (and
    // nothing changed) for a null control.
    bool CreateFromEditor(wxStyledTextCtrl* control);
    // Checks the items of the on/off preferences in whichever of the three is given.
    void UpdateMenuItems(wxMenu* menu, wxMenuBar* menuBar = nullptr,
                         wxToolBar* toolBar = nullptr) const;

    // Reads every preference whose key exists under path, then updates all
    // editors once.
    void LoadConfig(wxConfigBase& config, const wxString& path);
    // Writes the saved preferences under path; with onlyChanged, only those
    // that differ from their defaults. Does not flush.
    void SaveConfig(wxConfigBase& config, const wxString& path, bool onlyChanged = false) const;

private:
    TwEditorPref_RefData* Data() const { return static_cast<TwEditorPref_RefData*>(m_refData); }

    wxDECLARE_DYNAMIC_CLASS(TwEditorPrefs);
};
