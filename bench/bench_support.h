// What the in-process timing programs share: starting the toolkit on the
// display they run on, an editor as the program sets one up, and the time
// since a moment.
#pragma once

#include "editor/tw_editor.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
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

// An editor with the program's shared preferences, styles and languages, as
// the main window gives its editors, alone in a frame on the screen.
inline TwEditor* ShowBenchEditor()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* editor = new TwEditor(frame);
    TwEditorOptions options;
    options.GetPrefs() = TwEditorPrefs::GetGlobalPrefs();
    options.GetStyles() = TwEditorStyles::GetGlobalStyles();
    options.GetLangs() = TwEditorLangs::GetGlobalLangs();
    editor->CreateOptions(options);
    frame->Show();
    return editor;
}

inline double SecondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
