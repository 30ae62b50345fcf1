// What the in-process timing programs share: starting the toolkit on the
// display they run on.
#pragma once

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

// Starts the toolkit with a plain application object; false (with a word on
// standard error) when there is no display to start it on.
inline bool StartBenchToolkit(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "needs a display (run under xvfb-run)\n");
        return false;
    }
    wxTheApp->CallOnInit();
    return true;
}
