// Tarnwick's entry point: hands over to the toolkit, which creates TarnwickApp.
#include "app/tarnwick_app.h"

#include <wx/init.h>

#include <cstdlib>

namespace {
wxAppConsole* CreateTarnwickApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Tarnwick");
    return new TarnwickApp;
}
} // namespace

int main(int argc, char** argv)
{
    // Before the toolkit starts, unless the user chose otherwise: plain scroll
    // bars paint once where GTK's overlay bars animate for a third of a second
    // after the window appears, re-laying out the frame on every step; and the
    // OpenGL probe costs start-up time and memory for drawing we never do.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
    setenv("GDK_GL", "disable", 0);
    wxApp::SetInitializerFunction(CreateTarnwickApp);
    return wxEntry(argc, argv);
}
