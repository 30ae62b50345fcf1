// The pencil icons of the main frame. The picture is described once, along the
// pencil's axis, and rasterised at each size, so that both sizes agree.
#include "windows/frame_icons.h"

#include <wx/image.h>

#include <cmath>

namespace {

struct Rgb
{
    unsigned char r, g, b;
};

// Parts of the pencil from its point (0) to its end (1), across its width.
Rgb PencilColour(double along, double across, int size)
{
    const Rgb outline{60, 40, 20};
    const Rgb graphite{40, 40, 48};
    const Rgb wood{236, 204, 150};
    const Rgb bodyLight{255, 220, 60};
    const Rgb bodyDark{240, 150, 30};
    const Rgb ferrule{190, 190, 200};
    const Rgb end{150, 50, 40};
    const double edge = 0.5 - 1.6 / size; // where the outline starts across the width
    if (along < 0.22) {
        // The cone: narrows to the point.
        const double halfWidth = 0.5 * along / 0.22;
        if (std::fabs(across) > halfWidth)
            return Rgb{0, 0, 0};
        if (std::fabs(across) > halfWidth - 1.2 / size)
            return outline;
        return along < 0.08 ? graphite : wood;
    }
    if (std::fabs(across) > 0.5)
        return Rgb{0, 0, 0};
    if (std::fabs(across) > edge)
        return outline;
    if (along > 0.86)
        return end;
    if (along > 0.78)
        return ferrule;
    return across < 0 ? bodyLight : bodyDark;
}

wxBitmap DrawPencil(int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    const double length = std::sqrt(2.0) * (size - 1) * 0.96;
    const double width = size * 0.34;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The point sits at the lower left, the end at the upper right.
            const double px = x + 0.5 - size * 0.04;
            const double py = size - (y + 0.5) - size * 0.04;
            const double along = (px + py) / std::sqrt(2.0) / length;
            const double across = (py - px) / std::sqrt(2.0) / width;
            const bool inside = along >= 0 && along <= 1;
            const Rgb colour = inside ? PencilColour(along, across, size) : Rgb{0, 0, 0};
            const bool transparent = !inside || (colour.r == 0 && colour.g == 0 && colour.b == 0);
            image.SetRGB(x, y, colour.r, colour.g, colour.b);
            image.SetAlpha(x, y, transparent ? 0 : 255);
        }
    }
    return wxBitmap(image);
}

} // namespace

wxIconBundle TwEditorFrameIcons()
{
    wxIconBundle bundle;
    for (int size : {16, 32}) {
        wxIcon icon;
        icon.CopyFromBitmap(DrawPencil(size));
        bundle.AddIcon(icon);
    }
    return bundle;
}
