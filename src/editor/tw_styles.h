// The style table: every visual style the editors use (text styles onto which
// the languages map their lexer styles, the control's predefined styles,
// colour pairs, indicators and markers), shared by reference between the
// editors registered with it.
#pragma once

#include "editor/tw_pref_base.h"
#include "editor/tw_style_record.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <vector>

class wxConfigBase;
class wxWindow;

// Ordered by id: every walk over the table goes in ascending id order.
using TwEditorStyleMap = std::map<int, TwEditorStyleRecord>;

class TwEditorStyles_RefData : public TwEditorPrefBase_RefData
{
public:
    TwEditorStyleMap m_styles;
    // Answered for ids the table does not hold.
    TwEditorStyleRecord m_fallback;
};

class TwEditorStyles : public TwEditorPrefBase
{
public:
    // With create, the handle gets its own copy of the default table.
    explicit TwEditorStyles(bool create = false);
    // Copies share the table.
    TwEditorStyles(const TwEditorStyles& other);
    TwEditorStyles& operator=(const TwEditorStyles& other) = default;

    // Own data holding a copy of the default table, no editors registered.
    bool Create();
    // Shares the other handle's data.
    bool Create(const TwEditorStyles& other);
    // Copies the other's table into this data in place (every sharer sees it);
    // registered editors are neither changed nor updated.
    void Copy(const TwEditorStyles& other);
    void ResetToDefaults();
    // Same ids and equal records; fallback records are not compared.
    bool IsEqualTo(const TwEditorStyles& other) const;

    static TwEditorStyles& GetGlobalStyles();
    // Fills the program-wide default table once.
    static void Init();

    // ---- Lookup ----
    // Position of the id in the table, -1 when absent.
    int FindStyle(int id) const;
    // Id of the first style (ascending id) with exactly this name, -1 when none.
    int FindStyleByName(const wxString& name) const;
    // Ids in ascending order; without getAll only the text styles (ids below 10000).
    std::vector<int> GetStylesArray(bool getAll) const;
    const TwEditorStyleRecord* GetStyle(int id) const;
    // Style 0's record when the style takes any of these parts from it
    // (null when style 0 is absent), else the style's own; null when absent.
    const TwEditorStyleRecord* GetStyleUseDefault(int id, int useDefaultBits) const;

    int GetForeground(int id, bool useDefault) const;
    int GetBackground(int id, bool useDefault) const;
    wxString GetFaceName(int id, bool useDefault) const;
    int GetSize(int id, bool useDefault) const;
    int GetFontAttr(int id, bool useDefault) const;
    wxString GetStyleName(int id) const;
    int GetUseDefault(int id) const;
    int GetStyleUses(int id) const;
    // The control's letter case: 1 upper, 2 lower, 0 mixed.
    int GetCaseForce(int id, bool useDefault) const;
    wxFont GetFont(int id, bool useDefault) const;

    // ---- Change (only styles the table holds; values are not checked) ----
    void SetForeground(int id, int colour);
    void SetBackground(int id, int colour);
    void SetFaceName(int id, const wxString& faceName);
    void SetSize(int id, int size);
    void SetFontAttr(int id, int fontAttr);
    void SetUseDefault(int id, int useDefaultBits, bool set);
    // Letter case 0 mixed, 1 upper, 2 lower; others are ignored.
    void SetCase(int id, int letterCase);
    // Face, size, and bold/italic/underline as the whole attribute word.
    void SetFont(int id, const wxFont& font);
    // Symbol and colours of marker 0-31 (style 40000 + marker).
    void SetMarker(int marker, int symbol, const wxColour& foreground, const wxColour& background);
    bool RemoveStyle(int id);

    // ---- The program-wide default table ----
    // Inserts in id order; an existing id is overwritten and false answered.
    static bool AddInitStyle(int id, const TwEditorStyleRecord& record);
    static bool AddInitIndicator(int indicator, const wxString& name, int foreground,
                                 int indicatorStyle);
    static bool AddInitMarker(int marker, const wxString& name, int symbol, int foreground,
                              int background);
    static bool RemoveInitStyle(int id);
    // Adds a copy of every default style this table lacks.
    void AddMissingDefaults();

    // ---- Colours: ints are 0xRRGGBB ----
    static wxColour IntToColour(int colour);
    // 0 for a colour that is not set.
    static int ColourToInt(const wxColour& colour);

    // ---- Text form and configuration ----
    wxString GetStyleString(int id) const;
    // Reads a style string into the style named in key form ('_' for blanks);
    // answers the messages of what could not be read.
    wxString ParseStyle(const wxString& name, const wxString& styleString);
    // flags 0 writes every style; otherwise only those differing from the defaults.
    void SaveConfig(wxConfigBase& config, const wxString& path, int flags = 0) const;
    // Reads every entry of the group; on any message asks whether to rewrite
    // the group from the table, in a box that belongs to `parent` (none: to
    // no window, as at start-up before any is made). Answers the messages.
    wxString LoadConfig(wxConfigBase& config, const wxString& path, wxWindow* parent = nullptr);

    // ---- Applying to an editor ----
    // One style id onto one of the control's style numbers. Without force,
    // parts taken from style 0 are left as the control has them.
    void SetEditorStyle(int stcStyle, int id, TwEditor* editor, bool force) const;
    void UpdateEditor(TwEditor* editor) override;
    // Gives the seven folder markers look 0-3 (arrows, circles, squares,
    // plus/minus); false and nothing changed for other looks.
    bool SetFoldMarkerStyle(int look);

private:
    TwEditorStyles_RefData* Data() const { return static_cast<TwEditorStyles_RefData*>(m_refData); }
    TwEditorStyleRecord* Record(int id) const;
    // Style 0's record, or the fallback record when the table lacks style 0.
    const TwEditorStyleRecord& Style0() const;

    wxDECLARE_DYNAMIC_CLASS(TwEditorStyles);
};
