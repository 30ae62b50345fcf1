// The toolkit's clipboard object made anew as one that counts the waits for
// a selection's owner inside its calls and refuses an open, or a second
// wait, while the clipboard is in use.
#include "platform/toolkit/clipboard_guard.h"

#include "platform/toolkit/toolkit_patches.h"

#include <wx/clipbrd.h>

#include <new>
#include <typeinfo>

namespace platform {

namespace {

int g_waits = 0;
bool g_guarding = false;
ClipboardOpenRefusal g_refusal = nullptr;

// No members of its own: it takes the place of the toolkit's object, which
// the toolkit deletes at its end through the virtual destructor.
class GuardedClipboard : public wxClipboard
{
public:
    bool Open() override
    {
        const void* const back = __builtin_return_address(0);
        if (g_refusal && g_refusal(back, IsUsingPrimarySelection()))
            return false;
        // Callers take a refused open as no clipboard; the toolkit's own
        // open would assert, and its caller would get nothing either.
        if (g_guarding && ClipboardInUse())
            return false;
        return wxClipboard::Open();
    }

    // The toolkit's two waits for an owner's answer. One asked for inside
    // another (a repaint's question whether there is text to paste) is
    // answered as no data: the toolkit takes one wait at a time.
    bool IsSupported(const wxDataFormat& format) override
    {
        if (g_guarding && g_waits > 0)
            return false;
        ClipboardWait wait;
        return wxClipboard::IsSupported(format);
    }

    bool GetData(wxDataObject& data) override
    {
        if (g_guarding && g_waits > 0)
            return false;
        ClipboardWait wait;
        return wxClipboard::GetData(data);
    }
};
static_assert(sizeof(GuardedClipboard) == sizeof(wxClipboard));

} // namespace

bool ClipboardInUse()
{
    return g_waits > 0 || (wxTheClipboard && wxTheClipboard->IsOpened());
}

ClipboardWait::ClipboardWait()
{
    ++g_waits;
}

ClipboardWait::~ClipboardWait()
{
    --g_waits;
}

bool TakeOverClipboardObject(ClipboardOpenRefusal refusal)
{
    static const bool taken = [] {
        g_guarding = ToolkitPatchOn(ToolkitPatch::OneClipboardUse);
        if (!g_guarding && !ToolkitPatchOn(ToolkitPatch::OwnPrimarySelection))
            return false;
        wxClipboard* clipboard = wxTheClipboard;
        if (!clipboard || clipboard->IsOpened() || typeid(*clipboard) != typeid(wxClipboard))
            return false;
        // The same storage, so the toolkit's pointer to it holds.
        clipboard->~wxClipboard();
        new (clipboard) GuardedClipboard;
        return true;
    }();
    if (taken && refusal)
        g_refusal = refusal;
    return taken;
}

} // namespace platform
