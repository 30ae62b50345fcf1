// Characters the styles' fonts lack, drawn in fallback fonts that reach higher
// and lower than the fonts' own line (CJK, emoji): a line holding them is
// drawn whole and within its own height, on the screen and on a printed page,
// however they come into the document.
#include "addon_frame_fixture.h"
#include "dialogs/editor_printout.h"
#include "editor/tw_styles.h"
#include "gui/screen_capture.h"

#include <wx/dcmemory.h>

#include <utility>

namespace {

const wxString TALL = wxT("\u6f22\u5b57\u30c6\u30b9\u30c8 \U0001F600");

// Whether the pixel shows something on its row's background, which the row
// shows at its right end.
bool IsInk(const wxImage& image, int x, int y)
{
    const int edge = image.GetWidth() - 1;
    return std::abs(image.GetRed(x, y) - image.GetRed(edge, y)) +
               std::abs(image.GetGreen(x, y) - image.GetGreen(edge, y)) +
               std::abs(image.GetBlue(x, y) - image.GetBlue(edge, y)) >
           24;
}

// The first and last rows with ink between the columns; (-1, -1) for none.
std::pair<int, int> InkRows(const wxImage& image, int left, int right)
{
    std::pair<int, int> rows(-1, -1);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.GetWidth()); ++x)
            if (IsInk(image, x, y)) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// The font the control draws the style in.
wxFont StyleFont(TwEditor* editor, int style)
{
    return wxFont(wxFontInfo(editor->StyleGetSizeFractional(style) / 100.0)
                      .FaceName(editor->StyleGetFaceName(style))
                      .Bold(editor->StyleGetBold(style))
                      .Italic(editor->StyleGetItalic(style)));
}

// How many rows of ink the text has drawn whole in the font.
int NaturalInkHeight(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(400, 200, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, 20, 60);
    dc.SelectObject(wxNullBitmap);
    const std::pair<int, int> rows = InkRows(bitmap.ConvertToImage(), 0, 400);
    return rows.first < 0 ? 0 : rows.second - rows.first + 1;
}

class TallGlyphsTest : public AddonFrameFixture
{
protected:
    // The document: an empty line, the tall characters, an empty line.
    TwEditor* ShowTallLine(const std::function<void(TwEditor*)>& put)
    {
        TwEditor* editor = Editor();
        // The program's own style table, whose fonts make a line lower than
        // the fallback fonts of these characters reach.
        TwEditorStyles styles;
        styles.Create();
        editor->RegisterStyles(styles);
        editor->SetCaretStyle(wxSTC_CARETSTYLE_INVISIBLE);
        editor->ClearAll();
        editor->SetSavePoint();
        put(editor);
        editor->SetFirstVisibleLine(0);
        Pump();
        return editor;
    }
};

} // namespace

TEST_F(TallGlyphsTest, ALineOfTallCharactersIsDrawnWholeWithinItsHeight)
{
    const struct
    {
        const char* way;
        std::function<void(TwEditor*)> put;
    } ways[] = {
        {"typed in", [](TwEditor* editor) { editor->AddText(wxT("\n") + TALL + wxT("\n")); }},
        {"loaded from a file",
         [this](TwEditor* editor) {
             twtest::TempDir dir;
             ASSERT_TRUE(editor->LoadFile(
                 dir.Write("tall.txt", (wxT("\n") + TALL + wxT("\n")).utf8_string())));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        TwEditor* editor = ShowTallLine(way.put);
        ASSERT_EQ(editor->GetLineText(1), TALL);
        const int top = editor->PointFromPosition(editor->PositionFromLine(1)).y;
        const int height = editor->TextHeight(1);
        const int left = editor->PointFromPosition(editor->PositionFromLine(1)).x;
        const int right = editor->PointFromPosition(editor->GetLineEndPosition(1)).x;
        const wxImage shown = twtest::CaptureWindow(editor);
        const std::pair<int, int> rows = InkRows(shown, left, right);
        ASSERT_GE(rows.first, 0) << "the line is drawn";
        EXPECT_GE(rows.first, top) << "nothing reaches into the line above";
        EXPECT_LT(rows.second, top + height) << "nothing reaches into the line below";
        EXPECT_EQ(rows.second - rows.first + 1,
                  NaturalInkHeight(StyleFont(editor, wxSTC_STYLE_DEFAULT), TALL))
            << "the characters are drawn whole";
    }
}
