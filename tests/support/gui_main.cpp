// Entry point of the window tests: starts the toolkit for real (GTK on a
// display of the process's own) and turns toolkit assertion failures, and
// GTK's own criticals and warnings, into test failures.
#include "app/tarnwick_app.h"
#include "gui/own_display.h"
#include "platform/toolkit/toolkit_patches.h"
#include "support/test_support.h"
#include "support/toolkit_assert.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {
// The program's own application class, so that wxGetApp() works in tests,
// without its start-up: each test builds the windows it needs.
class TestApp : public TarnwickApp
{
public:
    bool OnInit() override { return true; }
    int OnExit() override { return wxApp::OnExit(); }
};

// ctest's runs with the toolkit patches off name them in an argument, for
// runs that already set other variables (ctest gives a test one variable per
// property): the program's own switch is set from it, for this program and
// the ones it starts, and the argument taken out.
const char PATCHES_OFF[] = "--toolkit-patches-off=";

void SwitchToolkitPatchesOff(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], PATCHES_OFF, sizeof(PATCHES_OFF) - 1) == 0)
            setenv("TARNWICK_TOOLKIT_PATCHES_OFF", argv[i] + sizeof(PATCHES_OFF) - 1, 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

bool OnlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    // Listing the tests must work without a display (test discovery); look
    // before the test framework takes its own flags out of argv.
    const bool listing = OnlyListing(argc, argv);
    SwitchToolkitPatchesOff(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    if (!twtest::TakeADisplayOfItsOwn() || !twtest::TakeASessionBusOfItsOwnIfTheBridgeIsOn())
        return 2;
    // Settings the toolkit's dialogs change stay in the run, off the user's desktop
    // (and off a settings service the test display does not have).
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // The toolkit starts as the program's does.
    platform::PrepareToolkitStart();
    twtest::InstallToolkitLogCheck();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    // The files the tests choose in GTK's choosers stay out of the user's
    // recent files (and off a home folder a test has removed since).
    g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, nullptr);
    wxSetAssertHandler(twtest::FailOnToolkitAssert);
    twtest::UseCacheFolderOfTheRun();
    // Log messages go to the terminal, never into modal log windows.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// Under the sanitizer build, the toolkit's libraries keep caches until exit
// that the leak checker would report; only leaks from our code matter. The
// styled-text library leaks a small selection record on GTK whenever a
// selection is set, so it is ignored too (this also hides leaks of whole
// Scintilla documents from the leak checker; use-after-free is still caught).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libgtk\n"
           "leak:libgdk\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libdbus\n"
           "leak:libatk\nleak:libatspi\nleak:libX11\nleak:libxkbcommon\nleak:libwx_gtk3u_stc\n";
}
