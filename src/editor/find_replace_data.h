// The program-wide state of finding and replacing: flags, texts, their
// histories and the last find-all results. Only the flags are configured.
#pragma once

#include <wx/arrstr.h>
#include <wx/fdrepdlg.h>
#include <wx/gdicmn.h>

class wxConfigBase;
class wxComboBox;

enum TWE_FindFlags
{
    TWE_FIND_DOWN = 0x0001,
    TWE_FIND_WHOLEWORD = 0x0002,
    TWE_FIND_MATCHCASE = 0x0004,
    TWE_FIND_WORDSTART = 0x0010,
    TWE_FIND_WRAPAROUND = 0x0020,
    TWE_FIND_REGEXP = 0x0040,
    TWE_FIND_POSIX = 0x0080,
    TWE_FIND_FINDALL = 0x0100,
    TWE_FIND_BOOKMARKALL = 0x0200,
    TWE_FIND_WHOLEDOC = 0x1000,
    TWE_FIND_FROMCURSOR = 0x2000,
    TWE_FIND_ALLDOCS = 0x4000,
    TWE_FIND_SCOPE_MASK = 0x7000,
    TWE_FIND_DISMISS = 0x8000,
};

class TwEditorFindReplaceData : public wxFindReplaceData
{
public:
    explicit TwEditorFindReplaceData(wxUint32 flags = TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
    ~TwEditorFindReplaceData() override = default;

    // Sets m_configLoaded; reads path + "/FindFlags" into the flags when present.
    bool LoadConfig(wxConfigBase& config, const wxString& path);
    void SaveConfig(wxConfigBase& config, const wxString& path) const;

    // Moves or inserts text at the front (case-sensitive); keeps at most max entries (0: no limit).
    static void AddMRUString(const wxString& text, wxArrayString& list, int max);
    // The same on a combo box's items, compared without case; selects the first item.
    static void AddMRUComboString(const wxString& text, int max, wxComboBox* combo);
    static void FillComboBox(const wxArrayString& list, wxComboBox* combo);
    static int TWEToScintillaFindFlags(int flags);
    static int ScintillaToTWEFindFlags(int flags);

    int m_maxHistory = 10;
    bool m_configLoaded = false;
    wxArrayString m_findHistory;
    wxArrayString m_replaceHistory;
    wxArrayString m_findAllResults;
    wxSize m_dialogSize{-1, -1};
};

// The one program-wide instance; option holders point to it unless given another.
extern TwEditorFindReplaceData TWE_FindReplaceData;
