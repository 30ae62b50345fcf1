// The editor component's image provider.
#include "ui/art_provider.h"

#include "ui/art_images.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstdio>
#include <cstring>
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

} // namespace

wxBitmap TwEditorArtProvider::LookupBitmap(const wxArtID& id)
{
    for (size_t i = 0; i < TW_ART_IMAGES_COUNT; ++i)
        if (id == TW_ART_IMAGES[i].id)
            return wxBitmap(ImageFromXpm(TW_ART_IMAGES[i].xpm));
    return wxNullBitmap;
}

wxBitmap TwEditorArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client,
                                           const wxSize& size)
{
    wxBitmap bitmap = LookupBitmap(id);
    if (!bitmap.IsOk() || size != wxDefaultSize)
        return bitmap;

    const wxSize hint = wxArtProvider::GetSizeHint(client);
    if (hint == wxDefaultSize)
        return bitmap;
    // Centre the picture on a transparent canvas; never shrink or stretch it.
    if (hint.x > bitmap.GetWidth() && hint.y > bitmap.GetHeight()) {
        const wxPoint offset((hint.x - bitmap.GetWidth()) / 2, (hint.y - bitmap.GetHeight()) / 2);
        wxImage image = bitmap.ConvertToImage();
        image.Resize(hint, offset);
        bitmap = wxBitmap(image);
    }
    return bitmap;
}
