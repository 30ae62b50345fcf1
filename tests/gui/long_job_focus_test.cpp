// The keyboard after a long job's progress window has gone, cancelled or run
// to its end: it is back with the control that had it before the job, and a
// letter the user types next lands in the document, on a bare display and
// under a window manager; but a job that ends while the user is in another
// program leaves that program in front.
#include "addon_frame_fixture.h"
#include "addons/ruby_indenter.h"
#include "desktop_session.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/find_replace_data.h"
#include "modal_dialog_script.h"
#include "platform/toolkit/keyboard_focus.h"
#include "platform/toolkit/toolkit_window.h"
#include "progress_window_driver.h"
#include "ui/command_ids.h"
#include "ui/long_job.h"
#include "window_manager.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// After the toolkit and the test framework: Xlib's macros would break them.
#include "platform/host/window_services.h"
#include "window_place.h"
#include "x11_test_windows.h"

namespace {

wxString Repeated(const wxString& piece, int times)
{
    wxString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

wxString NumberedLinesOf(const wxString& format, int count)
{
    wxString text;
    for (int n = 1; n <= count; ++n)
        text += wxString::Format(format, n);
    return text;
}

std::string Describe(wxWindow* window)
{
    if (!window)
        return "nothing";
    return (window->GetClassInfo()->GetClassName() + wxString(" \"") + window->GetLabel() +
            wxT("\" in ") + wxGetTopLevelParent(window)->GetClassInfo()->GetClassName())
        .utf8_string();
}

class LongJobFocusTest : public AddonFrameFixture
{
protected:
    void TearDown() override
    {
        CloseFindWindow();
        TWE_FindReplaceData.m_findAllResults.Clear();
        AddonFrameFixture::TearDown();
    }

public:
    static TwEditorFindReplaceDialog* FindWindow()
    {
        return wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                             TwEditorFindReplaceDialog);
    }

    static void CloseFindWindow()
    {
        if (wxWindow* find = FindWindow())
            find->Destroy();
        twtest::PumpEvents();
    }

    // The find window over the editor, opened by the editor's own command,
    // with the texts to find and replace and only the boxes given ticked.
    wxWindow* OpenFindPanel(TwEditor* editor, bool replace, const wxString& find,
                            const wxString& replacement, std::initializer_list<int> ticked)
    {
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN);
        wxCommandEvent command(wxEVT_MENU, replace ? static_cast<int>(ID_TWE_REPLACE)
                                                   : static_cast<int>(wxID_FIND));
        editor->HandleEvent(command);
        TwEditorFindReplaceDialog* dialog = nullptr;
        twtest::PumpUntil([&] { return (dialog = FindWindow()) && dialog->IsShownOnScreen(); });
        if (!dialog)
            return nullptr;
        wxWindow* panel = dialog->GetPanel();
        for (int id : {ID_TWE_FINDDLG_REGEXP, ID_TWE_FINDDLG_FINDALL, ID_TWE_FINDDLG_BOOKMARKALL,
                       ID_TWE_FINDDLG_WRAPAROUND}) {
            auto* box = wxDynamicCast(panel->FindWindow(id), wxCheckBox);
            const bool tick = std::find(ticked.begin(), ticked.end(), id) != ticked.end();
            if (box && box->IsShown() && box->GetValue() != tick) {
                twtest::ClickAt(box);
                twtest::PumpUntil([box, tick] { return box->GetValue() == tick; });
            }
        }
        wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox)->SetValue(find);
        if (replace)
            wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_COMBO), wxComboBox)
                ->SetValue(replacement);
        twtest::PumpEvents();
        return panel;
    }

    // The pointer over the window: on a bare display the keyboard is the
    // window's under the pointer.
    static void PointAt(wxWindow* window)
    {
        EXPECT_TRUE(twtest::MovePointer(window->GetScreenPosition() + wxPoint(20, 20)));
    }

    static void PressOver(wxWindow* window, int key)
    {
        PointAt(window);
        wxUIActionSimulator().Char(key);
    }

    // The print preview's window while it is open.
    static wxWindow* OpenPreview()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (wxDynamicCast(window, wxPreviewFrame) && window->IsShown() &&
                !window->IsBeingDeleted())
                return window;
        return nullptr;
    }

    twtest::TempDir m_dir;
};

} // namespace

TEST_F(LongJobFocusTest, TheKeyboardGoesBackAfterTheProgressWindow)
{
    using Fixture = LongJobFocusTest;
    using Driver = twtest::ProgressWindowDriver;
    const struct
    {
        const char* job;
        Driver::Answer cancel; // how the user cancels it
        // The user's driver makes any job show its window and holds it until
        // answered: a small document does.
        std::function<wxString()> document;
        // Starts the job as the user does, and gives the control that has
        // the keyboard then.
        std::function<wxWindow*(Fixture&, TwEditor*, const Driver&)> start;
        // Whatever the job left open over the document, closed by the user.
        std::function<void(Fixture&)> backToDocument;
    } kinds[] = {
        {"Ruby Beautify", Driver::Answer::EscapeKey,
         [] { return Repeated(wxT("def a\nif b\nc = [1,\n2]\nend\nend\n"), 50); },
         [](Fixture&, TwEditor* editor, const Driver&) -> wxWindow* {
             BeautifyCurrentEditor(wxGetApp().m_frame);
             return editor;
         },
         nullptr},
        {"Replace All", Driver::Answer::CancelButton,
         [] {
             return NumberedLinesOf(wxT("line %d: the cat sat on the mat near the door\n"), 200);
         },
         [](Fixture& test, TwEditor* editor, const Driver&) -> wxWindow* {
             wxWindow* panel = test.OpenFindPanel(editor, true, wxT("the"), wxT("teh"), {});
             wxWindow* button = panel ? panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL) : nullptr;
             if (!button)
                 return nullptr;
             twtest::ScriptedMessageBox boxes;
             boxes.Answer(wxOK);
             twtest::ClickAt(button);
             twtest::PumpUntil([&boxes] { return boxes.Pending() == 0; });
             return button;
         },
         [](Fixture& test) { PressOver(test.FindWindow(), WXK_ESCAPE); }},
        {"Find All", Driver::Answer::EscapeKey,
         [] { return wxT("ab\n") + wxString('a', 2000) + wxT("\nab\n"); },
         [](Fixture& test, TwEditor* editor, const Driver&) -> wxWindow* {
             wxWindow* panel = test.OpenFindPanel(editor, false, wxT("a*b"), wxEmptyString,
                                                  {ID_TWE_FINDDLG_REGEXP, ID_TWE_FINDDLG_FINDALL});
             wxWindow* button = panel ? panel->FindWindow(ID_TWE_FINDDLG_FIND) : nullptr;
             if (button)
                 twtest::ClickAt(button);
             return button;
         },
         [](Fixture& test) { PressOver(test.FindWindow(), WXK_ESCAPE); }},
        {"print preview", Driver::Answer::CancelButton,
         [] { return NumberedLinesOf(wxT("line %d: puts \"printed\"\n"), 300); },
         [](Fixture&, TwEditor* editor, const Driver& user) -> wxWindow* {
             // The preview lays out its pages once it is on the screen;
             // cancelled, it closes and the editor has the keyboard, run to
             // its end, it shows them with the keyboard.
             editor->PreviewPrint();
             twtest::PumpUntil([&user] {
                 return user.Appeared() && !twtest::ShownProgressWindow() &&
                        (!user.Answered() || !OpenPreview());
             });
             auto* preview = wxDynamicCast(OpenPreview(), wxPreviewFrame);
             return preview ? preview->GetControlBar()->GetPrintPreview()->GetCanvas()
                            : static_cast<wxWindow*>(editor);
         },
         [](Fixture&) {
             if (wxWindow* preview = OpenPreview())
                 PressOver(preview, WXK_ESCAPE);
         }},
        {"export", Driver::Answer::EscapeKey,
         [] {
             return Repeated(
                 wxT("class A\n  def go(x) # note\n    @a = \"text #{x}\" * 2\n  end\nend\n"), 100);
         },
         [](Fixture& test, TwEditor* editor, const Driver&) -> wxWindow* {
             editor->SetFileName(test.m_dir.File(wxT("long.rb")), false);
             if (wxFileExists(test.m_dir.File(wxT("long.pdf"))))
                 wxRemoveFile(test.m_dir.File(wxT("long.pdf")));
             twtest::ModalScript script({[](wxDialog& dialog) {
                 if (auto* format = twtest::FindChild<wxChoice>(&dialog))
                     format->SetSelection(TWE_EXPORT_FORMAT_PDF);
                 twtest::PressButton(dialog, wxID_OK);
             }});
             editor->ExportDocument();
             return editor;
         },
         nullptr},
    };

    twtest::OnBothDesktops([&] {
        for (const auto& kind : kinds)
            for (const bool cancelled : {true, false}) {
                SCOPED_TRACE(kind.job);
                SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
                TwEditor* editor = Editor();
                ASSERT_NE(editor, nullptr);
                editor->SetText(kind.document());
                editor->EmptyUndoBuffer();
                editor->SetEmptySelection(0);
                FocusOn(editor);
                wxWeakRef<wxWindow> had;
                {
                    Driver user(editor, kind.cancel);
                    // Run to its end, the window is never answered.
                    if (!cancelled)
                        user.AnswerOnceTrue([] { return false; });
                    had = kind.start(*this, editor, user);
                    ASSERT_TRUE(had);
                    EXPECT_TRUE(twtest::PumpUntil([&] {
                        return user.Appeared() && !twtest::ShownProgressWindow() &&
                               user.Answered() == cancelled;
                    })) << "the job showed its progress window, which went";
                }

                // A bare display activates no window: the one the user was
                // in is activated as a window manager would.
                PointAt(had);
                if (!twtest::WindowManager::IsManaged())
                    wxGetTopLevelParent(had)->Raise();
                // Replace All with nothing left to replace disables its
                // button, which hands the keyboard to the find text box.
                EXPECT_TRUE(twtest::PumpUntil([&had] {
                    wxWindow* focus = wxWindow::FindFocus();
                    return had && focus &&
                           (focus == had ||
                            (focus->GetId() == ID_TWE_FINDDLG_FIND_COMBO &&
                             wxGetTopLevelParent(focus) == wxGetTopLevelParent(had)));
                })) << "the keyboard is back where it was before the job, not with "
                    << Describe(wxWindow::FindFocus()) << "; it was with " << Describe(had);
                if (kind.backToDocument)
                    kind.backToDocument(*this);

                const int length = editor->GetLength();
                editor->SetEmptySelection(0);
                PressOver(editor, 'q');
                EXPECT_TRUE(twtest::PumpUntil([&] { return editor->GetLength() == length + 1; }))
                    << "the typed letter did not reach the document";
                EXPECT_EQ(editor->GetCharAt(0), 'q');
                CloseFindWindow();
            }
    });
}

namespace {

// The window the user works in, as X tells it: the window manager's active
// window, or on a bare display the window with the input focus.
Window ActiveWindow(const twtest::X11TestWindows& x)
{
    Display* display = x.Dpy();
    if (twtest::WindowManager::IsManaged()) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window active = 0;
        if (XGetWindowProperty(display, DefaultRootWindow(display), x.Intern("_NET_ACTIVE_WINDOW"),
                               0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            count == 1)
            active = *reinterpret_cast<Window*>(data);
        if (data)
            XFree(data);
        return active;
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// Returns once the window manager has handled every request made so far, by
// this program's toolkit too: it has answered one more, a state asked for
// the window, by then. At once on a bare display, where X alone answers.
bool ManagerCaughtUp(const twtest::X11TestWindows& x, Window window)
{
    platform::SyncToolkitDisplay();
    if (!twtest::WindowManager::IsManaged())
        return true;
    Display* display = x.Dpy();
    const Atom state = x.Intern("_NET_WM_STATE");
    const Atom skipPager = x.Intern("_NET_WM_STATE_SKIP_PAGER");
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = state;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1; // add
    request.xclient.data.l[1] = long(skipPager);
    request.xclient.data.l[3] = 2; // from the user
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(display, False);
    return twtest::PumpUntil([&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool has = false;
        if (XGetWindowProperty(display, window, state, 0, 32, False, XA_ATOM, &type, &format,
                               &count, &after, &data) == Success)
            for (unsigned long i = 0; i < count; ++i)
                has = has || reinterpret_cast<Atom*>(data)[i] == skipPager;
        if (data)
            XFree(data);
        return has;
    });
}

} // namespace

TEST_F(LongJobFocusTest, AJobThatEndsWhileAnotherProgramIsActiveLeavesThatProgramInFront)
{
    twtest::OnBothDesktops([&] {
        TwEditor* editor = Editor();
        ASSERT_NE(editor, nullptr);
        // The editor is the program in use as the job starts (on a bare
        // display, raising the window gave it the input focus).
        FocusOn(editor);
        ASSERT_TRUE(twtest::PumpUntil([&] { return m_frame->IsActive(); }));
        twtest::X11TestWindows x;
        Window other = 0;
        {
            const twtest::ShowAtOnce pace;
            LongJob job(editor, wxT("Working"));
            ASSERT_TRUE(twtest::PumpUntil([&job] {
                job.Continue();
                return twtest::ShownProgressWindow() != nullptr;
            })) << "the job's progress window did not show";
            // The user turns to another program while the job runs.
            other = x.TopLevel("Another program", 0, "Another");
            platform::SetForegroundWindow(other);
            ASSERT_TRUE(twtest::PumpUntil([&] { return ActiveWindow(x) == other; }))
                << "the other program did not become active";
        }
        ASSERT_TRUE(ManagerCaughtUp(x, other));
        EXPECT_EQ(ActiveWindow(x), other) << "the editor took the keyboard from the other program";
        const Window main = twtest::OutermostOf(x.Dpy(), platform::WindowHandleOf(m_frame));
        const std::vector<Window> stacking = x.Stacking();
        const auto otherAt =
            std::find(stacking.begin(), stacking.end(), twtest::OutermostOf(x.Dpy(), other));
        EXPECT_LT(otherAt, std::find(stacking.begin(), stacking.end(), main))
            << "the editor came over the other program";
        // Back in the editor, the user finds the keyboard where it was.
        EXPECT_TRUE(platform::HasFocusInItsWindow(editor));
    });
}

// A window that disables the others (as a print preview's frame does) opens
// just as a job begins, before the window manager has activated it: the main
// window is the active one when the job's progress window comes. Once the job
// is over, the keyboard is the new window's, not the disabled main window's.
TEST_F(LongJobFocusTest, AWindowOpenedOverTheOthersAsAJobBeganKeepsTheKeyboard)
{
    twtest::OpenboxSession desktop;
    ASSERT_TRUE(desktop.IsRunning()) << "openbox is needed for this test";
    TwEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    FocusOn(editor);
    ASSERT_TRUE(twtest::PumpUntil([&] { return m_frame->IsActive(); }));

    auto* over = new wxFrame(m_frame, wxID_ANY, wxT("Over the others"));
    auto* field = new wxTextCtrl(over, wxID_ANY);
    over->Show();
    over->Raise();
    field->SetFocus();
    std::optional<wxWindowDisabler> others(std::in_place, over);
    {
        const twtest::ShowAtOnce pace;
        LongJob job(field, wxT("Working"));
        ASSERT_TRUE(twtest::PumpUntil([&job] {
            job.Continue();
            return twtest::ShownProgressWindow() != nullptr;
        })) << "the job's progress window did not show";
        ASSERT_TRUE(twtest::PumpUntil([] { return twtest::ShownProgressWindow()->IsActive(); }))
            << "the window manager did not activate the progress window";
    }
    EXPECT_TRUE(twtest::PumpUntil([&] { return wxWindow::FindFocus() == field; }))
        << "the keyboard is with " << Describe(wxWindow::FindFocus())
        << ", not in the window opened over the others";
    // The user's next key goes into it.
    wxUIActionSimulator().Char('q');
    EXPECT_TRUE(twtest::PumpUntil([field] { return field->GetValue() == wxT("q"); }))
        << "the typed letter went elsewhere";
    others.reset();
    over->Destroy();
    twtest::PumpEvents();
}
