// Contrast of colours, after the relative luminance of sRGB colours.
#include "ui/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Luminance(const wxColour& colour)
{
    const auto channel = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.Red()) + 0.7152 * channel(colour.Green()) +
           0.0722 * channel(colour.Blue());
}

constexpr double READABLE_CONTRAST = 3.0;
// The shades tried between a colour and white or black.
constexpr int SHADE_STEPS = 64;

} // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableTextColour(const wxColour& text, const wxColour& background)
{
    if (ContrastRatio(text, background) >= READABLE_CONTRAST)
        return text;
    return ContrastRatio(*wxBLACK, background) >= ContrastRatio(*wxWHITE, background) ? *wxBLACK
                                                                                      : *wxWHITE;
}

bool IsDarkColour(const wxColour& colour)
{
    return ContrastRatio(*wxWHITE, colour) > ContrastRatio(*wxBLACK, colour);
}

wxColour ShadeReadableOn(const wxColour& colour, const wxColour& background, double ratio)
{
    const unsigned char toward = IsDarkColour(background) ? 255 : 0;
    const auto mix = [toward](unsigned char c, int step) {
        return static_cast<unsigned char>(c + (toward - c) * step / SHADE_STEPS);
    };
    for (int step = 0; step < SHADE_STEPS; ++step) {
        const wxColour shade(mix(colour.Red(), step), mix(colour.Green(), step),
                             mix(colour.Blue(), step));
        if (ContrastRatio(shade, background) >= ratio)
            return shade;
    }
    return wxColour(toward, toward, toward);
}

wxColour LightnessTurnedOver(const wxColour& colour)
{
    // Each channel moves by the same amount, so that the hue and the spread
    // of the channels (the chroma) stay while the lightness, the mean of the
    // largest and the smallest, turns over.
    const int largest = std::max({colour.Red(), colour.Green(), colour.Blue()});
    const int smallest = std::min({colour.Red(), colour.Green(), colour.Blue()});
    const int shift = 255 - largest - smallest;
    return wxColour(static_cast<unsigned char>(colour.Red() + shift),
                    static_cast<unsigned char>(colour.Green() + shift),
                    static_cast<unsigned char>(colour.Blue() + shift), colour.Alpha());
}
