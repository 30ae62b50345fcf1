// Find/replace data and its MRU-list helpers.
#include "editor/find_replace_data.h"

#include "editor/config_settings.h"
#include "editor/tw_options.h"

#include <wx/combobox.h>
#include <wx/config.h>

// Holds the program's find and replace state, stores its flags in the configuration, and maintains
// recent-text lists. Loading and saving build their key through the same helper, so a value saved
// under a path is looked up there again. The list and flag-translation helpers are static and
// touch no instance.
TwEditorFindReplaceData TWE_FindReplaceData;

namespace {
// The styled-text search flag of each of our flags that has one.
struct FlagPair
{
    int ours;
    int scintilla;
};
// Both translations walk this table, so one row serves both directions; a flag without a row, such
// as TWE_FIND_WRAPAROUND, is dropped.
constexpr FlagPair kFlagPairs[] = {
    {TWE_FIND_WHOLEWORD, wxSTC_FIND_WHOLEWORD}, {TWE_FIND_MATCHCASE, wxSTC_FIND_MATCHCASE},
    {TWE_FIND_WORDSTART, wxSTC_FIND_WORDSTART}, {TWE_FIND_REGEXP, wxSTC_FIND_REGEXP},
    {TWE_FIND_POSIX, wxSTC_FIND_POSIX},
};

wxString FlagsKey(const wxString& path)
{
    return TwEditorOptions::FixConfigPath(path, false) + "/FindFlags";
}
} // namespace

TwEditorFindReplaceData::TwEditorFindReplaceData(wxUint32 flags) : wxFindReplaceData(flags) {}

bool TwEditorFindReplaceData::LoadConfig(wxConfigBase& config, const wxString& path)
{
    // Set before the read, so it is true even when false is returned.
    m_configLoaded = true;
    long value = 0;
    // Read with the flags held as the default: storing them unchanged is no change.
    if (!ReadSetting(config, FlagsKey(path), &value, long(GetFlags())))
        return false;
    SetFlags(static_cast<wxUint32>(value));
    return true;
}

void TwEditorFindReplaceData::SaveConfig(wxConfigBase& config, const wxString& path) const
{
    config.Write(FlagsKey(path), static_cast<long>(GetFlags()));
}

void TwEditorFindReplaceData::AddMRUString(const wxString& text, wxArrayString& list, int max)
{
    const int found = list.Index(text, true);
    if (found == 0)
        return;
    if (found != wxNOT_FOUND)
        list.RemoveAt(found);
    // Any older copy is already removed: adding c to a, b, c gives c, a, b.
    list.Insert(text, 0);
    // With max 2, three entries lose the one at index 2.
    if (max > 0 && static_cast<int>(list.GetCount()) > max)
        list.RemoveAt(max, list.GetCount() - max);
}

void TwEditorFindReplaceData::AddMRUComboString(const wxString& text, int max, wxComboBox* combo)
{
    if (!combo)
        return;
    const int found = combo->FindString(text, false);
    // A first item differing only in case keeps its spelling, and the selection is untouched.
    if (found == 0)
        return;
    if (found != wxNOT_FOUND)
        combo->Delete(found);
    combo->Insert(text, 0);
    combo->SetSelection(0);
    // Trimming from the end leaves the selected first item in place.
    if (max > 0)
        while (static_cast<int>(combo->GetCount()) > max)
            combo->Delete(combo->GetCount() - 1);
}

void TwEditorFindReplaceData::FillComboBox(const wxArrayString& list, wxComboBox* combo)
{
    if (!combo)
        return;
    combo->Clear();
    combo->Append(list);
    if (combo->GetCount() > 0)
        combo->SetSelection(0);
}

int TwEditorFindReplaceData::TWEToScintillaFindFlags(int flags)
{
    int result = 0;
    for (const FlagPair& pair : kFlagPairs)
        if (flags & pair.ours)
            result |= pair.scintilla;
    return result;
}

int TwEditorFindReplaceData::ScintillaToTWEFindFlags(int flags)
{
    // Starts from zero, so direction and scope bits are absent from the result.
    int result = 0;
    for (const FlagPair& pair : kFlagPairs)
        if (flags & pair.scintilla)
            result |= pair.ours;
    return result;
}
