// What a window shows: the pixels of a rectangle of it read back from the X
// server, and the contrast between two colours as readers perceive it.
#pragma once

#include "gui/screen_capture.h"
#include "ui/colour_contrast.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <map>
#include <vector>

namespace twtest {

class ScreenPixels
{
public:
    // Reads the part (in screen coordinates) as the window shows it (see
    // CaptureShown); the caller lets the toolkit paint first.
    ScreenPixels(wxWindow* window, const wxRect& part) : m_rect(part)
    {
        const wxImage image = CaptureShown(window, part);
        if (!image.IsOk() || image.GetSize() != part.GetSize())
            return;
        m_pixels.reserve(size_t(part.width) * size_t(part.height));
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                m_pixels.emplace_back(image.GetRed(x, y), image.GetGreen(x, y),
                                      image.GetBlue(x, y));
    }

    bool IsRead() const { return !m_pixels.empty(); }
    // Whether both show the same picture.
    bool operator==(const ScreenPixels& other) const
    {
        return m_rect.GetSize() == other.m_rect.GetSize() && m_pixels == other.m_pixels;
    }
    // The whole rectangle, relative to its corner.
    wxRect Whole() const { return wxRect(m_rect.GetSize()); }
    // The pixel at the point relative to the rectangle's corner.
    wxColour At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_rect.width) + x]; }

    // The colour most pixels of the part (relative to the corner) have.
    wxColour Commonest(const wxRect& part) const
    {
        std::map<unsigned long, int> counts;
        for (int y = part.y; y < part.GetBottom() + 1; ++y)
            for (int x = part.x; x < part.GetRight() + 1; ++x)
                ++counts[At(x, y).GetRGB()];
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        wxColour colour;
        if (most != counts.end())
            colour.SetRGB(wxUint32(most->first));
        return colour;
    }

    // The pixel of the part that stands out most from the colour: the ink of
    // text drawn on that background.
    wxColour MostDistinctFrom(const wxColour& background, const wxRect& part) const;

    // Whether any pixel of the part has the colour.
    bool Contains(const wxColour& colour, const wxRect& part) const
    {
        for (int y = part.y; y < part.GetBottom() + 1; ++y)
            for (int x = part.x; x < part.GetRight() + 1; ++x)
                if (At(x, y) == colour)
                    return true;
        return false;
    }

private:
    wxRect m_rect;
    std::vector<wxColour> m_pixels;
};

// How well two colours read on each other: the program's own measure.
using ::ContrastRatio;

inline wxColour ScreenPixels::MostDistinctFrom(const wxColour& background, const wxRect& part) const
{
    wxColour best = background;
    double bestRatio = 1.0;
    for (int y = part.y; y < part.GetBottom() + 1; ++y)
        for (int x = part.x; x < part.GetRight() + 1; ++x) {
            const double ratio = ContrastRatio(At(x, y), background);
            if (ratio > bestRatio) {
                bestRatio = ratio;
                best = At(x, y);
            }
        }
    return best;
}

} // namespace twtest
