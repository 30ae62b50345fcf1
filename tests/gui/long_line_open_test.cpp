// Opening a file whose one line is too long for the editing control to lay
// out at once, on every way a file loads: the progress window keeps moving
// while the control lays the line out (other windows repaint, and a click on
// Cancel is taken), while no view of a document paints and no command or
// typing reaches one, the title changes when the page does, and Cancel leaves
// the pages as they were. A change that has the control lay the line out
// again (zoom, fonts, a taller view) shows its progress too. With the
// ticking font map off (PatchesOff.*), the window moves and takes Cancel
// at most before the layout, which then runs whole: the loads are only checked
// to end as they should.
#include "addon_frame_fixture.h"
#include "app/command_line.h"
#include "editor/tw_styles.h"
#include "long_line_layout.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/long_layout_ticks.h"
#include "platform/toolkit/toolkit_patches.h"
#include "progress_window_driver.h"
#include "support/file_choosers.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_notebook.h"

#include <pango/pangocairo.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <string>

namespace {

using twtest::LAYING_OUT;
using twtest::LayoutTicks;
using twtest::OneLongLine;

// Moves of the bar the user waits to see while the line is laid out.
constexpr int MOVES = 3;

// What the user saw of the progress window while the line was laid out.
struct LayoutSeen
{
    bool layingOut = false; // the window said the line was being laid out
    int moves = 0;          // how often its bar moved meanwhile
    wxString title;         // the window's
    wxString frameTitle;    // the main window's meanwhile
    bool cancelButton = false;
    bool answered = false; // Cancel clicked
};

class LongLineOpenTest : public AddonFrameFixture
{
protected:
    // Runs the step with the user watching its progress window (the watched
    // window asked to repaint once it shows): the bar's moves while the line
    // is laid out are seen one by one, and Cancel is clicked after them when
    // asked.
    LayoutSeen Watch(wxWindow* watched, bool cancel, const std::function<void()>& step)
    {
        LayoutSeen seen;
        twtest::ProgressWindowDriver user(watched,
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        bool moved = false;
        user.HoldWhile([&] {
            wxGenericProgressDialog* window = twtest::ShownProgressWindow();
            if (!window || !window->GetMessage().StartsWith(LAYING_OUT))
                return false;
            if (!seen.layingOut) {
                seen.layingOut = true;
                seen.title = window->GetTitle();
                seen.frameTitle = m_frame->GetTitle();
                seen.cancelButton = window->FindWindow(wxID_CANCEL) != nullptr;
            }
            if (seen.moves >= MOVES)
                return false;
            // Held once at each ask of the layout: the window updates then.
            moved = !moved;
            seen.moves += moved ? 1 : 0;
            return moved;
        });
        user.AnswerOnceTrue([&] { return cancel && seen.moves >= MOVES; });
        step();
        seen.answered = user.Answered();
        Pump();
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr);
        return seen;
    }

    // A window that paints while the views of documents are kept from
    // painting.
    wxWindow* StatusBar() const
    {
        wxWindow* bar = m_frame->GetStatusBar();
        return bar ? bar : m_frame;
    }

    twtest::TempDir m_dir;
};

} // namespace

TEST_F(LongLineOpenTest, TheLoadingWindowAnswersWhileTheLineIsLaidOut)
{
    SKIP_UNLESS_THE_LAYOUT_TICKS();
    const std::string line = OneLongLine();
    const wxString file = m_dir.Write("one_line.rb", line);
    wxArrayString names;
    names.Add(file);
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    ASSERT_NE(notebook, nullptr);
    TwEditor* shown = Editor();
    const wxWeakRef<TwEditor> stillShown(shown);
    const size_t pages = notebook->GetPageCount();
    const wxString title = m_frame->GetTitle();
    int shownPaints = 0;
    const auto countPaint = [&shownPaints](wxPaintEvent& event) {
        ++shownPaints;
        event.Skip();
    };
    shown->Bind(wxEVT_PAINT, countPaint);

    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled while laid out" : "run to its end");
        bool layingOut = false;
        int paintsBefore = -1;
        int shownPaintsMeanwhile = -1;
        wxString titleMeanwhile;
        {
            twtest::ProgressWindowDriver user(StatusBar(),
                                              twtest::ProgressWindowDriver::Answer::CancelButton);
            // Once the window says the line is being laid out, the status bar
            // and the page shown are asked to repaint, and the user waits for
            // the bar's paint; the page, a view of a document, waits for the
            // layout's end.
            const auto repaintedWhileLaidOut = [&] {
                wxGenericProgressDialog* window = twtest::ShownProgressWindow();
                if (!window || !window->GetMessage().StartsWith(LAYING_OUT))
                    return false;
                if (!layingOut) {
                    layingOut = true;
                    paintsBefore = user.PaintsWhileShown();
                    titleMeanwhile = m_frame->GetTitle();
                    shownPaints = 0;
                    StatusBar()->Refresh();
                    shown->Refresh();
                }
                if (user.PaintsWhileShown() <= paintsBefore)
                    return false;
                if (shownPaintsMeanwhile < 0)
                    shownPaintsMeanwhile = shownPaints;
                return true;
            };
            user.HoldWhile([&] {
                wxGenericProgressDialog* window = twtest::ShownProgressWindow();
                return window && window->GetMessage().StartsWith(LAYING_OUT) &&
                       !repaintedWhileLaidOut();
            });
            user.AnswerOnceTrue([&] { return cancelled && repaintedWhileLaidOut(); });
            EXPECT_EQ(notebook->LoadFiles(&names), !cancelled);
            EXPECT_EQ(user.Title(), wxT("Loading files..."));
            EXPECT_EQ(user.Answered(), cancelled);
        }
        Pump();
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr);
        EXPECT_TRUE(layingOut) << "the window said the line was being laid out";
        EXPECT_EQ(titleMeanwhile, title) << "the title waits for the page";
        EXPECT_EQ(shownPaintsMeanwhile, 0) << "the page painted while the line was laid out";
        if (cancelled) {
            EXPECT_EQ(notebook->GetPageCount(), pages) << "no page for a cancelled load";
            EXPECT_EQ(Editor(), shown);
            EXPECT_EQ(m_frame->GetTitle(), title);
            EXPECT_TRUE(twtest::PumpUntil([&] { return shownPaints > 0; }))
                << "the page did not repaint once the line was laid out";
        } else {
            // In place of the empty untitled page shown before.
            EXPECT_EQ(notebook->GetPageCount(), pages);
            EXPECT_EQ(Editor()->GetLength(), int(line.size()));
            EXPECT_TRUE(m_frame->GetTitle().Contains(wxT("one_line.rb"))) << m_frame->GetTitle();
        }
    }
    // The loaded file took the place of the untouched untitled page.
    EXPECT_FALSE(stillShown) << "the empty untitled page stayed beside the file";
    if (stillShown)
        stillShown->Unbind(wxEVT_PAINT, countPaint);
}

// A split view of the document whose long line the other view lays out
// again: while the layout runs, the pointer moves over the split view, keys
// are typed into it, a menu command is sent to it (as a key binding or a
// macro would) and it is asked to repaint. Nothing of it reaches the
// document or the screen until the layout has ended; then the view repaints,
// and the typing and the command stay refused.
TEST_F(LongLineOpenTest, ASplitViewNeitherPaintsNorTakesInputWhileTheOtherLaysTheLineOut)
{
    SKIP_UNLESS_THE_LAYOUT_TICKS();
    const std::string line = OneLongLine();
    ASSERT_TRUE(Editor()->LoadFile(m_dir.Write("one_line.rb", line), wxEmptyString));
    Command(ID_TWE_SPLIT_VERTICAL);
    Pump();
    TwEditorSplitter* splitter = m_frame->GetEditorSplitter(-1);
    ASSERT_TRUE(splitter && splitter->IsSplit());
    auto* laidOut = wxDynamicCast(splitter->GetWindow1(), TwEditor);
    auto* other = wxDynamicCast(splitter->GetWindow2(), TwEditor);
    ASSERT_TRUE(laidOut && other);
    ASSERT_EQ(laidOut->GetDocPointer(), other->GetDocPointer());
    // The selection a cut would take, and the keyboard in the split view.
    other->SetSelection(0, 5);
    FocusOn(other);
    ASSERT_TRUE(twtest::WindowsPlaced());
    const int length = other->GetLength();
    int otherPaints = 0;
    const auto countPaint = [&otherPaints](wxPaintEvent& event) {
        ++otherPaints;
        event.Skip();
    };
    other->Bind(wxEVT_PAINT, countPaint);

    // The pointer's arrival over the progress window says that the display's
    // input before it has been handled.
    class PointerArrival : public wxEventFilter
    {
    public:
        int FilterEvent(wxEvent& event) override
        {
            auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
            if (event.GetEventType() == wxEVT_MOTION && window && at != wxDefaultPosition &&
                window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition()) == at)
                arrived = true;
            return Event_Skip;
        }
        wxPoint at = wxDefaultPosition;
        bool arrived = false;
    } arrival;
    wxEvtHandler::AddFilter(&arrival);

    bool sent = false;
    int paintsMeanwhile = -1;
    int lengthMeanwhile = -1;
    {
        twtest::ProgressWindowDriver user(StatusBar(),
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        user.HoldWhile([&] {
            wxGenericProgressDialog* window = twtest::ShownProgressWindow();
            if (!window || !window->GetMessage().StartsWith(LAYING_OUT) || paintsMeanwhile >= 0)
                return false;
            if (!sent) {
                sent = true;
                otherPaints = 0;
                other->Refresh();
                wxUIActionSimulator input;
                const wxPoint inside = other->GetScreenPosition();
                input.MouseMove(inside + wxPoint(40, 30));
                input.MouseMove(inside + wxPoint(60, 50));
                input.Text("typed");
                wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
                cut.SetEventObject(other);
                other->GetEventHandler()->ProcessEvent(cut);
                arrival.at = window->GetScreenPosition() + window->GetSize() / 2;
                input.MouseMove(arrival.at);
                return true;
            }
            if (!arrival.arrived)
                return true;
            paintsMeanwhile = otherPaints;
            lengthMeanwhile = other->GetLength();
            return false;
        });
        // A change is no job to cancel.
        user.AnswerOnceTrue([] { return false; });
        laidOut->SetZoom(laidOut->GetZoom() + 2);
        // Laid out once the change is done, before the view paints.
        Pump();
    }
    wxEvtHandler::RemoveFilter(&arrival);
    ASSERT_TRUE(sent) << "no layout with its window";
    EXPECT_TRUE(arrival.arrived) << "the input before the pointer's arrival was not handled";
    EXPECT_EQ(paintsMeanwhile, 0) << "the split view painted while the line was laid out";
    EXPECT_EQ(lengthMeanwhile, length) << "the document changed while the line was laid out";
    EXPECT_TRUE(twtest::PumpUntil([&] { return otherPaints > 0; }))
        << "the split view did not repaint once the line was laid out";
    // Whatever typing was to arrive has arrived once the keyboard's sentinel
    // has come back.
    FocusOn(other);
    EXPECT_TRUE(twtest::SettleKeyboard(other));
    EXPECT_EQ(other->GetLength(), length) << "the typing or the command went through afterwards";
    EXPECT_EQ(other->GetTextRange(0, 5), wxT("x = 1"));
    other->Unbind(wxEVT_PAINT, countPaint);
}

// A timer of the program's; its ticks as the toolkit gives them, whether its
// work runs or waits.
class SeenTimer : public wxTimer
{
public:
    void Notify() override
    {
        ++ticks;
        wxTimer::Notify();
    }
    int ticks = 0;
};

// The program's own work that would otherwise run within the layout, where
// the progress window lets the loop run, waits for the layout's end: idle
// time (where the debugger's output is handed to the Console), what is posted
// to the program, the work of its timers (a repeating one that ticks twice
// meanwhile, a one-shot one), and the work of a child's end or a termination
// signal (which GLib's sources start). Each runs once the layout is over, and
// only then, whatever a GLib source of the test itself, idle at a lower rank,
// and the timers' own ticks show of the loop meanwhile.
TEST_F(LongLineOpenTest, IdleTimeTimersAndSignalsWaitForTheLayoutsEnd)
{
    SKIP_UNLESS_THE_LAYOUT_TICKS();
    ASSERT_TRUE(Editor()->LoadFile(m_dir.Write("one_line.rb", OneLongLine()), wxEmptyString));
    Pump();
    const auto layingOut = twtest::LayingOutShown;
    struct Runs
    {
        int during = 0;
        int after = 0;
    };
    Runs idle, signal, posted, repeated, once;
    const auto count = [&layingOut](Runs& runs) { ++(layingOut() ? runs.during : runs.after); };
    const auto onIdle = [&](wxIdleEvent& event) {
        count(idle);
        event.Skip();
    };
    SeenTimer repeating, oneShot;
    repeating.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { count(repeated); });
    oneShot.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { count(once); });
    bool started = false;
    int sentinels = 0;
    const GSourceFunc sentinel = [](gpointer seen) {
        ++*static_cast<int*>(seen);
        return G_SOURCE_REMOVE;
    };
    {
        twtest::ProgressWindowDriver user(StatusBar(),
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        user.HoldWhile([&] {
            if (!layingOut())
                return false;
            if (!started) {
                started = true;
                wxTheApp->Bind(wxEVT_IDLE, onIdle);
                wxWakeUpIdle();
                g_idle_add_full(G_PRIORITY_LOW, sentinel, &sentinels, nullptr);
                platform::RunOutsideTextLayout([&] { count(signal); });
                m_frame->CallAfter([&] { count(posted); });
                repeating.Start(1);
                oneShot.StartOnce(1);
            }
            return sentinels < 1 || repeating.ticks < 2 || oneShot.ticks < 1;
        });
        user.AnswerOnceTrue([] { return false; });
        Editor()->SetZoom(Editor()->GetZoom() + 2);
        Pump();
    }
    ASSERT_TRUE(started) << "no layout with its window";
    EXPECT_EQ(sentinels, 1);
    EXPECT_TRUE(twtest::PumpUntil([&] {
        return idle.after && signal.after && posted.after && repeated.after && once.after;
    }));
    repeating.Stop();
    EXPECT_EQ(idle.during, 0) << "idle time came while the line was laid out";
    EXPECT_EQ(signal.during, 0) << "a signal's work ran while the line was laid out";
    EXPECT_EQ(posted.during, 0) << "a posted call ran while the line was laid out";
    EXPECT_EQ(repeated.during, 0) << "a repeating timer's work ran while the line was laid out";
    EXPECT_EQ(once.during, 0) << "a one-shot timer's work ran while the line was laid out";
    EXPECT_EQ(signal.after, 1);
    EXPECT_EQ(posted.after, 1);
    // Its tick held meanwhile, and no other.
    EXPECT_EQ(once.after, 1);
    EXPECT_FALSE(oneShot.IsRunning());
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);
}

// Every way a file loads lays the line out within the load, its window moving
// meanwhile; the file's time is known before the window goes, so the
// keyboard coming back to the page asks nothing about the file.
TEST_F(LongLineOpenTest, EveryLoadLaysTheLineOutWithItsWindowMoving)
{
    const std::string line = OneLongLine();
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    ASSERT_NE(notebook, nullptr);
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    twtest::ScriptedMessageBox boxes;
    twtest::ScriptedFileNames names;

    const struct
    {
        const char* way;
        bool newPage;
        // Readies the page and gives the file that loads.
        std::function<wxString(const wxString& file)> prepare;
        std::function<void(const wxString& file)> load;
    } ways[] = {
        {"File > Open", true, [](const wxString& file) { return file; },
         [&](const wxString& file) {
             names.Answer(file);
             Command(wxID_OPEN);
         }},
        {"the first file on the command line", false, [](const wxString& file) { return file; },
         [&](const wxString& file) {
             CommandLineSettings settings;
             settings.files.Add(file);
             EXPECT_TRUE(wxGetApp().OpenStartupDocuments(settings).IsEmpty());
         }},
        {"into the page shown", false, [](const wxString& file) { return file; },
         [&](const wxString& file) { EXPECT_TRUE(Editor()->LoadFile(file, wxEmptyString)); }},
        {"reloaded when changed on disk", false,
         [&](const wxString& file) {
             // The page shows the file as it was, older; then it changes.
             const wxString shown = m_dir.Write("reloaded.rb", "short = 1\n");
             const wxDateTime past = wxDateTime::Now() - wxTimeSpan::Hours(3);
             EXPECT_TRUE(wxFileName(shown).SetTimes(nullptr, &past, nullptr));
             EXPECT_TRUE(Editor()->LoadFile(shown, wxEmptyString));
             EXPECT_TRUE(wxCopyFile(file, shown));
             return shown;
         },
         [&](const wxString&) {
             boxes.Answer(wxYES);
             EXPECT_TRUE(Editor()->IsAlteredOnDisk(true));
         }},
    };
    int n = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        const wxString written = m_dir.Write(wxString::Format("long%d.rb", ++n), line);
        // The page shows a file of its own, older than the new one.
        ASSERT_TRUE(Editor()->LoadFile(m_dir.Write("before.rb", "before = 1\n"), wxEmptyString));
        const wxDateTime older = wxDateTime::Now() - wxTimeSpan::Hours(2);
        ASSERT_TRUE(wxFileName(written).SetTimes(nullptr, &older, nullptr));
        const wxString file = way.prepare(written);
        const wxString name = wxFileName(file).GetFullName();
        FocusOn(Editor());
        const size_t pages = notebook->GetPageCount();
        const wxString titleBefore = m_frame->GetTitle();

        const LayoutSeen seen = Watch(StatusBar(), false, [&] { way.load(file); });
        if (LayoutTicks()) {
            EXPECT_TRUE(seen.layingOut);
            EXPECT_GE(seen.moves, MOVES) << "the bar moves while the line is laid out";
            EXPECT_TRUE(seen.cancelButton);
            EXPECT_EQ(seen.frameTitle, titleBefore) << "the title waits for the page";
        }
        EXPECT_EQ(notebook->GetPageCount(), pages + (way.newPage ? 1 : 0));
        EXPECT_EQ(Editor()->GetLength(), int(line.size()));
        EXPECT_TRUE(m_frame->GetTitle().Contains(name)) << m_frame->GetTitle();
        EXPECT_EQ(pango_cairo_font_map_get_default(), fontMap)
            << "the toolkit's own font map measures again";

        // The keyboard back on the page (a new page has it later): the file
        // is as loaded.
        if (!way.newPage) {
            EXPECT_TRUE(twtest::PumpUntil([this] { return wxWindow::FindFocus() == Editor(); }));
        }
        Pump();
        EXPECT_FALSE(Editor()->IsAlteredOnDisk(false));
        EXPECT_EQ(boxes.Pending(), 0u);
    }
    EXPECT_EQ(names.Pending(), 0u);
}

// Cancelled while the line is laid out, a load into the page shown leaves the
// page with its own text, name and title.
TEST_F(LongLineOpenTest, ACancelledLoadIntoThePageShownLeavesItAsItWas)
{
    SKIP_UNLESS_THE_LAYOUT_TICKS();
    const wxString before = m_dir.Write("before.rb", "before = 1\n");
    ASSERT_TRUE(Editor()->LoadFile(before, wxEmptyString));
    Editor()->GotoPos(3);
    Pump();
    const wxString title = m_frame->GetTitle();
    const wxString file = m_dir.Write("one_line.rb", OneLongLine());

    const LayoutSeen seen =
        Watch(StatusBar(), true, [&] { EXPECT_FALSE(Editor()->LoadFile(file, wxEmptyString)); });
    EXPECT_TRUE(seen.layingOut);
    EXPECT_TRUE(seen.answered);
    EXPECT_EQ(Editor()->GetText(), wxT("before = 1\n"));
    EXPECT_EQ(Editor()->GetFileName(), before);
    EXPECT_EQ(Editor()->GetCurrentPos(), 3);
    EXPECT_FALSE(Editor()->GetModify());
    EXPECT_EQ(m_frame->GetTitle(), title);
    Editor()->AddText(wxT("x"));
    EXPECT_EQ(Editor()->GetText(), wxT("befxore = 1\n")) << "the page takes typing as before";
}

// A change after which the control lays the line out again shows progress
// too, without a Cancel that could not take the change back.
TEST_F(LongLineOpenTest, AChangeThatLaysTheLineOutAgainShowsProgress)
{
    const std::string line = OneLongLine();
    m_frame->SetSize(wxSize(700, 400));
    Pump();
    ASSERT_TRUE(Editor()->LoadFile(m_dir.Write("one_line.rb", line), wxEmptyString));
    Pump();
    TwEditorStyles& styles = Editor()->GetStyles();
    ASSERT_TRUE(styles.IsOk());

    const struct
    {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"zoom", [&] { Editor()->SetZoom(Editor()->GetZoom() + 2); }},
        {"a larger font",
         [&] {
             styles.SetSize(TWE_STYLE_DEFAULT_TEXT,
                            styles.GetSize(TWE_STYLE_DEFAULT_TEXT, true) + 3);
             styles.UpdateAllEditors();
         }},
        {"a taller view",
         [&] {
             const int lines = Editor()->LinesOnScreen();
             m_frame->SetSize(wxSize(700, 700));
             EXPECT_TRUE(twtest::PumpUntil([&] { return Editor()->LinesOnScreen() > lines; }));
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        const LayoutSeen seen = Watch(StatusBar(), false, [&] {
            change.make();
            // Laid out once the change is done, before the page paints.
            Pump();
        });
        if (LayoutTicks()) {
            EXPECT_TRUE(seen.layingOut);
            EXPECT_GE(seen.moves, MOVES) << "the bar moves while the line is laid out";
            EXPECT_FALSE(seen.cancelButton);
        }
        EXPECT_EQ(Editor()->GetLength(), int(line.size()));
    }
}

// Started with the file, the window lays the line out once, at the size the
// page has when the window shows.
TEST_F(LongLineOpenTest, AFileGivenAtStartIsLaidOutOnceAtItsShownSize)
{
    m_frame->Destroy();
    Pump();
    TwEditorOptions options = wxGetApp().CreateStartupOptions();
    options.GetMenuManager()->InitForNotebook();
    m_frame = wxGetApp().CreateMainFrame(options);
    const wxString file = m_dir.Write("one_line.rb", OneLongLine());
    CommandLineSettings settings;
    settings.files.Add(file);

    const LayoutSeen seen = Watch(StatusBar(), false, [&] {
        EXPECT_TRUE(wxGetApp().OpenStartupDocuments(settings).IsEmpty());
    });
    if (LayoutTicks()) {
        EXPECT_TRUE(seen.layingOut);
    }
    EXPECT_EQ(Editor()->GetFileName(), file);

    const LayoutSeen shown = Watch(StatusBar(), false, [&] {
        platform::ShowTopLevel(*m_frame);
        ASSERT_TRUE(twtest::PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
        Pump();
    });
    // Left to the toolkit, the window is laid out at a placeholder size
    // first, and the line laid out again at the size shown.
    if (platform::ToolkitPatchOn(platform::ToolkitPatch::FirstShowAtOwnSize)) {
        EXPECT_FALSE(shown.layingOut) << "no second layout when the window shows";
    }
}
