// What the timing programs of long waits share: the program's main frame as
// start-up builds it, real keys sent as a user's come (from outside the
// program's main thread), and whether the program answers its windows
// meanwhile, asked as a window manager asks (_NET_WM_PING) from a thread on a
// display connection of its own, so that a frozen window shows as a ping
// answered late.
#pragma once

#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "support/event_pump.h"
#include "windows/tw_editor_frame.h"
#include "x_input.h"

#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

using twtest::PumpEvents;
using twtest::PumpUntil;
// The X key of a toolkit key code.
inline KeySym SymbolOf(int key)
{
    switch (key) {
    case WXK_TAB:
        return XK_Tab;
    case WXK_DELETE:
        return XK_Delete;
    case WXK_BACK:
        return XK_BackSpace;
    case WXK_RETURN:
        return XK_Return;
    case WXK_LEFT:
        return XK_Left;
    case WXK_RIGHT:
        return XK_Right;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    case WXK_HOME:
        return XK_Home;
    case WXK_END:
        return XK_End;
    default:
        return KeySym(std::tolower(key));
    }
}

// The sender's modifiers of the toolkit's (wxMOD_CONTROL, wxMOD_SHIFT).
inline unsigned ModifiersOf(int modifiers)
{
    return ((modifiers & wxMOD_CONTROL) ? WITH_CONTROL : NO_MODIFIER) |
           ((modifiers & wxMOD_SHIFT) ? WITH_SHIFT : NO_MODIFIER);
}

// Notes when the program first saw a key pressed (a modifier aside) or the
// mouse's button pressed.
class InputSeen : public wxEventFilter
{
public:
    InputSeen() { wxEvtHandler::AddFilter(this); }
    ~InputSeen() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (m_seen)
            return Event_Skip;
        if (event.GetEventType() == wxEVT_LEFT_DOWN) {
            m_seen = true;
            m_pressed = true;
            m_seenAt = Clock::now();
        } else if (event.GetEventType() == wxEVT_KEY_DOWN) {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            if (key != WXK_CONTROL && key != WXK_SHIFT && key != WXK_ALT) {
                m_seen = true;
                m_seenAt = Clock::now();
            }
        }
        return Event_Skip;
    }
    bool Seen() const { return m_seen; }
    bool Pressed() const { return m_pressed; }
    Clock::time_point SeenAt() const { return m_seenAt; }

private:
    bool m_seen = false;
    bool m_pressed = false;
    Clock::time_point m_seenAt;
};

// Notes whether a progress window showed.
class ProgressWatch : public wxEventFilter
{
public:
    ProgressWatch() { wxEvtHandler::AddFilter(this); }
    ~ProgressWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW &&
            dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject()) &&
            static_cast<wxShowEvent&>(event).IsShown() && !m_shown) {
            m_shown = true;
            m_shownAt = Clock::now();
        }
        return Event_Skip;
    }
    void Reset() { m_shown = false; }
    bool Shown() const { return m_shown; }
    Clock::time_point ShownAt() const { return m_shownAt; }

private:
    bool m_shown = false;
    Clock::time_point m_shownAt;
};

// One wait as the user has it: from the key (or command) to the window
// answering again with the result painted.
struct Wait
{
    double seconds = 0;
    double longestUnanswered = 0;
    double progressAfter = -1; // when the progress window showed; -1: never
    // A key's or a drag's wait counts from when it was sent, and the
    // program's own share of it from when the program saw the key or the
    // press (inputSeen); any other action's from its start, and
    // actionReturned is when it returned.
    bool byInput = false;
    bool byPress = false;
    double inputSeen = 0;
    double actionReturned = 0;
};

// Times the action, which starts the work (a key sent with PressKey, a drag
// with DragMouse, or a
// command run to its end), until `done` holds and the window that shows the
// result (asked once it holds) has painted.
inline Wait TimeWait(PingWatch& pings, const std::function<wxWindow*()>& shown,
                     const std::function<void()>& action, const std::function<bool()>& done)
{
    ProgressWatch progress;
    bool paintedSince = false;
    auto onPaint = [&paintedSince](wxPaintEvent& event) {
        paintedSince = true;
        event.Skip();
    };
    Wait wait;
    InputSeen seen;
    pings.Start();
    const unsigned long keysBefore = InputSender::Get().Sent();
    auto start = Clock::now();
    action();
    wait.actionReturned = SecondsBetween(start, Clock::now());
    if (InputSender::Get().Sent() != keysBefore) {
        wait.byInput = true;
        start = InputSender::Get().SentAt();
    }
    if (!PumpUntil(done, twtest::Between::NoNap))
        std::fprintf(stderr, "the work never ended\n");
    wxWindow* painted = shown();
    painted->Bind(wxEVT_PAINT, onPaint);
    painted->Refresh(false);
    PumpUntil(
        [&] {
            return paintedSince && !dynamic_cast<wxGenericProgressDialog*>(wxGetActiveWindow());
        },
        twtest::Between::NoNap);
    painted->Unbind(wxEVT_PAINT, onPaint);
    wait.seconds = SecondsBetween(start, Clock::now());
    wait.longestUnanswered = pings.Stop();
    if (progress.Shown())
        wait.progressAfter = SecondsBetween(start, progress.ShownAt());
    if (wait.byInput && seen.Seen()) {
        wait.inputSeen = SecondsBetween(start, seen.SeenAt());
        wait.byPress = seen.Pressed();
    }
    return wait;
}

inline void PrintWait(const char* what, const Wait& wait)
{
    std::printf("  %-34s %7.3f s (%s at %5.3f s), longest unanswered %6.3f s, ", what, wait.seconds,
                !wait.byInput  ? "action returned"
                : wait.byPress ? "press seen"
                               : "key seen",
                wait.byInput ? wait.inputSeen : wait.actionReturned, wait.longestUnanswered);
    if (wait.progressAfter >= 0)
        std::printf("progress window after %.3f s\n", wait.progressAfter);
    else
        std::printf("no progress window\n");
}

// A key (a toolkit key code) with the modifiers held, as the user types it.
inline void PressKey(int key, int modifiers)
{
    InputSender::Get().Send(SymbolOf(key), ModifiersOf(modifiers));
}

// A drag of the left button through the points (screen coordinates) with the
// modifiers held, as the user's hand makes it.
inline void DragMouse(const std::vector<wxPoint>& points, int modifiers)
{
    std::vector<ScreenPoint> path;
    for (const wxPoint& point : points)
        path.push_back({point.x, point.y});
    InputSender::Get().Drag(path, ModifiersOf(modifiers));
}

// A key with Ctrl, as the user types it.
inline void PressCtrl(char key)
{
    PressKey(key, wxMOD_CONTROL);
}

// Gives the window the keyboard: the pointer over it, which on a bare display
// is where keys go.
inline void PointAt(wxWindow* window)
{
    window->SetFocus();
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + wxPoint(40, 40));
    PumpEvents(20);
}

class BenchApp : public TarnwickApp
{
public:
    bool OnInit() override { return true; }
    int OnExit() override { return wxApp::OnExit(); }
};

// The program's main frame as start-up builds it (menus, add-on modules, the
// debugger's editor events), with a configuration of its own in `folder`.
inline TwEditorFrame* StartMainFrame(int argc, char** argv, const wxString& folder)
{
    wxApp::SetInstance(new BenchApp);
    int toolkitArgs = 1;
    if (argc < 1 || !wxEntryStart(toolkitArgs, argv)) {
        std::fprintf(stderr, "needs a display (run under xvfb-run)\n");
        return nullptr;
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);
    // The main loop never runs here: this loop lets the timings dispatch events.
    wxEventLoopBase::SetActive(new wxEventLoop);
    const wxString config = folder + "/bench.ini";
    wxFFile(config, "w").Close();
    std::vector<wxString> args{"tarnwick", "-n", "-c", config};
    TarnwickApp& app = wxGetApp();
    TwEditorOptions options = app.CreateStartupOptions();
    CommandLineSettings settings;
    if (!app.Configure(int(args.size()), args.data(), options, settings))
        return nullptr;
    TwEditorFrame* frame = app.CreateMainFrame(options);
    app.AddHelpMenuItems(app.m_menuBar);
    app.CreateDebugMenu(app.m_menuBar);
    app.AddToolsMenuItems(app.m_menuBar);
    frame->Show();
    app.CreateAddonModules();
    app.ConnectEditorEvents();
    PumpUntil([frame] { return frame->IsShownOnScreen(); }, twtest::Between::NoNap);
    PumpEvents(50);
    return frame;
}

inline void EndMainFrame(TwEditorFrame* frame)
{
    wxGetApp().DeleteAddonModules();
    frame->Destroy();
    PumpEvents(20);
    delete wxConfigBase::Set(nullptr);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxEventLoopBase::SetActive(nullptr);
    delete loop;
}

} // namespace bench
