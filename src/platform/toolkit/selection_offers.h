// Text offered on the desktop's primary selection and clipboard, rendered only
// when a program (this one too) asks for it, and text read from them as the
// bytes they carry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class DesktopSelection
{
    Primary,   // what is selected, pasted with the middle button
    Clipboard, // what was copied or cut
};

// Gives the UTF-8 text of an offer at the time it is asked for.
using TextRenderer = std::function<std::string()>;

// Makes this program the owner of the selection with text that `render`
// gives when asked; the offer stands until another owner takes the selection
// or this program offers something else. Returns the offer's number.
uint64_t OfferText(DesktopSelection which, TextRenderer render);

// Whether the offer of that number still owns the selection.
bool OfferStands(DesktopSelection which, uint64_t offer);

// The selection's text as UTF-8 bytes: this program's own offer rendered
// directly, else asked of its owner (waiting for the answer); nothing when no
// program offers text.
std::optional<std::string> ReadText(DesktopSelection which);

} // namespace platform
