// Rules of the main frame that need no window: its title, its status line,
// and reading, clipping and writing the saved frame rectangle.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

// prefix + " - " + ("*" when modified) + file name; the prefix alone when
// there is no editor to name.
wxString FrameTitle(const wxString& prefix, bool hasEditor, bool modified,
                    const wxString& fileName);

// "Line %6d of %6d, Col %4d, Chars %6d  " then "[OVR]" or "[INS]"; line and
// column are zero-based here and shown one-based; characters is the
// document's length in characters.
wxString StatusLineText(int line, int lineCount, int column, long long characters, bool overtype);

// The status line's parts, each as shown (StatusLineText is them joined) and
// as a screen reader's status-bar command says it: "Line 42 of 1200",
// "Col 8", "Chars 123456", "Overtype" or "Insert".
struct StatusLinePart
{
    wxString shown;
    wxString spoken;
};
std::vector<StatusLinePart> StatusLineParts(int line, int lineCount, int column,
                                            long long characters, bool overtype);

// Reads "x,y,width,height". False unless there are exactly four tokens and
// each is a whole number, so a damaged entry leaves the defaults in place.
bool ParseFrameRect(const wxString& text, wxRect& rect);
wxString FormatFrameRect(const wxRect& rect);

// The part of stored that lies on the display; empty when none does. Safe for
// any stored numbers.
wxRect ClipFrameRect(const wxRect& stored, const wxRect& display);

// The rectangle to move the frame to: the stored one clipped to the display's
// client area. False when it lies outside the display, is 99 pixels or less
// wide or high after clipping, or equals the current rectangle.
bool FrameRectToRestore(const wxRect& stored, const wxRect& display, const wxRect& current,
                        wxRect& result);

// A frame partly off the left or top edge or smaller than 100 pixels is not
// worth remembering; the previous entry stays.
bool IsFrameRectWorthSaving(const wxRect& rect);
