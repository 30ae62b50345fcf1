// The program's clipboard object refuses the primary selection to the
// editing control's library. The control claims the primary selection in
// one virtual function of its engine, which copies the whole selection and
// then chooses the primary selection and opens the clipboard; a refused Open
// skips the conversion and the setting. The first refused Open also shows
// which function that is (the one it returns to), and its entry in the
// engine's table of virtual functions is pointed at a function that does
// nothing: later claims copy nothing either.
#include "platform/control_primary_claims.h"

#include "platform/clipboard_guard.h"
#include "platform/toolkit_patches.h"

#include <wx/stc/stc.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#include <unwind.h>

#include <cstdint>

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

// The engine behind a control, through the member its subclasses may name.
struct EngineOfControl : wxStyledTextCtrl
{
    static const void* Of(const wxStyledTextCtrl& control)
    {
        return control.*(&EngineOfControl::m_swx);
    }
};

// The engine class's table of virtual functions, from the first control
// made; every control's engine shares it.
void** g_engineTable = nullptr;
bool g_claimsSilenced = false;

void ClaimNothing(void*) {}

// Whether the address lies in the control library's memory that the
// dynamic linker made read-only once it had linked the library: only there
// is read-only the protection to give back after the change.
bool InReadOnlyAfterLinking(const void* address)
{
    struct Search
    {
        uintptr_t address;
        const void* base;
        bool inside;
    } search{reinterpret_cast<uintptr_t>(address), ControlLibraryBase(), false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            if (reinterpret_cast<const void*>(info->dlpi_addr) != wanted->base)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                const uintptr_t start = info->dlpi_addr + header.p_vaddr;
                if (header.p_type == PT_GNU_RELRO && wanted->address >= start &&
                    wanted->address < start + header.p_memsz)
                    wanted->inside = true;
            }
            return 1;
        },
        &search);
    return search.inside;
}

// Points the one entry of the engine's table that holds `claimer` at
// ClaimNothing; leaves the table alone unless exactly one entry holds it.
bool SilenceClaimsOf(const void* claimer)
{
    if (!g_engineTable || !claimer)
        return false;
    void** found = nullptr;
    // The table's entries, up to the first that is no function of the
    // library (what follows the table); never past the library's own memory.
    for (void** entry = g_engineTable; entry < g_engineTable + 1024; ++entry) {
        if (!InControlLibrary(entry) || !InControlLibrary(*entry))
            break;
        if (*entry != claimer)
            continue;
        if (found)
            return false;
        found = entry;
    }
    if (!found || !InReadOnlyAfterLinking(found))
        return false;
    const auto pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(found) & ~(pageSize - 1));
    const size_t span = size_t(reinterpret_cast<uintptr_t>(found + 1) -
                               reinterpret_cast<uintptr_t>(page)) > pageSize
                            ? 2 * pageSize
                            : pageSize;
    // The table lies in memory made read-only once the library was linked.
    if (mprotect(page, span, PROT_READ | PROT_WRITE) != 0)
        return false;
    *found = reinterpret_cast<void*>(&ClaimNothing);
    mprotect(page, span, PROT_READ);
    return true;
}

// Asked at each open of the program's clipboard object: the control's own
// opens of the primary selection are refused.
bool RefuseControlClaims(const void* back, bool primary)
{
    if (!primary || !InControlLibrary(back))
        return false;
    if (!g_claimsSilenced) {
        // The start of the function the call returns to.
        const void* claimer =
            _Unwind_FindEnclosingFunction(const_cast<char*>(static_cast<const char*>(back)) - 1);
        g_claimsSilenced = SilenceClaimsOf(claimer);
    }
    return true;
}

bool g_takenOver = false;

} // namespace

bool TakeOverPrimarySelection(const wxStyledTextCtrl& control)
{
    static const bool taken = ToolkitPatchOn(ToolkitPatch::OwnPrimarySelection) &&
                              ControlLibraryBase() && TakeOverClipboardObject(RefuseControlClaims);
    g_takenOver = taken;
    const void* engine = EngineOfControl::Of(control);
    if (taken && !g_engineTable && engine)
        g_engineTable = *static_cast<void** const*>(engine);
    return taken;
}

bool PrimarySelectionTakenOver()
{
    return g_takenOver;
}

bool ControlClaimsSilenced()
{
    return g_claimsSilenced;
}

} // namespace platform
