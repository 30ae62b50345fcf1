// What runs while the toolkit waits for another program's clipboard (its
// timers) and would use the clipboard too: the wait ends with
// its text, and the second use is refused without a toolkit assertion.
#include "addon_frame_fixture.h"
#include "platform/toolkit/toolkit_patches.h"
#include "support/wait_limit.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// After the test framework: Xlib's macros (None, Bool) would break it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Another program owning the clipboard with a text, on a connection of its
// own, that answers no request until the test lets it: the toolkit's wait
// lasts as long as the test needs.
class SlowClipboardOwner
{
public:
    explicit SlowClipboardOwner(std::string text) : m_text(std::move(text))
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display || pipe(m_wake) != 0)
            return;
        m_window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        m_targets = XInternAtom(m_display, "TARGETS", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        m_owns = XGetSelectionOwner(m_display, m_clipboard) == m_window;
        m_thread = std::thread([this] { Serve(); });
    }

    ~SlowClipboardOwner()
    {
        if (m_thread.joinable()) {
            m_ending = true;
            Wake();
            m_thread.join();
        }
        if (m_display) {
            if (m_window)
                XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
        for (const int end : m_wake)
            if (end >= 0)
                close(end);
    }
    SlowClipboardOwner(const SlowClipboardOwner&) = delete;
    SlowClipboardOwner& operator=(const SlowClipboardOwner&) = delete;

    bool Owns() const { return m_owns; }
    int Requests() const { return m_requests; }

    // Answers the requests held and every one after.
    void Release()
    {
        m_released = true;
        Wake();
    }

private:
    void Wake() { [[maybe_unused]] const ssize_t written = write(m_wake[1], "w", 1); }

    void Serve()
    {
        std::vector<XSelectionRequestEvent> held;
        const auto limit = std::chrono::steady_clock::now() + twtest::WAIT_LIMIT;
        while (!m_ending) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest) {
                    ++m_requests;
                    held.push_back(event.xselectionrequest);
                }
            }
            // Bounded, so that a fault that never releases cannot hang the run.
            if (m_released || std::chrono::steady_clock::now() >= limit) {
                for (const XSelectionRequestEvent& request : held)
                    Answer(request);
                held.clear();
            }
            pollfd fds[] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (poll(fds, 2, 1000) > 0 && (fds[1].revents & POLLIN)) {
                char drained[16];
                [[maybe_unused]] const ssize_t read_ = read(m_wake[0], drained, sizeof drained);
            }
        }
    }

    void Answer(const XSelectionRequestEvent& request)
    {
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.requestor = request.requestor;
        answer.selection = request.selection;
        answer.target = request.target;
        answer.time = request.time;
        answer.property = request.property != 0 ? request.property : request.target;
        if (request.target == m_targets) {
            const Atom offered[] = {m_targets, m_utf8};
            XChangeProperty(m_display, request.requestor, answer.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == m_utf8) {
            XChangeProperty(m_display, request.requestor, answer.property, m_utf8, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(m_text.data()),
                            int(m_text.size()));
        } else {
            answer.property = 0;
        }
        XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
        XFlush(m_display);
    }

    std::string m_text;
    Display* m_display = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0, m_targets = 0, m_utf8 = 0;
    bool m_owns = false;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_ending{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

class ClipboardWaits : public AddonFrameFixture
{
protected:
    // A view in a window of its own: the one that uses the clipboard from
    // inside the wait.
    TwEditor* OtherView()
    {
        auto* window = new wxFrame(m_frame, wxID_ANY, "other", wxPoint(0, 0), wxSize(300, 200));
        auto* view = new TwEditor(window, wxID_ANY);
        view->SetText("one two three");
        view->SetEmptySelection(0);
        window->Show();
        EXPECT_TRUE(twtest::PumpUntil([view] { return view->IsShownOnScreen(); }));
        Pump();
        return view;
    }
};

} // namespace

// Paste Rectangular waits for the other program's text; meanwhile a timer
// (the toolkit runs them in its wait) uses the clipboard again, as each row
// does. The paste still
// puts the text in, what came in between gets no clipboard (a paste pastes
// nothing), and the toolkit asserts nothing (the test's handler fails on it).
TEST_F(ClipboardWaits, AUseInsideAWaitIsRefusedAndTheWaitEndsWithItsText)
{
    if (!platform::ToolkitPatchOn(platform::ToolkitPatch::OneClipboardUse))
        GTEST_SKIP() << "the toolkit's own clipboard object asserts";
    const struct
    {
        const char* what;
        std::function<void(TwEditor*)> inside; // in the wait's first timer tick
    } cases[] = {
        // A new view (the Find window's results) asks whether it can paste.
        {"a view is made", [](TwEditor* view) { new TwEditor(view->GetParent(), wxID_ANY); }},
        {"the control pastes", [](TwEditor* view) { view->Paste(); }},
        {"Paste Rectangular", [](TwEditor* view) { view->PasteRectangular(); }},
        {"the control copies a rectangular selection",
         [](TwEditor* view) {
             view->SetRectangularSelectionAnchor(0);
             view->SetRectangularSelectionCaret(3);
             view->Copy();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwEditor* editor = Editor();
        editor->SetText("x\n");
        editor->SetEmptySelection(0);
        TwEditor* view = OtherView();

        SlowClipboardOwner owner("abc");
        ASSERT_TRUE(owner.Owns());
        bool ran = false;
        wxTimer tick;
        tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (ran || !wxTheClipboard->IsOpened() || owner.Requests() == 0)
                return;
            ran = true;
            c.inside(view);
            owner.Release();
        });
        tick.Start(1);
        // In a running event loop, as the program's commands run: the
        // toolkit's wait is a yield of that loop.
        bool pasted = false;
        wxGUIEventLoop loop;
        wxTheApp->CallAfter([&] {
            pasted = editor->PasteRectangular();
            loop.Exit();
        });
        loop.Run();
        EXPECT_TRUE(pasted);
        tick.Stop();

        EXPECT_TRUE(ran);
        EXPECT_EQ(editor->GetText(), "abcx\n");
        EXPECT_EQ(view->GetText(), "one two three");
        view->GetParent()->Destroy();
        Pump();
    }
}
