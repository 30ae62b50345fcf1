// The application object: start-up, exit, and the home of the state that the
// rest of the program reaches through wxGetApp (main frame, menu bar, console).
#pragma once

#include "app/breakpoint_list.h"
#include "app/command_line.h"
#include "app/run_state.h"
#include "app/value_inspection.h"
#include "dialogs/editor_dialog_set.h"
#include "editor/editor_dialogs.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_options.h"
#include "files/in_place_journal.h"
#include "windows/tw_editor_frame.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

class Abbreviations;
class DBGTipWindow;
class DragScroller;
class ExecProcess;
class HostWait;
class KeyBinderModule;
class KeyMacroModule;
class MessageNoticeEvent;
class MousePaste;
class TwEditor;
class UserInputClock;
class TwEditorEvent;
class wxMenuBar;
class wxStyledTextEvent;
class wxWindowDestroyEvent;
namespace platform {
class KeyboardHandover;
}

class TarnwickApp : public wxApp, public TwEditorShellOwner
{
public:
    TarnwickApp();
    ~TarnwickApp() override;

    // Starts the toolkit, then takes back what was set in the environment
    // for its start only.
    bool Initialize(int& count, wxChar** arguments) override;
    bool OnInit() override;
    int OnExit() override;
    // Left to right in the C locale the program keeps, without the toolkit's
    // table of every language, which asking it would build at start-up.
    wxLayoutDirection GetLayoutDirection() const override;

    // ---- The steps of OnInit, in their order ----
    // The option holder with the program's option words and the
    // application's dialog set, which the editors built from it open.
    TwEditorOptions CreateStartupOptions();
    // Makes the configuration file the global configuration; keeps a notice
    // for the user, told once, when settings cannot be saved to it.
    void InstallConfigFile(const wxString& localPath, bool useGlobal);
    // Parses the arguments (argv[0] is the program), adjusts the options to the
    // chosen mode, opens the configuration file and loads the options from it.
    // False ends start-up: help, a bad command line, or a declined question.
    bool Configure(int argc, const wxString* argv, TwEditorOptions& options,
                   CommandLineSettings& settings);
    // Creates the main frame at its start-up size and hands it the options
    // and the opener of the list of its pages.
    TwEditorFrame* CreateMainFrame(const TwEditorOptions& options);
    // Says what start-up kept to tell once the main frame is on the screen,
    // over it, in the order it was kept.
    void ShowStartupNoticesOnScreen(TwEditorFrame* frame);
    // True from start-up until the main frame is on the screen and start-up's
    // notices were said over it.
    bool StartupNoticesWait() const { return m_noticesWaitFor.get() != nullptr; }
    // Opens the documents of the command line in the main frame; answers the
    // names with wildcards, which nothing opened.
    wxArrayString OpenStartupDocuments(const CommandLineSettings& settings);

    // The add-on modules hook themselves into the shown main frame and its
    // menus, in the order they need.
    void CreateAddonModules();
    // Deletes them, the abbreviations first, which store their table on the way out.
    void DeleteAddonModules();

    // Margin clicks and pointer rests of the frame's editors, and every
    // editor's modifications, reach the debugger's handlers.
    void ConnectEditorEvents();

    // The main frame's close goes ahead, its settings saved: the console's
    // are saved too, and SketchUp is stopped.
    void OnFrameClosing();

    // SketchUp's folder from the working folder, the program's path, the
    // registry or the user (asked over `owner`); empty when none was found
    // or chosen.
    wxString FindSketchUpDir(wxWindow* owner);
    // Starts SketchUp from m_sketchUpDir under a new process bridge; on
    // failure says so and leaves no bridge behind.
    bool StartSketchUp();
    // Kills SketchUp and lets the bridge go (shutdown and "debugquit").
    void StopSketchUp();
    // A line SketchUp wrote, handed over by the bridge (debugger_run.cpp).
    void OnDebuggerOutput(const wxString& line);
    // SketchUp ended by itself: the run is over and the console says so.
    void OnSketchUpEnded();

    // ---- Debug and Tools menus, help frames (debug_menus.cpp) ----
    // "Editor..." and "Tarnwick..." at the end of the last menu (Help).
    void AddHelpMenuItems(wxMenuBar* menuBar);
    // The Debug menu, before the menu bar's last two menus.
    void CreateDebugMenu(wxMenuBar* menuBar);
    // "Ruby Beautify" at the end of the Tools menu.
    void AddToolsMenuItems(wxMenuBar* menuBar);
    void OnMenuCommand(wxCommandEvent& event);
    // The Debug menu's "Break toggle": the caret line's breakpoint, by full path.
    void ToggleBreakpointAtCaret();

    // ---- The debugger command console (debugger_console.cpp) ----
    // Creates the debugger console once and returns its shell; shown at once
    // when the auto-open setting says so and `mayOpen`.
    TwEditorShell* CreateConsole(bool mayOpen = true);
    // The console, made now (hidden, as start-up would have made it) if
    // start-up put it off; null once it closed for good.
    TwEditorShell* Console();
    // What the console keeps for the application: the auto-open setting
    // (read back on, the Debug menu's item is checked), and the news that
    // it closed for good, which goes through the main frame as
    // ID_TWE_DEBUG_CONSOLE_CLOSED.
    bool GetAutoOpenConsole() const override { return m_autoOpenConsole; }
    void SetAutoOpenConsole(bool open) override;
    void OnConsoleClosed(TwEditorShell* shell) override;
    // The console's Enter: the line counts as typed by the user.
    void OnConsoleCommand(TwEditorEvent& event);
    // Echoes the line, handles the console's own words and passes any other
    // line to the debugger; `typed` when the user entered it, which holds a
    // run-control word to the menu's rule.
    void RunConsoleLine(TwEditorShell* console, const wxString& line, bool typed);
    // Hands the line to the console as the program's own: it is echoed, the
    // console's own words are handled, and any other line goes to SketchUp's
    // standard input (a stopped debugger runs again and the current-line
    // marker goes). Does nothing while there is no console.
    void HandToConsole(const wxString& line);

    // ---- Debugging runs (debugger_run.cpp) ----
    // Starts a run of the current document; true once the debugger stopped
    // for the first time within the wait. Its wait and boxes belong to
    // `owner`, the window the command came from.
    bool StartDebugger(wxWindow* owner);
    // Hands "Set AutoEval on" to the console.
    void SendAutoEvalOn();
    // Continue, Next Line, Step Into, Step Out: the command goes to the
    // debugger only while it is stopped; otherwise the status line says why
    // nothing was sent (`label` names the command there).
    void SendRunControl(const wxString& command, const wxString& label);
    // Why a run-control command (`label` names it) cannot go to the debugger
    // now; empty while it is stopped and takes commands.
    wxString RunControlRefusal(const wxString& label) const;
    // Why a Ruby line cannot go to the debugger now: no run is under way, or
    // (for a line the user typed) the run has not yet stopped for the first
    // time; empty otherwise.
    wxString RubyLineRefusal(const wxString& line, bool typed) const;
    // A note in the main frame's status line.
    void ShowStatusNote(const wxString& text);
    void ClearStatusNote();
    // The console's "debugstart" outside a run: the frame is disabled while
    // the run starts and the focus is given back afterwards. `owner` is the
    // window the command came from: the console where it was typed, else
    // the main frame.
    void StartDebuggerFromConsole(wxWindow* owner);
    // Polls SketchUp's output and handles events up to `polls` times, a pause
    // apart, until `done` holds; gives up when SketchUp or the program ends
    // or the user cancels the wait. A posted console line that SketchUp's
    // input field still holds a while later is confirmed again.
    void WaitForDebugger(HostWait& wait, int polls, const std::function<bool()>& done,
                         const wxString& postedLine);
    void SaveModifiedDocuments();
    // "Set AutoEval on" and the breakpoints, at the first stop of a run.
    void SendFirstStopLines();
    // The first stop did not come within the wait: says so, and whether
    // SketchUp still holds the load line unconfirmed, and what to do.
    void NoteFirstStopLate(const wxString& loadLine);
    // The one way a run ends, whatever ended it: the state goes back to
    // Idle, and what belonged to the run (waiting breakpoint lines, the
    // current-line marker, the value tip) goes with it. The end of a loaded
    // script is noticed with the run's number; quitting ends SketchUp and
    // starts the numbering anew.
    void EndRun(RunEnd how);
    void ShowEndOfRunNotice(const wxString& notice);
    // Opens the file where execution stopped and marks the line: the
    // one-based line of the file as the run loaded it, wherever the edits
    // made since put it; a stop on a line deleted since is said on the
    // status line, without a marker.
    void ShowStopLocation(const wxString& file, long line);

    // ---- Breakpoints and editor markers (tarnwick_app_breakpoints.cpp) ----
    // File names are taken as they are (a backslash is part of a name);
    // lines are one-based.
    // False when the pair is listed already; the new entry takes
    // m_nextBreakpointNumber without advancing it.
    bool AddBreakpoint(const wxString& file, int line);
    // Removes the pair and answers its number, NO_BREAKPOINT_NUMBER when it is
    // not listed (the debugger may number a breakpoint 0).
    int RemoveBreakpoint(const wxString& file, int line);
    // Index of the pair in the lists, or -1.
    int FindBreakpoint(const wxString& file, int line) const;
    bool HasBreakpoints() const;
    // The debugger's confirmed number; false when the pair is not listed.
    bool SetBreakpointNumber(const wxString& file, int line, int number);
    // Empties the lists, tells the debugger "Delete" and takes the breakpoint
    // markers off every open document.
    void ClearAllBreakpoints();
    // Hands "Dir.chdir(...)" to the console when the folder differs from the
    // last one sent. Always true.
    bool ChangeDir(const wxString& folder);
    // At a run's first stop: every breakpoint straight to the debugger, each
    // renumbered from m_nextBreakpointNumber. True when there were any.
    bool SendAllBreakpoints();
    // Adds or removes the breakpoint on the zero-based line of the current
    // editor, with its marker, and tells the debugger (TellDebugger).
    void ToggleBreakpoint(int line0);
    // A file whose name holds a line break cannot be named to the debugger
    // (its stop reports and breakpoint lines would break apart): true, with a
    // note on the status line, for such a file.
    bool RefuseBreakpointsIn(const wxString& file);
    // The debugger reads its input only while it is stopped at its prompt.
    bool IsDebuggerListening() const { return m_runState.IsStopped(); }
    // A stopped debugger gets the line through the console at once; while
    // the script of a run goes on, the line waits for the next stop; outside
    // a run the list alone has changed, and the next run's first stop sends
    // all of it (clearing the debugger's list first after a removal).
    void TellDebugger(const BreakpointChange& change);
    // Breakpoints that an edit took off the list (deleted or merged lines)
    // are removed in the debugger as any other removal is.
    void TellDebuggerRemoved(const std::vector<int>& numbers);
    // At a stop: the lines that waited for it.
    void SendPendingBreakpointLines();
    // The run is over (or starts anew): waiting lines go, and a removal among
    // them makes the next sending clear the debugger's list first.
    void ForgetPendingBreakpointLines();
    // A click in the marker margin toggles a breakpoint; clicks in the other
    // margins are passed on (the fold margin folds).
    void OnMarginClick(wxStyledTextEvent& event);
    // Marks the breakpoints of the editor's file in its document, and only
    // those: a document that has just come to show a file (opened again,
    // loaded again, renamed) holds none of the marks its file's breakpoints
    // need.
    void ShowBreakpointsOf(TwEditor& editor);

    // Markers of the current editor; line -1 means the caret's line
    // (SetMarker: every line, deleting).
    bool HasMarker(int marker, int line) const;
    void SetMarker(int marker, int line);
    void ToggleMarker(int marker, int line);
    // Moves the current-line marker to the zero-based line of the current
    // editor and remembers that document as m_currentFile; a negative line
    // only removes the marker. Line 0 is the file's first line.
    void SetCurrentLine(int line0);
    // The same for the document of the named file wherever it is open (not
    // necessarily the selected page): the prompt puts the marker back with
    // SetCurrentLine(m_currentFile, m_currentLine).
    void SetCurrentLine(const wxString& file, int line0);
    // Takes the current-line marker off its document; outside a run the
    // current line is forgotten.
    void ClearCurrentLine();

    // ---- Value inspection under the mouse (tarnwick_app_inspect.cpp) ----
    // While stopped, resting the pointer on a word of the focused editor asks
    // the debugger for its value.
    void OnDwellStart(wxStyledTextEvent& event);
    void OnDwellEnd(wxStyledTextEvent& event);
    // Moves the mouse pointer to the screen point.
    void MoveMouseTo(int x, int y);
    // Whether the pointer is over the text area of the current editor.
    bool IsMouseOverEditorText();
    // Whether the word that starts at `start` under the pointer at `pos` is
    // code: not after a comment sign and, in Ruby, not inside a literal.
    bool IsCodeAt(TwEditor* editor, int start, int pos);
    // The document's edits reach the hover's scan of it (from the line on).
    void ForgetHoverScan(TwEditor* editor, int line0);
    // The hover's scan of the document let go (a run's end, another document).
    void DropHoverScan();
    // Closes the tip on screen, if any, and shows the value in a new one over
    // m_hoverRect (copied to m_tipRect).
    void ShowValueTip(const wxString& symbol, const wxString& value);
    // The tip on screen, if any, goes (a run's values go with the run).
    void CloseValueTip();

    // ---- Breakpoints that follow edits (tarnwick_app_edits.cpp) ----
    void OnEditorModified(wxStyledTextEvent& event);
    // Brings the document's breakpoints in step with its markers after n lines
    // were added (negative: removed) at the zero-based line.
    void OnLinesChanged(TwEditor* editor, int line0, int n);
    // During a run, notes the edit for the stops to come, and keeps the
    // current line on the line it was on.
    void FollowLinesEdit(TwEditor* editor, const LineEdit& edit);
    // Removes the breakpoints, and their markers, of the zero-based lines
    // that a deletion is about to take away whole.
    void DropBreakpointsOnLines(TwEditor* editor, const LineRange& lines);
    // Removes the file's entries on lines first..last; answers how many.
    int RemoveBreakpointsInRange(const wxString& file, int first, int last);
    // Moves the file's entries at or below the line by delta lines; entries
    // that meet on one line become one.
    void ShiftBreakpoints(const wxString& file, int from, int delta);

    // Subsystem settings under "/TwEditor/<group>/<key>" of the global configuration.
    wxString ReadConfigString(const wxString& group, const wxString& key) const;
    bool WriteConfigString(const wxString& group, const wxString& key, const wxString& value);

    // Every editor of the program's windows opens its dialogs through this
    // one set; it outlives them all.
    std::unique_ptr<TwEditorDialogs> m_editorDialogs = MakeEditorDialogSet();
    TwEditorFrame* m_frame = nullptr;
    DragScroller* m_dragScroll = nullptr;
    TwEditorShell* m_console = nullptr;
    // Start-up put the console off until its first use: hidden, it would
    // only cost the start.
    bool m_consoleLater = false;
    Abbreviations* m_abbreviations = nullptr;
    KeyMacroModule* m_keyMacros = nullptr;
    KeyBinderModule* m_keyBinder = nullptr;
    MousePaste* m_mousePaste = nullptr;
    long m_sketchUpVersion = 7;
    ExecProcess* m_process = nullptr;
    wxString m_sketchUpDir;
    RunState m_runState;
    int m_nextBreakpointNumber = 1;
    wxString m_currentFile;
    int m_currentLine = 0;
    bool m_exiting = false;
    DBGTipWindow* m_tipWindow = nullptr;
    wxRect m_tipRect;
    wxString m_lastChdirDir;
    int m_runCount = 0;
    bool m_autoOpenConsole = false;
    bool m_inspectSelectedOnly = false;
    wxMenuBar* m_menuBar = nullptr;
    bool m_autoStartSketchUp = true;
    wxRect m_hoverRect;
    // The Ruby scan of the document the pointer rested on last, and that
    // document, held while it is scanned so that its address names no other.
    RubyCodeScan m_hoverScan;
    void* m_hoverDocument = nullptr;
    wxWeakRef<TwEditor> m_hoverDocumentHolder;
    wxArrayString m_breakpointFiles;
    wxArrayInt m_breakpointLines;
    wxArrayInt m_breakpointNumbers;
    // Breakpoints moved by edits, or removed while the debugger was not
    // listening, since it last got the list: the next sending clears the
    // debugger's copy first, so no old line stays.
    bool m_breakpointsMoved = false;
    // Breakpoint lines of changes made while a run's script went on.
    std::vector<BreakpointChange> m_pendingBreakpointLines;
    // What was edited in each document since the run loaded the files: the
    // debugger's line numbers are those of the files as loaded.
    EditsSinceLoad m_editsSinceLoad;
    // The lines that the deletion under way takes away whole.
    LineRange m_linesAboutToGo;

private:
    // What start-up has to tell before the main frame is on the screen: its
    // own notices and the messages of boxes that would open over the frame.
    struct StartupNotice
    {
        wxString message;
        wxString caption;
        long style = 0;
    };
    void KeepStartupNotice(MessageNoticeEvent& notice);
    void ShowStartupNotices(wxWindow* parent);
    std::vector<StartupNotice> m_startupNotices;
    wxWeakRef<TwEditorFrame> m_noticesWaitFor;
    // Files whose write in place was cut short and that were changed since:
    // the user is asked about them over the main frame, once it shows.
    std::unique_ptr<UnfinishedWrites> m_unfinishedWrites;
    void AskAboutUnfinishedWrites(wxWindow* parent);

    // Forgets the frame, its menu bar and the console when their windows go.
    void OnWindowDestroyed(wxWindowDestroyEvent& event);

    // ---- Termination signals (tarnwick_app_ending.cpp) ----
    // The first closes the main frame as its close box does (unsaved
    // changes are asked about, settings saved, SketchUp ended), once the
    // main loop runs nothing else: a save, a dialog, a long job or a wait
    // ends first. A second one ends the program at once.
    void OnTerminationSignal(int signal);
    // Closes the main frame for the signal now if nothing else is under way,
    // else looks again a moment later.
    void CloseForSignalWhenFree();
    // Closes the innermost dialog as its close box would: a desktop dialog
    // first, else the program's modal dialog shown last, each asked once (a
    // question that must be answered stays). An outer dialog closed while an
    // inner one runs its loop would end the inner loop in its place and
    // leave its own running for good.
    void CloseInnermostDialogForSignal();
    // Ends the program now, SketchUp with it, leaving every file as it was
    // and no temporary file behind.
    [[noreturn]] void EndAtOnce(int signal);
    int m_terminationSignals = 0;
    bool m_closeForSignal = false;
    std::unique_ptr<wxTimer> m_closeForSignalTimer;
    std::vector<wxWeakRef<wxDialog>> m_closedForSignal;
    // Keys typed while a dialog a key opened takes the keyboard reach it.
    std::unique_ptr<platform::KeyboardHandover> m_keyboardHandover;
    std::unique_ptr<UserInputClock> m_userInputClock;
};

// The application object; it exists for the whole run.
TarnwickApp& wxGetApp();
