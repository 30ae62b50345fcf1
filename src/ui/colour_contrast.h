// How well one colour reads on another, by the contrast ratio readers
// perceive, and the colour to use where one would not read: black or white
// for a style's text, a shade of the colour for a mark that keeps its hue.
#pragma once

#include <wx/colour.h>

// The contrast ratio of two colours by their relative luminance, from 1 (the
// same) to 21 (black on white); body text wants at least 4.5.
double ContrastRatio(const wxColour& a, const wxColour& b);

// The text colour itself when it reads on the background (a contrast of at
// least 3, as for large text), else black or white, whichever reads better.
wxColour ReadableTextColour(const wxColour& text, const wxColour& background);

// Whether light ink reads better on the colour than dark ink does.
bool IsDarkColour(const wxColour& colour);

// The colour itself when it reads on the background at the ratio, else the
// first shade of it that does, mixed with white on a dark background and with
// black on a light one (white or black themselves when no shade does).
wxColour ShadeReadableOn(const wxColour& colour, const wxColour& background, double ratio);

// The colour with its lightness turned over and its hue and saturation kept
// (in HSL terms): black becomes white, navy a light blue, olive a pale yellow.
wxColour LightnessTurnedOver(const wxColour& colour);
