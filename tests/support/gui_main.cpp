// Entry point of the window tests: starts the toolkit for real (GTK on the
// display of the run) and turns toolkit assertion failures, and GTK's own
// criticals and warnings, into test failures.
#include "app/tarnwick_app.h"
#include "support/test_support.h"
#include "support/toolkit_assert.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string FieldText(const GLogField& field)
{
    const auto* text = static_cast<const char*>(field.value);
    if (!text)
        return std::string();
    return field.length < 0 ? std::string(text) : std::string(text, field.length);
}

// A critical or a warning is GTK (or GLib) telling that a window was misused:
// a size it cannot draw, a call out of order. It fails the running test and is
// still printed as usual.
GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields, gsize count,
                                      gpointer data)
{
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        std::string domain = "GLib", message;
        for (size_t i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        ADD_FAILURE() << domain << ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ")
                      << message;
    }
    return g_log_writer_default(level, fields, count, data);
}

void InstallToolkitLogCheck()
{
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
}

// The program's own application class, so that wxGetApp() works in tests,
// without its start-up: each test builds the windows it needs.
class TestApp : public TarnwickApp
{
public:
    bool OnInit() override { return true; }
    int OnExit() override { return wxApp::OnExit(); }
};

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
    testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    // Settings the toolkit's dialogs change stay in the run, off the user's desktop
    // (and off a settings service the test display does not have).
    setenv("GSETTINGS_BACKEND", "memory", 1);
    InstallToolkitLogCheck();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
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
