// The editor's image provider: its 24 images through the toolkit's provider
// stack, exact id matching, and centring on a client's larger size hint.
#include "ui/art_provider.h"

#include "ui/art_images.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <iterator>
#include <string>

namespace {

// One row of the expected-image table: the id is passed as it stands to the provider, and the size
// is the picture's natural one, which it must have when no size is requested.
struct ArtCase
{
    const char* id;
    wxSize size;
};

// The images and their sizes as the editor's menus and toolbar expect them.
const ArtCase ART_CASES[] = {
    {"wxART_TWEDIT_NEW", {16, 15}},
    {"wxART_TWEDIT_OPEN", {16, 15}},
    {"wxART_TWEDIT_SAVE", {16, 15}},
    {"wxART_TWEDIT_SAVEALL", {16, 15}},
    {"wxART_TWEDIT_SAVEAS", {16, 15}},
    {"wxART_TWEDIT_PRINT", {16, 15}},
    {"wxART_TWEDIT_PRINTPREVIEW", {16, 16}},
    {"wxART_TWEDIT_PRINTSETUP", {16, 16}},
    {"wxART_TWEDIT_PRINTPAGESETUP", {16, 16}},
    {"wxART_TWEDIT_EXIT", {16, 16}},
    {"wxART_TWEDIT_CUT", {16, 15}},
    {"wxART_TWEDIT_COPY", {16, 15}},
    {"wxART_TWEDIT_PASTE", {16, 15}},
    {"wxART_TWEDIT_FIND", {16, 15}},
    {"wxART_TWEDIT_FINDNEXT", {16, 15}},
    {"wxART_TWEDIT_FINDDOWN", {16, 15}},
    {"wxART_TWEDIT_REPLACE", {16, 15}},
    {"wxART_TWEDIT_UNDO", {16, 15}},
    {"wxART_TWEDIT_REDO", {16, 15}},
    {"wxART_TWEDIT_DEBUG_RUN", {15, 16}},
    {"wxART_TWEDIT_DEBUG_NEXT", {15, 16}},
    {"wxART_TWEDIT_DEBUG_STEPINTO", {15, 16}},
    {"wxART_TWEDIT_DEBUG_STEPOUT", {15, 16}},
    {"wxART_TWEDIT_DEBUG_QUIT", {15, 16}},
};

// A provider whose client asks for 20 x 20 (or another hint) images; it sits
// on top of the stack while it lives, so the hint is the toolkit's answer.
class HintedProvider : public TwEditorArtProvider
{
public:
    // Callers create this with new when they push it, because wxArtProvider's stack owns its
    // providers; the last test also uses one as a plain temporary that is never pushed.
    explicit HintedProvider(wxSize hint) : m_hint(hint) {}
    using TwEditorArtProvider::CreateBitmap;

protected:
    // The client is ignored, so any client gets the same hint; wxDefaultSize stands for a client
    // without one.
    wxSize DoGetSizeHint(const wxArtClient&) override { return m_hint; }

private:
    wxSize m_hint;
};

// Alpha decides alone when the image has it, and a partly transparent pixel then counts as opaque.
// Otherwise a pixel is transparent when all three channels equal the mask colour. An image with
// neither alpha nor mask is opaque throughout.
bool Transparent(const wxImage& image, int x, int y)
{
    if (image.HasAlpha())
        return image.GetAlpha(x, y) == wxIMAGE_ALPHA_TRANSPARENT;
    return image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
           image.GetGreen(x, y) == image.GetMaskGreen() &&
           image.GetBlue(x, y) == image.GetMaskBlue();
}

} // namespace

TEST(ArtProvider, ServesEveryImageThroughTheProviderStack)
{
    ASSERT_STREQ(wxART_TWEDIT_C, "wxART_TWEDIT_C");
    for (const ArtCase& art : ART_CASES) {
        const wxBitmap natural = wxArtProvider::GetBitmap(art.id, wxART_TWEDIT_C);
        ASSERT_TRUE(natural.IsOk()) << art.id;
        EXPECT_EQ(natural.GetSize(), art.size) << art.id;

        // Each picture has a transparent background.
        const wxImage image = natural.ConvertToImage();
        // Both flags must end up true: an image that is all background or all picture fails. The
        // conditional below selects which flag to set, so each pixel sets exactly one.
        bool anyTransparent = false;
        bool anyOpaque = false;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                (Transparent(image, x, y) ? anyTransparent : anyOpaque) = true;
        EXPECT_TRUE(anyTransparent && anyOpaque) << art.id;

        // Each size is at least as large as every natural size in the table, and the result must
        // have exactly the size asked for, so a 16 x 15 picture comes back as 16 x 16 here.
        for (const wxSize size : {wxSize(16, 16), wxSize(24, 24), wxSize(32, 32)}) {
            const wxBitmap sized = wxArtProvider::GetBitmap(art.id, wxART_TWEDIT_C, size);
            ASSERT_TRUE(sized.IsOk()) << art.id;
            EXPECT_EQ(sized.GetSize(), size) << art.id;
        }
    }
}

TEST(ArtProvider, ImagesAreTheToolkitReadersPixelForPixel)
{
    // The provider reads its XPM texts itself: the bitmaps must be the ones
    // the toolkit's own reader gives, mask colour included.
    ASSERT_EQ(TW_ART_IMAGES_COUNT, std::size(ART_CASES));
    for (size_t i = 0; i < TW_ART_IMAGES_COUNT; ++i) {
        const TwArtImage& art = TW_ART_IMAGES[i];
        // The expected image also goes through a wxBitmap and back, so both sides have had the
        // same conversion and differ only if the readers do.
        const wxImage expected = wxBitmap(wxImage(art.xpm)).ConvertToImage();
        const wxImage image = TwEditorArtProvider::LookupBitmap(art.id).ConvertToImage();
        ASSERT_TRUE(image.IsOk()) << art.id;
        ASSERT_EQ(image.GetSize(), expected.GetSize()) << art.id;
        // wxImage keeps three bytes a pixel, so a 16 x 15 picture compares 720 bytes. The sizes
        // must be asserted first, or the comparison could run past the shorter buffer.
        EXPECT_EQ(0, std::memcmp(image.GetData(), expected.GetData(),
                                 size_t(expected.GetWidth() * expected.GetHeight() * 3)))
            << art.id;
        ASSERT_EQ(image.HasMask(), expected.HasMask()) << art.id;
        EXPECT_EQ(image.HasAlpha(), expected.HasAlpha()) << art.id;
        if (expected.HasMask()) {
            EXPECT_EQ(
                wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()),
                wxColour(expected.GetMaskRed(), expected.GetMaskGreen(), expected.GetMaskBlue()))
                << art.id;
        }
    }
}

TEST(ArtProvider, LookupMatchesIdsExactly)
{
    EXPECT_EQ(TwEditorArtProvider::LookupBitmap("wxART_TWEDIT_CUT").GetSize(), wxSize(16, 15));
    // The same letters in lower case find nothing: the lookup is case-sensitive.
    EXPECT_FALSE(TwEditorArtProvider::LookupBitmap("wxart_twedit_cut").IsOk());
    EXPECT_FALSE(TwEditorArtProvider::LookupBitmap(wxART_GO_UP).IsOk());
    EXPECT_FALSE(TwEditorArtProvider::LookupBitmap("").IsOk());
    // The toolkit's own provider serves the stock ids the bookmarks use.
    EXPECT_TRUE(wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TWEDIT_C).IsOk());
}

TEST(ArtProvider, DefaultSizeRequestIsCentredOnALargerHint)
{
    struct Case
    {
        const char* name;
        wxSize hint;
        const char* id;
        wxSize requested;
        wxSize expected;
    };
    // Only a default-size request uses the hint, and only a hint wider than the picture pads it:
    // 16 x 16 is higher than the 16 x 15 picture but no wider, so the size stays. An explicit 24 x
    // 24 also gives the natural size here, since CreateBitmap is called directly; GetBitmap is
    // what brings a picture to the requested size.
    const Case cases[] = {
        {"wider and higher hint", {20, 20}, "wxART_TWEDIT_CUT", wxDefaultSize, {20, 20}},
        {"debugger image", {20, 20}, "wxART_TWEDIT_DEBUG_RUN", wxDefaultSize, {20, 20}},
        {"hint not wider", {16, 16}, "wxART_TWEDIT_CUT", wxDefaultSize, {16, 15}},
        {"no hint", wxDefaultSize, "wxART_TWEDIT_CUT", wxDefaultSize, {16, 15}},
        {"explicit size", {20, 20}, "wxART_TWEDIT_CUT", {24, 24}, {16, 15}},
    };
    for (const Case& c : cases) {
        auto* provider = new HintedProvider(c.hint);
        wxArtProvider::Push(provider);
        const wxBitmap bitmap = provider->CreateBitmap(c.id, wxART_TWEDIT_C, c.requested);
        // Takes the provider off the stack and deletes it before the assertions, so a failing one
        // can't leave its hint in force for later tests. The bitmap holds its own reference to its
        // data and outlives the provider.
        wxArtProvider::Delete(provider);
        ASSERT_TRUE(bitmap.IsOk()) << c.name;
        EXPECT_EQ(bitmap.GetSize(), c.expected) << c.name;
        // The size check above doesn't stop the test, so this condition keeps the pixel reads
        // below inside a 20 x 20 image. A 16 x 15 picture leaves 4 spare columns and 5 spare rows:
        // halved and rounded down, both offsets are 2, and the odd row falls at the bottom.
        if (bitmap.GetSize() == c.expected && c.expected == wxSize(20, 20)) {
            // The picture sits at (2, 2) with a transparent border.
            const wxImage original = TwEditorArtProvider::LookupBitmap(c.id).ConvertToImage();
            const wxImage centred = bitmap.ConvertToImage();
            EXPECT_TRUE(Transparent(centred, 0, 0)) << c.name;
            EXPECT_TRUE(Transparent(centred, 19, 19)) << c.name;
            for (int y = 0; y < original.GetHeight(); ++y)
                for (int x = 0; x < original.GetWidth(); ++x) {
                    ASSERT_EQ(Transparent(original, x, y), Transparent(centred, x + 2, y + 2))
                        << c.name << " at " << x << "," << y;
                    // Colour counts only where the picture shows; what lies under transparent
                    // pixels may differ.
                    if (!Transparent(original, x, y)) {
                        ASSERT_EQ(original.GetRed(x, y), centred.GetRed(x + 2, y + 2)) << c.name;
                    }
                }
        }
    }
    // An unknown id must stay an invalid bitmap even with a larger hint, not become a blank 20 x
    // 20 one.
    EXPECT_FALSE(
        HintedProvider({20, 20}).CreateBitmap(wxART_GO_UP, wxART_TWEDIT_C, wxDefaultSize).IsOk());
}
