// Tarnwick's entry point: catches the termination signals for the whole
// process, then hands over to the toolkit, which creates TarnwickApp.
#include "app/command_line.h"
#include "app/tarnwick_app.h"
#include "app/toolkit_assertions.h"
#include "platform/host/termination_signals.h"
#include "platform/toolkit/toolkit_patches.h"

#include <wx/init.h>

#include <string>
#include <vector>

namespace {
wxAppConsole* CreateTarnwickApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Tarnwick");
    return new TarnwickApp;
}
} // namespace

int main(int argc, char** argv)
{
    // First of all: from here on a termination signal waits for the main
    // loop, whichever thread the kernel hands it to.
    platform::CatchTerminationSignals();
    // What the toolkit reads as it starts (toolkit_patches.h); taken out
    // again once it has started.
    platform::PrepareToolkitStart();
    // Every argument reaches the program as the bytes given (command_line.h).
    std::vector<std::string> carried;
    for (int i = 0; i < argc; ++i)
        carried.push_back(ArgumentForToolkit(argv[i]));
    std::vector<char*> arguments;
    for (std::string& argument : carried)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    // A failed toolkit assertion never stops the program (nor asks whether to).
    wxSetAssertHandler(LogToolkitAssertion);
    wxApp::SetInitializerFunction(CreateTarnwickApp);
    const int status = wxEntry(argc, arguments.data());
    // Ended in order on a termination signal: the parent hears which.
    if (const int signal = platform::FirstTerminationSignal())
        platform::EndBySignal(signal);
    return status;
}
