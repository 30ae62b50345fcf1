// The key-name table, built once when the program starts and only read after.
#include "keymacros/key_name_table.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns a key name from a macro text into a kind and a code, which tell the synthesiser whether to
// send a virtual key or carry out a special action. The constructor splits the constant rows into
// three parallel vectors, and the index that Find returns is what GetKind, GetCode and GetName
// take. Extended keys are looked up apart from these, by virtual-key code and not by index.
// Callers share one instance through GetKeyNameTable.
struct KeyName
{
    const char* name;
    int kind;
    // Means nothing without its kind: 0x08 in a VIRTUAL_KEY row is Backspace, while 8 in a SPECIAL
    // row is SPECIAL_ASC.
    int code;
};

constexpr int V = KeyNameTable::VIRTUAL_KEY;
constexpr int S = KeyNameTable::SPECIAL;

// In the order the Edit Macro dialog lists them.
constexpr KeyName KEY_NAMES[] = {
    {"ALT", S, KeyNameTable::SPECIAL_ALT},
    {"BACKSPACE", V, 0x08},
    {"BS", V, 0x08},
    {"DEL", V, 0x2E},
    {"DELETE", V, 0x2E},
    {"DOWN", V, 0x28},
    {"END", V, 0x23},
    {"ENTER", V, 0x0D},
    {"ESC", V, 0x1B},
    {"ESCAPE", V, 0x1B},
    {"F1", V, 0x70},
    {"F2", V, 0x71},
    {"F3", V, 0x72},
    {"F4", V, 0x73},
    {"F5", V, 0x74},
    {"F6", V, 0x75},
    {"F7", V, 0x76},
    {"F8", V, 0x77},
    {"F9", V, 0x78},
    {"F10", V, 0x79},
    {"F11", V, 0x7A},
    {"F12", V, 0x7B},
    {"HOME", V, 0x24},
    {"INS", V, 0x2D},
    {"INSERT", V, 0x2D},
    {"LEFT", V, 0x25},
    {"PGDN", V, 0x22},
    {"PGUP", V, 0x21},
    {"RIGHT", V, 0x27},
    {"SPACE", V, 0x20},
    {"TAB", V, 0x09},
    {"UP", V, 0x26},
    {"PRINTSCREEN", V, 0x2C},
    {"LWIN", V, 0x5B},
    {"RWIN", V, 0x5C},
    {"SCROLLLOCK", V, 0x91},
    {"NUMLOCK", V, 0x90},
    {"CTRLBREAK", V, 0x03},
    {"PAUSE", V, 0x13},
    {"CAPSLOCK", V, 0x14},
    {"NUMPAD0", V, 0x60},
    {"NUMPAD1", V, 0x61},
    {"NUMPAD2", V, 0x62},
    {"NUMPAD3", V, 0x63},
    {"NUMPAD4", V, 0x64},
    {"NUMPAD5", V, 0x65},
    {"NUMPAD6", V, 0x66},
    {"NUMPAD7", V, 0x67},
    {"NUMPAD8", V, 0x68},
    {"NUMPAD9", V, 0x69},
    {"NUMPADMULT", V, 0x6A},
    {"NUMPADADD", V, 0x6B},
    {"NUMPADSUB", V, 0x6D},
    {"NUMPADDOT", V, 0x6E},
    {"NUMPADDIV", V, 0x6F},
    {"MENU", V, 0x5D},
    {"LCTRL", V, 0xA2},
    {"RCTRL", V, 0xA3},
    {"LALT", V, 0xA4},
    {"RALT", V, 0xA5},
    {"LSHIFT", V, 0xA0},
    {"RSHIFT", V, 0xA1},
    {"SLEEP", V, 0x5F},
    {"NUMPADENTER", S, KeyNameTable::SPECIAL_NUMPADENTER},
    {"CTRLDOWN", S, KeyNameTable::SPECIAL_CTRLDOWN},
    {"CTRLUP", S, KeyNameTable::SPECIAL_CTRLUP},
    {"ALTDOWN", S, KeyNameTable::SPECIAL_ALTDOWN},
    {"ALTUP", S, KeyNameTable::SPECIAL_ALTUP},
    {"SHIFTDOWN", S, KeyNameTable::SPECIAL_SHIFTDOWN},
    {"SHIFTUP", S, KeyNameTable::SPECIAL_SHIFTUP},
    {"ASC", S, KeyNameTable::SPECIAL_ASC},
    {"WAIT", S, KeyNameTable::SPECIAL_WAIT},
};

// Page Down, Left, Right, Home, Insert, Delete, End, Down, Up, Page Up,
// keypad Divide, Applications, right Alt, right Ctrl.
constexpr int EXTENDED_KEYS[] = {0x22, 0x25, 0x27, 0x24, 0x2D, 0x2E, 0x23,
                                 0x28, 0x26, 0x21, 0x6F, 0x5D, 0xA5, 0xA3};

} // namespace

KeyNameTable::KeyNameTable()
{
    // The three loops must walk the same rows in the same order, as one index serves all the
    // vectors: index 1 gives "BACKSPACE", VIRTUAL_KEY and 0x08.
    for (const KeyName& entry : KEY_NAMES)
        names.push_back(wxString::FromAscii(entry.name));
    for (const KeyName& entry : KEY_NAMES)
        kinds.push_back(entry.kind);
    for (const KeyName& entry : KEY_NAMES)
        codes.push_back(entry.code);
    extendedKeys.assign(std::begin(EXTENDED_KEYS), std::end(EXTENDED_KEYS));
}

int KeyNameTable::Find(const wxString& name) const
{
    const auto found = std::find(names.begin(), names.end(), name);
    // The distance from the start is the row number: "ALT" gives 0 and "BS" gives 2.
    return found == names.end() ? -1 : int(found - names.begin());
}

int KeyNameTable::GetKind(int index) const
{
    // The range check lets a failed Find's -1 be passed straight in; the -1 that comes back is
    // neither VIRTUAL_KEY (0) nor SPECIAL (1).
    return index >= 0 && index < GetCount() ? kinds[size_t(index)] : -1;
}

int KeyNameTable::GetCode(int index) const
{
    // A bad index cannot be reported as 0, because 0 is the code of SPECIAL_ALT.
    return index >= 0 && index < GetCount() ? codes[size_t(index)] : -1;
}

bool KeyNameTable::IsExtendedKey(int virtualKey) const
{
    // Left and right keys can differ here: 0xA3 (right Ctrl) is in the list, 0xA2 (left Ctrl) is
    // not.
    return std::find(extendedKeys.begin(), extendedKeys.end(), virtualKey) != extendedKeys.end();
}

int KeyNameTable::GetCount() const
{
    return int(names.size());
}

wxString KeyNameTable::GetName(int index) const
{
    // An index out of range gives an empty string, which no row has as its name.
    return index >= 0 && index < GetCount() ? names[size_t(index)] : wxString();
}

const KeyNameTable& GetKeyNameTable()
{
    // Built on first use, so that other files' static initialisation may use it too.
    static const KeyNameTable table;
    // The language runs the constructor once even if threads make the first call together.
    return table;
}

namespace {
// Built by the static initialisation of this file, before the application.
[[maybe_unused]] const KeyNameTable& g_keyNameTable = GetKeyNameTable();
} // namespace
