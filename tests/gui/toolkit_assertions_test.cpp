// A failed toolkit assertion in the program: written to the error output,
// with no window, and the program goes on.
#include "app/toolkit_assertions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

TEST(ToolkitAssertions, AreWrittenToTheErrorOutputAndTheProgramGoesOn)
{
    twtest::TempDir dir;
    const wxString path = dir.File("stderr.txt");
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(path.fn_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    close(file);
    const size_t windows = wxTopLevelWindows.size();

    // The program's handler in place of the tests' own, which fails the test.
    const wxAssertHandler_t tests = wxSetAssertHandler(LogToolkitAssertion);
    const int line = __LINE__ + 1;
    wxFAIL_MSG("IsValidPage(page) failed");
    const bool wentOn = true;
    const size_t windowsAfter = wxTopLevelWindows.size();
    wxSetAssertHandler(tests);

    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(windowsAfter, windows) << "no window";
    const std::string written = twtest::ReadBytes(path);
    EXPECT_NE(written.find("IsValidPage(page) failed"), std::string::npos) << written;
    EXPECT_NE(written.find("toolkit_assertions_test.cpp(" + std::to_string(line) + ")"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.back(), '\n');
}
