// The text exchanged with SketchUp, as pure functions.
#include "app/debugger_lines.h"

#include "editor/text_transform.h"
#include "ui/command_ids.h"

#include <wx/translation.h>

#include <algorithm>
#include <climits>

// Turns bytes from SketchUp into text lines, reads the debugger's reports out of those lines, and
// builds the text sent the other way. Incoming bytes are cut at line ends by the splitter and only
// then decoded, so a character split between two reads is joined first.
// TarnwickApp::OnDebuggerOutput then tries a line against the Is... and Parse... functions, which
// answer with a bool or an optional and change nothing. The splitter's held bytes are the one
// state that changes between calls: Feed adds to them, Flush may leave them in place, and FlushAll
// empties them.
const wxString DEBUGGER_SCRIPT_SUBPATH = wxT("/plugins/Tarnwick/scripts/runrd2.rb");
const wxString PROBE_SCRIPT_SUBPATH = wxT("/plugins/Tarnwick/scripts/MkConf.rb");
const wxString PROBE_SCRIPT_NAME = wxT("/MkConf.rb");
const wxString PROBE_ANSWER_NAME = wxT("/SketchUpConf.txt");

wxString RubyStringLiteral(const wxString& text)
{
    wxString literal = wxT("\"");
    for (wxUniChar ch : text)
        AppendEscapedChar(literal, ch, "\"#");
    return literal + wxT("\"");
}

wxString RubyLoadLine(const wxString& path)
{
    return wxT("load ") + RubyStringLiteral(path);
}

namespace {

// Length of the UTF-8 sequence that starts with the byte, or 0 when no
// sequence starts with it.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, and leads above
    // 0xF4 because they would pass U+10FFFF. Continuation bytes also fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// True when the bytes from `at` hold a whole, well-formed sequence.
bool IsWholeSequence(const std::string& bytes, size_t at, size_t length)
{
    // This bound must come first: the lambda below indexes the bytes without any check of its own.
    if (length == 0 || at + length > bytes.size())
        return false;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return false;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (length == 3 && byte(0) == 0xE0 && byte(1) < 0xA0)
        return false;
    if (length == 3 && byte(0) == 0xED && byte(1) > 0x9F)
        return false;
    if (length == 4 && byte(0) == 0xF0 && byte(1) < 0x90)
        return false;
    if (length == 4 && byte(0) == 0xF4 && byte(1) > 0x8F)
        return false;
    return true;
}

// The bytes at the end that begin a sequence the bytes do not finish.
size_t UnfinishedTail(const std::string& bytes)
{
    // Three bytes are enough to look at, since the longest sequence has four and is complete once
    // the fourth is there.
    const size_t limit = bytes.size() < 3 ? bytes.size() : 3;
    for (size_t back = 1; back <= limit; ++back) {
        const size_t at = bytes.size() - back;
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if ((lead & 0xC0) == 0x80)
            continue;
        const size_t length = SequenceLength(lead);
        // With E2 82 at the end, the lead is found at back = 2 and needs 3 bytes, so 2 are
        // unfinished. With E2 82 AC it is found at back = 3 and the answer is 0. An invalid lead
        // has length 0 and is never waited for.
        return length > back ? back : 0;
    }
    return 0;
}

void AppendLine(std::vector<wxString>& lines, const std::string& bytes)
{
    if (bytes.empty())
        return;
    const wxString text = FromCString(bytes);
    // A piece that starts with a NUL is not empty as bytes but decodes to nothing, hence this
    // second test.
    if (!text.empty())
        lines.push_back(text + wxT("\n"));
}

} // namespace

wxString FromCString(const std::string& bytes)
{
    // Without a NUL, find gives npos and substr takes the whole string.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::string clean;
    clean.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (IsWholeSequence(text, at, length)) {
            clean.append(text, at, length);
            at += length;
        } else {
            // Only one byte is given up, so decoding picks up again at the next good one: E2 41
            // becomes U+FFFD followed by "A".
            clean += "\xEF\xBF\xBD";
            ++at;
        }
    }
    // FromUTF8 answers an empty string for malformed input, so the bytes had to be repaired first
    // or one bad byte would lose the whole line.
    return wxString::FromUTF8(clean.data(), clean.size());
}

std::string ToCString(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Passing the length keeps any NUL inside the text; the pointer alone would end the string
    // there.
    return std::string(utf8.data(), utf8.length());
}

std::string StandardInputLine(const wxString& line)
{
    wxString text = line;
    if (text.empty() || text.Last() != '\n')
        text += wxT("\n");
    return ToCString(text);
}

std::vector<wxString> CutBeforeFirstMarker(const wxString& line)
{
    const int marker = line.Find(DEBUGGER_MARKER);
    // Covers both "not found" (-1) and a marker that is already the first character (0).
    if (marker <= 0)
        return {line};
    return {line.Left(size_t(marker)) + wxT("\n"), line.Mid(size_t(marker))};
}

std::vector<wxString> OutputLineSplitter::Feed(const char* bytes, size_t count)
{
    std::vector<wxString> lines;
    m_held.append(bytes, count);
    size_t start = 0;
    for (size_t at = 0; at < m_held.size(); ++at) {
        // Testing single bytes is sound because no byte of a multi-byte UTF-8 sequence is below
        // 0x80. With "ab" held, the read "c\r\nd" gives "abc\n", drops the empty piece between CR
        // and LF, and leaves "d" held.
        if (m_held[at] == '\r' || m_held[at] == '\n') {
            AppendLine(lines, m_held.substr(start, at - start));
            start = at + 1;
        }
    }
    // Erased once, after the loop, because start and at are positions in the uncut buffer.
    m_held.erase(0, start);
    return lines;
}

std::vector<wxString> OutputLineSplitter::Flush()
{
    // The held bytes stay as they are, so the next Feed can complete the character.
    if (UnfinishedTail(m_held) > 0)
        return {};
    return FlushAll();
}

std::vector<wxString> OutputLineSplitter::FlushAll()
{
    std::vector<wxString> lines;
    AppendLine(lines, m_held);
    m_held.clear();
    return lines;
}

ProbeAnswer ParseProbeAnswer(const wxString& text)
{
    ProbeAnswer answer;
    const struct
    {
        const wchar_t* key;
        wxString ProbeAnswer::*field;
    } keys[] = {
        {L"RUBY_VERSION=", &ProbeAnswer::rubyVersion},
        {L"SketchUpDir=", &ProbeAnswer::sketchUpDir},
        {L"RubyDir=", &ProbeAnswer::rubyDir},
    };
    wxString line;
    const auto take = [&]() {
        // Cutting at the first '=' keeps later ones in the value: "RubyDir=C:/a=b" gives "C:/a=b".
        for (const auto& key : keys)
            if (line.StartsWith(key.key))
                answer.*key.field = line.AfterFirst('=');
        line.clear();
    };
    for (wxUniChar ch : text) {
        if (ch == '\r' || ch == '\n')
            take();
        else
            line += ch;
    }
    // The last line may lack a line end, so it is taken here.
    take();
    return answer;
}

namespace {

// A wxString, so that + joins text; adding the bare wchar_t to a literal would move the literal's
// pointer instead.
const wxString MARKER_TEXT(DEBUGGER_MARKER);

wxString WithoutLineEnd(const wxString& line)
{
    wxString text = line;
    while (!text.empty() && (text.Last() == '\n' || text.Last() == '\r'))
        text.RemoveLast();
    return text;
}

// The word's leading digits as a number; 0 when it has none. A number too
// big for the breakpoint tables' int stops at INT_MAX rather than overflow.
long LeadingNumber(const wxString& word)
{
    long number = 0;
    for (wxUniChar ch : word) {
        if (ch < '0' || ch > '9')
            break;
        number = std::min<long>(number * 10 + long(ch.GetValue() - '0'), INT_MAX);
    }
    return number;
}

} // namespace

bool IsConsoleOutput(const wxString& line)
{
    return line.Find(DEBUGGER_MARKER) == wxNOT_FOUND && line.Find(wxT("Ruby<:")) == wxNOT_FOUND;
}

bool IsIdleMarker(const wxString& line)
{
    return line.Find(MARKER_TEXT + wxT("Debugger idle")) != wxNOT_FOUND;
}

bool IsInitializedMarker(const wxString& line)
{
    return line.Find(MARKER_TEXT + wxT("Debugger initialized")) != wxNOT_FOUND;
}

bool IsDebuggerPrompt(const wxString& line)
{
    return line.Find(wxT("(rdb:")) != wxNOT_FOUND;
}

bool IsUnansweredDebuggerLine(const wxString& line)
{
    wxString text = line;
    // Trim changes the string it is called on, hence the copy. The "__" test uses the untrimmed
    // line, so leading blanks before it make the line count as an ordinary one.
    return text.Trim(true).Trim(false).empty() || line.StartsWith(wxT("__"));
}

const std::vector<DebuggerCommand>& DebuggerCommands()
{
    // Built on the first call and never changed, so the pointers DebuggerCommandOfMenu hands out
    // stay valid. wxTRANSLATE only marks the texts for the catalogue; they must go through
    // wxGetTranslation when shown.
    static const std::vector<DebuggerCommand> COMMANDS{
        {ID_TWE_DEBUG_RUN, "debugstart", "", wxTRANSLATE("Run debugger"),
         wxTRANSLATE("Load script then run Debugger"), false},
        {ID_TWE_DEBUG_CONTINUE, "cont", "c continue", wxTRANSLATE("Continue"),
         wxTRANSLATE("Continue execution"), true},
        {ID_TWE_DEBUG_NEXT, "next", "n", wxTRANSLATE("Next Line"), wxTRANSLATE("Step to next Line"),
         true},
        {ID_TWE_DEBUG_STEP_INTO, "step", "s", wxTRANSLATE("Step Into"),
         wxTRANSLATE("Step into Function"), true},
        {ID_TWE_DEBUG_STEP_OUT, "finish", "fin", wxTRANSLATE("Step Out"),
         wxTRANSLATE("Step out of Function"), true},
        {ID_TWE_DEBUG_QUIT, "debugquit", "", wxTRANSLATE("Quit debugger"),
         wxTRANSLATE("Debugger quit"), false},
    };
    return COMMANDS;
}

const DebuggerCommand* DebuggerCommandOfMenu(int menuId)
{
    for (const DebuggerCommand& command : DebuggerCommands())
        if (command.menuId == menuId)
            return &command;
    return nullptr;
}

wxString DebuggerWordOfMenu(int menuId)
{
    const DebuggerCommand* command = DebuggerCommandOfMenu(menuId);
    return command ? wxString(command->word) : wxString();
}

wxString RunControlMenuLabel(const wxString& line)
{
    // The debugger's words are case-sensitive; blanks around them do not count.
    wxString text = line;
    text.Trim(true).Trim(false);
    // Arguments are dropped, so "step 3" is still recognised as "step".
    const wxString word = text.BeforeFirst(' ').BeforeFirst('\t');
    if (word.empty())
        return wxString();
    for (const DebuggerCommand& command : DebuggerCommands()) {
        if (!command.runControl)
            continue;
        // The blanks at both ends make the search match whole words: " cont c continue " contains
        // " c " but not " con ".
        const wxString spellings = wxString(" ") + command.word + " " + command.shortForms + " ";
        if (spellings.Contains(" " + word + " "))
            return wxGetTranslation(command.label);
    }
    return wxString();
}

std::optional<BreakpointReply> ParseBreakpointReply(const wxString& line)
{
    if (!line.StartsWith(wxT("Breakpoint ")) || line.Find(wxT(" file ")) == wxNOT_FOUND)
        return std::nullopt;
    std::vector<wxString> words;
    wxString word;
    // The added blank closes the last word, which would otherwise never be pushed.
    for (wxUniChar ch : WithoutLineEnd(line) + wxT(" ")) {
        if (ch != ' ') {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    BreakpointReply reply;
    if (words.size() >= 2)
        reply.number = LeadingNumber(words[1]);
    reply.line = LeadingNumber(words.back());
    wxString file;
    for (size_t i = 3; i + 2 < words.size(); ++i)
        file += (file.empty() ? wxString() : wxString(wxT(" "))) + words[i];
    // Searching from the end removes the comma before "line" and keeps one inside the name.
    const int comma = file.Find(',', true);
    reply.file = comma == wxNOT_FOUND ? file : file.Left(size_t(comma));
    return reply;
}

std::optional<StopLocation> ParseStopLocation(const wxString& line)
{
    if (!line.StartsWith(MARKER_TEXT + MARKER_TEXT) || line.Find(':') == wxNOT_FOUND)
        return std::nullopt;
    const wxString place = line.AfterLast(DEBUGGER_MARKER).BeforeFirst('\n');
    // The last colon is the separator, as a drive letter brings its own: "C:/a.rb:12" is cut at
    // position 7.
    const int colon = place.Find(':', true);
    // The earlier test accepted a colon anywhere in the line; this one needs it after the last
    // marker.
    if (colon == wxNOT_FOUND)
        return std::nullopt;
    StopLocation stop;
    stop.file = place.Left(size_t(colon));
    if (!place.Mid(size_t(colon) + 1).ToLong(&stop.line))
        return std::nullopt;
    // The editor takes an int: a line beyond one would wrap round to another.
    stop.line = std::clamp<long>(stop.line, INT_MIN, INT_MAX);
    return stop;
}

bool IsInDebuggerScript(const wxString& file)
{
    return file.Find(wxT("/scripts/runrd")) != wxNOT_FOUND;
}

std::optional<ValueReport> ParseInspectionResult(const wxString& line)
{
    if (!line.StartsWith(MARKER_TEXT + wxT("=")))
        return std::nullopt;
    ValueReport report;
    report.symbol = line.Mid(2).BeforeFirst(DEBUGGER_MARKER);
    wxString value = line.AfterLast(DEBUGGER_MARKER);
    // The four characters removed are "nil" and the line end: "5nil\n" leaves "5", and an
    // inspected nil, "nilnil\n", leaves "nil".
    value = value.EndsWith(wxT("nil\n")) ? value.Left(value.length() - 4) : wxString();
    value.Replace(wxT("\n"), wxEmptyString);
    value.Replace(wxT("\r"), wxEmptyString);
    report.value = value;
    return report;
}

std::optional<ValueReport> ParseExceptionReport(const wxString& line)
{
    if (line.Find(wxT(" Exception: ")) == wxNOT_FOUND)
        return std::nullopt;
    const wxString text = WithoutLineEnd(line);
    // The blank after the colon stays at the start of the value.
    return ValueReport{text.BeforeFirst(':'), text.AfterFirst(':')};
}

wxString EndOfRunNotice(int run)
{
    // EndRun passes this text through OnDebuggerOutput, so its wording must not match a marker,
    // prompt or report form.
    return wxString::Format(
        wxT("\nProgram ended.\t(Run %d)\n\nNotes:\nUse ' debugger() ' call to "
            "invoke debugging. \nClick in margin to toggle breakpoints. "
            "\nScript output is in Menu/Debug/Console \nUncaught Exceptions "
            "are in SketchUp Console \nSyntax Errors are in SketchUp Console \n"),
        run);
}

wxString BreakAtPathLine(const wxString& file, long line)
{
    // The debugger reads a backslash as the escape of the next character.
    wxString path = file;
    path.Replace(wxT("\\"), wxT("\\\\"));
    path.Replace(wxT(" "), wxT("\\ "));
    return wxString::Format(wxT("break %s:%ld"), path, line);
}
