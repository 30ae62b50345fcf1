// A file of one line too long for the editing control to lay out at once,
// and what the user sees of its layout: the progress window's message while
// the control lays the line out, which it does in pieces only with the
// ticking font map on.
#pragma once

#include "platform/toolkit/toolkit_patches.h"
#include "progress_window_driver.h"

#include <string>

namespace twtest {

inline const wxString LAYING_OUT = wxT("Laying out a line of");

// Whether the layout itself moves the progress window; off, nothing of the
// program runs until the layout is over.
inline bool LayoutTicks()
{
    return platform::ToolkitPatchOn(platform::ToolkitPatch::TickingFontMap);
}

// Ruby whose line end was lost: a comment from its first "#" on.
inline std::string OneLongLine()
{
    std::string line = "x = 1 # ";
    while (line.size() < 300000)
        line += "the running total of the counter; ";
    return line + "\n";
}

// Whether the progress window shows and says that the line is being laid out.
inline bool LayingOutShown()
{
    wxGenericProgressDialog* window = ShownProgressWindow();
    return window && window->GetMessage().StartsWith(LAYING_OUT);
}

} // namespace twtest

#define SKIP_UNLESS_THE_LAYOUT_TICKS()                                                             \
    if (!twtest::LayoutTicks())                                                                    \
    GTEST_SKIP() << "with the ticking font map off, nothing answers while the line is laid out"
