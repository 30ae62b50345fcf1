// The text colour a preview writes a colour pair's name in: the pair's own
// where it reads, else black or white, whichever reads on the background.
#include "ui/colour_contrast.h"

#include <gtest/gtest.h>

TEST(ColourContrast, TextThatWouldNotReadTurnsBlackOrWhite)
{
    const struct
    {
        const char* name;
        wxColour text, background, expected;
    } cases[] = {
        {"white on light grey (the selection)", wxColour(0xFF, 0xFF, 0xFF),
         wxColour(0xC0, 0xC0, 0xC0), *wxBLACK},
        {"light grey on white (the edge)", wxColour(0xC0, 0xC0, 0xC0), *wxWHITE, *wxBLACK},
        {"pale grey on white (the fold margin)", wxColour(0xE0, 0xE0, 0xE0), *wxWHITE, *wxBLACK},
        {"dark blue on dark grey", wxColour(0, 0, 0x80), wxColour(0x30, 0x30, 0x30), *wxWHITE},
        {"black on white keeps its colour", *wxBLACK, *wxWHITE, *wxBLACK},
        {"red on white keeps its colour", wxColour(0xFF, 0, 0), *wxWHITE, wxColour(0xFF, 0, 0)},
        {"yellow on black keeps its colour", wxColour(0xFF, 0xFF, 0), *wxBLACK,
         wxColour(0xFF, 0xFF, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableTextColour(c.text, c.background), c.expected) << c.name;
    EXPECT_DOUBLE_EQ(ContrastRatio(*wxBLACK, *wxWHITE), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(wxColour(0x77, 0x77, 0x77), wxColour(0x77, 0x77, 0x77)), 1.0);
}

// A mark that keeps its hue (a modified document's red, a toolbar picture on
// a dark theme): shaded toward white on a dark background and toward black on
// a light one, only as far as it takes to read.
TEST(ColourContrast, ShadesKeepTheHueAndGoOnlyAsFarAsNeeded)
{
    const wxColour red(255, 0, 0), dark(0x2D, 0x2D, 0x2D);
    const struct
    {
        const char* name;
        wxColour colour, background;
        double ratio;
    } cases[] = {
        {"red on white, as body text", red, *wxWHITE, 4.5},
        {"red on a dark theme's side bar", red, dark, 4.5},
        {"black on a dark theme's toolbar", *wxBLACK, wxColour(0x35, 0x35, 0x35), 3.0},
        {"navy on black", wxColour(0, 0, 0x80), *wxBLACK, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxColour shade = ShadeReadableOn(c.colour, c.background, c.ratio);
        EXPECT_GE(ContrastRatio(shade, c.background), c.ratio);
        EXPECT_LT(ContrastRatio(shade, c.background), c.ratio + 0.5) << "shaded too far";
        // The largest channel stays the largest.
        EXPECT_EQ(shade.Red() >= shade.Blue(), c.colour.Red() >= c.colour.Blue());
    }
    EXPECT_EQ(ShadeReadableOn(red, *wxBLACK, 4.5), red) << "red reads on black";
    EXPECT_TRUE(IsDarkColour(dark));
    EXPECT_FALSE(IsDarkColour(wxColour(0xF6, 0xF5, 0xF4)));

    EXPECT_EQ(LightnessTurnedOver(*wxBLACK), *wxWHITE);
    EXPECT_EQ(LightnessTurnedOver(wxColour(0, 0, 0x80)), wxColour(0x7F, 0x7F, 0xFF));
    EXPECT_EQ(LightnessTurnedOver(wxColour(0x80, 0x80, 0)), wxColour(0xFF, 0xFF, 0x7F));
    EXPECT_EQ(LightnessTurnedOver(wxColour(0x40, 0x40, 0x40)), wxColour(0xBF, 0xBF, 0xBF));
}
