// Help pages read as text in the character set they are written in.
#include "app/html_page_filter.h"

#include <gtest/gtest.h>

// Decodes small pages with DecodeHtmlPage and compares the end of the text with the expected body.
// A character set named in the head decides the reading. Without one, bytes that form valid UTF-8
// are read as UTF-8, and others one byte per character, so a lone 0xe9 becomes an accented e.
TEST(HtmlPage, TextIsReadInTheCharacterSetThePageNames)
{
    const std::string utf8Head =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
    const std::string latin1Head = "<html><head><meta http-equiv=\"Content-Type\" "
                                   "content=\"text/html; charset=iso-8859-1\">";
    const struct
    {
        const char* page;
        std::string bytes;
        std::string body; // UTF-8
    } cases[] = {
        {"named UTF-8", utf8Head + "caf\xc3\xa9", "caf\xc3\xa9"},
        {"named ISO 8859-1", latin1Head + "caf\xe9", "caf\xc3\xa9"},
        {"unnamed UTF-8", "<p>caf\xc3\xa9", "caf\xc3\xa9"},
        {"unnamed and not UTF-8", "<p>caf\xe9", "caf\xc3\xa9"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        const wxString text = DecodeHtmlPage(c.bytes);
        EXPECT_TRUE(text.EndsWith(wxString::FromUTF8(c.body))) << c.page;
        // A failed wxWidgets conversion gives an empty string, so this catches a page with content
        // that decoded to nothing.
        EXPECT_EQ(text.empty(), c.bytes.empty()) << c.page;
    }
}
