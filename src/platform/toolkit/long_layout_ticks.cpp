// The tick from within text measuring: Pango asks its font map for the map's
// serial number each time it lays out a piece of text, so a font map derived
// from the default one, made the default for the call, sees every piece
// measured. Meanwhile the program is held out of the call.
#include "platform/toolkit/long_layout_ticks.h"

#include "platform/toolkit/toolkit_patches.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/progdlg.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Pango asks once or more for each piece, a few microseconds of measuring
// apart: the tick (which looks at the clock, and may be a job's ask that
// copies its message) comes every so many asks, still far more often than a
// window updates, for any line however short.
constexpr unsigned TICK_EVERY_ASKS = 64;

gpointer g_parentClass = nullptr;
std::function<void()> g_tick;
bool g_ticking = false;
unsigned g_asks = 0;
// The default font map the live LongLayoutTicks replaced, with a reference.
PangoFontMap* g_replaced = nullptr;

guint SerialWithTick(PangoFontMap* map)
{
    if (g_tick && !g_ticking && g_asks++ % TICK_EVERY_ASKS == 0) {
        g_ticking = true;
        g_tick();
        g_ticking = false;
    }
    return PANGO_FONT_MAP_CLASS(g_parentClass)->get_serial(map);
}

void InitTickingClass(gpointer klass, gpointer)
{
    g_parentClass = g_type_class_peek_parent(klass);
    PANGO_FONT_MAP_CLASS(klass)->get_serial = SerialWithTick;
}

// The ticking font map, of the kind of the given default one; made once and
// kept, so that its fonts are loaded once for every layout that ticks. Null
// when the kind cannot be derived from.
PangoFontMap* TickingFontMap(PangoFontMap* current)
{
    static PangoFontMap* map = nullptr;
    static bool tried = false;
    if (tried)
        return map;
    tried = true;
    const GType parent = G_OBJECT_TYPE(current);
    GTypeQuery query;
    g_type_query(parent, &query);
    if (query.type == 0)
        return nullptr;
    const GType ticking = g_type_register_static_simple(
        parent, "TwTickingFontMap", query.class_size, InitTickingClass, query.instance_size,
        nullptr, GTypeFlags(0));
    if (!ticking)
        return nullptr;
    map = static_cast<PangoFontMap*>(g_object_new(ticking, nullptr));
    return map;
}

bool InProgressWindow(const wxObject* object)
{
    const auto* window = wxDynamicCast(object, wxWindow);
    wxWindow* top = window ? wxGetTopLevelParent(const_cast<wxWindow*>(window)) : nullptr;
    return top && wxDynamicCast(top, wxGenericProgressDialog);
}

bool IsCommandOrInput(wxEventType type)
{
    static const wxEventType kinds[] = {
        wxEVT_MENU,        wxEVT_CONTEXT_MENU, wxEVT_KEY_DOWN,     wxEVT_KEY_UP,
        wxEVT_CHAR,        wxEVT_CHAR_HOOK,    wxEVT_LEFT_DOWN,    wxEVT_LEFT_UP,
        wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,  wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK,
        wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,     wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
        wxEVT_AUX1_UP,     wxEVT_AUX2_DOWN,    wxEVT_AUX2_UP,      wxEVT_MOTION,
        wxEVT_MOUSEWHEEL,
    };
    for (const wxEventType kind : kinds)
        if (type == kind)
            return true;
    return false;
}

// Every view of the styled-text control in the program's windows.
void AddViews(wxWindow* window, std::vector<wxWindow*>& views)
{
    if (wxDynamicCast(window, wxStyledTextCtrl))
        views.push_back(window);
    for (wxWindow* child : window->GetChildren())
        AddViews(child, views);
}

// A timer that ticked while the program was held, and whether it ran then
// (a one-shot one stops as it ticks).
struct HeldTimer
{
    wxWeakRef<wxTimer> timer;
    bool running;
};

// Its tick once the call is over, from the event loop: by then the timer may
// be gone, stopped, or started again, and then ticks on its own.
void TickAfterLayout(const HeldTimer& held)
{
    wxTheApp->CallAfter([held] {
        if (held.timer && held.timer->IsRunning() == held.running)
            held.timer->Notify();
    });
}

} // namespace

// Whether a LongLayoutTicks holds the program, and the work waiting for it
// to go.
bool g_held = false;
std::vector<std::function<void()>> g_afterLayout;
// The timers that tick on meanwhile.
std::vector<const wxTimer*> g_ticksThrough;

// The program kept out of the call while ticks may let events through: its
// views frozen, its commands and input refused but for the progress window's,
// and its own work held until the call is over: what GLib's sources start
// (see RunOutsideTextLayout), what is posted to it and what its timers
// start. The toolkit sends no idle time while the progress
// window lets events through, so that the debugger's output waits too: its
// poll timer only wakes the idle handler that reads it.
class LongLayoutTicks::ProgramHeld : public wxEventFilter
{
public:
    ProgramHeld()
    {
        g_held = true;
        wxTheApp->SuspendProcessingOfPendingEvents();
        std::vector<wxWindow*> views;
        for (wxWindow* top : wxTopLevelWindows)
            AddViews(top, views);
        for (wxWindow* view : views) {
            view->Freeze();
            m_frozen.emplace_back(view);
        }
        wxEvtHandler::AddFilter(this);
    }

    ~ProgramHeld() override
    {
        wxEvtHandler::RemoveFilter(this);
        g_held = false;
        wxTheApp->ResumeProcessingOfPendingEvents();
        for (const wxWeakRef<wxWindow>& view : m_frozen)
            if (view)
                view->Thaw();
        for (const wxWeakRef<wxWindow>& view : m_unpainted)
            if (view)
                view->Refresh();
        std::vector<std::function<void()>> waiting;
        waiting.swap(g_afterLayout);
        for (std::function<void()>& action : waiting)
            wxTheApp->CallAfter(std::move(action));
        for (const HeldTimer& held : m_timers)
            TickAfterLayout(held);
    }

    ProgramHeld(const ProgramHeld&) = delete;
    ProgramHeld& operator=(const ProgramHeld&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        // A view made meanwhile is not frozen: it paints once the call is
        // over.
        if (type == wxEVT_PAINT && wxDynamicCast(event.GetEventObject(), wxStyledTextCtrl)) {
            auto* view = static_cast<wxWindow*>(event.GetEventObject());
            if (!view->IsFrozen()) {
                m_unpainted.emplace_back(view);
                return Event_Ignore;
            }
        }
        if (IsCommandOrInput(type) && !InProgressWindow(event.GetEventObject()))
            return Event_Ignore;
        if (type == wxEVT_TIMER && !InProgressWindow(event.GetEventObject()))
            return HoldTimer(static_cast<wxTimerEvent&>(event).GetTimer());
        return Event_Skip;
    }

private:
    int HoldTimer(const wxTimer& ticked)
    {
        if (std::find(g_ticksThrough.begin(), g_ticksThrough.end(), &ticked) !=
            g_ticksThrough.end())
            return Event_Skip;
        auto* timer = const_cast<wxTimer*>(&ticked);
        // A repeating timer that ticks again meanwhile ticks once after.
        const auto same = [timer](const HeldTimer& held) { return held.timer.get() == timer; };
        if (std::none_of(m_timers.begin(), m_timers.end(), same))
            m_timers.push_back({timer, timer->IsRunning()});
        return Event_Ignore;
    }

    std::vector<HeldTimer> m_timers;
    std::vector<wxWeakRef<wxWindow>> m_frozen;
    std::vector<wxWeakRef<wxWindow>> m_unpainted;
};

LongLayoutTicks::LongLayoutTicks(std::function<void()> tick)
{
    if (!ToolkitPatchOn(ToolkitPatch::TickingFontMap))
        return;
    PangoFontMap* current = pango_cairo_font_map_get_default();
    PangoFontMap* ticking = TickingFontMap(current);
    if (!ticking || g_replaced || current == ticking)
        return;
    // The default's resolution may have changed since the ticking map was made.
    pango_cairo_font_map_set_resolution(
        PANGO_CAIRO_FONT_MAP(ticking),
        pango_cairo_font_map_get_resolution(PANGO_CAIRO_FONT_MAP(current)));
    m_held = std::make_unique<ProgramHeld>();
    // Setting a default lets go of the one before: it is kept for its return.
    g_replaced = PANGO_FONT_MAP(g_object_ref(current));
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(ticking));
    g_tick = std::move(tick);
    // The first piece measured ticks at once: the call may be short.
    g_asks = 0;
}

TimerTicksThroughTextLayout::TimerTicksThroughTextLayout(const wxTimer& timer) : m_timer(timer)
{
    g_ticksThrough.push_back(&m_timer);
}

TimerTicksThroughTextLayout::~TimerTicksThroughTextLayout()
{
    g_ticksThrough.erase(std::remove(g_ticksThrough.begin(), g_ticksThrough.end(), &m_timer),
                         g_ticksThrough.end());
}

void RunOutsideTextLayout(std::function<void()> action)
{
    if (g_held)
        g_afterLayout.push_back(std::move(action));
    else
        action();
}

LongLayoutTicks::~LongLayoutTicks()
{
    if (!m_held)
        return;
    g_tick = nullptr;
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(g_replaced));
    g_object_unref(g_replaced);
    g_replaced = nullptr;
    m_held.reset();
}

} // namespace platform
