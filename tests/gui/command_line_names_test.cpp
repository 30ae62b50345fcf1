// A file named on the command line by bytes that are not UTF-8, in the real
// program: opened and saved by those bytes, its name shown readably in the
// title; where the system's file-name encoding cannot read the name, a
// window says so.
#include "program_process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <string>

using twtest::Keys;
using twtest::Program;
using twtest::PumpUntil;
using twtest::Shell;
using twtest::WindowName;

namespace {

const std::string NAME = "bad\xff"
                         "byte.rb";

// The folder with the file and an empty configuration.
struct Folder
{
    Folder()
    {
        dir.Write(
            wxString(std::string(dir.Path().utf8_string() + "/" + NAME).c_str(), *wxConvFileName)
                .AfterLast('/'),
            "puts 1\n");
        dir.Write("tarnwick.ini", "");
    }
    std::string File() const { return dir.Path().utf8_string() + "/" + NAME; }

    twtest::TempDir dir;
};

// The program's main window, found by its title read whole: xdotool's search
// by name does not match a title beyond Latin-1.
std::string MainWindow(Program& program)
{
    std::string found;
    PumpUntil([&] {
        wxStringTokenizer windows(wxString::FromUTF8(
            Shell("xdotool search --all --onlyvisible --pid " + std::to_string(program.Pid()))));
        while (windows.HasMoreTokens() && found.empty()) {
            const std::string window = windows.GetNextToken().utf8_string();
            if (WindowName(window).rfind("Tarnwick - ", 0) == 0)
                found = window;
        }
        return !found.empty() || program.Exited();
    });
    return found;
}

std::string ReadRaw(const std::string& path)
{
    return twtest::ReadBytes(wxString(path.c_str(), *wxConvFileName));
}

} // namespace

TEST(CommandLineNames, ANameThatIsNotUtf8IsOpenedAndSavedByItsBytes)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    Folder folder;
    ASSERT_EQ(ReadRaw(folder.File()), "puts 1\n");

    Program program(folder.dir.Path(), {"-n", "-c", "tarnwick.ini", NAME});
    const std::string window = MainWindow(program);
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    const std::string shown = folder.dir.Path().utf8_string() + "/bad\xef\xbf\xbd" + "byte.rb";
    EXPECT_EQ(WindowName(window), "Tarnwick - " + shown);

    Keys(window, "type --delay 20 '# x'");
    EXPECT_TRUE(PumpUntil([&] { return WindowName(window) == "Tarnwick - *" + shown; }))
        << WindowName(window);
    Keys(window, "key ctrl+s");
    EXPECT_TRUE(PumpUntil([&] { return ReadRaw(folder.File()) == "# xputs 1\n"; }))
        << ReadRaw(folder.File());
    Keys(window, "key ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not exit";
    // Nothing was written under another spelling of the name.
    EXPECT_EQ(Shell("ls " + folder.dir.Path().utf8_string() + " | grep -c byte.rb"), "1");
}

TEST(CommandLineNames, ANameTheFileNameEncodingCannotReadIsNamedInAWindow)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    Folder folder;
    Program program(folder.dir.Path(), {"-n", "-c", "tarnwick.ini", NAME},
                    {"G_FILENAME_ENCODING=EUC-JP"});
    std::string box;
    EXPECT_TRUE(PumpUntil([&] {
        box = Shell("xdotool search --onlyvisible --pid " + std::to_string(program.Pid()) +
                    " --name '^Unable to load file'");
        return !box.empty() || program.Exited();
    })) << "no window said the name was left out";
    ASSERT_FALSE(box.empty());
    // The main window, behind the box, names no file of that name.
    const std::string window = MainWindow(program);
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    EXPECT_EQ(WindowName(window).find("byte.rb"), std::string::npos) << WindowName(window);
    // The program ends with the test.
}
