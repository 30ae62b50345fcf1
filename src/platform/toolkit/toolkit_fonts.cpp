// The toolkit's fonts: the part of their set-up that start-up begins early.
#include "platform/toolkit/toolkit_fonts.h"

#include <pango/pangocairo.h>

namespace platform {

void StartReadingFontConfiguration()
{
    // Making the thread's default font map starts the read; the windows use
    // this same map, so nothing is done twice.
    pango_cairo_font_map_get_default();
}

} // namespace platform
