// The toolkit patches of the desktop's selections, each on and off in the
// real program: the user selects, copies, types over the selection, pastes
// the primary selection with the middle button and saves, and another
// program reads both selections meanwhile. What the user gets is the same
// either way; the patches change only what a selection costs.
#include "program_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What one run of the scenario gave.
struct Outcome
{
    std::string selectedPrimary;  // after the selection by keys
    std::string copiedClipboard;  // after Ctrl+C
    std::string typedOverPrimary; // after a letter typed over the selection
    std::string typedOverClipboard;
    std::string saved; // the file after the middle click and Ctrl+S
};

bool operator==(const Outcome& a, const Outcome& b)
{
    return a.selectedPrimary == b.selectedPrimary && a.copiedClipboard == b.copiedClipboard &&
           a.typedOverPrimary == b.typedOverPrimary &&
           a.typedOverClipboard == b.typedOverClipboard && a.saved == b.saved;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "{primary \"" << o.selectedPrimary << "\", clipboard \"" << o.copiedClipboard
               << "\", typed over: primary \"" << o.typedOverPrimary << "\", clipboard \""
               << o.typedOverClipboard << "\", saved \"" << o.saved << "\"}";
}

const char DOCUMENT[] = "alpha beta\ngamma delta\n";
const char SELECTED[] = "alpha beta";

// The selection's text as another program reads it, once it is `wanted`
// (the program takes the keys in its own time); what it last read otherwise.
std::string ReadOnce(const std::string& selection, const std::string& wanted)
{
    std::string read;
    twtest::PumpUntil([&] {
        read = twtest::Shell("timeout 5 xclip -o -selection " + selection + " -t UTF8_STRING");
        return read == wanted;
    });
    return read;
}

Outcome RunScenario(const std::string& switchedOff)
{
    Outcome outcome;
    twtest::TempDir dir;
    dir.Write("tarnwick.ini", "");
    const wxString file = dir.Write("a.rb", DOCUMENT);
    twtest::Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"},
                            {"TARNWICK_TOOLKIT_PATCHES_OFF=" + switchedOff});
    const std::string window = program.FindWindow();
    EXPECT_FALSE(window.empty()) << "no main window appeared";
    if (window.empty())
        return outcome;
    twtest::Keys(window, "key ctrl+Home shift+End");
    outcome.selectedPrimary = ReadOnce("primary", SELECTED);
    twtest::Keys(window, "key ctrl+c");
    outcome.copiedClipboard = ReadOnce("clipboard", SELECTED);
    // Typed over: the selection is gone, and so is its text in the document.
    twtest::Keys(window, "type X");
    outcome.typedOverPrimary = ReadOnce("primary", SELECTED);
    outcome.typedOverClipboard = ReadOnce("clipboard", SELECTED);
    // A middle click in the view well below the text: at the document's end.
    const std::string geometry = twtest::Shell("xdotool getwindowgeometry --shell " + window);
    const auto value = [&geometry](const std::string& name) {
        const size_t at = geometry.find(name + "=");
        return at == std::string::npos ? 0 : std::stoi(geometry.substr(at + name.size() + 1));
    };
    twtest::Shell("xdotool mousemove --window " + window + " " +
                  std::to_string(value("WIDTH") / 2) + " " +
                  std::to_string(value("HEIGHT") * 3 / 5) + " click 2");
    const std::string expected = std::string("X\ngamma delta\n") + SELECTED;
    twtest::PumpUntil([&] {
        twtest::Keys(window, "key ctrl+s");
        outcome.saved = twtest::ReadBytes(file);
        return outcome.saved == expected;
    });
    twtest::Keys(window, "key ctrl+q");
    EXPECT_TRUE(twtest::PumpUntil([&] { return program.Exited(); })) << "it did not exit";
    return outcome;
}

} // namespace

TEST(SelectionPatches, EachGivesTheUserWhatTheToolkitGivesWithoutIt)
{
    if (twtest::Shell("command -v xdotool").empty() || twtest::Shell("command -v xclip").empty())
        GTEST_SKIP() << "xdotool and xclip are needed";
    const Outcome on = RunScenario("");
    const Outcome expected{SELECTED, SELECTED, SELECTED, SELECTED,
                           std::string("X\ngamma delta\n") + SELECTED};
    EXPECT_EQ(on, expected);
    for (const char* off :
         {"lazy-primary", "one-clipboard-use", "lazy-primary,one-clipboard-use"}) {
        SCOPED_TRACE(std::string("switched off: ") + off);
        EXPECT_EQ(RunScenario(off), on);
    }
}
