// The program's workarounds that reach into the toolkit's own classes, its
// settings or its order of work, listed in one place with how each reaches in,
// the toolkit versions (and, for one leaning on a library's code, the exact
// build) each was written and checked against, and the one switch that turns
// each off.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Each is kept only for what a user would miss without it (said here); the
// file that does it says how.
enum class ToolkitPatch
{
    // long_layout_ticks: the progress window of a very long line's layout
    // moves and takes Cancel while the editing component lays the line out.
    TickingFontMap,
    // drawn_items_for_readers: a screen reader hears the items of the windows the toolkit
    // draws itself (the key binder's tree, the Find All results) by name.
    DrawnItemsForReaders,
    // toolkit_settings: a menu item with a standard command shows, and runs
    // on, only the keys the user gave it, never the toolkit's stock key.
    NoStockMenuKeys,
    // first_show: a window that a window manager frames shows laid out at its
    // own size, never squeezed into the toolkit's placeholder first.
    FirstShowAtOwnSize,
    // control_primary_claims: a new selection costs nothing until a program
    // asks for the primary selection; the editing control no longer copies
    // the whole of it, nor puts it there, at every change.
    OwnPrimarySelection,
    // text_for_readers: a screen reader hears the text of the windows that
    // draw it themselves (the document views, the Console, the status line,
    // the help pages), the caret, the selection and the changes; the
    // toolkit's registry of event listeners is watched, so that nothing is
    // worked out while no reader listens.
    TextForReaders,
    // gone_accessibles: a screen reader listening while a notebook page
    // closes (a document's page, a dialog with pages), a window closes or
    // the program ends hears them go without GTK complaining of each ask.
    QuietGoneAccessibles,
    // notebook_tabs: a document's long title shows shortened in its tab, in
    // the middle so that the file name's end stays in sight, and whole in the
    // tab's tooltip; off, the tab's text itself is shortened, without a
    // tooltip.
    ShortenedTabTitles,
    // keyboard_handover: keys typed right after a key that opens a dialog
    // reach the dialog, not the window it opened over.
    HeldKeys,
    // control_labels: a screen reader names each control by its own label,
    // wherever the label stands, and a label's mnemonic goes to that control;
    // off, the toolkit pairs each label with the control after it in the tab
    // order, and a control without a label is named by its value.
    PairedLabels,
    // toolkit_sizes: lists show all their rows, text fields are as high as
    // GTK draws them at the user's font, the preferences show every tab title
    // at once, a text view is never squeezed below its scroll bars, and a
    // context menu opened from the keyboard stands under the current tab;
    // off, the sizes are wx's own guesses (with room to spare where GTK would
    // complain of scroll bars too short to draw), the tab row scrolls, and
    // the menu opens at the notebook's corner.
    ToolkitSizes,
    // toolkit_settings: the text views and the file tree have plain scroll
    // bars beside their content; off, GTK's overlay bars fade in and out
    // over it.
    PlainScrollBars,
    // file_chooser: a file whose name is not UTF-8 is taken from GTK's file
    // chooser by its exact bytes; off, the chooser's answer is wx's, which
    // drops such a name.
    ChooserFileNames,
    // clipboard_guard: a use of the clipboard by whatever runs while the
    // toolkit waits for another program's clipboard (a timer, a repaint) is
    // refused at once, not met with the toolkit's assertion.
    OneClipboardUse,
    // toolkit_patches: the toolkit starts without probing the system's
    // OpenGL, which the program never draws with; off, GDK loads the GL
    // libraries (a software renderer where the display has no GPU) at start.
    NoGlProbe,
    // toolkit_settings: the file tree's expanders are drawn by GTK itself;
    // off, they come from the theme's scalable icons, whose image loader is
    // read in for them.
    DrawnTreeExpanders,
};

// Whether the patch runs in this process: the running toolkit is of the
// versions it was checked against, and TARNWICK_TOOLKIT_PATCHES_OFF does not
// name it. Decided once, at the first ask; off, the program does what the
// toolkit does.
bool ToolkitPatchOn(ToolkitPatch patch);

// Before the toolkit starts (first thing in main): sets the environment
// variables through which the patches that are on reach into the toolkit's
// start, each only where the user has not set it.
void PrepareToolkitStart();

// Once the toolkit has started, before anything else runs: takes those
// variables out again, so that the programs this one starts get the user's
// environment, and sets the toolkit settings of the patches that are on.
void FinishToolkitStart();

// The decision itself, for given versions, library builds and switch text.
struct ToolkitVersions
{
    struct Version
    {
        int major = 0;
        int minor = 0;
        int micro = 0;
    };
    Version gtk;
    Version pango;
    Version wx;
    // The GNU build-id (lower-case hex) of each loaded shared library that a
    // patch names, by its soname; a library not loaded, or without the note,
    // is missing.
    std::map<std::string, std::string, std::less<>> libraryBuilds;
};
bool ToolkitPatchOnFor(ToolkitPatch patch, const ToolkitVersions& running,
                       std::string_view switchedOff);

// A shared library's exact build, for a patch that leans on how its code is
// laid out (which function a table entry holds, what a call returns to)
// rather than on its interface: any other build, even of the same release,
// may lay it out otherwise.
struct LibraryBuild
{
    std::string_view soname;  // "libwx_gtk3u_stc-3.2.so.0"
    std::string_view buildId; // its NT_GNU_BUILD_ID note, as `readelf -n` shows it
};

// The GNU build-id of the shared library loaded in this process under the
// soname (the file name the loader found it by), in lower-case hex, read
// from the library's notes in memory; empty when none is loaded or it has no
// build-id.
std::string LoadedLibraryBuildId(std::string_view soname);

} // namespace platform
