// Tarnwick's entry point: hands over to the toolkit, which creates TarnwickApp.
#include "app/tarnwick_app.h"

#include <wx/init.h>

namespace {
wxAppConsole* CreateTarnwickApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Tarnwick");
    return new TarnwickApp;
}
} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInitializerFunction(CreateTarnwickApp);
    return wxEntry(argc, argv);
}
