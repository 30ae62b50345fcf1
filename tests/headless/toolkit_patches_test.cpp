// Which toolkit patches run: only on the toolkit versions (and the library
// build) each was checked against, and each can be turned off by name, or all
// at once.
#include "platform/toolkit/toolkit_patches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using platform::ToolkitPatch;
using platform::ToolkitVersions;

// The versions and the switched-off names are passed in as arguments, so every combination can be
// tried whatever toolkit the test itself runs on.
TEST(ToolkitPatches, RunOnlyOnTheVersionsCheckedAndOnlyWhenNotSwitchedOff)
{
    const char STC[] = "libwx_gtk3u_stc-3.2.so.0";
    // The starting point for the other sets: GTK, Pango and wx as major, minor and micro, then
    // build-ids keyed by library soname. The copies below each vary one aspect, so a failing case
    // points at the check that went wrong.
    const ToolkitVersions debian12{
        {3, 24, 38}, {1, 50, 12}, {3, 2, 2}, {{STC, "a017ca2420636fd88f9ff1fae85417954fe8d8a6"}}};
    ToolkitVersions laterMicro = debian12;
    // Only the micro numbers move, which must not turn a patch off.
    laterMicro.gtk.micro = 41;
    laterMicro.pango.micro = 14;
    ToolkitVersions olderGtk = debian12;
    olderGtk.gtk = {3, 22, 30};
    ToolkitVersions gtk4 = debian12;
    gtk4.gtk = {4, 8, 3};
    ToolkitVersions newerPango = debian12;
    newerPango.pango = {1, 52, 0};
    ToolkitVersions newerWx = debian12;
    newerWx.wx = {3, 3, 0};
    ToolkitVersions rebuiltStc = debian12;
    // Differs from the checked id in the last digit alone, so a comparison of just the beginning
    // would be caught.
    rebuiltStc.libraryBuilds[STC] = "a017ca2420636fd88f9ff1fae85417954fe8d8a7";
    ToolkitVersions noStc = debian12;
    // With no entry to compare, the outcome must be the same as for a different build: the patch
    // that leans on it stays off.
    noStc.libraryBuilds.clear();

    // The order here gives each digit of the expected strings its meaning. A new patch goes at the
    // end with one more digit in every case; moving one means rewriting them all.
    const ToolkitPatch patches[] = {ToolkitPatch::TickingFontMap,
                                    ToolkitPatch::DrawnItemsForReaders,
                                    ToolkitPatch::NoStockMenuKeys,
                                    ToolkitPatch::FirstShowAtOwnSize,
                                    ToolkitPatch::OwnPrimarySelection,
                                    ToolkitPatch::TextForReaders,
                                    ToolkitPatch::QuietGoneAccessibles,
                                    ToolkitPatch::ShortenedTabTitles,
                                    ToolkitPatch::HeldKeys,
                                    ToolkitPatch::PairedLabels,
                                    ToolkitPatch::ToolkitSizes,
                                    ToolkitPatch::PlainScrollBars,
                                    ToolkitPatch::ChooserFileNames,
                                    ToolkitPatch::OneClipboardUse,
                                    ToolkitPatch::NoGlProbe,
                                    ToolkitPatch::DrawnTreeExpanders};
    const struct
    {
        const char* what;
        ToolkitVersions running;
        // Names are parted by blanks, tabs or commas, and empty pieces between them are skipped.
        // Each must match whole and in its exact case; "all" stands for every patch.
        const char* switchedOff;
        std::string on; // one letter per patch above: 1 on, 0 off
    } cases[] = {
        {"the versions checked", debian12, "", "1111111111111111"},
        {"a later release of the same series", laterMicro, "", "1111111111111111"},
        {"an older GTK", olderGtk, "", "0000000000000000"},
        {"GTK 4", gtk4, "", "0000000000000000"},
        {"a newer Pango: only the font map leans on it", newerPango, "", "0111111111111111"},
        {"a newer wx: the gone accessibles, the GL probe and the expanders do not lean on it",
         newerWx, "", "0000001000000011"},
        {"another build of the styled-text library: only the lazy primary leans on its code",
         rebuiltStc, "", "1111011111111111"},
        {"no styled-text library loaded", noStc, "", "1111011111111111"},
        {"all switched off", debian12, "all", "0000000000000000"},
        {"one switched off", debian12, "ticking-font-map", "0111111111111111"},
        {"two, with blanks and commas", debian12, " drawn-items,, first-show-layout\t",
         "1010111111111111"},
        {"a name's prefix or other case names nothing", debian12,
         "stock-menu, Ticking-Font-Map, first-show-layout-x reader toolkit-size Chooser-Names "
         "no-gl drawn-expander",
         "1111111111111111"},
        {"off stays off on other versions", newerPango, "stock-menu-keys", "0101111111111111"},
        {"the text for readers alone", debian12, "reader-text", "1111101111111111"},
        {"the labels, sizes, scroll bars and chooser names", debian12,
         "label-pairing,toolkit-sizes plain-scroll-bars,chooser-names", "1111111110000111"},
        {"the one clipboard use alone", debian12, "one-clipboard-use", "1111111111111011"},
        {"the GL probe and the expanders", debian12, "no-gl-probe drawn-expanders",
         "1111111111111100"},
    };
    for (const auto& c : cases) {
        // Adds the case's description to a failure, since the strings of digits alone do not tell
        // which case it was.
        SCOPED_TRACE(c.what);
        std::string on;
        for (const ToolkitPatch patch : patches)
            on += platform::ToolkitPatchOnFor(patch, c.running, c.switchedOff) ? '1' : '0';
        // The place of a wrong digit names the patch: in "1010111111111111" the second and fourth
        // are off, DrawnItemsForReaders and FirstShowAtOwnSize.
        EXPECT_EQ(on, c.on);
    }
}

// The build-id read from the loaded library's notes in memory is the one the
// binary tools read from its file; a name that is only like a loaded
// library's names none.
TEST(ToolkitPatches, ALoadedLibrarysBuildIdIsTheOneItsFileCarries)
{
    const std::string soname = "libwx_gtk3u_stc-3.2.so.0";
    std::string file;
    // Lists the files mapped into this very process, so the path found belongs to the copy that is
    // loaded, not to another one installed elsewhere.
    std::ifstream maps("/proc/self/maps");
    // The file itself: the soname is a link to it, named from it.
    for (std::string line; file.empty() && std::getline(maps, line);)
        if (line.find("/" + soname) != std::string::npos)
            file = line.substr(line.find('/'));
    // Stops here because without a path there is nothing to hold the answer against.
    ASSERT_FALSE(file.empty()) << "the styled-text library is not loaded";
    std::string notes;
    // If readelf is not installed the shell still starts and the output is merely empty; the
    // search for the label below then fails the test.
    if (FILE* pipe = popen(("readelf -n '" + file + "' 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            notes.append(buffer, count);
        pclose(pipe);
    }
    const size_t label = notes.find("Build ID: ");
    ASSERT_NE(label, std::string::npos) << "readelf found no build-id: " << notes;
    // Skips the 10 characters of "Build ID: " to reach the first digit.
    const size_t start = label + 10;
    const std::string fromFile = notes.substr(start, notes.find_first_of("\n ", start) - start);

    EXPECT_EQ(platform::LoadedLibraryBuildId(soname), fromFile);
    // Twenty bytes written as hexadecimal digits. This also rules out that the comparison above
    // passed with two empty strings.
    EXPECT_EQ(fromFile.size(), 40u);
    // The soname has to match in full: this one lacks the final ".0", the next the leading "lib".
    // The answer for an unknown name is an empty string.
    EXPECT_EQ(platform::LoadedLibraryBuildId("libwx_gtk3u_stc-3.2.so"), "");
    EXPECT_EQ(platform::LoadedLibraryBuildId("wx_gtk3u_stc-3.2.so.0"), "");
    EXPECT_EQ(platform::LoadedLibraryBuildId("libnot-loaded.so.1"), "");
}
