// The key names a macro text may use inside braces, with each name's kind and
// code, and the virtual keys that are always sent as extended keys.
#pragma once

#include <wx/string.h>

#include <vector>

class KeyNameTable
{
public:
    enum Kind
    {
        VIRTUAL_KEY = 0, // the code is a virtual-key code
        SPECIAL = 1,     // the code is one of the special actions below
    };
    enum Special
    {
        SPECIAL_ALT = 0,
        SPECIAL_CTRLDOWN = 1,
        SPECIAL_CTRLUP = 2,
        SPECIAL_ALTDOWN = 3,
        SPECIAL_ALTUP = 4,
        SPECIAL_SHIFTDOWN = 5,
        SPECIAL_SHIFTUP = 6,
        SPECIAL_NUMPADENTER = 7,
        SPECIAL_ASC = 8,
        SPECIAL_WAIT = 9,
    };

    KeyNameTable();
    KeyNameTable(const KeyNameTable&) = delete;
    KeyNameTable& operator=(const KeyNameTable&) = delete;

    // The index of the entry whose name equals the given one exactly (case
    // and length); -1 when there is none. Callers upper-case the name first.
    int Find(const wxString& name) const;
    int GetKind(int index) const;
    int GetCode(int index) const;
    bool IsExtendedKey(int virtualKey) const;

    int GetCount() const;
    // The name at an index, in table order (the order the help text lists).
    wxString GetName(int index) const;

private:
    // names, kinds and codes are parallel; extendedKeys is a list of its own.
    std::vector<wxString> names;
    std::vector<int> kinds;
    std::vector<int> codes;
    std::vector<int> extendedKeys;
};

// The program's one table, built before the application starts.
const KeyNameTable& GetKeyNameTable();
