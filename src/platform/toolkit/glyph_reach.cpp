// Measures text with Pango as the toolkit's drawing does; see glyph_reach.h.
#include "platform/toolkit/glyph_reach.h"

#include <wx/font.h>
#include <wx/fontutil.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

struct LayoutDeleter
{
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

// The text laid out in the font with the default font map of the toolkit's
// drawing, which it measures and draws text with.
std::unique_ptr<PangoLayout, LayoutDeleter> LayOut(const wxFont& font, const wxString& text)
{
    const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
    if (!info || !info->description)
        return nullptr;
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    pango_layout_set_font_description(layout, info->description);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), int(utf8.length()));
    return std::unique_ptr<PangoLayout, LayoutDeleter>(layout);
}

} // namespace

TextReach FontLineReach(const wxFont& font)
{
    const auto layout = LayOut(font, wxS("Ag"));
    if (!layout)
        return {};
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const int baseline = pango_layout_get_baseline(layout.get());
    return {PANGO_PIXELS_FLOOR(baseline - logical.y),
            PANGO_PIXELS_FLOOR(logical.y + logical.height - baseline)};
}

TextReach GlyphReach(const wxFont& font, const wxString& text)
{
    const auto layout = LayOut(font, text);
    if (!layout || text.empty())
        return {};
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    const int top = ink.height > 0 ? std::min(ink.y, logical.y) : logical.y;
    const int bottom = ink.height > 0 ? std::max(ink.y + ink.height, logical.y + logical.height)
                                      : logical.y + logical.height;
    // The run's top is where the font's own line begins: the font's baseline
    // lies its ascent below it.
    const int baseline = FontLineReach(font).ascent * PANGO_SCALE;
    return {PANGO_PIXELS_CEIL(baseline - top), PANGO_PIXELS_CEIL(bottom - baseline)};
}

} // namespace platform
