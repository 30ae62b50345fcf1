// The configuration file's text, owned byte for byte: its lines as they
// stand, the groups, names and values they hold, and changes written into it
// so that every line not changed stays as it was, line end and encoding
// included. The start-up check, the reader and the writer share these rules,
// so whatever the program writes reads back as written.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class wxConfigBase;

// One line of a configuration file.
struct ConfigLine
{
    enum class Kind
    {
        Other, // blank or a comment
        Group, // "[name]", opening a group
        Entry, // "name=value"
        Bad,   // anything else: the file is no configuration file
    };
    Kind kind = Kind::Other;
    std::string text;   // the bytes without the line end
    std::string end;    // "\n", "\r\n", or empty on a last line without one
    wxString group;     // the group the line is in, or opens: "/" or "/A/B"
    wxString name;      // Entry: the name as the toolkit's configuration knows it
    wxString value;     // Entry: the value as stored
    size_t valueAt = 0; // Entry: where the value's text begins
};

// The file's lines. Lines end at a line feed; a carriage return before it is
// part of the line end. A UTF-8 byte order mark at the start is in no line. Names and values are
// read as the toolkit's text configuration reads them: leading blanks skipped, ";" and "#" begin a
// comment, a backslash escapes the next character of a name, and values
// unescaped (see ReadConfigValue).
std::vector<ConfigLine> SplitConfigLines(const std::string& bytes);

// Whether the bytes read as a configuration file: no bad line, no NUL byte.
bool ReadsAsConfigText(const std::string& bytes);

// Text of the file as characters: UTF-8, with each byte that is not part of
// valid UTF-8 kept as a character of its own (U+100000 plus the byte), which
// the writer turns back into the same byte.
wxString ConfigBytesToString(std::string_view bytes);

// A value as stored after "=": backslash, line feed, carriage return and tab
// as \\, \n, \r and \t; other control characters as \xHH; characters that
// cannot stand as themselves as \UHHHHHHHH; quoted ("...", with \") when it
// begins or ends with a blank or begins with a quote. Older files, written
// without the last three forms, read as they always did.
std::string ConfigValueText(const wxString& value);
wxString ReadConfigValue(std::string_view text);

// Whether the file can hold the name as one entry that reads back as it is:
// not empty, no blank at either end, no "/" (a group), "=" or control
// character, not beginning with "!" (which the toolkit refuses), and no
// character that would not come back from the file as itself.
bool IsStorableConfigName(const wxString& name);

// "/" + the group's names, with "." and ".." resolved and empty names dropped.
wxString NormalizeConfigGroup(const wxString& path);

// Every entry of the text written into the configuration, after its groups
// are made: later copies of an entry (names compare regardless of case) win.
void LoadConfigText(wxConfigBase& config, const std::string& bytes);

// What an editor changed in its configuration: full paths ("/A/B/name").
struct ConfigChanges
{
    std::vector<wxString> removedGroups;  // with everything below them
    std::vector<wxString> removedEntries; // every copy
    std::vector<std::pair<wxString, wxString>> writtenEntries;
    bool Empty() const
    {
        return removedGroups.empty() && removedEntries.empty() && writtenEntries.empty();
    }
};

// The text with the changes made: removals first, then each written entry
// replaces its first copy's value (later copies go), its name left as the
// line has it, or, new, follows the last entry of its group, or comes at the
// end of the file in a new group. New lines take the file's line end. A new
// entry whose name the file cannot hold is not written: its full path goes
// to `unwritten` when given.
std::string ApplyConfigChanges(const std::string& text, const ConfigChanges& changes,
                               std::vector<wxString>* unwritten = nullptr);
