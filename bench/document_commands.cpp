// What the user waits for when a command changes or walks the whole of a
// large Ruby document, and while typing, timed on the program as the user
// runs it. Each row starts the program on its document (a process of its own,
// a fresh configuration), plays the keys that prepare the command untimed,
// then times the command's key (and its Undo and Redo): from the key sent to
// the first answer (a paint of the main window, or a window of the program
// shown), to done (the program and every process it started idle for
// 300 ms), the CPU time they used meanwhile, the longest time the program left
// a window manager's ping unanswered over the whole of it, and when a window
// (the progress window) showed. The typing rows send fifty keys 20 ms apart
// and time each key to the first paint of its character.
//
// bench_document_commands [-r rounds] [-w seconds] [-k text]... [program...]
// runs every row (or those whose names hold one of the texts) on each program
// in turn, round after round, so that a change of the machine's load reaches
// them alike, and prints each program's medians and its ratios to the first
// program's, round by round. No program named: the built one. A program is
// started as `program -n -c config file` and must be the process that shows
// the window. Needs a display without a window manager (xvfb-run); time it in
// an optimized build.
#include "program_driver.h"
#include "scratch_files.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Clock;

// The block of the command rows' document, with work for every command: a
// line longer than the long line marker, tabs, runs of blanks and blanks at
// line ends.
const std::string BLOCK = "class Counter  \n"
                          "\tdef initialize(start)\n"
                          "        @count = start # the running total\t\n"
                          "  end\n\n"
                          "  def step(by = 1)\n"
                          "    @count += by # a comment long enough to pass the long line marker "
                          "of the editor\n"
                          "    puts \"count: #{@count}\"   \n"
                          "  end\n"
                          "end\n\n";

// The benchmark's settings beside the program's defaults: a window large
// enough for the typed line not to scroll sideways, the side bar out of the
// way, and a caret that does not blink, so that a paint is the program's
// answer to the key and not the caret's.
const std::string COMMON_SETTINGS = "[TwEditor/Frame]\n"
                                    "FrameSize=0,0,1000,740\n"
                                    "ShowSidebar=0\n"
                                    "[TwEditor/Preferences]\n"
                                    "Caret_Period=0\n";

// The find window's options as the user left them.
std::string FindFlags(unsigned flags)
{
    return "[TwEditor/FindReplace]\nFindFlags=" + std::to_string(flags) + "\n";
}
constexpr unsigned FIND_DOWN = 0x0001;
constexpr unsigned FIND_MATCHCASE = 0x0004;
constexpr unsigned FIND_REGEXP = 0x0040;
constexpr unsigned FIND_FINDALL = 0x0100;
constexpr unsigned FIND_WHOLEDOC = 0x1000;

struct Document
{
    std::string path;
    size_t bytes = 0;
};

// A measured step of a row, in seconds from the key sent.
struct StepTimes
{
    double firstAnswer = -1; // -1: nothing painted or shown
    double done = 0;
    double cpu = 0;
    double longestUnanswered = 0;
    double windowAfter = -1; // -1: no window shown
    std::string window;
    std::vector<double> keyToPaint; // the typing rows: each key's wait
};

enum class Expect
{
    Changed,
    Unchanged,
    Either,
};

// One run of a row on one program: untimed keys that prepare, timed ones.
class Session
{
public:
    using Record = std::function<void(const std::string& step, const StepTimes& times)>;

    Session(Display* display, bench::ProgramRun& program, bench::ScreenWatch& screen,
            bench::PingWatch& pings, int waitSeconds, Record record)
        : m_display(display), m_program(program), m_screen(screen), m_pings(pings),
          m_wait(std::chrono::seconds(waitSeconds)), m_record(std::move(record))
    {
    }

    bool Ok() const { return m_ok; }

    // A key, untimed, and the program idle after it.
    void Press(KeySym key, unsigned modifiers = bench::NO_MODIFIER)
    {
        if (!m_ok)
            return;
        KeyboardToTheProgram();
        bench::InputSender::Get().Send(key, modifiers);
        Settle(bench::InputSender::Get().SentAt(), "a key that prepares");
    }
    void Type(const std::string& text)
    {
        if (!m_ok)
            return;
        KeyboardToTheProgram();
        for (const char character : text)
            bench::InputSender::Get().Type(character);
        Settle(bench::InputSender::Get().SentAt(), "typing that prepares");
    }
    // A key that opens a window of the program, whose title holds the text.
    void OpenWindow(KeySym key, unsigned modifiers, const std::string& title)
    {
        if (!m_ok)
            return;
        KeyboardToTheProgram();
        bench::InputSender::Get().Send(key, modifiers);
        const auto deadline = Clock::now() + m_wait;
        Window opened = 0;
        while (!opened && Clock::now() < deadline && !m_program.Ended()) {
            for (const Window window : bench::ViewableWindowsOf(m_display, m_program.Pid()))
                if (window != m_program.Main() &&
                    bench::WindowTitle(m_display, window).find(title) != std::string::npos)
                    opened = window;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!opened) {
            Fail("no window titled \"" + title + "\" opened");
            return;
        }
        Settle(Clock::now(), "the window opened");
    }

    // The key timed as the step, and whether the document then shows as
    // changed.
    void Time(const std::string& step, KeySym key, unsigned modifiers, Expect expect)
    {
        if (!m_ok)
            return;
        KeyboardToTheProgram();
        StepTimes times;
        const double cpuBefore = bench::TreeCpuSeconds(m_program.Pid());
        m_pings.Start();
        bench::InputSender::Get().Send(key, modifiers);
        const Clock::time_point sent = bench::InputSender::Get().SentAt();
        const std::optional<Clock::time_point> idle = WaitIdle(sent);
        times.longestUnanswered = m_pings.Stop();
        if (!idle) {
            Fail(step + ": never idle");
            return;
        }
        times.done = bench::SecondsBetween(sent, *idle);
        times.cpu = bench::TreeCpuSeconds(m_program.Pid()) - cpuBefore;
        NoteAnswers(sent, times);
        Check(step, expect);
        m_record(step, times);
    }
    void TimeUndoRedo()
    {
        Time("its Undo (Ctrl+Z)", XK_z, bench::WITH_CONTROL, Expect::Unchanged);
        Time("its Redo (Ctrl+Y)", XK_y, bench::WITH_CONTROL, Expect::Changed);
    }

    // Types `keys` letters `apart` from each other where the caret is, and
    // times each from its key sent to the first paint that shows its
    // character. Where the characters show is found first, untimed: two
    // letters typed and taken back by Undo show the typed line and how far
    // right it grows by a character.
    void TimeTyping(const std::string& step, int keys, std::chrono::milliseconds apart)
    {
        if (!m_ok)
            return;
        KeyboardToTheProgram();
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, m_program.Main(), &attributes))
            return Fail("the main window cannot be read");
        const auto width = unsigned(attributes.width);
        const auto height = unsigned(attributes.height);
        const auto whole = [&] {
            return bench::ReadPixels(m_display, m_program.Main(), 0, 0, width, height);
        };
        const std::vector<uint32_t> before = whole();
        Type("x");
        const std::vector<uint32_t> one = whole();
        Type("x");
        const std::vector<uint32_t> two = whole();
        Press(XK_z, bench::WITH_CONTROL);
        if (!m_ok)
            return;
        // The typed line: the tallest stretch of rows the second letter
        // changed (the caret spans the line; the status line's digits are
        // shorter).
        int top = -1;
        int rows = 0;
        for (int row = 0, run = 0; row < int(height); ++row) {
            const auto begin = size_t(row) * width;
            run = std::equal(one.begin() + long(begin), one.begin() + long(begin + width),
                             two.begin() + long(begin))
                      ? 0
                      : run + 1;
            if (run > rows) {
                rows = run;
                top = row - run + 1;
            }
        }
        const auto strip = [&](const std::vector<uint32_t>& image) {
            return std::vector<uint32_t>(image.begin() + long(size_t(top) * width),
                                         image.begin() + long(size_t(top + rows) * width));
        };
        const int firstRight =
            rows > 0 ? bench::RightmostDifference(strip(one), strip(before), width) : -1;
        if (firstRight < 0)
            return Fail("the typed letters showed nowhere");
        const std::vector<uint32_t> reference =
            bench::ReadPixels(m_display, m_program.Main(), 0, top, width, unsigned(rows));
        if (reference != strip(before))
            std::fprintf(stderr,
                         "  (the typed line looks other than before after its Undo, up to "
                         "column %d of %u)\n",
                         bench::RightmostDifference(reference, strip(before), width), width);

        StepTimes times;
        m_screen.WatchStrip(top, width, unsigned(rows), reference);
        const double cpuBefore = bench::TreeCpuSeconds(m_program.Pid());
        m_pings.Start();
        std::vector<Clock::time_point> sent;
        const Clock::time_point start = Clock::now();
        for (int key = 0; key < keys; ++key) {
            std::this_thread::sleep_until(start + key * apart);
            bench::InputSender::Get().Type('x');
            sent.push_back(bench::InputSender::Get().SentAt());
        }
        const std::optional<Clock::time_point> idle = WaitIdle(sent.back());
        times.longestUnanswered = m_pings.Stop();
        const std::vector<bench::ScreenWatch::StripSample> samples = m_screen.StopStrip();
        if (!idle)
            return Fail(step + ": never idle");
        times.done = bench::SecondsBetween(sent.front(), *idle);
        times.cpu = bench::TreeCpuSeconds(m_program.Pid()) - cpuBefore;
        const int lastRight = bench::RightmostDifference(
            bench::ReadPixels(m_display, m_program.Main(), 0, top, width, unsigned(rows)),
            reference, width);
        const double advance = double(lastRight - firstRight) / double(keys - 1);
        if (advance <= 0)
            return Fail(step + ": the typed line did not grow");
        int unseen = 0;
        for (int key = 0; key < keys; ++key) {
            const double reaches = firstRight + (key - 0.5) * advance;
            auto shown = std::find_if(samples.begin(), samples.end(), [&](const auto& sample) {
                return sample.at >= sent[size_t(key)] && sample.rightmost >= reaches;
            });
            if (shown == samples.end())
                ++unseen;
            else
                times.keyToPaint.push_back(bench::SecondsBetween(sent[size_t(key)], shown->at));
        }
        if (unseen > 0)
            std::fprintf(stderr, "  %d of the %d keys were not seen painted\n", unseen, keys);
        NoteAnswers(sent.front(), times);
        Check(step, Expect::Changed);
        m_record(step, times);
    }

private:
    void Fail(const std::string& why)
    {
        std::fprintf(stderr, "  failed: %s\n", why.c_str());
        m_ok = false;
    }

    // The program idle for 300 ms and answering its pings.
    std::optional<Clock::time_point> WaitIdle(Clock::time_point since)
    {
        return bench::WaitIdle(since, Clock::now() + m_wait, std::chrono::milliseconds(300),
                               [this] { return m_pings.Waiting() < 0.25; });
    }

    void Settle(Clock::time_point since, const char* what)
    {
        if (!m_ok)
            return;
        m_pings.Start();
        if (!WaitIdle(since))
            Fail(std::string(what) + ": never idle");
        m_pings.Stop();
        if (m_program.Ended())
            Fail("the program ended");
    }

    // Keys go where the user's would: to the window of the program shown last
    // (a dialog over the main window), as a window manager gives it the
    // keyboard; the program may have given it already.
    void KeyboardToTheProgram()
    {
        const std::vector<Window> windows = bench::ViewableWindowsOf(m_display, m_program.Pid());
        Window target = m_program.Main();
        for (const Window window : windows)
            if (window != m_program.Main())
                target = window;
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        if (focus != target)
            m_program.GiveKeyboard(target);
    }

    void NoteAnswers(Clock::time_point sent, StepTimes& times)
    {
        std::optional<Clock::time_point> first = m_screen.FirstPaintAfter(sent);
        const std::vector<bench::ScreenWatch::Shown> shown = m_screen.ShownAfter(sent);
        if (!shown.empty()) {
            times.windowAfter = bench::SecondsBetween(sent, shown.front().at);
            times.window = shown.front().title;
            if (!first || shown.front().at < *first)
                first = shown.front().at;
        }
        if (first)
            times.firstAnswer = bench::SecondsBetween(sent, *first);
    }

    void Check(const std::string& step, Expect expect)
    {
        const bool changed = m_program.Title().find(" - *") != std::string::npos;
        if ((expect == Expect::Changed && !changed) || (expect == Expect::Unchanged && changed))
            std::fprintf(stderr, "  %s: the document shows as %s\n", step.c_str(),
                         changed ? "changed" : "unchanged");
    }

    Display* m_display;
    bench::ProgramRun& m_program;
    bench::ScreenWatch& m_screen;
    bench::PingWatch& m_pings;
    std::chrono::seconds m_wait;
    Record m_record;
    bool m_ok = true;
};

struct Row
{
    std::string name;
    const Document* document;
    std::string settings; // beside COMMON_SETTINGS
    std::function<void(Session&)> play;
};

// The rows, each over the document given.
std::vector<Row> MakeRows(const Document& ten, const Document& thirty, const Document& unindented,
                          const Document& threeLines, size_t tenLines)
{
    using bench::WITH_ALT;
    using bench::WITH_CONTROL;
    using bench::WITH_SHIFT;
    const auto selectAll = [](Session& s) { s.Press(XK_a, WITH_CONTROL); };
    // A command on the whole document selected, with its Undo and Redo.
    const auto onAll = [selectAll](KeySym key, unsigned modifiers) {
        return [=](Session& s) {
            selectAll(s);
            s.Time("the command", key, modifiers, Expect::Changed);
            s.TimeUndoRedo();
        };
    };
    // A command of the Tools menu, reached by its mnemonic.
    const auto toolOnAll = [selectAll](KeySym mnemonic) {
        return [=](Session& s) {
            selectAll(s);
            s.Press(XK_t, WITH_ALT);
            s.Time("the command", mnemonic, bench::NO_MODIFIER, Expect::Changed);
            s.TimeUndoRedo();
        };
    };
    // From the last line but one, the whole document before it selected
    // backwards: a line command has a line to act on and one above it.
    const auto lineCommand = [](KeySym key, unsigned modifiers) {
        return [=](Session& s) {
            s.Press(XK_Home, WITH_CONTROL);
            s.Press(XK_End, WITH_CONTROL | WITH_SHIFT);
            s.Press(XK_Up, WITH_SHIFT);
            s.Time("the command", key, modifiers, Expect::Changed);
            s.TimeUndoRedo();
        };
    };
    const auto replaceAll = [selectAll](const std::string& find, const std::string& with) {
        return [=](Session& s) {
            s.OpenWindow(XK_r, WITH_CONTROL, "Replace");
            s.Type(find);
            s.Press(XK_Tab);
            s.Press(XK_Tab);
            s.Type(with);
            s.Time("the command", XK_a, WITH_ALT, Expect::Changed);
            s.Press(XK_Escape);
            s.TimeUndoRedo();
        };
    };
    const auto findAll = [](const std::string& word) {
        return [=](Session& s) {
            s.OpenWindow(XK_f, WITH_CONTROL, "Find");
            s.Type(word);
            s.Time("the search", XK_Return, bench::NO_MODIFIER, Expect::Unchanged);
        };
    };
    const std::string middleLine = std::to_string(tenLines / 2);
    const std::string literal = FindFlags(FIND_DOWN | FIND_WHOLEDOC);
    return {
        {"select all (Ctrl+A), the first", &ten, "",
         [](Session& s) { s.Time("the key", XK_a, WITH_CONTROL, Expect::Unchanged); }},
        // From the caret the file opens with, at the start.
        {"select to the end (Shift+Ctrl+End), the first", &ten, "",
         [](Session& s) {
             s.Time("the key", XK_End, WITH_CONTROL | WITH_SHIFT, Expect::Unchanged);
         }},
        {"upper case (Ctrl+Shift+U)", &ten, "", onAll(XK_u, WITH_CONTROL | WITH_SHIFT)},
        {"lower case (Ctrl+U)", &ten, "", onAll(XK_u, WITH_CONTROL)},
        {"increase indent", &ten, "", toolOnAll(XK_i)},
        {"decrease indent", &ten, "", toolOnAll(XK_d)},
        {"indent (Tab)", &ten, "", onAll(XK_Tab, bench::NO_MODIFIER)},
        {"indent (Tab) of 30 MB", &thirty, "", onAll(XK_Tab, bench::NO_MODIFIER)},
        {"outdent (Shift+Tab)", &ten, "", onAll(XK_Tab, WITH_SHIFT)},
        {"tabs to spaces", &ten, "", toolOnAll(XK_t)},
        {"spaces to tabs", &ten, "", toolOnAll(XK_p)},
        {"trailing blanks (Ctrl+W)", &ten, "", onAll(XK_w, WITH_CONTROL)},
        {"join lines", &ten, "", toolOnAll(XK_j)},
        {"split lines", &ten, "", toolOnAll(XK_s)},
        {"duplicate (Ctrl+D)", &ten, "", onAll(XK_d, WITH_CONTROL)},
        {"delete (Delete)", &ten, "", onAll(XK_Delete, bench::NO_MODIFIER)},
        {"delete backwards (Backspace)", &ten, "", onAll(XK_BackSpace, bench::NO_MODIFIER)},
        {"typing a letter over the selection", &ten, "", onAll(XK_x, bench::NO_MODIFIER)},
        {"cut (Ctrl+X)", &ten, "", onAll(XK_x, WITH_CONTROL)},
        {"line cut (Ctrl+L)", &ten, "", onAll(XK_l, WITH_CONTROL)},
        {"copy (Ctrl+C)", &ten, "",
         [selectAll](Session& s) {
             selectAll(s);
             s.Time("the command", XK_c, WITH_CONTROL, Expect::Unchanged);
         }},
        {"line copy (Ctrl+Shift+T)", &ten, "",
         [selectAll](Session& s) {
             selectAll(s);
             s.Time("the command", XK_t, WITH_CONTROL | WITH_SHIFT, Expect::Unchanged);
         }},
        // The whole document copied, then pasted at its end.
        {"paste (Ctrl+V) of 10 MB", &ten, "",
         [selectAll](Session& s) {
             selectAll(s);
             s.Press(XK_c, WITH_CONTROL);
             s.Press(XK_End, WITH_CONTROL);
             s.Time("the command", XK_v, WITH_CONTROL, Expect::Changed);
             s.TimeUndoRedo();
         }},
        {"line duplicate (Ctrl+D) with nothing selected", &ten, "",
         [middleLine](Session& s) {
             s.OpenWindow(XK_g, WITH_CONTROL, "Goto line");
             s.Press(XK_a, WITH_CONTROL);
             s.Type(middleLine);
             s.Press(XK_Return);
             s.Time("the command", XK_d, WITH_CONTROL, Expect::Changed);
             s.TimeUndoRedo();
         }},
        {"line delete (Ctrl+Shift+L)", &ten, "", lineCommand(XK_l, WITH_CONTROL | WITH_SHIFT)},
        {"line transpose (Ctrl+T)", &ten, "", lineCommand(XK_t, WITH_CONTROL)},
        // The dialogs' commands, by their OK.
        {"insert text before lines", &ten, "",
         [selectAll](Session& s) {
             selectAll(s);
             s.OpenWindow(XK_i, WITH_CONTROL, "Insert");
             s.Type("# ");
             s.Time("OK", XK_Return, bench::NO_MODIFIER, Expect::Changed);
             s.TimeUndoRedo();
         }},
        {"columnize", &ten, "",
         [selectAll](Session& s) {
             selectAll(s);
             s.Press(XK_t, WITH_ALT);
             s.OpenWindow(XK_c, bench::NO_MODIFIER, "Columnize");
             s.Time("OK", XK_Return, bench::NO_MODIFIER, Expect::Changed);
             s.TimeUndoRedo();
         }},
        {"replace all ('count' with 'total')", &ten, literal, replaceAll("count", "total")},
        {"replace all, regular expression", &ten,
         FindFlags(FIND_DOWN | FIND_WHOLEDOC | FIND_REGEXP | FIND_MATCHCASE),
         replaceAll("c[a-z]*t", "CT")},
        {"ruby beautify of 20 MB unindented", &unindented, "",
         [selectAll](Session& s) {
             // Beautify takes the whole document; a selection made before
             // is what the primary selection offers meanwhile.
             selectAll(s);
             // The Tools menu's item before the last (Abbrev-Complete):
             // GTK's menus take End to the last item.
             s.Press(XK_t, WITH_ALT);
             s.Press(XK_End);
             s.Press(XK_Up);
             s.Time("the command", XK_Return, bench::NO_MODIFIER, Expect::Changed);
             s.TimeUndoRedo();
         }},
        {"document properties", &ten, "",
         [](Session& s) {
             s.Press(XK_f, WITH_ALT);
             s.Time("File > Document properties", XK_i, bench::NO_MODIFIER, Expect::Unchanged);
             s.Press(XK_Escape);
         }},
        {"collapse and expand all", &ten, "",
         [](Session& s) {
             // View > Folding: two items of each mnemonic, the second the "all".
             s.Press(XK_v, WITH_ALT);
             s.Press(XK_f);
             s.Press(XK_c);
             s.Press(XK_c);
             s.Time("collapse all", XK_Return, bench::NO_MODIFIER, Expect::Unchanged);
             s.Press(XK_v, WITH_ALT);
             s.Press(XK_f);
             s.Press(XK_x);
             s.Press(XK_x);
             s.Time("expand all", XK_Return, bench::NO_MODIFIER, Expect::Unchanged);
         }},
        {"find all ('count')", &ten, FindFlags(FIND_DOWN | FIND_WHOLEDOC | FIND_FINDALL),
         findAll("count")},
        {"find all ('e')", &ten, FindFlags(FIND_DOWN | FIND_WHOLEDOC | FIND_FINDALL), findAll("e")},
        {"typing 50 keys 20 ms apart at the end of 10 MB", &ten, "",
         [](Session& s) {
             s.Press(XK_End, WITH_CONTROL);
             s.TimeTyping("key to its character painted", 50, std::chrono::milliseconds(20));
         }},
        {"typing 50 keys 20 ms apart in a 3-line file", &threeLines, "",
         [](Session& s) {
             s.Press(XK_End, WITH_CONTROL);
             s.TimeTyping("key to its character painted", 50, std::chrono::milliseconds(20));
         }},
    };
}

struct Arguments
{
    std::vector<std::string> programs;
    std::vector<std::string> only;
    int rounds = 1;
    int waitSeconds = 600;
};

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-r" && i + 1 < argc)
            arguments.rounds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "-w" && i + 1 < argc)
            arguments.waitSeconds = std::max(1, std::atoi(argv[++i]));
        else if (argument == "-k" && i + 1 < argc)
            arguments.only.push_back(argv[++i]);
        else
            arguments.programs.push_back(argument);
    }
    if (arguments.programs.empty())
        arguments.programs.push_back(TW_TARNWICK_BINARY);
    return arguments;
}

// The measurements of one step of one row: [program][round], a failed run
// having none.
using StepRuns = std::vector<std::vector<std::optional<StepTimes>>>;

double MedianOf(const std::vector<std::optional<StepTimes>>& runs, double StepTimes::*field,
                bool present(const StepTimes&))
{
    std::vector<double> values;
    for (const std::optional<StepTimes>& run : runs)
        if (run && present(*run))
            values.push_back((*run).*field);
    return values.empty() ? -1 : process_timing::Median(values);
}

bool EveryRun(const StepTimes&)
{
    return true;
}
bool Answered(const StepTimes& times)
{
    return times.firstAnswer >= 0;
}
bool WindowShown(const StepTimes& times)
{
    return times.windowAfter >= 0;
}

// The median of this program's rounds each divided by the first program's.
double MedianRatio(const StepRuns& runs, size_t program, double StepTimes::*field)
{
    std::vector<double> ratios;
    for (size_t round = 0; round < runs[program].size() && round < runs[0].size(); ++round) {
        const std::optional<StepTimes>& ours = runs[program][round];
        const std::optional<StepTimes>& first = runs[0][round];
        if (ours && first && (*first).*field > 0)
            ratios.push_back((*ours).*field / (*first).*field);
    }
    return ratios.empty() ? -1 : process_timing::Median(ratios);
}

std::string Seconds(double value)
{
    if (value < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string Ratio(double value)
{
    if (value < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", value);
    return text;
}

void PrintStep(const std::string& step, const StepRuns& runs,
               const std::vector<std::string>& programs)
{
    std::printf("%s\n", step.c_str());
    for (size_t p = 0; p < programs.size(); ++p) {
        const auto& rounds = runs[p];
        std::vector<double> keys;
        size_t shown = 0;
        size_t measured = 0;
        std::string window;
        for (const std::optional<StepTimes>& run : rounds)
            if (run) {
                ++measured;
                keys.insert(keys.end(), run->keyToPaint.begin(), run->keyToPaint.end());
                if (run->windowAfter >= 0) {
                    ++shown;
                    window = run->window;
                }
            }
        if (measured == 0) {
            std::printf("  %-28s no run succeeded\n", programs[p].c_str());
            continue;
        }
        std::printf("  %-28s first answer %s, done %s, CPU %s, longest unanswered %s s", "",
                    Seconds(MedianOf(rounds, &StepTimes::firstAnswer, Answered)).c_str(),
                    Seconds(MedianOf(rounds, &StepTimes::done, EveryRun)).c_str(),
                    Seconds(MedianOf(rounds, &StepTimes::cpu, EveryRun)).c_str(),
                    Seconds(MedianOf(rounds, &StepTimes::longestUnanswered, EveryRun)).c_str());
        if (shown > 0)
            std::printf(", window \"%s\" after %s s (%zu of %zu)", window.c_str(),
                        Seconds(MedianOf(rounds, &StepTimes::windowAfter, WindowShown)).c_str(),
                        shown, measured);
        if (!keys.empty())
            std::printf(", key to paint: median %.1f ms, 95th percentile %.1f ms (%zu keys)",
                        1000 * process_timing::Median(keys),
                        1000 * process_timing::Quantile(keys, 0.95), keys.size());
        std::printf("  [%s]\n", programs[p].c_str());
        if (p == 0)
            continue;
        std::printf("  %-28s against the first, per round: done %s, CPU %s, longest unanswered "
                    "%s\n",
                    "", Ratio(MedianRatio(runs, p, &StepTimes::done)).c_str(),
                    Ratio(MedianRatio(runs, p, &StepTimes::cpu)).c_str(),
                    Ratio(MedianRatio(runs, p, &StepTimes::longestUnanswered)).c_str());
    }
}

// Xlib's default handler ends the process on an error; a window gone while
// it was read is no reason to stop the run.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler(IgnoreXError);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Arguments arguments = ParseArguments(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "needs a display (run under xvfb-run)\n");
        return 1;
    }
    // Orphans of a program become this process's children: their time is
    // counted and they are ended after each run.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const bench::ScratchFolder scratch("twcommands");
    if (!scratch.Made())
        return 1;

    const auto write = [&](const char* name, const std::string& text) {
        return Document{bench::WriteBytes(scratch.Path() + "/" + name, text), text.size()};
    };
    const std::string tenText = bench::Repeated(BLOCK, size_t(10) << 20);
    const Document ten = write("ten.rb", tenText);
    const Document thirty = write("thirty.rb", bench::Repeated(BLOCK, size_t(30) << 20));
    // Ruby Beautify's work: the program's block with every indent taken away.
    std::string unindentedBlock;
    for (size_t at = 0; at < bench::RUBY_BLOCK.size();) {
        const size_t end = bench::RUBY_BLOCK.find('\n', at) + 1;
        const std::string line = bench::RUBY_BLOCK.substr(at, end - at);
        unindentedBlock += line.substr(line.find_first_not_of(' '));
        at = end;
    }
    const Document unindented =
        write("unindented.rb", bench::Repeated(unindentedBlock, size_t(20) << 20));
    const Document threeLines =
        write("three.rb", "class Counter\n  def step(by = 1)\n    @count += by\n");
    const size_t tenLines = size_t(std::count(tenText.begin(), tenText.end(), '\n'));
    std::vector<Row> rows = MakeRows(ten, thirty, unindented, threeLines, tenLines);
    if (!arguments.only.empty())
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const Row& row) {
                                      return std::none_of(
                                          arguments.only.begin(), arguments.only.end(),
                                          [&](const std::string& text) {
                                              return row.name.find(text) != std::string::npos;
                                          });
                                  }),
                   rows.end());

    // Step names in the order first met, each with its runs.
    std::vector<std::string> order;
    std::map<std::string, StepRuns> table;
    const std::string config = scratch.Path() + "/tarnwick.ini";
    int failed = 0;
    for (int round = 0; round < arguments.rounds; ++round)
        for (const Row& row : rows)
            for (size_t p = 0; p < arguments.programs.size(); ++p) {
                std::fprintf(stderr, "round %d of %d: %s [%s]\n", round + 1, arguments.rounds,
                             row.name.c_str(), arguments.programs[p].c_str());
                std::ofstream(config, std::ios::trunc) << COMMON_SETTINGS << row.settings;
                bench::ProgramRun program(display, arguments.programs[p], row.document->path,
                                          config);
                if (!program.WaitShown(arguments.waitSeconds)) {
                    ++failed;
                    continue;
                }
                bench::ScreenWatch screen(program.Pid(), program.Main());
                if (!screen.Working())
                    std::fprintf(stderr, "  the display has no DAMAGE extension: no paint seen\n");
                // Every 20 ms: each ping wakes the program, which costs it.
                bench::PingWatch pings(program.Main(), std::chrono::milliseconds(20));
                Session session(display, program, screen, pings, arguments.waitSeconds,
                                [&](const std::string& step, const StepTimes& times) {
                                    const std::string key = row.name + ": " + step;
                                    if (!table.count(key)) {
                                        order.push_back(key);
                                        table[key] = StepRuns(arguments.programs.size());
                                    }
                                    StepRuns& runs = table[key];
                                    runs[p].resize(size_t(round));
                                    runs[p].push_back(times);
                                    std::fprintf(
                                        stderr,
                                        "  %s: first answer %s, done %s, CPU %s, "
                                        "longest unanswered %s, window %s%s%s\n",
                                        step.c_str(), Seconds(times.firstAnswer).c_str(),
                                        Seconds(times.done).c_str(), Seconds(times.cpu).c_str(),
                                        Seconds(times.longestUnanswered).c_str(),
                                        Seconds(times.windowAfter).c_str(),
                                        times.window.empty() ? "" : " ", times.window.c_str());
                                });
                row.play(session);
                if (!session.Ok())
                    ++failed;
            }

    std::printf("medians of %d round(s), seconds from the key sent: to the first answer (a "
                "paint, or a window shown), to done (the program and all it started idle for "
                "300 ms), the CPU they used (all threads and processes), the longest ping left "
                "unanswered over the whole command, and when a window showed\n",
                arguments.rounds);
    for (const std::string& step : order) {
        StepRuns& runs = table[step];
        for (auto& rounds : runs)
            rounds.resize(size_t(arguments.rounds));
        PrintStep(step, runs, arguments.programs);
    }
    if (failed > 0)
        std::printf("%d runs failed (see the standard error)\n", failed);
    XCloseDisplay(display);
    return failed > 0 ? 1 : 0;
}
