// The printout of an editor's document: pagination of a long document, the
// drawn pages, the print margins around a job, the shared settings, and the
// pages a print preview renders.
#include "blank_printout.h"
#include "dialogs/editor_printout.h"
#include "dialogs/print_jobs.h"
#include "editor/tw_styles.h"
#include "editor_window_fixture.h"
#include "progress_window_driver.h"
#include "screen_capture.h"
#include "support/product_internals.h"

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/log.h>
#include <wx/print.h>

#include <memory>

namespace {

// A4 at 96 pixels per inch on both the screen and the "printer": the page
// is drawn one to one into a bitmap of its own size.
constexpr int PAGE_W = 793;
// A4 is 210 by 297 mm. At 96 pixels per inch that is 793.7 by 1122.5, cut down to whole pixels.
constexpr int PAGE_H = 1122;

// Replaces the printer with a 24-bit bitmap. Tests attach a printout to the memory DC, let it
// count or draw, and then read the layout numbers or look for dark pixels.
class EditorPrintoutTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        m_bitmap.Create(PAGE_W, PAGE_H, 24);
        m_dc.SelectObject(m_bitmap);
        // The font check would ask about every printout; it has its own test.
        TwEditorPrintout::SetWarnUnscalableFont(false);
    }
    void TearDown() override
    {
        m_dc.SelectObject(wxNullBitmap);
        // The flag is static and so shared by every printout in the process; it is put back for
        // the tests that follow.
        TwEditorPrintout::SetWarnUnscalableFont(true);
        EditorWindowTest::TearDown();
    }

    // Gives the printout the page and the DC, as a print job does.
    void Attach(wxPrintout& printout, wxDC& dc)
    {
        twtest::AttachPage(printout, dc, wxSize(PAGE_W, PAGE_H));
    }

    struct PageInfo
    {
        // -1 is no page number, so a field still holding it shows that GetPageInfo did not write
        // it. The test with a null editor relies on this.
        int min = -1, max = -1, from = -1, to = -1;
    };
    static PageInfo Info(wxPrintout& printout)
    {
        PageInfo info;
        printout.GetPageInfo(&info.min, &info.max, &info.from, &info.to);
        return info;
    }

    // Rows of the bitmap in [top, bottom) that hold any dark pixel.
    bool AnyInk(int top, int bottom)
    {
        // The bitmap is taken out of the DC while its pixels are read, and selected again
        // afterwards so that the next page can be drawn into it.
        m_dc.SelectObject(wxNullBitmap);
        const wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        // Only red and green are tested, so dark blue counts as ink too. An empty range, with top
        // equal to bottom, gives false.
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < PAGE_W; ++x)
                if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128)
                    return true;
        return false;
    }

    // Each line carries its own number, which makes pages differ from each other. Every line ends
    // in a newline, so the editor counts one more, empty line: Document(4) gives 5. The accented
    // letters make byte positions differ from character counts.
    static wxString Document(int lines)
    {
        const wxString tail = wxString::FromUTF8(": puts \"Grüße\" # ünïcode\n");
        wxString text;
        for (int n = 1; n <= lines; ++n)
            text += wxString::Format("line %d", n) + tail;
        return text;
    }

    // Declared before the DC so that it is destroyed after it.
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

} // namespace

TEST_F(EditorPrintoutTest, ALongDocumentPaginatesAtLineStartsAndEveryPageDraws)
{
    m_editor->SetText(Document(20000));
    TwEditorPrintout printout(m_editor, wxEmptyString);
    Attach(printout, m_dc);
    const PageInfo info = Info(printout);
    EXPECT_EQ(info.min, 1);
    EXPECT_GT(info.max, 100);
    EXPECT_EQ(info.from, 1);
    EXPECT_EQ(info.to, info.max);

    // Entry k is the document position at which page k + 1 begins, so there is one entry for each
    // page.
    const std::vector<int>& starts = twtest::PageStarts(printout);
    ASSERT_EQ(static_cast<int>(starts.size()), info.max);
    EXPECT_EQ(starts[0], 0);
    const int linesPerPage = m_editor->LineFromPosition(starts[1]);
    EXPECT_GT(linesPerPage, 10);
    for (size_t page = 1; page < starts.size(); ++page) {
        ASSERT_GT(starts[page], starts[page - 1]);
        const int line = m_editor->LineFromPosition(starts[page]);
        EXPECT_EQ(m_editor->PositionFromLine(line), starts[page]) << "page " << page + 1;
        EXPECT_EQ(line, linesPerPage * static_cast<int>(page)) << "page " << page + 1;
    }
    // Pages count from 1, and both neighbours of the valid range, 0 and max + 1, are refused.
    EXPECT_TRUE(printout.HasPage(info.max));
    EXPECT_FALSE(printout.HasPage(info.max + 1));
    EXPECT_FALSE(printout.HasPage(0));

    // The page holds the text only: no header in the top margin, no footer
    // in the bottom one.
    ASSERT_TRUE(printout.OnBeginDocument(1, info.max));
    // The first, a middle and the last page; the loop clears the bitmap each time, since ink left
    // from the page before would be taken for a header or footer.
    for (int page : {1, info.max / 2, info.max}) {
        SCOPED_TRACE(page);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        ASSERT_TRUE(printout.OnPrintPage(page));
        // Undoes any scale that drawing left on the DC, so that the print rectangle can be read as
        // bitmap rows.
        m_dc.SetUserScale(1, 1);
        const wxRect print = printout.GetPrintRect();
        EXPECT_FALSE(AnyInk(0, print.GetTop())) << "header";
        EXPECT_TRUE(AnyInk(print.GetTop(), print.GetTop() + 40)) << "text from the first line";
        // GetBottom is the last row inside the rectangle, so the bottom margin starts one row
        // below. With a top of 75 and a height of 972 that is row 1047.
        EXPECT_FALSE(AnyInk(print.GetBottom() + 1, PAGE_H)) << "footer";
    }
    printout.OnEndDocument();
    EXPECT_FALSE(printout.OnPrintPage(info.max + 1));
}

TEST_F(EditorPrintoutTest, PageGeometryFollowsThePageSetupMargins)
{
    m_editor->SetText("x");
    TwEditorPrintout printout(m_editor, wxEmptyString);
    Attach(printout, m_dc);
    EXPECT_EQ(Info(printout).max, 1);
    EXPECT_EQ(printout.GetPageRect(), wxRect(0, 0, PAGE_W, PAGE_H));
    // A 20 mm margin at 96 pixels per inch is 75.6, cut to 75. Taking it off both sides leaves 793
    // - 150 = 643 across and 1122 - 150 = 972 down.
    EXPECT_EQ(printout.GetPrintRect(), wxRect(75, 75, 643, 972));
    EXPECT_FALSE(printout.PrintScaling(nullptr));
}

TEST_F(EditorPrintoutTest, EmptyDocumentsPrintOnePageAndMissingEditorsNothing)
{
    // An empty document prints as one empty page, which a preview can show.
    m_editor->SetText("");
    TwEditorPrintout empty(m_editor, wxEmptyString);
    Attach(empty, m_dc);
    const PageInfo info = Info(empty);
    EXPECT_EQ(info.min, 1);
    EXPECT_EQ(info.max, 1);
    EXPECT_EQ(info.from, 1);
    EXPECT_EQ(info.to, 1);
    EXPECT_TRUE(empty.HasPage(1));
    EXPECT_FALSE(empty.HasPage(2));

    // A printout without an editor can be built and attached; it refuses to start or draw and
    // leaves the page info untouched.
    TwEditorPrintout none(nullptr, wxEmptyString);
    Attach(none, m_dc);
    EXPECT_EQ(Info(none).max, -1) << "nothing written";
    EXPECT_FALSE(none.OnBeginDocument(1, 1));
    EXPECT_FALSE(none.OnPrintPage(1));
}

TEST_F(EditorPrintoutTest, MarginsLeavingNoRoomEndPaginationWithAMessage)
{
    m_editor->SetText(Document(50));
    wxPageSetupDialogData& setup = SharedPageSetupData();
    // Left and right margins of 120 mm add up to 240 mm, more than the 210 mm width of the page.
    setup.SetMarginTopLeft(wxPoint(120, 20));
    setup.SetMarginBottomRight(wxPoint(120, 20));
    twtest::ScriptedMessageBox boxes;
    // Queued before the pages are counted, because the message appears during counting.
    boxes.Answer(wxOK);
    TwEditorPrintout printout(m_editor, wxEmptyString);
    Attach(printout, m_dc);
    const PageInfo info = Info(printout);
    // The settings are shared by the whole process, so they are put back before the checks, where
    // a failed ASSERT would leave the test early.
    setup.SetMarginTopLeft(wxPoint(20, 20));
    setup.SetMarginBottomRight(wxPoint(20, 20));
    // 0 was written by the count, unlike the -1 that stays when there is no editor.
    EXPECT_EQ(info.max, 0);
    EXPECT_FALSE(printout.HasPage(1));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Print error");
}

TEST_F(EditorPrintoutTest, PrintMarginsFollowTheLineNumberSettingAndAreRestored)
{
    struct Row
    {
        const char* name;
        int lines;
        bool shownInEditor;
        // 0 follows what the editor shows, 1 never prints line numbers and 2 prints them even when
        // the editor hides them.
        int setting;
        int digits; // 0: no line-number margin
    };
    const Row rows[] = {
        {"as shown, not shown", 5, false, 0, 0},
        {"as shown, 5 lines", 5, true, 0, 1},
        {"as shown, 50 lines", 50, true, 0, 2},
        {"as shown, 500 lines", 500, true, 0, 3},
        {"never", 50, true, 1, 0},
        {"always, though not shown", 50, false, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_editor->SetText(Document(row.lines - 1)); // the last line is empty
        ASSERT_EQ(m_editor->GetLineCount(), row.lines);
        m_editor->SetMarginType(0, wxSTC_MARGIN_NUMBER);
        // The widths 41, 16 and 12 all differ, so restoring one margin with the width of another
        // would be noticed.
        m_editor->SetMarginWidth(0, row.shownInEditor ? 41 : 0);
        m_editor->SetMarginWidth(1, 16);
        m_editor->SetMarginWidth(2, 12);
        m_editor->SetEdgeMode(wxSTC_EDGE_LINE);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, row.setting, false);

        TwEditorPrintout printout(m_editor, wxEmptyString);
        Attach(printout, m_dc);
        // Counted with the print margins, which a job cancelled before its
        // first page (GTK's print dialog) must not leave on the screen.
        Info(printout);
        EXPECT_EQ(m_editor->GetMarginWidth(0), row.shownInEditor ? 41 : 0) << "after counting";
        EXPECT_EQ(m_editor->GetMarginWidth(1), 16) << "after counting";
        EXPECT_EQ(m_editor->GetEdgeMode(), wxSTC_EDGE_LINE) << "after counting";
        ASSERT_TRUE(printout.OnBeginDocument(1, 1));
        // The margin is as wide as one "5" for each digit of the line count, measured in the
        // line-number style: 50 lines need "55" and 500 need "555". With 0 digits the margin is
        // closed.
        const int expected =
            row.digits ? m_editor->TextWidth(wxSTC_STYLE_LINENUMBER, wxString('5', row.digits)) : 0;
        EXPECT_EQ(m_editor->GetMarginWidth(0), expected);
        EXPECT_EQ(m_editor->GetMarginWidth(1), 0);
        EXPECT_EQ(m_editor->GetMarginWidth(2), 0);
        EXPECT_EQ(m_editor->GetEdgeMode(), wxSTC_EDGE_NONE);
        printout.OnEndDocument();
        EXPECT_EQ(m_editor->GetMarginWidth(0), row.shownInEditor ? 41 : 0);
        EXPECT_EQ(m_editor->GetMarginWidth(1), 16);
        EXPECT_EQ(m_editor->GetMarginWidth(2), 12);
        EXPECT_EQ(m_editor->GetEdgeMode(), wxSTC_EDGE_LINE);
    }
}

TEST_F(EditorPrintoutTest, ADocumentThatFailsToStartPutsTheEditorBack)
{
    m_editor->SetText("text");
    m_editor->SetMarginWidth(1, 16);
    m_editor->SetEdgeMode(wxSTC_EDGE_LINE);
    // A PostScript DC whose file cannot be made fails to start its document.
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename("/nonexistent-folder/out.ps");
    wxPostScriptDC dc(data);
    TwEditorPrintout printout(m_editor, wxEmptyString);
    Attach(printout, dc);
    // Keeps the toolkit's log messages about the file out of the test run until the test ends.
    wxLogNull quiet;
    // No OnEndDocument follows here, so OnBeginDocument itself has to undo the print margins and
    // the edge mode when it fails.
    EXPECT_FALSE(printout.OnBeginDocument(1, 1));
    EXPECT_EQ(m_editor->GetMarginWidth(1), 16);
    EXPECT_EQ(m_editor->GetEdgeMode(), wxSTC_EDGE_LINE);
}

TEST_F(EditorPrintoutTest, SharedSettingsStartAsLetterWith20mmMarginsAndStaticOnesAreNotFreed)
{
    wxPrintData* data = TwEditorPrintout::GetPrintData(true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(&SharedPrintData(), data) << "one object for the print commands and the printout";
    wxPageSetupDialogData* setup = TwEditorPrintout::GetPageSetupData(true);
    EXPECT_EQ(setup->GetMarginTopLeft(), wxPoint(20, 20));
    EXPECT_EQ(setup->GetMarginBottomRight(), wxPoint(20, 20));

    wxPrintData other;
    other.SetPaperId(wxPAPER_A4);
    // Copied by value before the swap, because data must not be used once SetPrintData has
    // replaced the object it points to.
    const wxPrintData kept = *data;
    // With true only the pointer is stored and the object stays the caller's. It lives on this
    // test's stack, so it has to be taken out again before the test ends.
    TwEditorPrintout::SetPrintData(&other, true);
    EXPECT_TRUE(TwEditorPrintout::GetPrintDataStatic());
    EXPECT_EQ(TwEditorPrintout::GetPrintData(true), &other);
    TwEditorPrintout::SetPrintData(nullptr, false);
    // Asked with false, the getter reports the missing object as null.
    EXPECT_EQ(TwEditorPrintout::GetPrintData(false), nullptr);
    EXPECT_EQ(other.GetPaperId(), wxPAPER_A4) << "the static data lives on";
    // Leaves a heap object with the earlier settings for later tests; false gives it to the
    // printout class to delete.
    TwEditorPrintout::SetPrintData(new wxPrintData(kept), false);
}

TEST_F(EditorPrintoutTest, TheEditorsScalableFontRaisesNoWarning)
{
    TwEditorStyles styles;
    styles.Create();
    m_editor->RegisterStyles(styles);
    // SetUp switched the check off. It has to be on before the printout is constructed, since this
    // test never goes on to count or draw pages.
    TwEditorPrintout::SetWarnUnscalableFont(true);
    twtest::ScriptedMessageBox boxes;
    TwEditorPrintout printout(m_editor, wxEmptyString);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(TwEditorPrintout::GetWarnUnscalableFont());
}

// What the preview window shows of its pages: the first page as soon as it
// opens, the same again after a visit to the next page, and every listed
// page drawn with text.
TEST_F(EditorPrintoutTest, ThePreviewOpensOnTheFirstPageDrawnAndDrawsEveryPage)
{
    m_editor->SetText(Document(400));
    ASSERT_TRUE(m_editor->PreviewPrint());
    wxPreviewFrame* frame = nullptr;
    // PreviewPrint returns only success or failure, so its frame is looked up among the open
    // top-level windows.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = wxDynamicCast(window, wxPreviewFrame))
            frame = preview;
    ASSERT_NE(frame, nullptr);
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    wxWindow* canvas = preview->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const auto shown = [canvas] { return twtest::CaptureSettledWindow(canvas); };

    const wxImage first = shown();
    ASSERT_TRUE(first.IsOk());
    const int pages = preview->GetMaxPage();
    EXPECT_GT(pages, 3);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    ASSERT_TRUE(preview->SetCurrentPage(2));
    const wxImage second = shown();
    ASSERT_TRUE(preview->SetCurrentPage(1));
    const wxImage again = shown();
    // Without this check, a canvas that never redraws would pass the next one.
    EXPECT_FALSE(twtest::SameImage(first, second)) << "the pages differ";
    EXPECT_TRUE(twtest::SameImage(first, again)) << "the first page as opened is the page drawn";

    // Every page the preview lists is drawn: no two neighbours look alike.
    wxImage previous = again;
    // Starts at 2 because previous already holds page 1; each page is then compared with the one
    // before it.
    for (int page = 2; page <= pages; ++page) {
        ASSERT_TRUE(preview->SetCurrentPage(page)) << page;
        const wxImage drawn = shown();
        EXPECT_FALSE(twtest::SameImage(drawn, previous)) << page;
        previous = drawn;
    }
    frame->Close(true);
    // A closed frame is deleted later, from the event loop, so events are run before the fixture
    // is torn down.
    twtest::PumpEvents();
}

TEST_F(EditorPrintoutTest, ACancelledPreviewLeavesNoPreviewWindow)
{
    // Long enough for counting to bring up a progress window that can be cancelled.
    m_editor->SetText(Document(300000));
    twtest::ScriptedMessageBox boxes;
    {
        // Must exist before the preview starts, because the progress window appears while the
        // pages are being counted. The block ends the driver before the windows are checked.
        twtest::ProgressWindowDriver user(m_editor,
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        m_editor->PreviewPrint();
        // Keeps events running in case the cancel has not been given by the time PreviewPrint
        // returns.
        twtest::PumpUntil([&user] { return user.Answered(); });
        EXPECT_TRUE(user.Appeared());
        EXPECT_TRUE(user.Answered());
    }
    twtest::PumpEvents();
    // A preview frame may still be in the list while it waits for deletion, so only one that is
    // visible counts as a failure.
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_FALSE(wxDynamicCast(window, wxPreviewFrame) && window->IsShown())
            << "the preview of no pages closed";
    EXPECT_TRUE(boxes.Shown().empty()) << "a cancel is no error";
}
