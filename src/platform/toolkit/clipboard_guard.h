// One use of the clipboard at a time. The toolkit waits for another program's
// answer inside the clipboard calls, and its timers and repaints run
// meanwhile; whatever they do that would use the clipboard again is refused
// at once instead of failing the toolkit's assertion.
#pragma once

namespace platform {

// Whether the clipboard is in use: open through the toolkit's object, or a
// wait for a selection's owner under way.
bool ClipboardInUse();

// Marks a wait for a selection's owner that goes around the toolkit's
// object (GTK's own), for as long as it lives.
class ClipboardWait
{
public:
    ClipboardWait();
    ~ClipboardWait();
    ClipboardWait(const ClipboardWait&) = delete;
    ClipboardWait& operator=(const ClipboardWait&) = delete;
};

// Asked at each open with the address the open returns to and whether the
// primary selection is chosen: true refuses the open.
using ClipboardOpenRefusal = bool (*)(const void* returnAddress, bool primary);

// Makes the toolkit's clipboard object anew as the program's own, where a
// patch that needs it runs; before anything has used the clipboard. True
// when the program's object is in place. A refusal given is asked first.
bool TakeOverClipboardObject(ClipboardOpenRefusal refusal = nullptr);

} // namespace platform
