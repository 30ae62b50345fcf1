// Characters the styles' fonts lack, drawn in fallback fonts that reach higher
// and lower than the fonts' own line (CJK, emoji): a line holding them is
// drawn whole and within its own height, on the screen and on a printed page,
// however they come into the document.
#include "addon_frame_fixture.h"
#include "blank_printout.h"
#include "dialogs/editor_printout.h"
#include "editor/tw_pref_table.h"
#include "editor/tw_styles.h"
#include "gtk_print_dialog.h"
#include "gui/screen_capture.h"
#include "support/outside_readers.h"

#include <wx/dcmemory.h>
#include <wx/imagpng.h>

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

namespace {

// The band the line above the tall one is filled with on paper.
const wxColour BAND(0xD0, 0xE8, 0xFF);

bool Near(const wxImage& image, int x, int y, const wxColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) +
               std::abs(image.GetGreen(x, y) - colour.Green()) +
               std::abs(image.GetBlue(x, y) - colour.Blue()) <=
           48;
}

// Where a printed page puts the line above the tall one (its band) and the
// tall characters (ink: neither paper nor band).
struct PrintedRows
{
    int bandTop = -1, bandBottom = -1; // the band's rows, [top, bottom)
    int inkTop = -1, inkBottom = -1;   // the ink's rows, [top, bottom)
};

PrintedRows FindRows(const wxImage& page)
{
    PrintedRows rows;
    int widest = 0;
    std::vector<int> band(size_t(page.GetHeight()), 0);
    for (int y = 0; y < page.GetHeight(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.GetWidth(); ++x) {
            if (Near(page, x, y, BAND))
                ++band[size_t(y)];
            else if (!Near(page, x, y, *wxWHITE))
                ink = true;
        }
        widest = std::max(widest, band[size_t(y)]);
        if (ink) {
            if (rows.inkTop < 0)
                rows.inkTop = y;
            rows.inkBottom = y + 1;
        }
    }
    // The band's rows are filled across the line; ink over it fills less.
    for (int y = 0; y < page.GetHeight(); ++y)
        if (widest > 0 && band[size_t(y)] >= widest / 2) {
            if (rows.bandTop < 0)
                rows.bandTop = y;
            rows.bandBottom = y + 1;
        }
    return rows;
}

// An editor printing through GTK's dialog into files, with the program's
// style table.
class TallGlyphsPrintTest : public GtkPrintingTest
{
protected:
    void SetUp() override
    {
        GtkPrintingTest::SetUp();
        if (IsSkipped())
            return;
        TwEditorPrintout::SetWarnUnscalableFont(false);
        m_styles.Create();
        m_editor->RegisterStyles(m_styles);
    }
    void TearDown() override
    {
        TwEditorPrintout::SetWarnUnscalableFont(true);
        GtkPrintingTest::TearDown();
    }

    // An empty line filled with the band, and the tall characters as the
    // last line, so that nothing is drawn over them; printed at a
    // magnification far from the screen's zoom, with the screen's colours.
    void PutTallLineForPrint(int zoom, int magnification)
    {
        m_editor->SetText(wxT("\n") + TALL);
        m_editor->StyleSetBackground(1, BAND);
        m_editor->StyleSetEOLFilled(1, true);
        m_editor->StartStyling(0);
        m_editor->SetStyling(1, 1);
        m_prefs.SetPrefInt(TWE_PREF_ZOOM, zoom, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_MAGNIFICATION, magnification, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_COLOUR_MODE, wxSTC_PRINT_NORMAL, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, wxSTC_WRAP_NONE, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, 1, true);
        ASSERT_EQ(m_editor->GetZoom(), zoom);
        ASSERT_EQ(m_editor->GetPrintMagnification(), magnification);
    }

    // The first page as the preview draws it: A4 at the screen's 96 pixels
    // per inch.
    wxImage PreviewPage()
    {
        const int width = 793, height = 1122;
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            TwEditorPrintout printout(m_editor, wxEmptyString);
            twtest::AttachPage(printout, dc, wxSize(width, height));
            int minPage = 0, maxPage = 0, from = 0, to = 0;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            EXPECT_EQ(maxPage, 1);
            EXPECT_TRUE(printout.OnBeginDocument(1, 1));
            EXPECT_TRUE(printout.OnPrintPage(1));
            printout.OnEndDocument();
        }
        return bitmap.ConvertToImage();
    }

    // The first page printed to a PDF through the print dialog, at 96 dots
    // per inch.
    wxImage PrintedPage()
    {
        // A file of its own each time: the dialog would ask about replacing one.
        const wxString pdf = m_dir.File(wxString::Format("tall%d.pdf", ++m_printed));
        {
            twtest::GtkPrintDialogUser user("Print to File", 1, pdf, "pdf");
            EXPECT_TRUE(m_editor->PrintDocument());
            EXPECT_TRUE(user.Answered());
        }
        EXPECT_TRUE(twtest::PumpUntil(
            [&] { return twtest::ReadBytes(pdf).find("%%EOF") != std::string::npos; }));
        const wxString png = pdf.BeforeLast('.');
        const twtest::CommandResult drawn =
            twtest::RunCommand("pdftoppm -r 96 -f 1 -l 1 -singlefile -png " + twtest::Quoted(pdf) +
                               " " + twtest::Quoted(png));
        EXPECT_EQ(drawn.status, 0) << drawn.output;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage page;
        EXPECT_TRUE(page.LoadFile(png + ".png", wxBITMAP_TYPE_PNG));
        return page;
    }

    TwEditorStyles m_styles;
    int m_printed = 0;
};

} // namespace

// On paper the line is as high as its characters at the print magnification:
// the tall characters stay below the line above and above the line's end,
// whatever the zoom on the screen, in the preview and in the printed file.
TEST_F(TallGlyphsPrintTest, APrintedLineOfTallCharactersStaysWithinItsLine)
{
    const struct
    {
        int zoom, magnification;
    } scales[] = {{-10, 20}, {0, 0}, {10, -4}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(
            wxString::Format("zoom %d, print magnification %d", scale.zoom, scale.magnification)
                .utf8_string());
        PutTallLineForPrint(scale.zoom, scale.magnification);
        const int extraAscent = m_editor->GetExtraAscent();
        const int extraDescent = m_editor->GetExtraDescent();
        const struct
        {
            const char* way;
            std::function<wxImage()> page;
        } ways[] = {{"preview", [this] { return PreviewPage(); }},
                    {"printed", [this] { return PrintedPage(); }}};
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            const wxImage page = way.page();
            ASSERT_TRUE(page.IsOk());
            const PrintedRows rows = FindRows(page);
            ASSERT_GE(rows.bandTop, 0) << "the line above is printed";
            ASSERT_GE(rows.inkTop, 0) << "the tall line is printed";
            const int height = rows.bandBottom - rows.bandTop;
            EXPECT_GE(rows.inkTop, rows.bandBottom) << "nothing reaches into the line above";
            EXPECT_LE(rows.inkBottom, rows.bandBottom + height) << "nothing reaches below its line";
        }
        EXPECT_EQ(m_editor->GetExtraAscent(), extraAscent) << "the screen's lines as they were";
        EXPECT_EQ(m_editor->GetExtraDescent(), extraDescent);
    }
}
