// The real program with the accessibility bridge on and a screen reader
// listening to it: its document pages leave the notebook, as the untitled
// page of an empty start gives way to the file opened and as the program
// ends, and GTK never complains of a page asked for after it has left (the
// program's own log is read); a reader there before the program hears its
// typing. ctest runs it as Bridge.ReaderListening.*.
#include "listening_reader.h"
#include "platform/toolkit/toolkit_patches.h"
#include "program_process.h"

#include <string>

namespace {

using twtest::Keys;
using twtest::ListeningReader;
using twtest::Program;
using twtest::PumpUntil;
using twtest::Shell;

// The visible window of the process whose title starts with the text.
std::string WindowTitled(const Program& program, const std::string& title)
{
    std::string found;
    PumpUntil([&] {
        found = Shell("xdotool search --onlyvisible --pid " + std::to_string(program.Pid()) +
                      " --name '^" + title + "' | head -n 1");
        return !found.empty();
    });
    return found;
}

class ReaderListening : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!twtest::AccessibilityBridgeOn())
            GTEST_SKIP() << "runs with the accessibility bridge on, as Bridge.ReaderListening.*";
        if (Shell("command -v xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed";
    }

    // Waits until the reader hears the program, which the menus opening and
    // closing tell it of.
    static testing::AssertionResult Hears(const ListeningReader& reader, const std::string& window)
    {
        if (!PumpUntil([&] { return reader.Listening(); }))
            return testing::AssertionFailure() << "the reader did not start: " << reader.Heard();
        if (!PumpUntil([&] {
                Keys(window, "key alt+f Escape");
                return reader.EventsHeard() > 0;
            }))
            return testing::AssertionFailure() << "the reader heard nothing of the program";
        return testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(ReaderListening, PagesLeaveQuietlyWhenAFileReplacesTheUntitledPageAndAtExit)
{
    twtest::TempDir dir;
    dir.Write("tarnwick.ini", "");
    const wxString opened = dir.Write("opened.rb", "x = 1\n");
    Program program(dir.Path(), {"-n", "-c", "tarnwick.ini"}, {"NO_AT_BRIDGE", "GTK_A11Y"});
    const std::string window = program.FindWindow();
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    ListeningReader reader(dir.File("reader.txt"), program.Pid());
    ASSERT_TRUE(Hears(reader, window));

    // The empty start's untitled page gives way to the file opened.
    Keys(window, "key ctrl+o");
    const std::string chooser = WindowTitled(program, "Open file");
    ASSERT_FALSE(chooser.empty()) << "no file chooser appeared";
    Keys(chooser, "type --delay 20 '" + opened.utf8_string() + "'");
    Keys(chooser, "key Return");
    ASSERT_TRUE(PumpUntil([&] {
        return twtest::WindowName(window).find("opened.rb") != std::string::npos;
    })) << twtest::WindowName(window);
    EXPECT_TRUE(PumpUntil([&] {
        // A sentinel after the page's leaving: the menus heard again.
        const size_t heard = reader.EventsHeard();
        Keys(window, "key alt+f Escape");
        return reader.EventsHeard() > heard;
    }));
    EXPECT_EQ(twtest::ToolkitComplaints(program.Logged()), "")
        << "when the untitled page was replaced";

    const std::string before = program.Logged();
    Keys(window, "key ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not exit";
    EXPECT_EQ(program.ExitCode(), 0);
    EXPECT_EQ(twtest::ToolkitComplaints(program.Logged().substr(before.size())), "") << "at exit";
}

// A reader already listening when the program starts hears a letter typed
// into the document at its offset, though it never asked for the document's
// text: the program learns of the reader as it starts.
TEST_F(ReaderListening, AReaderThereBeforeTheProgramStartsHearsTyping)
{
    if (!platform::ToolkitPatchOn(platform::ToolkitPatch::TextForReaders))
        GTEST_SKIP() << "the document tells nothing with the patch off";
    twtest::TempDir dir;
    dir.Write("tarnwick.ini", "");
    const wxString typed = dir.Write("typed.rb", "x = 1\n");
    ListeningReader reader(dir.File("reader.txt"), 0);
    ASSERT_TRUE(PumpUntil([&] { return reader.Listening(); })) << reader.Heard();
    Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", typed.utf8_string()},
                    {"NO_AT_BRIDGE", "GTK_A11Y"});
    const std::string window = program.FindWindow();
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    ASSERT_TRUE(PumpUntil(
        [&] { return twtest::WindowName(window).find("typed.rb") != std::string::npos; }));

    // The caret is at the document's start: the letter goes in at 0.
    const auto heard = [&] {
        return reader.Heard().find("event object:text-changed:insert text "
                                   "Document:\\styped.rb 0 1 q ") != std::string::npos;
    };
    EXPECT_TRUE(PumpUntil([&] {
        Keys(window, "key q");
        return heard();
    })) << reader.Heard();
}
