// The tick from within text measuring: Pango asks its font map for the map's
// serial number each time it lays out a piece of text, so a font map derived
// from the default one, made the default, sees every piece measured.
#include "platform/measuring_ticks.h"

#include <pango/pangocairo.h>

#include <chrono>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds TICK_EVERY{20};

gpointer g_parentClass = nullptr;
std::function<void()> g_tick;
bool g_ticking = false;
Clock::time_point g_nextTick;

guint SerialWithTick(PangoFontMap* map)
{
    if (g_tick && !g_ticking && Clock::now() >= g_nextTick) {
        g_ticking = true;
        g_tick();
        g_ticking = false;
        g_nextTick = Clock::now() + TICK_EVERY;
    }
    return PANGO_FONT_MAP_CLASS(g_parentClass)->get_serial(map);
}

void InitTickingClass(gpointer klass, gpointer)
{
    g_parentClass = g_type_class_peek_parent(klass);
    PANGO_FONT_MAP_CLASS(klass)->get_serial = SerialWithTick;
}

// Makes a ticking font map the default of this thread, once: what is
// measured from then on (the toolkit makes a Pango context for each piece)
// goes through it. Widgets made before keep the font map they have.
void InstallTickingFontMap()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    PangoFontMap* current = pango_cairo_font_map_get_default();
    const GType parent = G_OBJECT_TYPE(current);
    GTypeQuery query;
    g_type_query(parent, &query);
    if (query.type == 0)
        return;
    const GType ticking = g_type_register_static_simple(
        parent, "TwTickingFontMap", query.class_size, InitTickingClass, query.instance_size,
        nullptr, GTypeFlags(0));
    if (!ticking)
        return;
    auto* map = static_cast<PangoFontMap*>(g_object_new(ticking, nullptr));
    pango_cairo_font_map_set_resolution(
        PANGO_CAIRO_FONT_MAP(map),
        pango_cairo_font_map_get_resolution(PANGO_CAIRO_FONT_MAP(current)));
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    g_object_unref(map);
}

} // namespace

MeasuringTicks::MeasuringTicks(std::function<void()> tick)
{
    InstallTickingFontMap();
    g_tick = std::move(tick);
    // The first piece measured ticks at once: the call may be short.
    g_nextTick = Clock::now();
}

MeasuringTicks::~MeasuringTicks()
{
    g_tick = nullptr;
}

} // namespace platform
