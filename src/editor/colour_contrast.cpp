// Contrast of colours, after the relative luminance of sRGB colours.
#include "editor/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const wxColour& colour)
{
    const auto channel = [](unsigned char c) {
        const double v = c / 255.0;
        // Undoes the sRGB gamma: dark values lie on a straight line, the rest on a power curve, so
        // 0 gives 0 and 255 gives 1.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.Red()) + 0.7152 * channel(colour.Green()) +
           0.0722 * channel(colour.Blue());
}

constexpr double READABLE_CONTRAST = 3.0;

} // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableTextColour(const wxColour& text, const wxColour& background)
{
    if (ContrastRatio(text, background) >= READABLE_CONTRAST)
        return text;
    // A tie goes to black.
    return ContrastRatio(*wxBLACK, background) >= ContrastRatio(*wxWHITE, background) ? *wxBLACK
                                                                                      : *wxWHITE;
}
