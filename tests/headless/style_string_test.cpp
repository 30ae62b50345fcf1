// Style strings: writing colours and records, reading options back into a
// record with the messages for what could not be read.
#include "editor/tw_style_string.h"

#include <gtest/gtest.h>

namespace {

// Exercises the text form of one style in both directions. FormatStyleString writes a record,
// marking parts borrowed from style 0 with a star, and ParseStyleString applies such text to a
// record and returns one message line per option it could not use. Sample and Style0 build the two
// records that go in. Their colours and attributes differ on purpose, so an expected value tells
// whether it came from the record itself or from style 0. The smaller helpers for colours, keys
// and letter case are checked on their own.
TwEditorStyleRecord Sample(int useDefault)
{
    TwEditorStyleRecord record;
    record.m_name = wxT("Sample");
    record.m_foreground = 0x238E23;
    record.m_background = 0x112233;
    record.m_faceName = wxT("courier");
    record.m_size = 10;
    record.m_fontAttr = TWE_STYLE_ATTR_HIDDEN; // shows what a read keeps
    record.m_useDefault = useDefault;
    record.m_uses = 31;
    return record;
}

// "Default text" as the sample's style 0: bold and lower case, so that parts
// read through the use-default rule are visible.
TwEditorStyleRecord Style0()
{
    TwEditorStyleRecord record;
    record.m_name = wxT("Default text");
    record.m_fontAttr = TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_LOWERCASE;
    record.m_background = 0x000080;
    // Style 0 borrows nothing; it is where the borrowed parts of the other record are looked up.
    record.m_useDefault = 0;
    return record;
}

} // namespace

TEST(StyleString, ColourFormat)
{
    EXPECT_EQ(FormatStyleColour(0), "0x000000");
    EXPECT_EQ(FormatStyleColour(0xabc), "0x000ABC");
    // Six digits are the minimum, not a limit. A negative value is written as 32-bit two's
    // complement, a form the parser accepts back as -1.
    EXPECT_EQ(FormatStyleColour(0x1234567), "0x1234567");
    EXPECT_EQ(FormatStyleColour(-1), "0xFFFFFFFF");
}

TEST(StyleString, KeysTurnBlanksIntoUnderscoresAndBack)
{
    // Capitals survive in both directions; the name lookup in the table depends on that, since it
    // tells "Line numbers" from "Line Numbers".
    EXPECT_EQ(StyleNameToKey(wxT("Folder Open Mid Marker")), "Folder_Open_Mid_Marker");
    EXPECT_EQ(StyleKeyToName(wxT("Line_numbers")), "Line numbers");
}

TEST(StyleString, WritesOnlyUsedPartsWithStarsAndShownValues)
{
    const TwEditorStyleRecord style0 = Style0();
    TwEditorStyleRecord own = Sample(TWE_STYLE_DEF_BACK | TWE_STYLE_DEF_ATTR);
    own.m_fontAttr = TWE_STYLE_ATTR_ITALIC; // not shown: attributes come from style 0
    // The background shown is style 0's 0x000080, not the sample's 0x112233, and bold:*1 comes
    // from style 0 although the record holds italic. The case is borrowed as well (2, lower case)
    // but is written without a star.
    EXPECT_EQ(FormatStyleString(own, style0),
              "fore:0x238E23,back:*0x000080,face:courier,size:10,bold:*1,italic:*0,"
              "underline:*0,eol:*0,hotspot:*0,case:2");

    // Hidden is never written; eol is.
    own = Sample(0);
    own.m_fontAttr = TWE_STYLE_ATTR_HIDDEN | TWE_STYLE_ATTR_EOLFILLED;
    EXPECT_EQ(FormatStyleString(own, style0),
              "fore:0x238E23,back:0x112233,face:courier,size:10,bold:0,italic:0,"
              "underline:0,eol:1,hotspot:0,case:0");

    own.m_uses = TWE_STYLE_HAS_FORE | TWE_STYLE_HAS_BACK | TWE_STYLE_HAS_SYMBOL;
    // With HAS_SYMBOL the attribute word is one whole number, not a set of bits, so 12 is written
    // as it stands and no bold, italic or case option appears.
    own.m_fontAttr = 12;
    EXPECT_EQ(FormatStyleString(own, style0), "fore:0x238E23,back:0x112233,style:12");

    own.m_uses = TWE_STYLE_HAS_FORE;
    EXPECT_EQ(FormatStyleString(own, style0), "fore:0x238E23");
}

TEST(StyleString, LetterCaseKeepsAtMostOneCaseBit)
{
    int attr = -1;
    // The old case bit is dropped before the new one is set, while the other bits stay: lower case
    // with bit 1 becomes upper case with bit 1.
    EXPECT_TRUE(StyleAttrWithCase(TWE_STYLE_ATTR_LOWERCASE | 1, 1, &attr));
    EXPECT_EQ(attr, TWE_STYLE_ATTR_UPPERCASE | 1);
    EXPECT_TRUE(StyleAttrWithCase(TWE_STYLE_ATTR_UPPERCASE | 4, 0, &attr));
    EXPECT_EQ(attr, 4);
    EXPECT_FALSE(StyleAttrWithCase(TWE_STYLE_ATTR_UPPERCASE, 1, &attr)); // already upper
    // False stands for two outcomes: the case is already as asked, or the value lies outside 0 to
    // 2.
    EXPECT_FALSE(StyleAttrWithCase(0, 3, &attr));
    EXPECT_FALSE(StyleAttrWithCase(0, -1, &attr));
    EXPECT_EQ(StyleCaseForce(TWE_STYLE_ATTR_UPPERCASE), 1);
    EXPECT_EQ(StyleCaseForce(TWE_STYLE_ATTR_LOWERCASE), 2);
    EXPECT_EQ(StyleCaseForce(TWE_STYLE_ATTR_BOLD), 0);
}

TEST(StyleString, ReadsOptionsIntoTheRecord)
{
    // The use-default mask adds 2 for the foreground, 4 background, 8 face, 16 size and 32
    // attributes. So 60 = 4 + 8 + 16 + 32 and 28 = 4 + 8 + 16, which leaves the attributes to the
    // record.
    const int D60 = 60; // background, face, size and attributes from style 0
    const int D28 = 28; // background, face and size from style 0
    struct Case
    {
        const char* behaviour;
        // The id decides what "style:" means. 7 is a text style and refuses it, ids from 30000 are
        // indicators, which take 6 but not 7, and ids from 40000 are markers, which take 99 but
        // not -1.
        int id;
        // The mask before reading; def is the mask expected afterwards. A value without a star
        // clears its bit, one with a star sets it: size:12 and face:arial turn 60 into 60 - 16 - 8
        // = 36.
        int startDef;
        const char* text;
        // Empty when nothing was refused. A refused option leaves its value and its star bit
        // alone, and the options after it are still read.
        const char* messages;
        int fore, back;
        const char* face;
        // attr starts as 0x008, the hidden bit. With mask 60, however, attribute options work on
        // style 0's word: 0x101 (bold, lower case) turns into 0x081 under case:1, and that result
        // is stored in the record. With mask 28, bold:1 gives 0x008 + 1 = 0x009.
        int size, attr, def;
    } cases[] = {
        {"own colour clears the star", 7, 62, "fore:0xff0000", "", 0xFF0000, 0x112233, "courier",
         10, 0x008, 60},
        {"blanks around everything, star sets the bit", 7, D60, "  fore  :  *  0xff0000 ", "",
         0xFF0000, 0x112233, "courier", 10, 0x008, 62},
        {"prefix is optional, sign allowed", 7, D60, "fore:ABC,back:-1", "", 0xABC, -1, "courier",
         10, 0x008, D60 & ~0x04},
        {"written two's complement reads back", 7, D60, "fore:0xFFFFFFFF", "", -1, 0x112233,
         "courier", 10, 0x008, D60},
        {"letters that are not hex", 7, D60, "fore:xyz",
         "Invalid foreground colour in style 'Sample'\n", 0x238E23, 0x112233, "courier", 10, 0x008,
         D60},
        {"colour beyond 32 bits", 7, D60, "back:0x100000000",
         "Invalid background colour in style 'Sample'\n", 0x238E23, 0x112233, "courier", 10, 0x008,
         D60},
        {"empty value, others still apply", 7, D28, "fore:,bold:1",
         "Empty style option 'fore' in style 'Sample'\n", 0x238E23, 0x112233, "courier", 10, 0x009,
         D28},
        {"two commas give an empty option name", 7, D60, "size:12,,face:arial",
         "Empty style option '' in style 'Sample'\n", 0x238E23, 0x112233, "arial", 12, 0x008, 36},
        {"option without colon", 7, D60, "bold", "Empty style option 'bold' in style 'Sample'\n",
         0x238E23, 0x112233, "courier", 10, 0x008, D60},
        {"star without value", 7, D60, "fore:*", "Invalid foreground colour in style 'Sample'\n",
         0x238E23, 0x112233, "courier", 10, 0x008, D60},
        {"repeated option: last wins", 7, D28, "size:8,size:*14", "", 0x238E23, 0x112233, "courier",
         14, 0x008, D28},
        {"failing option changes nothing", 7, D28, "fore:0x1,size:1x,back:0x2",
         "Invalid font size in style 'Sample'\n", 0x1, 0x2, "courier", 10, 0x008, D28 & ~0x04},
        {"face takes any text and a star", 7, 0, "face:*Deja Vu", "", 0x238E23, 0x112233, "Deja Vu",
         10, 0x008, 0x08},
        {"case out of range", 7, D60, "case:3", "Invalid letter case for style 'Sample'.\n",
         0x238E23, 0x112233, "courier", 10, 0x008, D60},
        {"case works on the shown word and stores it", 7, D60, "case:1", "", 0x238E23, 0x112233,
         "courier", 10, 0x081, D60},
        {"bold with star reads style 0's word", 7, D28, "bold:*0", "", 0x238E23, 0x112233,
         "courier", 10, 0x100, D60},
        {"anything but 0 sets a bit", 7, D28, "bold:yes,italic:00", "", 0x238E23, 0x112233,
         "courier", 10, 0x00B, D28},
        {"hidden is read", 7, D28, "hidden:0,eol:1,hotspot:1,underline:1", "", 0x238E23, 0x112233,
         "courier", 10, 0x034, D28},
        {"unknown option names are ignored", 7, D28, "FORE:0x0,colour:1", "", 0x238E23, 0x112233,
         "courier", 10, 0x008, D28},
        {"trailing comma and nothing else", 7, D28, "fore:0x1,", "", 0x1, 0x112233, "courier", 10,
         0x008, D28},
        {"empty text", 7, D28, "", "", 0x238E23, 0x112233, "courier", 10, 0x008, D28},
        {"style on a text style", 7, D28, "style:1",
         "Style set for non indicator or marker in 'Sample'\n", 0x238E23, 0x112233, "courier", 10,
         0x008, D28},
        {"indicator style in range", 30001, D28, "style:6", "", 0x238E23, 0x112233, "courier", 10,
         6, D28},
        {"indicator style out of range", 30000, D28, "style:7",
         "Invalid indicator style in 'Sample'\n", 0x238E23, 0x112233, "courier", 10, 0x008, D28},
        {"marker symbol of any size", 40031, D28, "style:99", "", 0x238E23, 0x112233, "courier", 10,
         99, D28},
        {"negative marker symbol", 40000, D28, "style:-1", "Invalid marker style in 'Sample'\n",
         0x238E23, 0x112233, "courier", 10, 0x008, D28},
        {"letter case leaves an indicator's style alone", 30000, D28,
         "fore:0x007F00,style:1,case:1", "", 0x007F00, 0x112233, "courier", 10, 1, D28},
        {"attributes leave a marker's symbol and its star alone", 40000, D28,
         "bold:*1,italic:1,style:5,eol:1", "", 0x238E23, 0x112233, "courier", 10, 5, D28},
        {"messages in option order", 40000, D28, "size:x,style:x,case:x",
         "Invalid font size in style 'Sample'\nInvalid marker style in 'Sample'\n"
         "Invalid letter case for style 'Sample'.\n",
         0x238E23, 0x112233, "courier", 10, 0x008, D28},
    };
    const TwEditorStyleRecord style0 = Style0();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // A fresh record for each case, so no case sees what an earlier one changed; style 0 is
        // const and can be shared.
        TwEditorStyleRecord record = Sample(c.startDef);
        const wxString messages =
            ParseStyleString(wxString::FromUTF8(c.text), c.id, wxT("Sample"), record, style0);
        EXPECT_EQ(messages, wxString::FromUTF8(c.messages));
        EXPECT_EQ(record.m_foreground, c.fore);
        EXPECT_EQ(record.m_background, c.back);
        EXPECT_EQ(record.m_faceName, wxString::FromUTF8(c.face));
        EXPECT_EQ(record.m_size, c.size);
        EXPECT_EQ(record.m_fontAttr, c.attr);
        EXPECT_EQ(record.m_useDefault, c.def);
        EXPECT_EQ(record.m_name, "Sample");
        // The mask of used parts stays 31 even for the indicator and marker ids, so reading goes
        // by the id passed in and not by this field.
        EXPECT_EQ(record.m_uses, 31);
    }
}

TEST(StyleString, StyleZeroReadsIntoItself)
{
    // For "Default text" the record and style 0 are one object.
    TwEditorStyleRecord style0 = Style0();
    // Cleared first, so that the three bits expected below can only come from the text. Each
    // option has to build on the result of the one before it, although the same object is both
    // read and written.
    style0.m_fontAttr = 0;
    EXPECT_EQ(
        ParseStyleString(wxT("bold:1,italic:1,case:2"), 0, wxT("Default text"), style0, style0),
        "");
    EXPECT_EQ(style0.m_fontAttr,
              TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_ITALIC | TWE_STYLE_ATTR_LOWERCASE);
}
