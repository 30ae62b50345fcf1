// Which toolkit patches run: the versions (and builds) each was checked
// against, and the environment switch read once here; and the variables the
// toolkit reads as it starts.
#include "platform/toolkit/toolkit_patches.h"

#include <wx/version.h>

#include <gtk/gtk.h>
#include <pango/pango.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include <elf.h>
#include <link.h>

#include "platform/toolkit/toolkit_settings.h"

namespace platform {

namespace {

// A series of a library: every release of major.minor. Zero for a library the
// patch does not lean on.
struct Series
{
    int major = 0;
    int minor = 0;
};

// An environment variable the toolkit reads as it starts.
struct StartVariable
{
    const char* name = nullptr;
    const char* value = nullptr;
};

struct PatchRow
{
    ToolkitPatch patch;
    const char* name; // in TARNWICK_TOOLKIT_PATCHES_OFF
    // How it reaches into the toolkit (the README lists it too).
    const char* reach;
    Series gtk;
    Series pango;
    Series wx;
    // The exact build it was checked on, for one that leans on a library's
    // code rather than its interface; none otherwise.
    LibraryBuild build{};
    // Set before the toolkit starts, where the user has not set it, and taken
    // out once it has started.
    StartVariable atStart{};
};

// Each was written against, and checked on, Debian 12's GTK 3.24.38, Pango
// 1.50.12 and wxWidgets 3.2.2; what each leans on is said in its own file.
// Another series may change just what it leans on: there it stays off.
constexpr PatchRow PATCHES[] = {
    // Pango asks a font map for its serial number as it lays text out, and
    // wx's text measuring lays out with the default Pango-Cairo font map.
    {ToolkitPatch::TickingFontMap,
     "ticking-font-map",
     "makes a subclass of Pango-Cairo's font map, replacing its class's function that "
     "answers the serial number, the default font map while a long line is laid out",
     {3, 24},
     {1, 50},
     {3, 2}},
    // GTK's container accessible, set as the accessible type of the class of
    // wx's drawing widget while one window's accessible is made.
    {ToolkitPatch::DrawnItemsForReaders,
     "drawn-items",
     "sets the accessible type of the widget class of wx's drawing widget to a subclass of "
     "GTK's container accessible, and connects to the widget's focus signals",
     {3, 24},
     {},
     {3, 2}},
    // wx's GTK menus take a stock item's key for an item with a stock id and
    // no key of its own, from GTK's stock table.
    {ToolkitPatch::NoStockMenuKeys,
     "stock-menu-keys",
     "rewrites the entries of GTK's table of stock items without their keys",
     {3, 24},
     {},
     {3, 2}},
    // wx's first show of a top-level window realises it before its first
    // allocation while it waits for a window manager's frame sizes.
    {ToolkitPatch::FirstShowAtOwnSize,
     "first-show-layout",
     "gives wx's top-level GTK window its size and has GTK lay it out before wx shows it",
     {3, 24},
     {},
     {3, 2}},
    // wx's GTK clipboard object, whose Open the styled-text control calls
    // through its virtual table to copy each new selection to, and to paste
    // from, the primary selection (refused); and the table of virtual
    // functions of the control's engine, whose function that claims the
    // primary selection (found at start as the one a hidden probe control's
    // refused Open returns to) is pointed at one that does nothing, in the
    // library's memory made read-only after linking; only once a second
    // selection of the probe reaches no Open does it stay so.
    {ToolkitPatch::OwnPrimarySelection,
     "lazy-primary",
     "points an entry of the styled-text engine's table of virtual functions, in memory "
     "made read-only after linking, at a function that does nothing",
     {3, 24},
     {},
     {3, 2},
     // The entry is found by the address the call returns to: the code's
     // layout, which any other build may change.
     {"libwx_gtk3u_stc-3.2.so.0", "a017ca2420636fd88f9ff1fae85417954fe8d8a6"}},
    // The widget class of wx's drawing widget makes the accessible object of
    // a window with text through the class's own function, which GTK's
    // accessible lookup calls.
    {ToolkitPatch::TextForReaders,
     "reader-text",
     "replaces the function of the widget class of wx's drawing widget that makes its "
     "accessible, and ATK's functions that add and remove event listeners",
     {3, 24},
     {},
     {3, 2}},
    // GTK's notebook page accessible, whose name and states it reads from the
    // page's tab in the notebook even once the page has left it, and the
    // state functions of its widget accessibles that answer nothing once
    // their widget is destroyed.
    {ToolkitPatch::QuietGoneAccessibles,
     "gone-accessibles",
     "replaces the name and state functions of GTK's accessible classes of notebook pages "
     "and widgets",
     {3, 24},
     {},
     {}},
    // wx's GTK notebook tab: a box holding the page's image and a GTK label,
    // whose ellipsizing and tooltip wx does not offer.
    {ToolkitPatch::ShortenedTabTitles,
     "tab-titles",
     "sets the ellipsizing and tooltip of the GTK label inside wx's notebook tab and connects "
     "to its tooltip signal",
     {3, 24},
     {},
     {3, 2}},
    // A key event GTK is dispatching, taken from wx's first event of it and
    // given again through GTK's dispatch to another top-level window, whose
    // key handler wx gives to the control that has the keyboard there; the
    // key events GDK has queued for a window that is being hidden, taken out
    // of its queue; GtkButton's "activate" signal, whose press a key begins
    // and whose "clicked" follows a quarter of a second later or at the key's
    // release; and the X focus, given back to the owner of a dialog a key
    // closed on GDK's own connection.
    {ToolkitPatch::HeldKeys,
     "held-keys",
     "keeps a copy of the key event GTK is dispatching and dispatches it again through GTK "
     "later; takes key events out of GDK's queue of a window being hidden; connects to "
     "GtkButton's activate signal; gives the X focus back on GDK's connection",
     {3, 24},
     {},
     {3, 2}},
    // The GTK labels of wx's static texts and static boxes' frames, which wx
    // pairs with the next control in the tab order at the window's first
    // show, and the accessibles of the widgets wx builds a control from.
    {ToolkitPatch::PairedLabels,
     "label-pairing",
     "sets the mnemonic widget of the GTK labels inside wx's static texts and boxes, "
     "connects to their notify signal, and sets relations of the controls' accessibles",
     {3, 24},
     {},
     {3, 2}},
    // The widgets wx builds its windows from: a list's tree view inside its
    // scrolled window, the scroll bars of the scrolled window wx wraps a
    // window in, a notebook's tab labels and the scrolling wx sets on its
    // tab row, and the size request wx sets on a control.
    {ToolkitPatch::ToolkitSizes,
     "toolkit-sizes",
     "measures the GTK widgets inside wx's windows, and sets the size request of a control's "
     "widget and the scrolling of a notebook's tab row",
     {3, 24},
     {},
     {3, 2}},
    // The scrolled window wx wraps a window with scroll bars of its own in,
    // left with GTK's overlay scrolling by wx; and GTK's setting of the kind
    // of scroll bars for the whole program: plain bars paint once where
    // overlay bars animate for a third of a second after a window appears,
    // laying the window out again on every step.
    {ToolkitPatch::PlainScrollBars,
     "plain-scroll-bars",
     "turns off overlay scrolling on the scrolled window wx wraps a window in, and in GTK's "
     "settings for the whole program once the toolkit has started",
     {3, 24},
     {},
     {3, 2}},
    // wx's file dialog, a GTK file chooser dialog, read for the chosen
    // files' names before wx turns them into text.
    {ToolkitPatch::ChooserFileNames,
     "chooser-names",
     "reads the chosen files' names from the GTK file chooser inside wx's file dialog",
     {3, 24},
     {},
     {3, 2}},
    // wx's GTK clipboard object, destroyed and made anew in its own storage
    // as a subclass without members of its own (its size checked when
    // built), whose Open, IsSupported and GetData are virtual and are the
    // calls in which wx waits for a selection's owner.
    {ToolkitPatch::OneClipboardUse,
     "one-clipboard-use",
     "rebuilds wx's clipboard object as a subclass of it in its own storage",
     {3, 24},
     {},
     {3, 2}},
    // GDK reads GDK_GL once, as the toolkit starts. Left to itself on an X
    // display it probes OpenGL to choose its visuals: that loads libGL and,
    // without a GPU (Xvfb, a remote display), Mesa's software renderer with
    // LLVM, some 55 MB of memory and seconds of start-up on a busy machine
    // (Debian 12, measured under Xvfb: 0.8 s and 20 MB to a window without,
    // 3.4 to 4.7 s and 76 MB with).
    {ToolkitPatch::NoGlProbe,
     "no-gl-probe",
     "sets an environment variable the toolkit reads as it starts",
     {3, 24},
     {},
     {},
     {},
     {"GDK_GL", "disable"}},
    // GTK's style sheets for the screen, to which the application's priority
    // adds one over the theme's and under the user's.
    {ToolkitPatch::DrawnTreeExpanders,
     "drawn-expanders",
     "adds a style sheet for the whole screen at the application's priority",
     {3, 24},
     {},
     {}},
};

const PatchRow* RowOf(ToolkitPatch patch)
{
    for (const PatchRow& row : PATCHES)
        if (row.patch == patch)
            return &row;
    return nullptr;
}

bool InSeries(const Series& series, const ToolkitVersions::Version& version)
{
    return series.major == 0 || (version.major == series.major && version.minor == series.minor);
}

// Whether the blank- or comma-separated list names the patch, or says "all".
bool Names(std::string_view list, std::string_view name)
{
    constexpr std::string_view SEPARATORS = ", \t\n";
    size_t at = 0;
    while (at < list.size()) {
        const size_t start = list.find_first_not_of(SEPARATORS, at);
        if (start == std::string_view::npos)
            break;
        size_t end = list.find_first_of(SEPARATORS, start);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view word = list.substr(start, end - start);
        if (word == name || word == "all")
            return true;
        at = end;
    }
    return false;
}

ToolkitVersions Running()
{
    ToolkitVersions running;
    running.gtk = {int(gtk_get_major_version()), int(gtk_get_minor_version()),
                   int(gtk_get_micro_version())};
    const int pango = pango_version();
    running.pango = {pango / 10000, pango / 100 % 100, pango % 100};
    // Not wxGetLibraryVersionInfo(): its description of the system runs
    // uname and lsb_release, several processes on every start. The shared
    // library's name fixes its major and minor numbers to these.
    running.wx = {wxMAJOR_VERSION, wxMINOR_VERSION, wxRELEASE_NUMBER};
    for (const PatchRow& row : PATCHES) {
        if (row.build.soname.empty())
            continue;
        std::string id = LoadedLibraryBuildId(row.build.soname);
        if (!id.empty())
            running.libraryBuilds.emplace(row.build.soname, std::move(id));
    }
    return running;
}

bool IsBuild(const LibraryBuild& build, const ToolkitVersions& running)
{
    if (build.soname.empty())
        return true;
    const auto found = running.libraryBuilds.find(build.soname);
    return found != running.libraryBuilds.end() && found->second == build.buildId;
}

// The build-id note among the notes of one PT_NOTE segment, in hex.
std::string BuildIdAmongNotes(const unsigned char* notes, size_t size, size_t alignment)
{
    const auto aligned = [alignment](size_t n) {
        return (n + alignment - 1) / alignment * alignment;
    };
    size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + at, sizeof header);
        const size_t nameAt = at + sizeof header;
        const size_t descAt = nameAt + aligned(header.n_namesz);
        const size_t next = descAt + aligned(header.n_descsz);
        if (descAt + header.n_descsz > size || next <= at)
            break;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
            std::memcmp(notes + nameAt, "GNU", 4) == 0) {
            static const char DIGITS[] = "0123456789abcdef";
            std::string hex;
            for (size_t i = 0; i < header.n_descsz; ++i) {
                hex += DIGITS[notes[descAt + i] >> 4];
                hex += DIGITS[notes[descAt + i] & 0xf];
            }
            return hex;
        }
        at = next;
    }
    return std::string();
}

// Which variables PrepareToolkitStart set, for FinishToolkitStart to take out.
std::array<bool, std::size(PATCHES)> g_setAtStart{};

} // namespace

std::string LoadedLibraryBuildId(std::string_view soname)
{
    struct Search
    {
        std::string_view soname;
        std::string id;
    } search{soname, std::string()};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            const size_t slash = path.rfind('/');
            if (path.substr(slash == std::string_view::npos ? 0 : slash + 1) != wanted->soname)
                return 0;
            for (int i = 0; i < info->dlpi_phnum && wanted->id.empty(); ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type == PT_NOTE)
                    wanted->id = BuildIdAmongNotes(
                        reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr),
                        segment.p_memsz, segment.p_align == 8 ? 8 : 4);
            }
            return 1;
        },
        &search);
    return search.id;
}

bool ToolkitPatchOnFor(ToolkitPatch patch, const ToolkitVersions& running,
                       std::string_view switchedOff)
{
    const PatchRow* row = RowOf(patch);
    return row && InSeries(row->gtk, running.gtk) && InSeries(row->pango, running.pango) &&
           InSeries(row->wx, running.wx) && IsBuild(row->build, running) &&
           !Names(switchedOff, row->name);
}

bool ToolkitPatchOn(ToolkitPatch patch)
{
    static const std::array<bool, std::size(PATCHES)> on = [] {
        const ToolkitVersions running = Running();
        const char* off = std::getenv("TARNWICK_TOOLKIT_PATCHES_OFF");
        std::array<bool, std::size(PATCHES)> decided{};
        for (size_t i = 0; i < std::size(PATCHES); ++i)
            decided[i] = ToolkitPatchOnFor(PATCHES[i].patch, running, off ? off : "");
        return decided;
    }();
    for (size_t i = 0; i < std::size(PATCHES); ++i)
        if (PATCHES[i].patch == patch)
            return on[i];
    return false;
}

void PrepareToolkitStart()
{
    for (size_t i = 0; i < std::size(PATCHES); ++i) {
        const StartVariable& variable = PATCHES[i].atStart;
        if (variable.name && !std::getenv(variable.name) && ToolkitPatchOn(PATCHES[i].patch))
            g_setAtStart[i] = setenv(variable.name, variable.value, 1) == 0;
    }
}

void FinishToolkitStart()
{
    for (size_t i = 0; i < std::size(PATCHES); ++i)
        if (std::exchange(g_setAtStart[i], false))
            unsetenv(PATCHES[i].atStart.name);
    UsePlainScrollBarsThroughout();
}

} // namespace platform
