// The text colour a preview writes a colour pair's name in: the pair's own
// where it reads, else black or white, whichever reads on the background.
#include "editor/colour_contrast.h"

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
