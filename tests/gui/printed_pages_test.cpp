// What a print job puts on paper, read back from the file GTK's "Print to
// File" writes: every line number stands beside its own line, and the
// preview shows the pages that are printed.
#include "dialogs/editor_printout.h"
#include "editor/tw_pref_table.h"
#include "editor/tw_styles.h"
#include "gtk_print_dialog.h"
#include "progress_window_driver.h"
#include "screen_capture.h"
#include "support/outside_readers.h"
#include "support/product_internals.h"
#include "ui/long_job.h"
#include "user_input.h"

#include <wx/choice.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

// After gtest's headers and the toolkit's, whose names X11's macros would take.
#include "real_keyboard.h"

namespace {

using twtest::GtkPrintDialogUser;
using twtest::PdfWord;

class PrintedPagesTest : public GtkPrintingTest
{
protected:
    void SetUp() override
    {
        GtkPrintingTest::SetUp();
        // The font check would ask about every printout; it has its own test.
        TwEditorPrintout::SetWarnUnscalableFont(false);
    }
    void TearDown() override
    {
        TwEditorPrintout::SetWarnUnscalableFont(true);
        GtkPrintingTest::TearDown();
    }

    // Prints the editor's document through the print dialog into a file of
    // the format ("pdf", "ps") and gives the words on its pages.
    std::vector<PdfWord> Print(const char* format, const wxString& name)
    {
        const wxString output = m_dir.File(name + "." + format);
        {
            GtkPrintDialogUser user("Print to File", 1, output, format);
            EXPECT_TRUE(m_editor->PrintDocument());
            EXPECT_TRUE(user.Answered());
        }
        // The file is complete once its trailer is there.
        EXPECT_TRUE(twtest::PumpUntil(
            [&] { return twtest::ReadBytes(output).find("%%EOF") != std::string::npos; }));
        wxString pdf = output;
        if (std::string(format) == "ps") {
            pdf = output + ".pdf";
            const twtest::CommandResult converted =
                twtest::RunCommand("ps2pdf " + twtest::Quoted(output) + " " + twtest::Quoted(pdf));
            EXPECT_EQ(converted.status, 0) << converted.output;
        }
        m_printed = pdf;
        return twtest::ReadPdfWords(pdf);
    }

    // The PDF that the last Print read, with the size of its first page in points.
    wxString m_printed;
    wxSize PrintedPageSize()
    {
        const twtest::CommandResult info =
            twtest::RunCommand("pdfinfo " + twtest::Quoted(m_printed));
        const size_t at = info.output.find("Page size:");
        double width = 0, height = 0;
        if (at != std::string::npos)
            std::sscanf(info.output.c_str() + at, "Page size: %lf x %lf", &width, &height);
        return wxSize(int(std::lround(width)), int(std::lround(height)));
    }
};

// Counts the times a window of the title shows.
class WindowShowings : public wxEventFilter
{
public:
    explicit WindowShowings(const wxString& title) : m_title(title)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~WindowShowings() override { wxEvtHandler::RemoveFilter(this); }
    int Count() const { return m_count; }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
            if (auto* window = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow))
                if (window->GetTitle() == m_title)
                    ++m_count;
        return Event_Skip;
    }

private:
    wxString m_title;
    int m_count = 0;
};

// The document lines that begin on each page, page 1 first.
using LinesByPage = std::vector<std::set<int>>;

// What the preview window shows once it has drawn its first page: the page
// count beside the page field ("/ 7"), and the lines on each page that the
// preview's printout draws.
struct PreviewedPages
{
    wxString countLabel;
    LinesByPage lines;
};
PreviewedPages Preview(TwEditor* editor)
{
    PreviewedPages seen;
    EXPECT_TRUE(editor->PreviewPrint());
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* shown = wxDynamicCast(window, wxPreviewFrame))
            frame = shown;
    if (!frame) {
        ADD_FAILURE() << "no preview";
        return seen;
    }
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    // The preview lays the pages out as it first draws.
    twtest::CaptureSettledWindow(preview->GetCanvas());
    for (wxWindow* child : frame->GetControlBar()->GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText))
            seen.countLabel = wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label->GetHandle())));
    const auto* printout = dynamic_cast<const TwEditorPrintout*>(preview->GetPrintout());
    EXPECT_NE(printout, nullptr);
    if (printout) {
        // A page may begin within a wrapped line: that line is the page's before.
        const std::vector<int>& starts = twtest::PageStarts(*printout);
        seen.lines.resize(starts.size());
        for (int line = 0; line < editor->GetLineCount(); ++line) {
            const int at = editor->PositionFromLine(line);
            const auto page = std::upper_bound(starts.begin(), starts.end(), at);
            if (at < editor->GetLength() && page != starts.begin())
                seen.lines[size_t(page - starts.begin() - 1)].insert(line);
        }
    }
    frame->Close(true);
    twtest::PumpEvents();
    return seen;
}

// The preview frame open now, if any.
wxPreviewFrame* ShownPreviewFrame()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* shown = wxDynamicCast(window, wxPreviewFrame))
            if (!shown->IsBeingDeleted())
                return shown;
    return nullptr;
}

// The preview's controls as the user sees them: the page field, the page
// count beside it, the page the canvas draws.
struct PreviewControls
{
    wxPreviewFrame* frame = nullptr;
    wxPrintPreviewBase* preview = nullptr;
    wxTextCtrl* pageField = nullptr;
    wxChoice* zoom = nullptr;

    explicit PreviewControls(wxPreviewFrame* shown) : frame(shown)
    {
        if (!frame)
            return;
        wxPreviewControlBar* bar = frame->GetControlBar();
        preview = bar->GetPrintPreview();
        for (wxWindow* child : bar->GetChildren()) {
            if (auto* field = wxDynamicCast(child, wxTextCtrl); field && !pageField)
                pageField = field;
            if (auto* choice = wxDynamicCast(child, wxChoice))
                zoom = choice;
        }
    }
    wxString CountLabel() const
    {
        for (wxWindow* child : frame->GetControlBar()->GetChildren())
            if (auto* label = wxDynamicCast(child, wxStaticText))
                return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label->GetHandle())));
        return wxString();
    }
    wxImage Drawn() const { return twtest::CaptureSettledWindow(preview->GetCanvas()); }
    void Click(int id) const
    {
        wxWindow* button = frame->GetControlBar()->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        if (button->IsEnabled())
            twtest::ClickAt(button);
    }
};

// Whether the picture shows a page: a white area of a two-hundredth of it at
// least (a page at the least zoom).
bool ShowsAPage(const wxImage& image)
{
    long white = 0;
    const unsigned char* rgb = image.GetData();
    for (long n = 0; n < long(image.GetWidth()) * image.GetHeight(); ++n)
        if (rgb[3 * n] == 255 && rgb[3 * n + 1] == 255 && rgb[3 * n + 2] == 255)
            ++white;
    return image.IsOk() && white * 200 > long(image.GetWidth()) * image.GetHeight();
}

// The lines that begin on each printed page, by the word that leads each
// line ("t<line>").
LinesByPage PrintedLines(const std::vector<PdfWord>& words)
{
    LinesByPage printed;
    for (const PdfWord& word : words) {
        int line = -1;
        char rest = 0;
        if (std::sscanf(word.text.c_str(), "t%d%c", &line, &rest) != 1)
            continue;
        if (printed.size() < size_t(word.page))
            printed.resize(size_t(word.page));
        printed[size_t(word.page - 1)].insert(line);
    }
    return printed;
}

} // namespace

// On paper as in the preview, with the lines wrapped or not: a long line
// that wraps into several rows pushes the later lines and their numbers down
// together.
TEST_F(PrintedPagesTest, EveryLineNumberStandsBesideItsLine)
{
    const char* const words[] = {"alpha", "bravo",   "charlie", "delta",
                                 "echo",  "foxtrot", "golf",    "hotel"};
    wxString text;
    for (const char* word : words) {
        text += wxString::Format("%s = %s_value", word, word);
        if (std::string(word) == "charlie")
            for (int n = 0; n < 40; ++n)
                text += " + long_operand";
        text += "\n";
    }
    text.RemoveLast();
    m_editor->SetText(text);
    m_prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, 2, true);

    for (const char* format : {"pdf", "ps"}) {
        for (const int wrap : {0, 1}) {
            SCOPED_TRACE(std::string(format) + (wrap ? ", wrapped" : ", not wrapped"));
            m_prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, wrap, true);
            const std::vector<PdfWord> found = Print(format, wxString::Format("lines%d", wrap));
            std::map<std::string, const PdfWord*> byText;
            for (const PdfWord& word : found)
                byText.emplace(word.text, &word);
            double lastRow = -1;
            for (size_t n = 0; n < std::size(words); ++n) {
                const auto number = byText.find(std::to_string(n + 1));
                const auto line = byText.find(words[n]);
                ASSERT_NE(number, byText.end()) << n + 1;
                ASSERT_NE(line, byText.end()) << words[n];
                const double height = line->second->yMax - line->second->yMin;
                EXPECT_NEAR(number->second->yMin, line->second->yMin, height / 2)
                    << "number " << n + 1 << " on the row of " << words[n];
                EXPECT_LT(number->second->xMax, line->second->xMin) << "left of its line";
                EXPECT_GT(line->second->yMin, lastRow) << words[n] << " below the line before";
                lastRow = line->second->yMin;
            }
            // Wrapped, the long line takes rows of its own before "delta".
            const double rows = (byText["delta"]->yMin - byText["charlie"]->yMin) /
                                (byText["charlie"]->yMin - byText["bravo"]->yMin);
            if (wrap)
                EXPECT_GT(rows, 1.5);
            else
                EXPECT_NEAR(rows, 1, 0.1);
        }
    }
}

// At every zoom of the preview a line is drawn where it is laid out: split
// into the runs of its syntax colouring, in styles that look alike, the
// page looks the same as with the line in one run. Drawn with glyphs
// fitted to the preview's pixels, each run came out wider than laid out,
// over the start of the next one ("initialize(" at 150 % and 200 %).
TEST_F(PrintedPagesTest, ThePreviewDrawsEachRunOfALineWhereItIsLaidOut)
{
    m_editor->StyleSetFont(
        wxSTC_STYLE_DEFAULT,
        wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("courier")));
    m_editor->StyleSetForeground(wxSTC_STYLE_DEFAULT, *wxBLACK);
    m_editor->StyleClearAll();
    m_editor->SetText("  def initialize(name) Greeter.new('World').greet #{@name}!\n");
    const auto page = [&](int lexer, int zoom) {
        m_editor->SetLexer(lexer);
        m_editor->ClearDocumentStyle();
        m_editor->Colourise(0, -1);
        EXPECT_TRUE(m_editor->PreviewPrint());
        PreviewControls shown(ShownPreviewFrame());
        wxImage drawn;
        if (shown.frame) {
            shown.preview->SetZoom(zoom);
            drawn = shown.Drawn();
            shown.frame->Close(true);
            twtest::PumpEvents();
        }
        return drawn;
    };
    for (int zoom : {100, 150, 200}) {
        SCOPED_TRACE(wxString::Format("%d %%", zoom).utf8_string());
        const wxImage oneRun = page(wxSTC_LEX_NULL, zoom);
        ASSERT_TRUE(ShowsAPage(oneRun));
        m_editor->SetLexer(wxSTC_LEX_RUBY);
        m_editor->Colourise(0, -1);
        ASSERT_NE(m_editor->GetStyleAt(2), m_editor->GetStyleAt(5)) << "not split into runs";
        const wxImage runs = page(wxSTC_LEX_RUBY, zoom);
        EXPECT_TRUE(twtest::SameImage(oneRun, runs)) << "the runs are drawn elsewhere";
    }
}

// The preview lays the document out in the pages the printer prints: as many,
// each starting at the same line and holding the same lines, on every paper
// and orientation the page set-up offers, with line numbers and wrapping on
// or off. Measured on its own bitmap, at the preview's zoom, the preview had
// lines of another height than paper: "1 / 8" where 7 pages were printed.
TEST_F(PrintedPagesTest, ThePreviewShowsThePagesThatArePrinted)
{
    // A Ruby file of 500 lines, each led by a word of its own; every seventh
    // line is long enough to wrap on every paper, and a few hold characters
    // of taller fallback fonts, which make every printed line higher.
    wxString text;
    for (int n = 0; n < 500; ++n) {
        text += wxString::Format("t%d = compute(%d, :key)", n, n);
        if (n % 7 == 3)
            for (int k = 0; k < 12; ++k)
                text += wxString::Format(" + operand_%d", k);
        if (n % 50 == 25)
            text += wxString::FromUTF8(" # 注釈 😀");
        text += "\n";
    }
    TwEditorStyles styles;
    styles.Create();
    m_editor->RegisterStyles(styles);
    m_editor->SetLanguage(wxS("script.rb"));
    m_editor->SetText(text);

    struct Paper
    {
        const char* name;
        wxPaperSize id;
        wxPrintOrientation orientation;
        wxSize points; // of the printed page
        std::vector<const char*> formats;
    };
    const Paper papers[] = {
        {"Letter", wxPAPER_LETTER, wxPORTRAIT, {612, 792}, {"pdf", "ps"}},
        {"Letter landscape", wxPAPER_LETTER, wxLANDSCAPE, {792, 612}, {"pdf"}},
        {"A4", wxPAPER_A4, wxPORTRAIT, {595, 842}, {"pdf"}},
        {"A4 landscape", wxPAPER_A4, wxLANDSCAPE, {842, 595}, {"pdf"}},
        {"A6, small", wxPAPER_A6, wxPORTRAIT, {298, 420}, {"pdf"}},
        {"A3 landscape, large", wxPAPER_A3, wxLANDSCAPE, {1191, 842}, {"pdf"}},
    };
    int job = 0;
    for (const Paper& paper : papers) {
        SharedPrintData().SetPaperId(paper.id);
        SharedPrintData().SetOrientation(paper.orientation);
        for (const bool numbers : {false, true}) {
            for (const bool wrap : {false, true}) {
                SCOPED_TRACE(wxString::Format("%s, line numbers %s, wrap %s", paper.name,
                                              numbers ? "on" : "off", wrap ? "on" : "off"));
                m_prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, numbers ? 2 : 1, false);
                m_prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, wrap ? 1 : 0, true);

                const PreviewedPages previewed = Preview(m_editor);
                ASSERT_GT(previewed.lines.size(), 1u);
                EXPECT_EQ(previewed.countLabel, wxString::Format("/ %zu", previewed.lines.size()));
                for (const char* format : paper.formats) {
                    SCOPED_TRACE(format);
                    const LinesByPage printed =
                        PrintedLines(Print(format, wxString::Format("job%d", ++job)));
                    EXPECT_EQ(PrintedPageSize(), paper.points);
                    ASSERT_EQ(printed.size(), previewed.lines.size()) << "pages printed";
                    for (size_t page = 0; page < printed.size(); ++page) {
                        ASSERT_FALSE(printed[page].empty()) << "page " << page + 1;
                        ASSERT_FALSE(previewed.lines[page].empty()) << "page " << page + 1;
                        EXPECT_EQ(*printed[page].begin(), *previewed.lines[page].begin())
                            << "the first line of page " << page + 1;
                        EXPECT_EQ(printed[page], previewed.lines[page])
                            << "the lines of page " << page + 1;
                    }
                }
            }
        }
    }
}

// GTK's print job asks for the pages again before each page it prints: the
// document is laid out once for the job all the same, under one progress
// window, and not once more for every page printed.
TEST_F(PrintedPagesTest, APrintJobLaysTheDocumentOutOnce)
{
    wxString text;
    for (int n = 0; n < 200; ++n)
        text += wxString::Format("t%d = compute(%d, :key)\n", n, n);
    m_editor->SetText(text);
    std::vector<PdfWord> words;
    WindowShowings progress("Formatting printout");
    {
        const twtest::ShowAtOnce pace;
        words = Print("pdf", "once");
    }
    ASSERT_FALSE(words.empty());
    EXPECT_GT(words.back().page, 2);
    EXPECT_EQ(progress.Count(), 1);
}

// Every control of the preview, driven with the keyboard and the pointer on
// documents of no text, of one page and of many: the page field, the count
// beside it and the drawn page always name a page the printout has. An
// empty document previews as the one empty page it prints as; its preview
// of no pages had the page field's check end the program with a toolkit
// assertion (Tab, Tab, Escape).
TEST_F(PrintedPagesTest, EveryControlOfThePreviewShowsAPageThatIsPrinted)
{
    wxString many;
    for (int n = 0; n < 200; ++n)
        many += wxString::Format("t%d = compute(%d, :key)\n", n, n);
    const struct
    {
        const char* name;
        wxString text;
        bool severalPages;
    } documents[] = {
        {"empty", wxString(), false},
        {"one line", "t0 = compute(0, :key)\n", false},
        {"many pages", many, true},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        m_editor->SetText(document.text);

        // The keys of the report: into the page field and out, then Escape.
        ASSERT_TRUE(m_editor->PreviewPrint());
        {
            PreviewControls shown(ShownPreviewFrame());
            ASSERT_NE(shown.frame, nullptr);
            const wxImage first = shown.Drawn();
            EXPECT_TRUE(ShowsAPage(first));
            ASSERT_NE(shown.pageField, nullptr);
            EXPECT_EQ(shown.pageField->GetValue(), "1");
            if (!document.severalPages) {
                EXPECT_EQ(shown.CountLabel(), "/ 1");
            }
            ASSERT_TRUE(twtest::GiveKeyboard(shown.preview->GetCanvas()));
            twtest::PressAndSettle(WXK_TAB);
            twtest::PressAndSettle(WXK_TAB);
            EXPECT_EQ(shown.preview->GetCurrentPage(), 1);
            wxPreviewFrame* frame = shown.frame;
            twtest::PressAndSettle(WXK_ESCAPE);
            EXPECT_TRUE(twtest::PumpUntil([&] { return ShownPreviewFrame() != frame; }))
                << "Escape closes the preview";
        }
        EXPECT_TRUE(m_frame->IsEnabled());

        // Every button, the page field and the zoom.
        ASSERT_TRUE(m_editor->PreviewPrint());
        PreviewControls shown(ShownPreviewFrame());
        ASSERT_NE(shown.frame, nullptr);
        ASSERT_NE(shown.pageField, nullptr);
        // The pages are laid out as the preview first draws.
        const wxImage firstPage = shown.Drawn();
        const auto* printout = dynamic_cast<const TwEditorPrintout*>(shown.preview->GetPrintout());
        ASSERT_NE(printout, nullptr);
        const int pages = int(twtest::PageStarts(*printout).size());
        EXPECT_EQ(pages > 1, document.severalPages) << pages;
        EXPECT_EQ(shown.CountLabel(), wxString::Format("/ %d", pages));
        // Goes to the page by the control, and sees the page shown.
        auto expectPage = [&](int page, const char* by, bool fieldShowsIt = true) {
            SCOPED_TRACE(by);
            EXPECT_EQ(shown.preview->GetCurrentPage(), page);
            if (fieldShowsIt) {
                EXPECT_EQ(shown.pageField->GetValue(), wxString::Format("%d", page));
            }
            const wxImage drawn = shown.Drawn();
            EXPECT_TRUE(ShowsAPage(drawn));
            EXPECT_EQ(twtest::SameImage(drawn, firstPage), page == 1);
        };
        shown.Click(wxID_PREVIEW_LAST);
        expectPage(pages, "last");
        shown.Click(wxID_PREVIEW_PREVIOUS);
        expectPage(std::max(pages - 1, 1), "previous");
        shown.Click(wxID_PREVIEW_FIRST);
        expectPage(1, "first");
        shown.Click(wxID_PREVIEW_NEXT);
        expectPage(std::min(2, pages), "next");

        // A page typed into the field, and one that is not there.
        for (const char* typed : {"2", "0", "99999"}) {
            const int before = shown.preview->GetCurrentPage();
            ASSERT_TRUE(twtest::GiveKeyboard(shown.pageField));
            shown.pageField->SelectAll();
            wxUIActionSimulator().Text(typed);
            twtest::PressAndSettle(WXK_RETURN);
            // A page that is not there leaves the page shown (and the
            // field as typed, the toolkit's way).
            const bool there = std::string(typed) == "2" && pages >= 2;
            expectPage(there ? 2 : before, typed, there);
        }

        ASSERT_NE(shown.zoom, nullptr);
        for (unsigned choice = 0; choice < shown.zoom->GetCount(); ++choice) {
            SCOPED_TRACE(shown.zoom->GetString(choice).utf8_string());
            shown.zoom->SetSelection(int(choice));
            wxCommandEvent chosen(wxEVT_CHOICE, shown.zoom->GetId());
            chosen.SetEventObject(shown.zoom);
            chosen.SetInt(int(choice));
            shown.zoom->GetEventHandler()->ProcessEvent(chosen);
            EXPECT_TRUE(ShowsAPage(shown.Drawn()));
            EXPECT_EQ(shown.pageField->GetValue(),
                      wxString::Format("%d", shown.preview->GetCurrentPage()));
        }

        wxPreviewFrame* frame = shown.frame;
        shown.Click(wxID_PREVIEW_CLOSE);
        EXPECT_TRUE(twtest::PumpUntil([&] { return ShownPreviewFrame() != frame; }))
            << "Close closes the preview";
        EXPECT_TRUE(m_frame->IsEnabled());
    }
}

namespace {

// Runs the toolkit's own loop, as the program's main loop runs, until the
// condition holds: the tests' pump hands out idle time every round, which
// would bring the toolkit's update events whatever had happened.
bool ToolkitRunsUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + twtest::WAIT_LIMIT;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        g_usleep(5000);
    }
    return true;
}

// Whatever the toolkit has to do now done: a source of the lowest priority,
// queued after it, has run.
bool ToolkitSettled()
{
    bool ran = false;
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return gboolean(G_SOURCE_REMOVE);
        },
        &ran, nullptr);
    return ToolkitRunsUntil([&ran] { return ran; });
}

} // namespace

// The preview's page buttons, as GTK shows them, after each press: Tab to
// Next, Last and Previous and Space, as from the keyboard, then a screen reader's
// action (what the accessibility bridge does for a reader's doAction) on
// First, Last and Previous. Only the toolkit's own loop runs meanwhile, as in
// the program. Previous stayed greyed at the last page, and Next usable.
TEST_F(PrintedPagesTest, ThePreviewsPageButtonsFollowThePageWhateverPressesThem)
{
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    wxString many;
    for (int n = 0; n < 200; ++n)
        many += wxString::Format("t%d = compute(%d, :key)\n", n, n);
    m_editor->SetText(many);
    ASSERT_TRUE(m_editor->PreviewPrint());
    PreviewControls shown(ShownPreviewFrame());
    ASSERT_NE(shown.frame, nullptr);
    shown.Drawn(); // laid out
    const auto* printout = dynamic_cast<const TwEditorPrintout*>(shown.preview->GetPrintout());
    ASSERT_NE(printout, nullptr);
    const int pages = int(twtest::PageStarts(*printout).size());
    ASSERT_GE(pages, 3);
    wxPreviewControlBar* bar = shown.frame->GetControlBar();
    const auto button = [bar](int id) { return bar->FindWindow(id)->GetHandle(); };
    const auto expectButtonsAt = [&](int page) {
        ASSERT_TRUE(ToolkitSettled());
        ASSERT_EQ(shown.preview->GetCurrentPage(), page);
        EXPECT_EQ(bool(gtk_widget_is_sensitive(button(wxID_PREVIEW_FIRST))), page > 1);
        EXPECT_EQ(bool(gtk_widget_is_sensitive(button(wxID_PREVIEW_PREVIOUS))), page > 1);
        EXPECT_EQ(bool(gtk_widget_is_sensitive(button(wxID_PREVIEW_NEXT))), page < pages);
        EXPECT_EQ(bool(gtk_widget_is_sensitive(button(wxID_PREVIEW_LAST))), page < pages);
    };
    expectButtonsAt(1);

    // A page change gives the page the keyboard: each press is Tab from the
    // page to its button, then Space.
    for (const auto& press : {std::pair{wxID_PREVIEW_NEXT, 2}, std::pair{wxID_PREVIEW_LAST, pages},
                              std::pair{wxID_PREVIEW_PREVIOUS, pages - 1}}) {
        SCOPED_TRACE(wxString::Format("Space to page %d", press.second).utf8_string());
        ASSERT_TRUE(twtest::GiveKeyboard(shown.preview->GetCanvas()));
        for (int tab = 0; tab < 20 && !gtk_widget_has_focus(button(press.first)); ++tab)
            twtest::PressAndSettle(WXK_TAB);
        ASSERT_TRUE(gtk_widget_has_focus(button(press.first)));
        ASSERT_TRUE(keyboard.Burst({{XK_space, false}}));
        ASSERT_TRUE(
            ToolkitRunsUntil([&] { return shown.preview->GetCurrentPage() == press.second; }));
        expectButtonsAt(press.second);
    }

    const struct
    {
        int id;
        int page;
    } actions[] = {
        {wxID_PREVIEW_FIRST, 1}, {wxID_PREVIEW_LAST, pages}, {wxID_PREVIEW_PREVIOUS, pages - 1}};
    for (const auto& action : actions) {
        SCOPED_TRACE(wxString::Format("the reader's action to page %d", action.page).utf8_string());
        AtkObject* accessible = gtk_widget_get_accessible(button(action.id));
        ASSERT_TRUE(ATK_IS_ACTION(accessible));
        ASSERT_TRUE(atk_action_do_action(ATK_ACTION(accessible), 0));
        ASSERT_TRUE(
            ToolkitRunsUntil([&] { return shown.preview->GetCurrentPage() == action.page; }));
        expectButtonsAt(action.page);
    }
    shown.frame->Close(true);
    twtest::PumpEvents();
}

// An empty document prints one empty page, the page its preview shows.
TEST_F(PrintedPagesTest, AnEmptyDocumentPrintsOneEmptyPage)
{
    m_editor->SetText(wxString());
    EXPECT_TRUE(Print("pdf", "empty").empty()) << "no words";
    const twtest::CommandResult info = twtest::RunCommand("pdfinfo " + twtest::Quoted(m_printed));
    EXPECT_NE(info.output.find("Pages:           1\n"), std::string::npos) << info.output;
}
