// Reading and writing the configuration file's text line by line.
#include "editor/config_text.h"

#include "editor/text_transform.h"

#include <wx/config.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstring>

namespace {

// The toolkit's UTF-8 conversion that keeps each byte of an invalid sequence
// as the character BYTE_CHARS plus the byte, and writes such a character
// back as that byte.
const wxMBConvUTF8& ByteKeepingUtf8()
{
    static const wxMBConvUTF8 conv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conv;
}
constexpr wxUint32 BYTE_CHARS = 0x100000;

// The mark some editors put before the first line of a UTF-8 file: no part
// of that line, and kept where it is when the file is written.
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

bool StartsWithUtf8Mark(const std::string& bytes)
{
    return bytes.compare(0, UTF8_MARK.size(), UTF8_MARK) == 0;
}

std::string StringToConfigBytes(const wxString& text)
{
    size_t length = 0;
    const wxCharBuffer bytes = ByteKeepingUtf8().cWC2MB(text.wc_str(), text.length(), &length);
    if (length == wxCONV_FAILED)
        return std::string();
    return std::string(bytes.data(), length);
}

// Blanks as the toolkit's reader skips them at the start of a line or value.
bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// A name of the file: a backslash takes the next character as it is.
wxString UnescapeName(const wxString& text)
{
    wxString name;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\' && ++i == text.length())
            break;
        name += text[i];
    }
    return name;
}

// As the toolkit writes names: a backslash before every ASCII character but
// letters, digits and a few safe ones.
std::string NameText(const wxString& name)
{
    wxString escaped;
    for (const wxUniChar c : name) {
        const wxUint32 code = c.GetValue();
        if (code < 0x80 && !wxIsalnum(c) && (code == 0 || !std::strchr("@_/-!.*%()", int(code))))
            escaped += '\\';
        escaped += c;
    }
    return StringToConfigBytes(escaped);
}

// Finds the end of a name that a character ends, past escaped ones; npos
// when the line ends first.
size_t FindUnescaped(const std::string& text, size_t from, char wanted)
{
    for (size_t at = from; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == wanted)
            return at;
    }
    return std::string::npos;
}

// Sets the line's kind and what it holds; `group` is the group the line is
// in, and becomes the one a group line opens.
void ClassifyLine(ConfigLine& line, wxString& group)
{
    const std::string& text = line.text;
    line.group = group;
    size_t first = 0;
    while (first < text.size() && IsBlankByte(text[first]))
        ++first;
    if (first == text.size() || text[first] == ';' || text[first] == '#')
        return;

    line.kind = ConfigLine::Kind::Bad;
    if (text[first] == '[') {
        const size_t close = FindUnescaped(text, first + 1, ']');
        if (close == std::string::npos)
            return;
        size_t after = close + 1;
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
            ++after;
        if (after < text.size() && text[after] != ';' && text[after] != '#')
            return;
        group = NormalizeConfigGroup(
            "/" + UnescapeName(ConfigBytesToString(text.substr(first + 1, close - first - 1))));
        line.group = group;
        line.kind = ConfigLine::Kind::Group;
        return;
    }

    const size_t equals = FindUnescaped(text, first, '=');
    if (equals == std::string::npos)
        return;
    size_t nameEnd = equals;
    while (nameEnd > first && IsBlankByte(text[nameEnd - 1]))
        --nameEnd;
    wxString name = UnescapeName(ConfigBytesToString(text.substr(first, nameEnd - first)));
    // The toolkit reads a leading "!" as a mark of its own, not as the name's.
    if (!name.empty() && name[0] == '!')
        name.erase(0, 1);
    if (name.empty())
        return;
    size_t valueAt = equals + 1;
    while (valueAt < text.size() && IsBlankByte(text[valueAt]))
        ++valueAt;
    line.kind = ConfigLine::Kind::Entry;
    line.name = name;
    line.valueAt = valueAt;
    line.value = ReadConfigValue(std::string_view(text).substr(valueAt));
}

bool ReadHex(const wxString& text, size_t at, size_t digits, wxUint32& code)
{
    if (at + digits > text.length())
        return false;
    code = 0;
    for (size_t i = at; i < at + digits; ++i) {
        const wxUint32 c = text[i].GetValue();
        if (c >= '0' && c <= '9')
            code = code * 16 + (c - '0');
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            code = code * 16 + ((c | 0x20) - 'a' + 10);
        else
            return false;
    }
    return true;
}

bool IsBlankChar(const wxUniChar c)
{
    return c == ' ' || wxIsspace(c);
}

// The escaped form; with `allSpecial` also the characters that only stand
// as themselves where the bytes around them let them.
wxString EscapeValue(const wxString& value, bool allSpecial)
{
    const bool quoted =
        !value.empty() && (IsBlankChar(value[0]) || IsBlankChar(value.Last()) || value[0] == '"');
    wxString text;
    if (quoted)
        text += '"';
    for (const wxUniChar c : value) {
        const wxUint32 code = c.GetValue();
        const bool byteChar = code >= BYTE_CHARS && code < BYTE_CHARS + 0x100;
        // A byte character below 0x80 would be written as a character of
        // the file's structure.
        if ((byteChar && code < BYTE_CHARS + 0x80) ||
            (allSpecial && (byteChar || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)))
            text += wxString::Format(wxT("\\U%08X"), unsigned(code));
        else
            AppendEscapedChar(text, c, quoted ? "\"" : "");
    }
    if (quoted)
        text += '"';
    return text;
}

bool SameName(const wxString& a, const wxString& b)
{
    return a.CmpNoCase(b) == 0;
}

// Whether a line's group is the given one or below it.
bool IsInGroup(const wxString& group, const wxString& top)
{
    if (top == wxT("/") || SameName(group, top))
        return true;
    return group.length() > top.length() && group[top.length()] == '/' &&
           SameName(group.Left(top.length()), top);
}

void SplitPath(const wxString& path, wxString& group, wxString& name)
{
    const size_t slash = path.rfind('/');
    group = NormalizeConfigGroup(slash == wxString::npos ? wxString() : path.Left(slash));
    name = slash == wxString::npos ? path : path.Mid(slash + 1);
}

// The line after which a new entry of the group goes: its last section's last
// entry, or its header; -1 at the start of the file for the top group, or
// when the group has no line (-2).
long InsertionLine(const std::vector<ConfigLine>& lines, const std::vector<bool>& gone,
                   const wxString& group)
{
    const bool top = group == wxT("/");
    long header = top ? -1 : -2;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!gone[i] && lines[i].kind == ConfigLine::Kind::Group && SameName(lines[i].group, group))
            header = long(i);
    if (header == -2)
        return header;
    long last = header;
    for (size_t i = size_t(header + 1); i < lines.size(); ++i) {
        if (lines[i].kind == ConfigLine::Kind::Group)
            break;
        if (!gone[i] && lines[i].kind == ConfigLine::Kind::Entry)
            last = long(i);
    }
    return last;
}

} // namespace

wxString ConfigBytesToString(std::string_view bytes)
{
    if (bytes.empty())
        return wxString();
    size_t length = 0;
    const wxWCharBuffer text = ByteKeepingUtf8().cMB2WC(bytes.data(), bytes.size(), &length);
    if (length == wxCONV_FAILED)
        return wxString();
    return wxString(text.data(), length);
}

std::vector<ConfigLine> SplitConfigLines(const std::string& bytes)
{
    std::vector<ConfigLine> lines;
    wxString group = wxT("/");
    size_t start = StartsWithUtf8Mark(bytes) ? UTF8_MARK.size() : 0;
    while (start < bytes.size()) {
        ConfigLine line;
        const size_t feed = bytes.find('\n', start);
        if (feed == std::string::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            line.text = bytes.substr(start, feed - start);
            line.end = "\n";
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.end = "\r\n";
            }
            start = feed + 1;
        }
        ClassifyLine(line, group);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool ReadsAsConfigText(const std::string& bytes)
{
    // A NUL is the mark of a binary file, never of one a person edits.
    if (bytes.find('\0') != std::string::npos)
        return false;
    for (const ConfigLine& line : SplitConfigLines(bytes))
        if (line.kind == ConfigLine::Kind::Bad)
            return false;
    return true;
}

std::string ConfigValueText(const wxString& value)
{
    std::string bytes;
    for (const bool allSpecial : {false, true}) {
        const wxString text = EscapeValue(value, allSpecial);
        bytes = StringToConfigBytes(text);
        // Byte characters next to each other can make valid UTF-8, which
        // would read back as another character: then they are escaped too.
        if (ConfigBytesToString(bytes) == text)
            break;
    }
    return bytes;
}

wxString ReadConfigValue(std::string_view bytes)
{
    const wxString text = ConfigBytesToString(bytes);
    wxString value;
    const bool quoted = !text.empty() && text[0] == '"';
    for (size_t i = quoted ? 1 : 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '"' && quoted) {
            if (i + 1 == text.length())
                break; // the closing quote
            value += c;
            continue;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        if (i + 1 == text.length()) {
            value += c;
            break;
        }
        wxUint32 code = 0;
        const wxUniChar escaped = text[++i];
        switch (escaped.GetValue()) {
        case 'n':
            value += '\n';
            break;
        case 'r':
            value += '\r';
            break;
        case 't':
            value += '\t';
            break;
        case '\\':
            value += '\\';
            break;
        case '"':
            value += '"';
            break;
        case 'x':
            if (ReadHex(text, i + 1, 2, code)) {
                value += wxUniChar(code);
                i += 2;
            } else {
                value << c << escaped;
            }
            break;
        case 'U':
            if (ReadHex(text, i + 1, 8, code) && code <= 0x7FFFFFFF) {
                value += wxUniChar(code);
                i += 8;
            } else {
                value << c << escaped;
            }
            break;
        default:
            // Nothing this program writes; a backslash written by hand (as in
            // "x\$y") stays what it says rather than taking the next
            // character with it.
            value << c << escaped;
            break;
        }
    }
    return value;
}

bool IsStorableConfigName(const wxString& name)
{
    if (name.empty() || wxIsspace(name[0]) || wxIsspace(name.Last()) || name[0] == '!')
        return false;
    for (const wxUniChar c : name) {
        const wxUint32 code = c.GetValue();
        if (c == '/' || c == '=' || code < 0x20 || code == 0x7F ||
            (code >= BYTE_CHARS && code < BYTE_CHARS + 0x80))
            return false;
    }
    ConfigLine line;
    line.text = NameText(name) + "=";
    wxString group = wxT("/");
    ClassifyLine(line, group);
    return line.kind == ConfigLine::Kind::Entry && line.name == name;
}

wxString NormalizeConfigGroup(const wxString& path)
{
    std::vector<wxString> names;
    size_t start = 0;
    while (start <= path.length()) {
        size_t slash = path.find('/', start);
        if (slash == wxString::npos)
            slash = path.length();
        const wxString name = path.Mid(start, slash - start);
        if (name == wxT("..")) {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != wxT(".")) {
            names.push_back(name);
        }
        start = slash + 1;
    }
    wxString normalized;
    for (const wxString& name : names)
        normalized += wxT("/") + name;
    return normalized.empty() ? wxString(wxT("/")) : normalized;
}

void LoadConfigText(wxConfigBase& config, const std::string& bytes)
{
    for (const ConfigLine& line : SplitConfigLines(bytes)) {
        if (line.kind == ConfigLine::Kind::Group) {
            config.SetPath(line.group); // makes the group, even when empty
        } else if (line.kind == ConfigLine::Kind::Entry) {
            // Names the configuration cannot address as one entry stay in
            // the file untouched.
            if (line.name.find('/') != wxString::npos || line.name[0] == '!')
                continue;
            config.SetPath(line.group);
            config.Write(line.name, line.value);
        }
    }
    config.SetPath(wxT("/"));
}

std::string ApplyConfigChanges(const std::string& text, const ConfigChanges& changes,
                               std::vector<wxString>* unwritten)
{
    std::vector<ConfigLine> lines = SplitConfigLines(text);
    std::vector<bool> gone(lines.size(), false);
    std::string lineEnd = "\n";
    for (const ConfigLine& line : lines)
        if (!line.end.empty()) {
            lineEnd = line.end;
            break;
        }
    const auto isEntry = [&](size_t i, const wxString& group, const wxString& name) {
        return !gone[i] && lines[i].kind == ConfigLine::Kind::Entry &&
               SameName(lines[i].group, group) && SameName(lines[i].name, name);
    };

    // A group goes with its header, its entries and every group below it;
    // comments and blank lines stay.
    for (const wxString& removed : changes.removedGroups) {
        const wxString group = NormalizeConfigGroup(removed);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind != ConfigLine::Kind::Other && IsInGroup(lines[i].group, group))
                gone[i] = true;
    }
    for (const wxString& removed : changes.removedEntries) {
        wxString group, name;
        SplitPath(removed, group, name);
        for (size_t i = 0; i < lines.size(); ++i)
            if (isEntry(i, group, name))
                gone[i] = true;
    }

    // Lines to add after line i are kept at i + 1; at 0, those before all.
    std::vector<std::vector<std::string>> added(lines.size() + 1);
    std::vector<std::pair<wxString, std::vector<std::string>>> newGroups;
    for (const auto& [path, value] : changes.writtenEntries) {
        wxString group, name;
        SplitPath(path, group, name);
        const std::string valueText = ConfigValueText(value);
        bool written = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!isEntry(i, group, name))
                continue;
            if (written) {
                gone[i] = true; // a later copy would read back instead
            } else {
                lines[i].text = lines[i].text.substr(0, lines[i].valueAt) + valueText;
                written = true;
            }
        }
        if (written)
            continue;
        // A name made by hand that the file cannot hold as written stays
        // where its line is; a new one has nowhere to go.
        if (!IsStorableConfigName(name)) {
            if (unwritten)
                unwritten->push_back(path);
            continue;
        }
        std::string entry = NameText(name) + "=" + valueText;
        const long after = InsertionLine(lines, gone, group);
        if (after >= -1) {
            added[size_t(after + 1)].push_back(std::move(entry));
            continue;
        }
        auto newGroup = std::find_if(newGroups.begin(), newGroups.end(),
                                     [&](const auto& g) { return SameName(g.first, group); });
        if (newGroup == newGroups.end())
            newGroup = newGroups.emplace(newGroups.end(), group, std::vector<std::string>());
        newGroup->second.push_back(std::move(entry));
    }

    std::vector<std::pair<std::string, std::string>> out; // text and line end
    const auto addNew = [&](const std::vector<std::string>& texts) {
        for (const std::string& line : texts)
            out.emplace_back(line, lineEnd);
    };
    addNew(added[0]);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!gone[i])
            out.emplace_back(lines[i].text, lines[i].end);
        addNew(added[i + 1]);
    }
    for (const auto& [group, entries] : newGroups) {
        out.emplace_back("[" + NameText(group.Mid(1)) + "]", lineEnd);
        addNew(entries);
    }
    std::string bytes(StartsWithUtf8Mark(text) ? UTF8_MARK : std::string_view());
    for (size_t i = 0; i < out.size(); ++i) {
        bytes += out[i].first;
        // A last line without its end gets one when lines follow it now.
        bytes += out[i].second.empty() && i + 1 < out.size() ? lineEnd : out[i].second;
    }
    return bytes;
}
