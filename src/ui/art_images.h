// The built-in images that the editor component's art provider serves.
#pragma once

#include <cstddef>

struct TwArtImage
{
    const char* id;         // the art id
    const char* const* xpm; // the picture as XPM text
};

extern const TwArtImage TW_ART_IMAGES[];
extern const size_t TW_ART_IMAGES_COUNT;
