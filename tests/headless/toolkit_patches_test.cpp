// Which toolkit patches run: only on the toolkit versions each was checked
// against, and each can be turned off by name, or all at once.
#include "platform/toolkit_patches.h"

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
                                    ToolkitPatch::OneClipboardUse};
    const struct
    {
        const char* what;
        ToolkitVersions running;
        const char* switchedOff;
        std::string on; // one letter per patch above: 1 on, 0 off
    } cases[] = {
        {"the versions checked", debian12, "", "1111111111"},
        {"a later release of the same series", laterMicro, "", "1111111111"},
        {"an older GTK", olderGtk, "", "0000000000"},
        {"GTK 4", gtk4, "", "0000000000"},
        {"a newer Pango: only the font map leans on it", newerPango, "", "0111111111"},
        {"a newer wx: only the gone accessibles do not lean on it", newerWx, "", "0000001000"},
        {"all switched off", debian12, "all", "0000000000"},
        {"one switched off", debian12, "ticking-font-map", "0111111111"},
        {"two, with blanks and commas", debian12, " drawn-items,, first-show-layout\t",
         "1010111111"},
        {"a name's prefix or other case names nothing", debian12,
         "stock-menu, Ticking-Font-Map, first-show-layout-x reader", "1111111111"},
        {"off stays off on other versions", newerPango, "stock-menu-keys", "0101111111"},
        {"the text for readers alone", debian12, "reader-text", "1111101111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string on;
        for (const ToolkitPatch patch : patches)
            on += platform::ToolkitPatchOnFor(patch, c.running, c.switchedOff) ? '1' : '0';
        EXPECT_EQ(on, c.on);
    }
}
