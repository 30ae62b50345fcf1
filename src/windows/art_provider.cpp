// The editor component's image provider.
#include "windows/art_provider.h"

#include "windows/art_images.h"

#include <wx/bitmap.h>
#include <wx/image.h>

// Finds a built-in picture by a linear search of the image table, where the first row with the id
// wins, and pads it to suit the asking client. CreateBitmap gets its picture from LookupBitmap,
// which is static and does no padding itself.
wxBitmap TwEditorArtProvider::LookupBitmap(const wxArtID& id)
{
    for (size_t i = 0; i < TW_ART_IMAGES_COUNT; ++i)
        if (id == TW_ART_IMAGES[i].id)
            return wxBitmap(TW_ART_IMAGES[i].xpm);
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
        // A 16x16 picture under a 24x24 hint lands at (4, 4).
        const wxPoint offset((hint.x - bitmap.GetWidth()) / 2, (hint.y - bitmap.GetHeight()) / 2);
        wxImage image = bitmap.ConvertToImage();
        image.Resize(hint, offset);
        bitmap = wxBitmap(image);
    }
    return bitmap;
}
