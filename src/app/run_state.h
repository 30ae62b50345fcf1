// Where a debugging run stands, as the program knows it from what it sent to
// SketchUp and what SketchUp wrote back: one value, so that no two parts of
// the program can disagree on it, changed only by the steps of a run.
#pragma once

enum class RunStage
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

class RunState
{
public:
    RunStage Stage() const { return m_stage; }
    bool Is(RunStage stage) const { return m_stage == stage; }

    // A run is under way: from the start of Run debugger to the run's end.
    bool IsUnderWay() const { return m_stage != RunStage::Idle; }
    // Run debugger is still starting the run: it waits and holds the program.
    bool IsStarting() const
    {
        return Is(RunStage::StartingSketchUp) || Is(RunStage::LoadingDebugger) ||
               Is(RunStage::DebuggerReady) || Is(RunStage::LoadingScript);
    }
    // The script was loaded and has not yet stopped for the first time.
    bool AwaitsFirstStop() const
    {
        return Is(RunStage::LoadingScript) || Is(RunStage::FirstStopLate);
    }
    // Under way and not yet at its first stop: the debugger has read nothing.
    bool BeforeFirstStop() const { return IsStarting() || AwaitsFirstStop(); }
    // The script was loaded: its end is the end of a run the user is told of.
    bool ScriptLoaded() const
    {
        return AwaitsFirstStop() || Is(RunStage::Running) || Is(RunStage::Stopped);
    }
    // Stopped at the debugger's prompt: it reads its input now.
    bool IsStopped() const { return Is(RunStage::Stopped); }

    // ---- The steps of a run ----
    // Run debugger starts SketchUp first (from Idle).
    void BeginSketchUpStart() { m_stage = RunStage::StartingSketchUp; }
    // SketchUp runs, or failed to start: no run yet. False, with nothing
    // changed, when the start was ended meanwhile.
    bool FinishSketchUpStart()
    {
        if (!Is(RunStage::StartingSketchUp))
            return false;
        m_stage = RunStage::Idle;
        return true;
    }
    // The debugger script's load line is about to be typed.
    void BeginDebuggerLoad() { m_stage = RunStage::LoadingDebugger; }
    // The debugger said it is ready; only a load that waits for it counts.
    void DebuggerInitialized()
    {
        if (Is(RunStage::LoadingDebugger))
            m_stage = RunStage::DebuggerReady;
    }
    // The script's load line is about to be typed.
    void BeginScriptLoad() { m_stage = RunStage::LoadingScript; }
    // The wait for the first stop gave up; the run goes on.
    void FirstStopLate()
    {
        if (Is(RunStage::LoadingScript))
            m_stage = RunStage::FirstStopLate;
    }
    // The debugger's prompt; answers the state it stopped from.
    RunState Stop()
    {
        const RunState before = *this;
        m_stage = RunStage::Stopped;
        return before;
    }
    // A line went to the debugger: a stopped one runs until its next prompt.
    void Resume()
    {
        if (Is(RunStage::Stopped))
            m_stage = RunStage::Running;
    }
    // The run is over, however it ended.
    void End() { m_stage = RunStage::Idle; }

private:
    RunStage m_stage = RunStage::Idle;
};

// How a run ends.
enum class RunEnd
{
    ScriptEnded,   // the debugger said the script is done
    DebuggerQuit,  // the user quit the debugger, which ends SketchUp
    SketchUpEnded, // SketchUp ended by itself
    StartFailed,   // Run debugger did not get the run going
};
