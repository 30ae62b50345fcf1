// Find/replace data: MRU lists, flag conversion and the configuration round trip.
#include "editor/find_replace_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace {
// Builds a wxArrayString from literals, so a whole list, order included, is compared in one
// EXPECT_EQ.
wxArrayString List(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(item);
    return list;
}
} // namespace

TEST(FindReplaceData, StartsForwardWrappingWithTenRememberedTexts)
{
    TwEditorFindReplaceData data;
    // 33 is 0x21, two bits set. The conversion test below expects 33 to give 0, so neither bit has
    // a Scintilla counterpart.
    EXPECT_EQ(data.GetFlags(), 33u);
    EXPECT_EQ(data.m_maxHistory, 10);
    EXPECT_FALSE(data.m_configLoaded);
    EXPECT_EQ(data.m_dialogSize, wxSize(-1, -1));
    // The shared instance starts with the same flags. This holds only while no test run earlier in
    // the same process changes them.
    EXPECT_EQ(TWE_FindReplaceData.GetFlags(), 33u);
}

TEST(FindReplaceData, AddMRUStringMovesToFrontAndTrims)
{
    wxArrayString list = List({"a", "b", "c"});
    // A text already in the list moves to the front instead of being entered twice, so the size
    // stays 3.
    TwEditorFindReplaceData::AddMRUString("b", list, 10);
    EXPECT_EQ(list, List({"b", "a", "c"}));

    list = List({"a", "b"});
    TwEditorFindReplaceData::AddMRUString("a", list, 10);
    EXPECT_EQ(list, List({"a", "b"}));

    // Case-sensitive: foo and FOO are different entries.
    TwEditorFindReplaceData::AddMRUString("A", list, 10);
    EXPECT_EQ(list, List({"A", "a", "b"}));

    // A limit of 0 means no limit. Eleven additions leave t10 to t1 in the list limited to 10, and
    // all eleven in the other.
    wxArrayString limited, unlimited;
    for (int i = 0; i < 11; ++i) {
        TwEditorFindReplaceData::AddMRUString(wxString::Format("t%d", i), limited, 10);
        TwEditorFindReplaceData::AddMRUString(wxString::Format("t%d", i), unlimited, 0);
    }
    ASSERT_EQ(limited.size(), 10u);
    EXPECT_EQ(limited[0], "t10");
    EXPECT_EQ(limited[9], "t1"); // t0, the oldest, went
    EXPECT_EQ(unlimited.size(), 11u);
}

TEST(FindReplaceData, FlagConversionBothWays)
{
    // 0xff sets eight bits but only five come out, because 0x01, 0x08 and 0x20 have no Scintilla
    // counterpart. 0x1000 in the second case is dropped the same way.
    struct Case
    {
        int ours;
        int scintilla;
    } cases[] = {{0xff, 0x700006}, {0x1056, 0x300006}, {33, 0}, {0x10, 0x100000}};
    for (const Case& c : cases)
        EXPECT_EQ(TwEditorFindReplaceData::TWEToScintillaFindFlags(c.ours), c.scintilla)
            << std::hex << c.ours;
    // The way back gives 0xd6, not 0xff, so the bits without a counterpart do not survive a
    // conversion both ways. A Scintilla bit that is not known, such as 0x1, gives nothing.
    EXPECT_EQ(TwEditorFindReplaceData::ScintillaToTWEFindFlags(0x700006), 0xd6);
    EXPECT_EQ(TwEditorFindReplaceData::ScintillaToTWEFindFlags(0x1), 0);
}

TEST(FindReplaceData, ConfigRoundTripStoresOnlyTheFlags)
{
    twtest::TempConfig config;
    TwEditorFindReplaceData data;
    // Nothing is stored yet, so loading reports false and keeps the default flags, but the data
    // still counts as loaded.
    EXPECT_FALSE(data.LoadConfig(config.Config(), "/TwEditor/FindReplace/"));
    EXPECT_TRUE(data.m_configLoaded);
    EXPECT_EQ(data.GetFlags(), 33u);

    data.SetFlags(0x4040); // regular expression, all documents
    data.SetFindString("needle");
    // Saved without a trailing slash and loaded with one: both spellings must reach the same
    // group.
    data.SaveConfig(config.Config(), "/TwEditor/FindReplace");
    const std::string text = config.FlushAndRead();
    // The flags are stored in decimal: 0x4040 is 16384 + 64 = 16448.
    EXPECT_NE(text.find("FindFlags=16448"), std::string::npos) << text;
    EXPECT_EQ(text.find("needle"), std::string::npos);

    TwEditorFindReplaceData loaded;
    EXPECT_TRUE(loaded.LoadConfig(config.Config(), "/TwEditor/FindReplace/"));
    EXPECT_EQ(loaded.GetFlags(), 0x4040u);
    EXPECT_TRUE(loaded.GetFindString().IsEmpty());
}
