// Which toolkit patches run: only on the toolkit versions each was checked
// against, and each can be turned off by name, or all at once.
#include "platform/toolkit/toolkit_patches.h"

#include <gtest/gtest.h>

#include <string>

using platform::ToolkitPatch;
using platform::ToolkitVersions;

TEST(ToolkitPatches, RunOnlyOnTheVersionsCheckedAndOnlyWhenNotSwitchedOff)
{
    const ToolkitVersions debian12{{3, 24, 38}, {1, 50, 12}, {3, 2, 2}};
    ToolkitVersions laterMicro = debian12;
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
                                    ToolkitPatch::OneClipboardUse};
    const struct
    {
        const char* what;
        ToolkitVersions running;
        const char* switchedOff;
        std::string on; // one letter per patch above: 1 on, 0 off
    } cases[] = {
        {"the versions checked", debian12, "", "11111111111111"},
        {"a later release of the same series", laterMicro, "", "11111111111111"},
        {"an older GTK", olderGtk, "", "00000000000000"},
        {"GTK 4", gtk4, "", "00000000000000"},
        {"a newer Pango: only the font map leans on it", newerPango, "", "01111111111111"},
        {"a newer wx: only the gone accessibles do not lean on it", newerWx, "", "00000010000000"},
        {"all switched off", debian12, "all", "00000000000000"},
        {"one switched off", debian12, "ticking-font-map", "01111111111111"},
        {"two, with blanks and commas", debian12, " drawn-items,, first-show-layout\t",
         "10101111111111"},
        {"a name's prefix or other case names nothing", debian12,
         "stock-menu, Ticking-Font-Map, first-show-layout-x reader toolkit-size Chooser-Names",
         "11111111111111"},
        {"off stays off on other versions", newerPango, "stock-menu-keys", "01011111111111"},
        {"the text for readers alone", debian12, "reader-text", "11111011111111"},
        {"the labels, sizes, scroll bars and chooser names", debian12,
         "label-pairing,toolkit-sizes plain-scroll-bars,chooser-names", "11111111100001"},
        {"the one clipboard use alone", debian12, "one-clipboard-use", "11111111111110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string on;
        for (const ToolkitPatch patch : patches)
            on += platform::ToolkitPatchOnFor(patch, c.running, c.switchedOff) ? '1' : '0';
        EXPECT_EQ(on, c.on);
    }
}
