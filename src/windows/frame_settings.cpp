// The main frame's title, status line and saved rectangle rules.
#include "windows/frame_settings.h"

#include "files/file_paths.h"

#include <algorithm>

#include <wx/tokenzr.h>

// Builds the frame's title and status texts, and converts its rectangle to and from a line of
// text. The functions share no state and work only from their arguments. ParseFrameRect reads the
// form FormatFrameRect writes, and FrameRectToRestore clips a rectangle through ClipFrameRect
// before accepting it.
wxString FrameTitle(const wxString& prefix, bool hasEditor, bool modified, const wxString& fileName)
{
    if (!hasEditor)
        return prefix;
    return prefix + wxT(" - ") + (modified ? wxT("*") : wxT("")) + DisplayFileName(fileName);
}

wxString StatusLineText(int line, int lineCount, int column, long long characters, bool overtype)
{
    const std::vector<StatusLinePart> parts =
        StatusLineParts(line, lineCount, column, characters, overtype);
    // Relies on the order of StatusLineParts: line, column, characters, mode.
    return parts[0].shown + wxT(", ") + parts[1].shown + wxT(", ") + parts[2].shown + wxT("  ") +
           parts[3].shown;
}

std::vector<StatusLinePart> StatusLineParts(int line, int lineCount, int column,
                                            long long characters, bool overtype)
{
    // Line and column count from 0 and are shown from 1, while lineCount is already a count. Each
    // part pairs the padded text with a plain one.
    return {
        {wxString::Format(_("Line %6d of %6d"), line + 1, lineCount),
         wxString::Format(_("Line %d of %d"), line + 1, lineCount)},
        {wxString::Format(_("Col %4d"), column + 1), wxString::Format(_("Col %d"), column + 1)},
        {wxString::Format(_("Chars %6lld"), characters),
         wxString::Format(_("Chars %lld"), characters)},
        {overtype ? wxT("[OVR]") : wxT("[INS]"), overtype ? _("Overtype") : _("Insert")},
    };
}

bool ParseFrameRect(const wxString& text, wxRect& rect)
{
    // Empty tokens count, so "1,,2,3" is four tokens of which one is no number.
    wxStringTokenizer tokens(text, wxT(","), wxTOKEN_RET_EMPTY_ALL);
    long values[4] = {0, 0, 0, 0};
    int count = 0;
    while (tokens.HasMoreTokens()) {
        wxString token = tokens.GetNextToken();
        // A fifth token is refused before it can be written past the array.
        if (count >= 4)
            return false;
        token.Trim(true).Trim(false);
        if (!token.ToLong(&values[count], 10))
            return false;
        ++count;
    }
    if (count != 4)
        return false;
    // Set only once all four numbers are read, so a failed parse leaves the caller's rectangle
    // alone.
    rect = wxRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
    return true;
}

wxString FormatFrameRect(const wxRect& rect)
{
    return wxString::Format(wxT("%d,%d,%d,%d"), rect.x, rect.y, rect.width, rect.height);
}

wxRect ClipFrameRect(const wxRect& stored, const wxRect& display)
{
    // In 64 bits: a stored width near INT_MAX overflows the toolkit's own
    // intersection (x + width).
    const long long left = std::max<long long>(stored.x, display.x);
    const long long top = std::max<long long>(stored.y, display.y);
    const long long right = std::min<long long>(static_cast<long long>(stored.x) + stored.width,
                                                static_cast<long long>(display.x) + display.width);
    const long long bottom =
        std::min<long long>(static_cast<long long>(stored.y) + stored.height,
                            static_cast<long long>(display.y) + display.height);
    // Rectangles that merely touch share no area and give the empty one. Stored x -50 and width
    // 300 on a display from 0 to 1920 gives left 0, right 250.
    if (right <= left || bottom <= top)
        return wxRect();
    return wxRect(int(left), int(top), int(right - left), int(bottom - top));
}

bool FrameRectToRestore(const wxRect& stored, const wxRect& display, const wxRect& current,
                        wxRect& result)
{
    const wxRect clipped = ClipFrameRect(stored, display);
    // The empty rectangle of a miss fails the size test too; on refusal, result stays untouched.
    if (clipped == current || clipped.width <= 99 || clipped.height <= 99)
        return false;
    result = clipped;
    return true;
}

bool IsFrameRectWorthSaving(const wxRect& rect)
{
    // No display is consulted here: 100x100 at (0, 0) passes, while x = -1 or a width of 99 does
    // not.
    return rect.x >= 0 && rect.y >= 0 && rect.width > 99 && rect.height > 99;
}
