// The toolkit's clipboard object made anew as one whose Open refuses the
// primary selection to the editing control's library. The control claims
// the primary selection by choosing it and opening the clipboard before it
// converts the selection; a refused Open skips the conversion and the copy.
#include "platform/control_primary_claims.h"

#include "platform/toolkit_patches.h"

#include <wx/clipbrd.h>

#include <dlfcn.h>

#include <new>
#include <typeinfo>

namespace platform {

namespace {

// The load address of the editing control's library, found through one of
// its own functions.
const void* ControlLibraryBase()
{
    static const void* const base = []() -> const void* {
        void* symbol = dlsym(RTLD_DEFAULT, "_ZN16wxStyledTextCtrl9SelectAllEv");
        Dl_info info{};
        return symbol && dladdr(symbol, &info) ? info.dli_fbase : nullptr;
    }();
    return base;
}

bool InControlLibrary(const void* address)
{
    Dl_info info{};
    return ControlLibraryBase() && dladdr(address, &info) && info.dli_fbase == ControlLibraryBase();
}

// No members of its own: it takes the place of the toolkit's object, which
// the toolkit deletes at its end through the virtual destructor.
class PrimaryRefusingClipboard : public wxClipboard
{
public:
    bool Open() override
    {
        if (IsUsingPrimarySelection() && InControlLibrary(__builtin_return_address(0)))
            return false;
        return wxClipboard::Open();
    }
};
static_assert(sizeof(PrimaryRefusingClipboard) == sizeof(wxClipboard));

bool g_takenOver = false;

} // namespace

bool TakeOverPrimarySelection()
{
    static const bool taken = [] {
        if (!ToolkitPatchOn(ToolkitPatch::OwnPrimarySelection) || !ControlLibraryBase())
            return false;
        wxClipboard* clipboard = wxTheClipboard;
        if (!clipboard || clipboard->IsOpened() || typeid(*clipboard) != typeid(wxClipboard))
            return false;
        // The same storage, so the toolkit's pointer to it holds.
        clipboard->~wxClipboard();
        new (clipboard) PrimaryRefusingClipboard;
        return true;
    }();
    g_takenOver = taken;
    return taken;
}

bool PrimarySelectionTakenOver()
{
    return g_takenOver;
}

} // namespace platform
