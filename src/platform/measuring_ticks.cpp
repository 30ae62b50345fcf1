// The tick from within text measuring: Pango asks its font map for the map's
// serial number each time it lays out a piece of text, so a font map derived
// from the default one, made the default for the call, sees every piece
// measured.
#include "platform/measuring_ticks.h"

#include <pango/pangocairo.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

gpointer g_parentClass = nullptr;
std::function<void()> g_tick;
bool g_ticking = false;
Clock::time_point g_nextTick;
std::chrono::milliseconds g_tickEvery = MeasuringTicks::TICK_EVERY;
// The default font map the live MeasuringTicks replaced, with a reference.
PangoFontMap* g_replaced = nullptr;

guint SerialWithTick(PangoFontMap* map)
{
    if (g_tick && !g_ticking && Clock::now() >= g_nextTick) {
        g_ticking = true;
        g_tick();
        g_ticking = false;
        g_nextTick = Clock::now() + g_tickEvery;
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

} // namespace

MeasuringTicks::MeasuringTicks(std::function<void()> tick)
{
    PangoFontMap* current = pango_cairo_font_map_get_default();
    PangoFontMap* ticking = TickingFontMap(current);
    if (!ticking || g_replaced || current == ticking)
        return;
    // The default's resolution may have changed since the ticking map was made.
    pango_cairo_font_map_set_resolution(
        PANGO_CAIRO_FONT_MAP(ticking),
        pango_cairo_font_map_get_resolution(PANGO_CAIRO_FONT_MAP(current)));
    // Setting a default lets go of the one before: it is kept for its return.
    g_replaced = PANGO_FONT_MAP(g_object_ref(current));
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(ticking));
    g_tick = std::move(tick);
    m_installed = true;
    // The first piece measured ticks at once: the call may be short.
    g_nextTick = Clock::now();
}

MeasuringTicks::~MeasuringTicks()
{
    if (!m_installed)
        return;
    g_tick = nullptr;
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(g_replaced));
    g_object_unref(g_replaced);
    g_replaced = nullptr;
}

void MeasuringTicks::SetTickEveryForTests(std::chrono::milliseconds every)
{
    g_tickEvery = every;
}

} // namespace platform
