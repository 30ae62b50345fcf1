// The program's clipboard object refuses the primary selection to the
// editing control's library. The control claims the primary selection in
// one virtual function of its engine, which copies the whole selection and
// then chooses the primary selection and opens the clipboard; a refused Open
// skips the conversion and the setting, but not the copy. Which function that
// is depends on how the library was built, so it is looked for only on the
// build it was checked on (the patch table names its GNU build-id, and the
// patch is off on any other): before any control has text, a hidden probe
// control is given a one-character selection, the refused Open shows the
// function it returns to, and that function's entry in the engine's table of
// virtual functions is pointed at one that does nothing. A second selection
// of the probe must then reach no Open; if it does, the entry is put back and
// the patch is off for the process.
#include "platform/toolkit/control_primary_claims.h"

#include "platform/toolkit/clipboard_guard.h"
#include "platform/toolkit/toolkit_patches.h"

#include <wx/stc/stc.h>

#include <dlfcn.h>
#include <elf.h>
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

// Runs `look` on each program header of the control's library.
template <typename Look> void ForEachHeaderOfControlLibrary(Look look)
{
    struct Search
    {
        const void* base;
        Look* look;
    } search{ControlLibraryBase(), &look};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            if (reinterpret_cast<const void*>(info->dlpi_addr) != wanted->base)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                (*wanted->look)(info->dlpi_addr, info->dlpi_phdr[i]);
            return 1;
        },
        &search);
}

// The engine behind a control, through the member its subclasses may name.
struct EngineOfControl : wxStyledTextCtrl
{
    static const void* Of(const wxStyledTextCtrl& control)
    {
        return control.*(&EngineOfControl::m_swx);
    }
};

void ClaimNothing(void*) {}

// Whether the address lies in the control library's memory that the
// dynamic linker made read-only once it had linked the library: only there
// is read-only the protection to give back after the change.
bool InReadOnlyAfterLinking(const void* address)
{
    const auto wanted = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    ForEachHeaderOfControlLibrary([&](ElfW(Addr) base, const ElfW(Phdr) & header) {
        const uintptr_t start = base + header.p_vaddr;
        if (header.p_type == PT_GNU_RELRO && wanted >= start && wanted < start + header.p_memsz)
            inside = true;
    });
    return inside;
}

// The one entry of the engine's table that holds `claimer`; none unless
// exactly one entry holds it.
void** EntryHolding(void** table, const void* claimer)
{
    if (!table || !claimer)
        return nullptr;
    void** found = nullptr;
    // The table's entries, up to the first that is no function of the
    // library (what follows the table); never past the library's own memory.
    for (void** entry = table; entry < table + 1024; ++entry) {
        if (!InControlLibrary(entry) || !InControlLibrary(*entry))
            break;
        if (*entry != claimer)
            continue;
        if (found)
            return nullptr;
        found = entry;
    }
    return found && InReadOnlyAfterLinking(found) ? found : nullptr;
}

// Writes the entry, in memory made read-only once the library was linked.
bool WriteEntry(void** entry, void* function)
{
    const auto pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    void* page = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(entry) & ~(pageSize - 1));
    const size_t span = size_t(reinterpret_cast<uintptr_t>(entry + 1) -
                               reinterpret_cast<uintptr_t>(page)) > pageSize
                            ? 2 * pageSize
                            : pageSize;
    if (mprotect(page, span, PROT_READ | PROT_WRITE) != 0)
        return false;
    *entry = function;
    mprotect(page, span, PROT_READ);
    return true;
}

// Set while the patch is on: the control's opens of the primary selection
// are refused.
bool g_takenOver = false;
// While the probe runs: the function that made the last refused open, and
// how many the control made.
bool g_probing = false;
const void* g_claimer = nullptr;
int g_controlOpens = 0;

// Asked at each open of the program's clipboard object.
bool RefuseControlClaims(const void* back, bool primary)
{
    if (!primary || !(g_takenOver || g_probing) || !InControlLibrary(back))
        return false;
    if (g_probing) {
        ++g_controlOpens;
        // The start of the function the call returns to.
        g_claimer =
            _Unwind_FindEnclosingFunction(const_cast<char*>(static_cast<const char*>(back)) - 1);
    }
    return true;
}

// Finds the claim through a hidden probe control (a child of `parent`, gone
// on return), silences it and checks that a new selection no longer reaches
// the clipboard.
bool SilenceClaims(wxWindow* parent)
{
    auto* probe = new wxStyledTextCtrl;
    // Made hidden: nothing shows, and nothing is laid out around it.
    probe->Hide();
    probe->Create(parent, wxID_ANY);
    void** const table = *static_cast<void** const*>(EngineOfControl::Of(*probe));
    probe->SetText("ab");
    g_probing = true;
    probe->SetSelection(0, 1);
    void** const entry = g_controlOpens > 0 ? EntryHolding(table, g_claimer) : nullptr;
    void* const claim = entry ? *entry : nullptr;
    bool silenced = entry && WriteEntry(entry, reinterpret_cast<void*>(&ClaimNothing));
    if (silenced) {
        g_controlOpens = 0;
        probe->SetSelection(1, 2);
        if (g_controlOpens != 0 || probe->GetSelectionStart() != 1) {
            WriteEntry(entry, claim);
            silenced = false;
        }
    }
    g_probing = false;
    probe->Destroy();
    return silenced;
}

} // namespace

bool TakeOverPrimarySelection(wxStyledTextCtrl& control)
{
    static const bool taken =
        ToolkitPatchOn(ToolkitPatch::OwnPrimarySelection) && ControlLibraryBase() &&
        TakeOverClipboardObject(RefuseControlClaims) && SilenceClaims(&control);
    g_takenOver = taken;
    return taken;
}

bool PrimarySelectionTakenOver()
{
    return g_takenOver;
}

} // namespace platform
