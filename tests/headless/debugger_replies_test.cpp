// The debugger's output forms as the controller reads them: breakpoint
// replies, stop locations, inspection results, exception reports, the markers
// and the lines the program builds for the debugger.
#include "app/debugger_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {
const wxString MARK(DEBUGGER_MARKER);
} // namespace

TEST(DebuggerReplies, BreakpointRepliesGiveNumberFileAndLine)
{
    // The file name runs up to the comma before "line", so "/w,x/a.rb" keeps its own comma.
    // Numbers are read from their leading digits, "3rd" giving 3, and stop at INT_MAX when too
    // big.
    const struct
    {
        const char* name;
        wxString line;
        long number;
        wxString file;
        long lineNumber;
    } cases[] = {
        {"plain", "Breakpoint 2 file /w/a.rb, line 7\n", 2, "/w/a.rb", 7},
        {"blanks in the name", "Breakpoint 3 file C:/My Scripts/a b.rb, line 12\n", 3,
         "C:/My Scripts/a b.rb", 12},
        {"two blanks in a row", "Breakpoint  4 file  /w/a.rb,  line  9\n", 4, "/w/a.rb", 9},
        {"number 0 is a number", "Breakpoint 0 file /w/a.rb, line 1\n", 0, "/w/a.rb", 1},
        {"leading digits only", "Breakpoint 5x file /w/a.rb, line 3rd\n", 5, "/w/a.rb", 3},
        {"a comma in the folder", "Breakpoint 6 file /w,x/a.rb, line 2\n", 6, "/w,x/a.rb", 2},
        {"too few words", "Breakpoint file \n", 0, "", 0},
        {"numbers too big stop at the largest int",
         "Breakpoint 88888888888888888888 file /w/a.rb, line 99999999999999999999\n", INT_MAX,
         "/w/a.rb", INT_MAX},
    };
    for (const auto& c : cases) {
        const auto reply = ParseBreakpointReply(c.line);
        // Ends the test when there is no reply, since the next lines dereference it. The "too few
        // words" row does give one, with zeros and an empty name, so a reply alone does not prove
        // that a position was found.
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->number, c.number) << c.name;
        EXPECT_EQ(reply->file, c.file) << c.name;
        EXPECT_EQ(reply->line, c.lineNumber) << c.name;
    }
    EXPECT_FALSE(ParseBreakpointReply("No breakpoint number 3\n"));
    // Beginning with "Breakpoint" and a number is not enough to be taken as a reply.
    EXPECT_FALSE(ParseBreakpointReply("Breakpoint 3 at /w/a.rb:4\n"));
}

TEST(DebuggerReplies, StopLocationsSplitAtTheLastColon)
{
    // The prompt on the second line has a colon too, so the last colon is sought in the first line
    // only. The drive letter's colon stays in the file name.
    const auto stop = ParseStopLocation(MARK + MARK + "C:/w/a.rb:15\n(rdb:1) \n");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->file, "C:/w/a.rb");
    EXPECT_EQ(stop->line, 15);

    EXPECT_FALSE(ParseStopLocation(MARK + MARK + "/w/a.rb:x\n")) << "a number that does not parse";
    // Lines beyond an int stop at its ends, so the editor is never sent a
    // line that wrapped round to another.
    for (const auto& [text, line] :
         {std::pair<const char*, long>{"4294967300", INT_MAX}, {"-9223372036854775808", INT_MIN}}) {
        const auto far = ParseStopLocation(MARK + MARK + "/w/a.rb:" + text + "\n");
        ASSERT_TRUE(far) << text;
        EXPECT_EQ(far->line, line) << text;
    }
    EXPECT_FALSE(ParseStopLocation(MARK + "/w/a.rb:3\n")) << "one marker is no stop";
    // The second path also lies in a folder named scripts, so the folder alone does not decide.
    EXPECT_TRUE(IsInDebuggerScript("/G/Plugins/Tarnwick/scripts/runrd2.rb"));
    EXPECT_FALSE(IsInDebuggerScript("/w/scripts/run.rb"));
}

TEST(DebuggerReplies, InspectionResultsLoseTheNilThatPrintReturns)
{
    // Ruby's print returns nil, and the evaluated result is shown directly after the printed text.
    // The value is what lies between the second marker and that "nil".
    auto result = ParseInspectionResult(MARK + "=@h" + MARK + "{:a=>1}nil\n");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->symbol, "@h");
    EXPECT_EQ(result->value, "{:a=>1}");

    result = ParseInspectionResult(MARK + "=x" + MARK + "42\n");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->value, "") << "without the trailing nil the value is empty";
    // Without markers, text that looks like a result is no result.
    EXPECT_FALSE(ParseInspectionResult("=x 42nil\n"));
}

TEST(DebuggerReplies, ExceptionReportsSplitAtTheFirstColon)
{
    // The message has a colon of its own, which stays in the value, as does the blank after the
    // first colon.
    const auto report = ParseExceptionReport("NameError Exception: undefined local variable: y\n");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->symbol, "NameError Exception");
    EXPECT_EQ(report->value, " undefined local variable: y");
    // A colon without a blank behind it does not make a report, even after the word Exception.
    EXPECT_FALSE(ParseExceptionReport("an Exception:without blank\n"));
}

TEST(DebuggerReplies, MarkersAreKnownOnlyWithTheMarkerCharacter)
{
    // A script may print the same words itself; without the marker they count as ordinary console
    // output.
    EXPECT_TRUE(IsIdleMarker(MARK + "Debugger idle\n"));
    EXPECT_FALSE(IsIdleMarker("Debugger idle\n"));
    EXPECT_TRUE(IsConsoleOutput("Debugger idle\n"));
    EXPECT_TRUE(IsInitializedMarker(MARK + "Debugger initialized\n"));
    EXPECT_FALSE(IsConsoleOutput(MARK + "Debugger initialized\n"));
    // This line has no marker and is still kept out of the console output.
    EXPECT_FALSE(IsConsoleOutput("Ruby<: 1+1\n"));
    // The line feed is the one that OutputLineSplitter::Flush adds to the bare prompt.
    EXPECT_TRUE(IsDebuggerPrompt("(rdb:1) \n"));
}

TEST(DebuggerReplies, BreakByPathEscapesBlanksAndBackslashes)
{
    EXPECT_EQ(BreakAtPathLine("/My Scripts/a b.rb", 12), "break /My\\ Scripts/a\\ b.rb:12");
    // Each character is escaped on its own: a backslash is doubled and a blank gets one in front,
    // so a backslash followed by a blank becomes three backslashes and the blank.
    EXPECT_EQ(BreakAtPathLine("/w/a\\b\\ c.rb", 3), "break /w/a\\\\b\\\\\\ c.rb:3");
    EXPECT_EQ(BreakAtPathLine("/w/a.rb", 1), "break /w/a.rb:1");
}

TEST(DebuggerReplies, TheEndOfRunNoticeCarriesTheRunNumber)
{
    // The exact start and end are pinned, including the blank before the last line feed.
    EXPECT_TRUE(EndOfRunNotice(2).StartsWith("\nProgram ended.\t(Run 2)\n\nNotes:\n"));
    EXPECT_TRUE(EndOfRunNotice(2).EndsWith("Syntax Errors are in SketchUp Console \n"));
}
