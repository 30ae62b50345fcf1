// The find-all results view colours and marks its lines as they come into
// view: whatever order that happens in, the result must look the same as
// colouring and marking the whole list at once.
#include "dialogs/find_results_view.h"
#include "editor/find_replace_data.h"
#include "editor/find_results.h"
#include "editor/tw_editor.h"
#include "editor/tw_lang_table.h"
#include "editor/tw_markers.h"
#include "editor/tw_style_record.h"
#include "progress_window_driver.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <utility>
#include <vector>

namespace {
// Results are numbered from 0 to 299 here. The view is expected to count one line more, 301, for
// the empty line after the last line end.
constexpr int kLines = 300;

class FindResultsViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("results"), wxDefaultPosition, wxSize(600, 300));
        m_options.GetPrefs() = TwEditorPrefs::GetGlobalPrefs();
        m_options.GetStyles() = TwEditorStyles::GetGlobalStyles();
        m_options.GetLangs() = TwEditorLangs::GetGlobalLangs();
        m_source = NewEditor();
        m_view = new FindResultsView(m_frame);
        m_frame->Show();

        // Ruby whose colouring runs on from line to line: a string left open
        // is closed some lines further on.
        const char* const lines[] = {
            "def area(r)\n",
            "  name = \"disc (x)\" # needle\n",
            "  open = \"needle\n",
            "  still in the string\n",
            "  closed\" + needle\n",
            "  r * r # b.rb\n",
            "end\n",
        };
        // The file changes half way, inside an open string: 149 % 7 is 2, so result 149 is the
        // a.rb line that opens the string, and result 150 (150 % 7 is 3) is "still in the string"
        // under "b (1).rb", numbered 151. The brackets and digit in that name look like the number
        // column, which puts the split between name and number to the test.
        for (int n = 0; n < kLines; ++n)
            m_data.m_findAllResults.Add(FormatFindResultLine(
                1, 0, 1, n < kLines / 2 ? wxT("a.rb") : wxT("b (1).rb"), n + 1,
                wxString::FromUTF8(lines[n % (sizeof lines / sizeof lines[0])])));
    }

    void TearDown() override
    {
        // A top-level window is deleted later, from the event loop, so the events are pumped to
        // let it go before the next test. The view and the editors are its children and go with
        // it.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    TwEditor* NewEditor()
    {
        auto* editor = new TwEditor(m_frame);
        editor->CreateOptions(m_options);
        editor->SetLanguage(TwEditorLangs::GetGlobalLangs().FindLanguageByFilename("a.rb"));
        return editor;
    }

    // The list coloured and marked all at once, in a plain editor.
    TwEditor* WholeListAtOnce()
    {
        TwEditor* reference = NewEditor();
        const FindResultsText joined = JoinFindResults(m_data.m_findAllResults);
        reference->SetTextRaw(joined.text.c_str());
        // The Ruby colouring comes first: it writes a style for the whole text, and run after the
        // loop below it would wipe out styles 3 and 4.
        reference->Colourise(0, -1);
        const TwEditorStyles& styles = TwEditorStyles::GetGlobalStyles();
        styles.SetEditorStyle(3, TWE_STYLE_STRING, reference, false);
        styles.SetEditorStyle(4, TWE_STYLE_NUMBER, reference, false);
        for (size_t n = 0; n < joined.parts.size(); ++n) {
            const int start = static_cast<int>(joined.lineStarts[n]);
            // StartStyling sets the position and SetStyling colours a length from there. The name
            // and the number do not touch, so each run needs a start of its own.
            reference->StartStyling(start);
            reference->SetStyling(static_cast<int>(joined.parts[n].fileLength), 3);
            reference->StartStyling(start + static_cast<int>(joined.parts[n].numberOffset));
            reference->SetStyling(static_cast<int>(joined.parts[n].numberLength), 4);
        }
        std::vector<int> starts;
        std::vector<int> ends;
        // One search over the whole text finds matches that run over a line end too, which a
        // search line by line would miss.
        reference->FindStringsInRange(m_data.GetFindString(), static_cast<int>(m_data.GetFlags()),
                                      0, reference->GetLength(), &starts, &ends);
        for (size_t i = 0; i < starts.size(); ++i)
            reference->SetIndicator(starts[i], ends[i] - starts[i], TWE_INDICATOR_0);
        return reference;
    }

    // The first position where the two differ in text, style or mark; -1 if none.
    static int FirstDifference(TwEditor* view, TwEditor* reference)
    {
        // Different texts are reported as position 0. This has to be settled first, since the loop
        // below takes positions of the one for positions of the other.
        if (view->GetText() != reference->GetText())
            return 0;
        for (int pos = 0; pos < view->GetLength(); ++pos) {
            if (view->GetStyleAt(pos) != reference->GetStyleAt(pos) ||
                (view->IndicatorAllOnFor(pos) & 1) != (reference->IndicatorAllOnFor(pos) & 1))
                return pos;
        }
        return -1;
    }

    wxFrame* m_frame = nullptr;
    TwEditorOptions m_options;
    TwEditor* m_source = nullptr;
    FindResultsView* m_view = nullptr;
    TwEditorFindReplaceData m_data;
};
} // namespace

TEST_F(FindResultsViewTest, LinesDoneInAnyOrderLookAsIfDoneAllAtOnce)
{
    const struct
    {
        const char* name;
        const char* find;
        int flags;
    } cases[] = {
        {"a word", "needle", TWE_FIND_DOWN},
        {"whole word, in file names too", "rb", TWE_FIND_DOWN | TWE_FIND_WHOLEWORD},
        {"regular expression at line starts", "^[ab]", TWE_FIND_DOWN | TWE_FIND_REGEXP},
        {"empty matches", "x*", TWE_FIND_DOWN | TWE_FIND_REGEXP},
        {"across a line end", "\nb", TWE_FIND_DOWN},
    };
    const std::pair<int, int> chunks[] = {{200, 260}, {0, 40},    {100, 120},
                                          {41, 99},   {121, 199}, {261, kLines}};
    for (const auto& c : cases) {
        m_data.SetFindString(wxString::FromUTF8(c.find));
        m_data.SetFlags(static_cast<wxUint32>(c.flags));
        // The same view is filled again for each case, so colours or marks left over from the case
        // before would show up as a difference.
        m_view->Fill(m_data, m_source);
        ASSERT_EQ(m_view->GetLineCount(), kLines + 1) << c.name;
        for (const auto& chunk : chunks)
            m_view->DecorateLines(chunk.first, chunk.second);
        TwEditor* reference = WholeListAtOnce();
        const int difference = FirstDifference(m_view, reference);
        // The message is put together only when the check fails, so the position looked up here is
        // a real one and not -1.
        EXPECT_EQ(difference, -1) << c.name << ": line " << m_view->LineFromPosition(difference);
        reference->Destroy();
    }
}

TEST_F(FindResultsViewTest, LinesScrolledIntoViewAreColouredAndMarked)
{
    m_view->SetSize(m_frame->GetClientSize());
    m_view->Show();
    m_data.SetFindString(wxT("needle"));
    m_data.SetFlags(TWE_FIND_DOWN);
    m_view->Fill(m_data, m_source);
    twtest::PumpEvents();

    // Line 249 is "b (1).rb ( 250)   closed\" + needle".
    const int line = 249;
    // DecorateLines is not called in this test: the colours and marks have to come from scrolling
    // and painting alone, which is why the view was given a size and shown.
    m_view->ScrollToLine(line - 2);
    m_view->Refresh();
    m_view->Update();
    twtest::PumpEvents();
    const int start = m_view->PositionFromLine(line);
    EXPECT_EQ(m_view->GetStyleAt(start), 3) << "the file name";
    // The name "b (1).rb" takes offsets 0 to 7, then come a space and the bracket, so the padded
    // number begins at offset 10.
    EXPECT_EQ(m_view->GetStyleAt(start + 10), 4) << "the line number";
    const int needle = start + m_view->GetLine(line).Find(wxT("needle"));
    EXPECT_TRUE(m_view->IndicatorAllOnFor(needle) & 1) << "the find text";
}

// A long list is put in the view with progress; Cancel leaves the results
// and the view empty, and a list run to its end is the whole list.
TEST_F(FindResultsViewTest, FillingShowsProgressAndCancelLeavesTheListEmpty)
{
    // A cancelled fill empties the list in m_data, so a copy is kept to start both rounds from the
    // same 300 results.
    const wxArrayString results = m_data.m_findAllResults;
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
        m_data.m_findAllResults = results;
        twtest::ProgressWindowDriver user(m_view,
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        // The driver would press Cancel; with a condition that stays false it only watches, and
        // the list runs to its end.
        if (!cancelled)
            user.AnswerOnceTrue([] { return false; });
        m_view->Fill(m_data, m_source);
        EXPECT_TRUE(twtest::PumpUntil([&] { return !twtest::ShownProgressWindow(); }));
        EXPECT_TRUE(user.Appeared());
        EXPECT_EQ(user.Answered(), cancelled);
        EXPECT_EQ(m_view->GetLineCount(), cancelled ? 1 : kLines + 1);
        EXPECT_EQ(m_data.m_findAllResults.GetCount(), cancelled ? 0u : results.GetCount());
    }
}
