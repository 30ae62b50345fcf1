// The text exchanged with SketchUp, as pure functions: the Ruby lines typed
// into its Ruby Console, the framing of standard-input lines, the cutting of
// its output into lines, the debugger's output forms, and the configuration
// probe's answer file.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

// The marker character that starts the debugger's marker lines.
constexpr wchar_t DEBUGGER_MARKER = 0x1A;

// The debugger script and the probe, under SketchUp's folder.
extern const wxString DEBUGGER_SCRIPT_SUBPATH; // "/plugins/Tarnwick/scripts/runrd2.rb"
extern const wxString PROBE_SCRIPT_SUBPATH;    // "/plugins/Tarnwick/scripts/MkConf.rb"
extern const wxString PROBE_SCRIPT_NAME;       // "/MkConf.rb"
extern const wxString PROBE_ANSWER_NAME;       // "/SketchUpConf.txt"

// A Ruby double-quoted string literal holding the text exactly: backslash,
// double quote and '#' (which would start an interpolation) are escaped, and
// so are control characters, so that no file name can end or change the line.
wxString RubyStringLiteral(const wxString& text);

// "load" followed by the path as a Ruby string literal.
wxString RubyLoadLine(const wxString& path);

// Decoding and encoding of the text on SketchUp's standard streams (UTF-8).
// FromCString decodes as much as the bytes hold: a NUL ends the text and a
// sequence that is not UTF-8 becomes U+FFFD rather than losing the rest.
wxString FromCString(const std::string& bytes);
std::string ToCString(const wxString& text);

// A line for SketchUp's standard input, as bytes: an empty line is "\n" alone,
// any other line gets one "\n" unless it already ends with one.
std::string StandardInputLine(const wxString& line);

// A line is cut at most once, before its first marker when that is not its
// first character: the text before it (with "\n" added), then the rest.
std::vector<wxString> CutBeforeFirstMarker(const wxString& line);

// Cuts what SketchUp writes into lines, at every carriage return and line
// feed, dropping empty pieces; each line comes out with one "\n". Text after
// the last line end of a read is held until the next read joins it, so a
// line, a marker or a UTF-8 sequence that arrives in two reads is one line.
// Held text that is not followed by more output (the debugger's prompt ends
// without a line end) is let out by Flush once the stream has nothing ready.
class OutputLineSplitter
{
public:
    // Takes the bytes of one read; answers the lines it completed.
    std::vector<wxString> Feed(const char* bytes, size_t count);
    // The stream has nothing ready: the held text as a line, unless it ends
    // inside a UTF-8 sequence (its last bytes are then still on their way).
    std::vector<wxString> Flush();
    // The stream has ended: whatever is held, as a line.
    std::vector<wxString> FlushAll();
    bool HasHeldText() const { return !m_held.empty(); }

private:
    std::string m_held;
};

// What the configuration probe writes into "SketchUpConf.txt".
struct ProbeAnswer
{
    wxString rubyVersion; // "RUBY_VERSION="
    wxString sketchUpDir; // "SketchUpDir="
    wxString rubyDir;     // "RubyDir="
};

// Reads the answer's lines (split at CR and LF, empty pieces skipped): each
// key's value is the text after the first "="; a later line overrides an
// earlier one; other lines are ignored.
ProbeAnswer ParseProbeAnswer(const wxString& text);

// ---- The debugger's output forms ----
// Each takes one line (or piece of a line) as the bridge hands it over,
// usually ending with "\n".

// Output for the console: neither a marker nor the Ruby Console's echo.
bool IsConsoleOutput(const wxString& line);
// The marker followed by "Debugger idle": the debugged script has ended.
bool IsIdleMarker(const wxString& line);
// The marker followed by "Debugger initialized": the debugger script is ready.
bool IsInitializedMarker(const wxString& line);
// The debugger's prompt "(rdb:": execution is stopped.
bool IsDebuggerPrompt(const wxString& line);

// ---- Lines typed at the console for the debugger ----

// A line the debugger reads and drops without an answer or a prompt: a blank
// one, or one beginning with "__" (the bridge's own echo lines).
bool IsUnansweredDebuggerLine(const wxString& line);

// A Debug menu command that is carried out through the console: the line
// handed to the console, the debugger's other spellings of that line, and the
// menu item (its id, label and help text, untranslated).
struct DebuggerCommand
{
    int menuId;
    const char* word;
    const char* shortForms; // blank-separated; empty for the console's own words
    const char* label;
    const char* help;
    bool runControl; // resumes the script: only a stopped debugger may get it
};
// Run debugger, Continue, Next Line, Step Into, Step Out and Quit debugger,
// in the Debug menu's order.
const std::vector<DebuggerCommand>& DebuggerCommands();
// The command of the menu id; null for any other id.
const DebuggerCommand* DebuggerCommandOfMenu(int menuId);
// The line the menu id's command hands to the console ("cont" for Continue);
// empty for any other id.
wxString DebuggerWordOfMenu(int menuId);

// The Debug menu's label (translated) of the run-control command that the line
// gives the debugger ("cont", "next", "step" or "finish", or a short form of
// one, as its first word); empty for any other line. Such a line resumes the
// script.
wxString RunControlMenuLabel(const wxString& line);

// The reply to a "break" line: "Breakpoint N file F, line L".
struct BreakpointReply
{
    long number = 0;
    wxString file;
    long line = 0;
};
// Words are split at blanks, empty ones dropped (so runs of blanks do no
// harm); a word that is not a number gives its leading digits, or 0, and a
// number beyond INT_MAX gives INT_MAX. None when the line does not begin with
// "Breakpoint " or lacks " file ".
std::optional<BreakpointReply> ParseBreakpointReply(const wxString& line);

// Where execution stopped: two markers, the file, ':' and the line number.
struct StopLocation
{
    wxString file;
    long line = 0;
};
// None when the line is not a stop location or its number does not parse; a
// number beyond an int gives the nearer of INT_MIN and INT_MAX.
std::optional<StopLocation> ParseStopLocation(const wxString& line);
// A stop inside the debugger script itself, which is never shown.
bool IsInDebuggerScript(const wxString& file);

// A value for the tip: the inspected expression (or the exception's class)
// and the value text.
struct ValueReport
{
    wxString symbol;
    wxString value;
};
// The answer to an inspection request: marker, '=', the expression, marker,
// the value and the "nil" that print returns. A value text without that
// trailing "nil" gives an empty value.
std::optional<ValueReport> ParseInspectionResult(const wxString& line);
// An exception report of the debugger: the text before the first ':' and the
// text after it.
std::optional<ValueReport> ParseExceptionReport(const wxString& line);

// The notice at the end of a run, with the run's number.
wxString EndOfRunNotice(int run);

// "break " with the file's full path (every backslash and every blank
// preceded by a backslash), ':' and the one-based line.
wxString BreakAtPathLine(const wxString& file, long line);
