// A measuring DC over a cairo surface that keeps no pixels; see
// print_measuring.h.
#include "platform/toolkit/print_measuring.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cairo.h>

namespace platform {

namespace {

void UnhintMetrics(cairo_t* context)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(context, options);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

} // namespace

std::unique_ptr<wxDC> NewPrintMeasuringDC()
{
    // A recording surface has no pixel grid; its metrics are not hinted,
    // and the options say so for the text measured through it in any case.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* context = cairo_create(surface);
    cairo_surface_destroy(surface);
    UnhintMetrics(context);
    // The graphics context holds a reference of its own.
    wxGraphicsContext* graphics =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context);
    cairo_destroy(context);
    return std::make_unique<wxGCDC>(graphics);
}

void DrawTextAsMeasuredForPrint(wxDC& dc)
{
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    if (auto* context = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr)
        UnhintMetrics(context);
}

} // namespace platform
