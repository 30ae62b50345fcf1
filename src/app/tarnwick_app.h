// The application object: start-up, exit, and the home of the state that the
// rest of the program reaches through wxGetApp (main frame, menu bar, console).
#pragma once

#include "app/command_line.h"
#include "editor/tw_options.h"
#include "windows/tw_editor_frame.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>

class Abbreviations;
class DragScroller;
class ExecProcess;
class KeyBinderModule;
class KeyMacroModule;
class MousePaste;
class TwEditorShell;
class TwEditorEvent;
class wxMenuBar;
class wxWindowDestroyEvent;

class TarnwickApp : public wxApp
{
public:
    TarnwickApp() = default;

    bool OnInit() override;
    int OnExit() override;

    // ---- The steps of OnInit, in their order ----
    // The option holder with the program's option words.
    static TwEditorOptions CreateStartupOptions();
    // Makes the configuration file the global configuration; tells the user
    // once when settings cannot be saved to it.
    static void InstallConfigFile(const wxString& localPath, bool useGlobal);
    // Parses the arguments (argv[0] is the program), adjusts the options to the
    // chosen mode, opens the configuration file and loads the options from it.
    // False ends start-up: help, a bad command line, or a declined question.
    bool Configure(int argc, const wxString* argv, TwEditorOptions& options,
                   CommandLineSettings& settings);
    // Creates the main frame at its start-up size and hands it the options.
    TwEditorFrame* CreateMainFrame(const TwEditorOptions& options);
    // Opens the documents of the command line in the main frame; answers the
    // names with wildcards, which nothing opened.
    wxArrayString OpenStartupDocuments(const CommandLineSettings& settings);

    // The frame's close handler calls this once, after settings were saved.
    void OnFrameClosing();

    // SketchUp's folder from the working folder, the program's path, the
    // registry or the user; empty when none was found or chosen.
    wxString FindSketchUpDir();
    // Starts SketchUp from m_sketchUpDir under a new process bridge; on
    // failure says so and leaves no bridge behind.
    bool StartSketchUp();
    // Kills SketchUp and lets the bridge go (shutdown and "debugquit").
    void StopSketchUp();
    // A line SketchUp wrote, handed over by the bridge.
    void OnDebuggerOutput(const wxString& line);
    // SketchUp ended by itself: the run is over and the console says so.
    void OnSketchUpEnded();

    // Creates the debugger console once and returns its shell.
    TwEditorShell* CreateConsole();
    // Handles the console's own words; every other line goes to the debugger.
    void OnConsoleCommand(TwEditorEvent& event);
    void OnMenuCommand(wxCommandEvent& event);

    // Subsystem settings under "/TwEditor/<group>/<key>" of the global configuration.
    wxString ReadConfigString(const wxString& group, const wxString& key) const;
    bool WriteConfigString(const wxString& group, const wxString& key, const wxString& value);

    TwEditorFrame* m_frame = nullptr;
    DragScroller* m_dragScroll = nullptr;
    TwEditorShell* m_console = nullptr;
    Abbreviations* m_abbreviations = nullptr;
    KeyMacroModule* m_keyMacros = nullptr;
    KeyBinderModule* m_keyBinder = nullptr;
    MousePaste* m_mousePaste = nullptr;
    long m_sketchUpVersion = 7;
    ExecProcess* m_process = nullptr;
    wxString m_sketchUpDir;
    bool m_running = false;
    bool m_stopped = false;
    bool m_ready = false;
    int m_nextBreakpointNumber = 1;
    wxString m_currentFile;
    int m_currentLine = 0;
    int m_endNotices = 1;
    bool m_exiting = false;
    int m_runCount = 0;
    bool m_autoOpenConsole = false;
    bool m_inspectSelectedOnly = false;
    wxMenuBar* m_menuBar = nullptr;
    bool m_autoStartSketchUp = true;
    wxArrayString m_breakpointFiles;
    wxArrayInt m_breakpointLines;
    wxArrayInt m_breakpointNumbers;

private:
    // Forgets the frame, its menu bar and the console when their windows go.
    void OnWindowDestroyed(wxWindowDestroyEvent& event);
};

// The application object; it exists for the whole run.
TarnwickApp& wxGetApp();
