// How well one colour reads on another, by the contrast ratio readers
// perceive, and the text colour to use where a style's own would not read.
#pragma once

#include <wx/colour.h>

// The contrast ratio of two colours by their relative luminance, from 1 (the
// same) to 21 (black on white); body text wants at least 4.5.
double ContrastRatio(const wxColour& a, const wxColour& b);

// The text colour itself when it reads on the background (a contrast of at
// least 3, as for large text), else black or white, whichever reads better.
wxColour ReadableTextColour(const wxColour& text, const wxColour& background);
