// Which toolkit patches run: the versions each was checked against, and the
// environment switch read once here.
#include "platform/toolkit_patches.h"

#include <wx/version.h>

#include <gtk/gtk.h>
#include <pango/pango.h>

#include <array>
#include <cstdlib>
#include <iterator>

namespace platform {

namespace {

// A series of a library: every release of major.minor. Zero for a library the
// patch does not lean on.
struct Series
{
    int major = 0;
    int minor = 0;
};

struct PatchRow
{
    ToolkitPatch patch;
    const char* name; // in TARNWICK_TOOLKIT_PATCHES_OFF
    Series gtk;
    Series pango;
    Series wx;
};

// Each was written against, and checked on, Debian 12's GTK 3.24.38, Pango
// 1.50.12 and wxWidgets 3.2.2; what each leans on is said in its own file.
// Another series may change just what it leans on: there it stays off.
constexpr PatchRow PATCHES[] = {
    // Pango asks a font map for its serial number as it lays text out, and
    // wx's text measuring lays out with the default Pango-Cairo font map.
    {ToolkitPatch::TickingFontMap, "ticking-font-map", {3, 24}, {1, 50}, {3, 2}},
    // GTK's container accessible, set as the accessible type of the class of
    // wx's drawing widget while one window's accessible is made.
    {ToolkitPatch::DrawnItemsForReaders, "drawn-items", {3, 24}, {}, {3, 2}},
    // wx's GTK menus take a stock item's key for an item with a stock id and
    // no key of its own, from GTK's stock table.
    {ToolkitPatch::NoStockMenuKeys, "stock-menu-keys", {3, 24}, {}, {3, 2}},
    // wx's first show of a top-level window realises it before its first
    // allocation while it waits for a window manager's frame sizes.
    {ToolkitPatch::FirstShowAtOwnSize, "first-show-layout", {3, 24}, {}, {3, 2}},
    // wx's GTK clipboard object, whose Open the styled-text control calls
    // through its virtual table to copy each new selection to, and to paste
    // from, the primary selection (refused); and the table of virtual
    // functions of the control's engine, whose function that claims the
    // primary selection (found at start as the one a hidden probe control's
    // refused Open returns to) is pointed at one that does nothing, in the
    // library's memory made read-only after linking. That depends on the
    // library's code, not its interface: it runs only on the one build of
    // the library it was checked on (its GNU build-id, read at start), and
    // only once a second selection of the probe reaches no Open.
    {ToolkitPatch::OwnPrimarySelection, "lazy-primary", {3, 24}, {}, {3, 2}},
    // The widget class of wx's drawing widget makes the accessible object of
    // a window with text through the class's own function, which GTK's
    // accessible lookup calls.
    {ToolkitPatch::TextForReaders, "reader-text", {3, 24}, {}, {3, 2}},
    // GTK's notebook page accessible, whose name and states it reads from the
    // page's tab in the notebook even once the page has left it, and the
    // state functions of its widget accessibles that answer nothing once
    // their widget is destroyed.
    {ToolkitPatch::QuietGoneAccessibles, "gone-accessibles", {3, 24}, {}, {}},
    // wx's GTK notebook tab: a box holding the page's image and a GTK label,
    // whose ellipsizing and tooltip wx does not offer.
    {ToolkitPatch::ShortenedTabTitles, "tab-titles", {3, 24}, {}, {3, 2}},
    // A key event GTK is dispatching, taken from wx's first event of it and
    // given again through GTK's dispatch to another top-level window, whose
    // key handler wx gives to the control that has the keyboard there.
    {ToolkitPatch::HeldKeys, "held-keys", {3, 24}, {}, {3, 2}},
    // The GTK labels of wx's static texts and static boxes' frames, which wx
    // pairs with the next control in the tab order at the window's first
    // show, and the accessibles of the widgets wx builds a control from.
    {ToolkitPatch::PairedLabels, "label-pairing", {3, 24}, {}, {3, 2}},
    // The widgets wx builds its windows from: a list's tree view inside its
    // scrolled window, the scroll bars of the scrolled window wx wraps a
    // window in, a notebook's tab labels and the scrolling wx sets on its
    // tab row, and the size request wx sets on a control.
    {ToolkitPatch::ToolkitSizes, "toolkit-sizes", {3, 24}, {}, {3, 2}},
    // The scrolled window wx wraps a window with scroll bars of its own in,
    // left with GTK's overlay scrolling by wx.
    {ToolkitPatch::PlainScrollBars, "plain-scroll-bars", {3, 24}, {}, {3, 2}},
    // wx's file dialog, a GTK file chooser dialog, read for the chosen
    // files' names before wx turns them into text.
    {ToolkitPatch::ChooserFileNames, "chooser-names", {3, 24}, {}, {3, 2}},
    // wx's GTK clipboard object, destroyed and made anew in its own storage
    // as a subclass without members of its own (its size checked when
    // built), whose Open, IsSupported and GetData are virtual and are the
    // calls in which wx waits for a selection's owner.
    {ToolkitPatch::OneClipboardUse, "one-clipboard-use", {3, 24}, {}, {3, 2}},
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
    return running;
}

} // namespace

bool ToolkitPatchOnFor(ToolkitPatch patch, const ToolkitVersions& running,
                       std::string_view switchedOff)
{
    const PatchRow* row = RowOf(patch);
    return row && InSeries(row->gtk, running.gtk) && InSeries(row->pango, running.pango) &&
           InSeries(row->wx, running.wx) && !Names(switchedOff, row->name);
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

} // namespace platform
