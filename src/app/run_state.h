// Where a debugging run stands, as the program knows it from what it sent to
// SketchUp and what SketchUp wrote back: one value, so that no two parts of
// the program can disagree on it.
#pragma once

enum class RunState
{
    Idle,             // no run: nothing typed now reaches a debugger
    StartingSketchUp, // Run debugger is starting SketchUp for the run
    LoadingDebugger,  // the debugger script's load line was typed into SketchUp
    DebuggerReady,    // the debugger said it is ready; the script is loaded next
    LoadingScript,    // the script's load line was typed; its first stop is awaited
    FirstStopLate,    // as LoadingScript, and the status line said the stop is late
    Running,          // the script runs, or the debugger answers a line it was sent
    Stopped,          // stopped at the debugger's prompt: it takes commands
};

// A run is under way: from the start of Run debugger to the run's end.
inline bool IsUnderWay(RunState state)
{
    return state != RunState::Idle;
}

// Run debugger is still starting the run: it waits and holds the program.
inline bool IsStarting(RunState state)
{
    return state == RunState::StartingSketchUp || state == RunState::LoadingDebugger ||
           state == RunState::DebuggerReady || state == RunState::LoadingScript;
}

// The script was loaded and has not yet stopped for the first time.
inline bool AwaitsFirstStop(RunState state)
{
    return state == RunState::LoadingScript || state == RunState::FirstStopLate;
}

// The script was loaded: its end is the end of a run the user is told of.
inline bool ScriptLoaded(RunState state)
{
    return AwaitsFirstStop(state) || state == RunState::Running || state == RunState::Stopped;
}

// How a run ends.
enum class RunEnd
{
    ScriptEnded,   // the debugger said the script is done
    DebuggerQuit,  // the user quit the debugger, which ends SketchUp
    SketchUpEnded, // SketchUp ended by itself
    StartFailed,   // Run debugger did not get the run going
};
