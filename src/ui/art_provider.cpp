// The editor component's image provider.
#include "ui/art_provider.h"

#include "ui/art_images.h"
#include "ui/colour_contrast.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace {

// The images' XPM texts use one character a pixel and give each colour as
// "#RRGGBB" or "None". Read here, the image is the same as the toolkit's
// general reader makes, at a small share of its cost (it builds a string for
// each pixel, which showed at start-up); any other text goes to that reader.
wxImage ImageFromXpm(const char* const* xpm)
{
    unsigned width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (std::sscanf(xpm[0], "%u %u %u %u", &width, &height, &colours, &charsPerPixel) != 4 ||
        charsPerPixel != 1 || width == 0 || height == 0 || colours == 0 || colours > 256)
        return wxImage(xpm);

    struct Colour
    {
        bool known = false;
        bool none = false;
        unsigned long rgb = 0;
    };
    Colour table[256];
    // Colours the mask must not take. The toolkit's reader counts "None" as
    // the colour read before it (black when first), which decides the mask
    // colour of a picture without black: the same is done here.
    std::set<unsigned long> taken;
    unsigned long previous = 0;
    bool hasNone = false;
    for (unsigned i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        Colour& colour = table[static_cast<unsigned char>(line[0])];
        unsigned long rgb = 0;
        char rest = 0;
        if (std::strcmp(line + 1, " c None") == 0) {
            colour.none = true;
            hasNone = true;
        } else if (std::strlen(line) == 11 &&
                   std::sscanf(line + 1, " c #%6lx%c", &rgb, &rest) == 1) {
            colour.rgb = rgb;
            previous = rgb;
        } else {
            return wxImage(xpm);
        }
        colour.known = true;
        taken.insert(previous);
    }

    wxImage image(int(width), int(height), false);
    // As the toolkit's reader does: the mask takes the lowest colour not taken.
    unsigned long mask = 0;
    while (taken.count(mask))
        ++mask;
    unsigned char* data = image.GetData();
    for (unsigned y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        if (std::strlen(row) < width)
            return wxImage(xpm);
        for (unsigned x = 0; x < width; ++x) {
            const Colour& colour = table[static_cast<unsigned char>(row[x])];
            if (!colour.known)
                return wxImage(xpm);
            const unsigned long rgb = colour.none ? mask : colour.rgb;
            *data++ = static_cast<unsigned char>(rgb >> 16);
            *data++ = static_cast<unsigned char>(rgb >> 8);
            *data++ = static_cast<unsigned char>(rgb);
        }
    }
    if (hasNone)
        image.SetMaskColour(static_cast<unsigned char>(mask >> 16),
                            static_cast<unsigned char>(mask >> 8),
                            static_cast<unsigned char>(mask));
    return image;
}

// The picture as it stands out from a dark background as it does from a
// light one: its lightness turned over, hues kept (the black outlines and
// letters, drawn for a light toolbar, turn white), and a colour that would
// still not stand out lightened until it does. The mask stays as it was.
wxImage ForDarkBackground(const wxImage& picture, const wxColour& background)
{
    constexpr double STANDS_OUT = 3.0; // the contrast a control's graphics want
    wxImage image = picture.Copy();
    unsigned char maskRed = 0, maskGreen = 0, maskBlue = 0;
    const bool masked = image.GetOrFindMaskColour(&maskRed, &maskGreen, &maskBlue);
    std::map<unsigned long, wxColour> made;
    unsigned char* data = image.GetData();
    const size_t pixels = size_t(image.GetWidth()) * size_t(image.GetHeight());
    for (size_t i = 0; i < pixels; ++i, data += 3) {
        if (masked && data[0] == maskRed && data[1] == maskGreen && data[2] == maskBlue)
            continue;
        const wxColour colour(data[0], data[1], data[2]);
        auto found = made.find(colour.GetRGB());
        if (found == made.end()) {
            wxColour shown = ShadeReadableOn(LightnessTurnedOver(colour), background, STANDS_OUT);
            // Never the mask's colour, which would make the pixel transparent.
            if (masked && shown == wxColour(maskRed, maskGreen, maskBlue))
                shown = wxColour(shown.Red() ^ 1, shown.Green(), shown.Blue());
            found = made.emplace(colour.GetRGB(), shown).first;
        }
        data[0] = found->second.Red();
        data[1] = found->second.Green();
        data[2] = found->second.Blue();
    }
    return image;
}

// The built-in picture of the art id (compared case-sensitively); none for
// any other id.
wxImage BuiltInImage(const wxArtID& id)
{
    for (size_t i = 0; i < TW_ART_IMAGES_COUNT; ++i)
        if (id == TW_ART_IMAGES[i].id)
            return ImageFromXpm(TW_ART_IMAGES[i].xpm);
    return wxImage();
}

} // namespace

wxBitmap TwEditorArtProvider::LookupBitmap(const wxArtID& id)
{
    const wxImage image = BuiltInImage(id);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

wxBitmap TwEditorArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client,
                                           const wxSize& size)
{
    wxImage image = BuiltInImage(id);
    if (!image.IsOk())
        return wxNullBitmap;
    // Menus and toolbars have the theme's background, which a dark theme
    // makes dark.
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (IsDarkColour(background))
        image = ForDarkBackground(image, background);

    const wxSize hint = size == wxDefaultSize ? wxArtProvider::GetSizeHint(client) : wxDefaultSize;
    // Centre the picture on a transparent canvas; never shrink or stretch it.
    if (hint != wxDefaultSize && hint.x > image.GetWidth() && hint.y > image.GetHeight()) {
        const wxPoint offset((hint.x - image.GetWidth()) / 2, (hint.y - image.GetHeight()) / 2);
        image.Resize(hint, offset);
    }
    return wxBitmap(image);
}
