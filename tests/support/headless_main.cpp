// Entry point of the tests that need no display: the toolkit's base library
// only, under a console application object, so no GTK and no X server: GTK,
// if anything calls it, complains, and the complaint fails the run.
#include "support/test_support.h"
#include "support/toolkit_assert.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    twtest::InstallToolkitLogCheck();
    wxApp::SetInstance(new wxAppConsole);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxSetAssertHandler(twtest::FailOnToolkitAssert);
    twtest::UseCacheFolderOfTheRun();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
