// The program-wide message box shown for real: buttons, Escape and the close
// box end it with the documented answers; tabs, icons and proportions.
#include "addons/abbreviations.h"
#include "addons/abbreviations_dialog.h"
#include "debug_road_fixture.h"
#include "editor/tw_styles.h"
#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_key_config_panel.h"
#include "platform/toolkit/first_show.h"
#include "support/test_support.h"
#include "ui/generic_message_box.h"
#include "ui/message_box_styles.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One thing done to the open box. It answers false to be tried again on the
// next tick (for waiting until a simulated key has arrived).
using Step = std::function<bool(GenericMessageDialog&)>;

// Gives the first message box that is both modal and shown, or null before the box has opened and
// after it has ended. The driver finds its box this way because GenericMessageBox hands out the
// answer and not the dialog.
GenericMessageDialog* OpenBox()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, GenericMessageDialog);
        if (dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    }
    return nullptr;
}

// Runs GenericMessageBox for real and plays the steps on the open box while
// its modal loop runs. A box still open long after its steps would have ended
// it is ended and fails the test, so nothing can hang.
class BoxDriver
{
public:
    explicit BoxDriver(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    // The ticker and the safety net are set up before the call, because GenericMessageBox does not
    // return until the box has closed. One driver serves one run: the step counters are not set
    // back. Mind that x and y come before the parent here but after it in GenericMessageBox.
    int Run(const wxString& message, const wxString& caption, long style, int x = -1, int y = -1,
            wxWindow* parent = nullptr)
    {
        twtest::ModalTicker ticker([this] { return Tick(); });
        const twtest::ModalSafety safety([] { return OpenBox(); },
                                         [this] {
                                             return std::to_string(m_done) + " of " +
                                                    std::to_string(m_steps.size()) + " steps";
                                         },
                                         wxID_ABORT);
        const int answer = GenericMessageBox(message, caption, style, parent, x, y);
        // The last step may end the box before it reports itself done.
        EXPECT_EQ(m_tried, m_steps.size()) << "the box closed before every step ran";
        return answer;
    }

private:
    // Plays at most one step a tick and answers true when the last one is done. While no box is
    // open it just waits for the next tick. It must not be called with an open box after that, nor
    // with an empty list of steps, since m_done would then index past the end.
    bool Tick()
    {
        GenericMessageDialog* dialog = OpenBox();
        if (!dialog)
            return false;
        // Counted before the step runs, because the step may close the box and leave no further
        // tick. With a single Escape step the first tick sets m_tried to 1 and the step answers
        // false; if the box then closes, m_done stays 0 but m_tried equals the number of steps and
        // the run counts as complete.
        m_tried = m_done + 1;
        if (m_steps[m_done](*dialog))
            ++m_done;
        return m_done >= m_steps.size();
    }

    std::vector<Step> m_steps;
    // Number of steps that have answered true, and so the index of the step to play next.
    size_t m_done = 0;
    size_t m_tried = 0;
};

// Clicks the real button of that id, as the button itself reports a click.
Step Click(wxWindowID id)
{
    return [id](GenericMessageDialog& dialog) {
        auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
        EXPECT_NE(button, nullptr) << "no button with id " << id;
        if (button) {
            // The event goes straight to the button's own handler and climbs to the dialog from
            // there, so neither the mouse nor the keyboard focus matters.
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        // True even when the button is missing, so that the failure is reported once and not again
        // on each tick.
        return true;
    };
}

// Presses Escape on the keyboard (through the X server) and waits until the
// dialog has seen the key.
Step PressEscape()
{
    // A Step is copied on its way from the table into the driver, so the flags are shared between
    // the copies, and with the handler bound below. It also means that one PressEscape step can be
    // played only once.
    auto sent = std::make_shared<bool>(false);
    auto seen = std::make_shared<bool>(false);
    return [sent, seen](GenericMessageDialog& dialog) {
        if (!*sent) {
            *sent = true;
            // Bound before the key is sent, so the key cannot slip by unseen. Skip passes it on,
            // without which the dialog itself would not get the Escape.
            dialog.Bind(wxEVT_CHAR_HOOK, [seen](wxKeyEvent& event) {
                if (event.GetKeyCode() == WXK_ESCAPE)
                    *seen = true;
                event.Skip();
            });
            // The simulated key goes to whichever window has the keyboard, so the box must have it
            // first.
            EXPECT_TRUE(twtest::GiveKeyboard(&dialog));
            wxUIActionSimulator().Char(WXK_ESCAPE);
        }
        return *seen;
    };
}

// The window manager's close box: a close request the dialog may refuse.
Step CloseBox()
{
    return [](GenericMessageDialog& dialog) {
        dialog.Close();
        return true;
    };
}

// Handles the waiting events first, so that a close still on its way has its chance to happen
// before the box is looked at. The text is kept as a pointer and must outlive the step, as a
// literal does.
Step ExpectStillOpen(const char* after)
{
    return [after](GenericMessageDialog& dialog) {
        twtest::PumpEvents();
        EXPECT_TRUE(dialog.IsModal() && dialog.IsShown()) << "closed by " << after;
        return true;
    };
}

struct AnswerCase
{
    const char* name;
    long style;
    std::vector<Step> steps;
    int answer;
};

} // namespace

// Escape and the close box agree throughout these cases. They answer wxCANCEL where there is a
// Cancel button or no Yes/No pair, even with an OK button alone, and wxNO on a Yes/No box when No
// is the default or MESSAGE_ESCAPE_ANSWERS_NO is set. A plain Yes/No box stays open, so its script
// needs a final click on Yes to end it.
TEST(GenericMessageBox, EachWayOfEndingTheBoxGivesItsAnswer)
{
    const AnswerCase cases[] = {
        {"OK button", wxOK, {Click(wxID_OK)}, wxOK},
        {"Yes button", wxYES_NO, {Click(wxID_YES)}, wxYES},
        {"No button", wxYES_NO, {Click(wxID_NO)}, wxNO},
        {"Cancel of Yes/No/Cancel", wxYES_NO | wxCANCEL, {Click(wxID_CANCEL)}, wxCANCEL},
        {"Cancel of OK/Cancel", wxOK | wxCANCEL, {Click(wxID_CANCEL)}, wxCANCEL},
        {"Escape on Yes/No/Cancel", wxYES_NO | wxCANCEL, {PressEscape()}, wxCANCEL},
        {"close box on Yes/No/Cancel", wxYES_NO | wxCANCEL, {CloseBox()}, wxCANCEL},
        {"Escape on OK only", wxOK, {PressEscape()}, wxCANCEL},
        {"close box on OK only", wxOK, {CloseBox()}, wxCANCEL},
        {"Escape without buttons", wxICON_ERROR, {PressEscape()}, wxCANCEL},
        {"close box without buttons", wxICON_ERROR, {CloseBox()}, wxCANCEL},
        {"No as default, then No", wxYES_NO | wxNO_DEFAULT, {Click(wxID_NO)}, wxNO},
        {"Escape on Yes/No with No as default", wxYES_NO | wxNO_DEFAULT, {PressEscape()}, wxNO},
        {"close box on Yes/No with No as default", wxYES_NO | wxNO_DEFAULT, {CloseBox()}, wxNO},
        {"Yes/No ignores Escape and the close box",
         wxYES_NO,
         {PressEscape(), ExpectStillOpen("Escape"), CloseBox(), ExpectStillOpen("close box"),
          Click(wxID_YES)},
         wxYES},
        {"Escape answers No where No leaves all as it was",
         wxYES_NO | MESSAGE_ESCAPE_ANSWERS_NO,
         {PressEscape()},
         wxNO},
        {"so does the close box there", wxYES_NO | MESSAGE_ESCAPE_ANSWERS_NO, {CloseBox()}, wxNO},
        {"Help does nothing",
         wxOK | wxHELP,
         {Click(wxID_HELP), ExpectStillOpen("Help"), Click(wxID_OK)},
         wxOK},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxDriver driver(c.steps);
        EXPECT_EQ(driver.Run("Message text", "Caption", c.style), c.answer);
    }
}

TEST(GenericMessageBox, ShowsTheButtonsTheStyleAsksFor)
{
    struct
    {
        long style;
        std::vector<wxWindowID> present;
        std::vector<wxWindowID> absent;
        // The id of the button Enter would press, or wxID_NONE for a box that has no default
        // button.
        wxWindowID defaultButton;
    } cases[] = {
        {wxOK, {wxID_OK}, {wxID_CANCEL, wxID_YES, wxID_NO, wxID_HELP}, wxID_OK},
        {wxOK | wxCANCEL, {wxID_OK, wxID_CANCEL}, {wxID_YES, wxID_NO}, wxID_OK},
        {wxYES_NO | wxCANCEL, {wxID_YES, wxID_NO, wxID_CANCEL}, {wxID_OK, wxID_HELP}, wxID_YES},
        {wxYES_NO | wxNO_DEFAULT, {wxID_YES, wxID_NO}, {wxID_OK, wxID_CANCEL}, wxID_NO},
        {wxOK | wxHELP, {wxID_OK, wxID_HELP}, {wxID_CANCEL}, wxID_OK},
        {wxICON_ERROR, {}, {wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO, wxID_HELP}, wxID_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The dialog is built but not shown, which is enough to look at its children. Made
        // directly, it keeps the style exactly as given; the icon that GenericMessageBox adds is
        // not put in here.
        GenericMessageDialog dialog(nullptr, "Text", "Caption", c.style | wxCENTRE);
        EXPECT_EQ(dialog.GetName(), "dialog");
        EXPECT_EQ(dialog.GetMessageStyle(), c.style | wxCENTRE);
        for (wxWindowID id : c.present)
            EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(id)), nullptr) << id;
        for (wxWindowID id : c.absent)
            EXPECT_EQ(dialog.FindWindow(id), nullptr) << id;
        // A box without buttons has no default item, and the null pointer is turned into wxID_NONE
        // to fit the table.
        wxWindow* defaultItem = dialog.GetDefaultItem();
        EXPECT_EQ(defaultItem ? defaultItem->GetId() : wxID_NONE, c.defaultButton);
    }
}

TEST(GenericMessageBox, TabsBecomeFourSpacesInTheShownBoxOnly)
{
    const wxString message = "Name:\tvalue";
    const wxString caption = "A\tB";
    std::vector<wxString> labels;
    wxString title;
    // The texts are copied out while the box is open, since the dialog is out of reach once Run
    // returns. The first step leaves the box open and the click then ends it.
    BoxDriver driver({[&](GenericMessageDialog& dialog) {
                          title = dialog.GetTitle();
                          for (wxWindow* child : dialog.GetChildren())
                              if (auto* text = dynamic_cast<wxStaticText*>(child))
                                  labels.push_back(text->GetLabel());
                          return true;
                      },
                      Click(wxID_OK)});
    EXPECT_EQ(driver.Run(message, caption, wxOK), wxOK);

    EXPECT_EQ(title, "A    B");
    // Just one static text is expected among the dialog's direct children: the message.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], "Name:    value");
    EXPECT_EQ(message, "Name:\tvalue");
    EXPECT_EQ(caption, "A\tB");
}

// A file name that is not UTF-8 carries each byte that is not text as a
// character of its own; the box shows the replacement character for it, as
// the title and tabs do.
TEST(GenericMessageBox, AFileNamesBytesThatAreNotTextShowAsTheReplacementCharacter)
{
    const wxString message = wxS("The file '/tmp/bad") + wxString(wxUniChar(0x1000FF)) +
                             wxS("byte.rb' has been modified externally.");
    std::vector<wxString> labels;
    BoxDriver driver({[&](GenericMessageDialog& dialog) {
                          for (wxWindow* child : dialog.GetChildren())
                              if (auto* text = dynamic_cast<wxStaticText*>(child))
                                  labels.push_back(text->GetLabel());
                          return true;
                      },
                      Click(wxID_OK)});
    EXPECT_EQ(driver.Run(message, wxS("File changed on disk"), wxOK), wxOK);
    ASSERT_EQ(labels.size(), 1u);
    // The bytes EF BF BD are the replacement character U+FFFD in UTF-8. The literal is broken
    // after them because the b of "byte" is a hexadecimal digit and would be read as part of the
    // last escape.
    EXPECT_EQ(labels[0], wxString::FromUTF8("The file '/tmp/bad\xef\xbf\xbd"
                                            "byte.rb' has been modified externally."));
}

TEST(GenericMessageBox, AddsTheCentreBitAndAnIconWhenNoneIsGiven)
{
    struct
    {
        const char* name;
        long style;
        long icon;
    } cases[] = {
        {"Yes/No asks a question", wxYES_NO, wxICON_QUESTION},
        {"Yes/No/Cancel asks a question", wxYES_NO | wxCANCEL, wxICON_QUESTION},
        {"OK informs", wxOK, wxICON_INFORMATION},
        {"no buttons inform", 0, wxICON_INFORMATION},
        {"a given icon is kept", wxYES_NO | wxICON_WARNING, wxICON_WARNING},
        {"two given icons are kept", wxOK | wxICON_WARNING | wxICON_ERROR,
         wxICON_WARNING | wxICON_ERROR},
    };
    twtest::ScriptedMessageBox boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is answered by the script and not put on the screen, so the answer has to be
        // laid ready before the call. What it is does not matter here; only the style that arrives
        // is checked.
        boxes.Answer(wxOK);
        GenericMessageBox("Text", "Caption", c.style);
        const long shown = boxes.Shown().back().style;
        EXPECT_EQ(shown & wxICON_MASK, c.icon);
        // The whole style is compared, so any further bit added on the way would fail too. For
        // wxYES_NO the result is wxYES_NO | wxCENTRE | wxICON_QUESTION; for an icon already given,
        // adding it again changes nothing.
        EXPECT_EQ(shown, c.style | wxCENTRE | c.icon);
    }
}

TEST(GenericMessageBox, IconBitsPickTheStockIcon)
{
    // One icon bit picks its own picture. Both pairs tried here give the error picture, even
    // question with information, where no error bit is set. Button bits play no part, as the last
    // row shows.
    struct
    {
        long style;
        wxArtID art;
    } cases[] = {
        {wxICON_WARNING, wxART_WARNING},
        {wxICON_ERROR, wxART_ERROR},
        {wxICON_QUESTION, wxART_QUESTION},
        {wxICON_INFORMATION, wxART_INFORMATION},
        {wxICON_WARNING | wxICON_ERROR, wxART_ERROR},
        {wxICON_QUESTION | wxICON_INFORMATION, wxART_ERROR},
        {wxYES_NO | wxICON_QUESTION, wxART_QUESTION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenericMessageIconArtId(c.style), c.art) << c.style;

    // The dialog shows an icon only when asked for one.
    const auto bitmapCount = [](long style) {
        GenericMessageDialog dialog(nullptr, "Text", "Caption", style);
        int count = 0;
        // The name is checked as well as the type, so that another bitmap among the children would
        // not be taken for the icon.
        for (wxWindow* child : dialog.GetChildren())
            if (dynamic_cast<wxStaticBitmap*>(child) && child->GetName() == "staticBitmap")
                ++count;
        return count;
    };
    EXPECT_EQ(bitmapCount(wxOK), 0);
    // Two icon bits still make one picture, not two.
    EXPECT_EQ(bitmapCount(wxOK | wxICON_WARNING | wxICON_ERROR), 1);
}

TEST(GenericMessageBox, ShortMessageGivesAWideBoxCentredOnTheScreen)
{
    wxSize size;
    wxRect rect;
    BoxDriver driver({[&](GenericMessageDialog& dialog) {
                          size = dialog.GetSize();
                          rect = dialog.GetScreenRect();
                          return true;
                      },
                      Click(wxID_OK)});
    // The position 0, 0 is asked for, yet the box is expected in the middle of the screen: the
    // position must not win over the centring.
    EXPECT_EQ(driver.Run("Hi", "", wxOK, 0, 0), wxOK);

    // At least one and a half times as wide as high, in whole pixels: a height of 101 asks for a
    // width of 151.
    EXPECT_GE(size.x, size.y * 3 / 2) << size.x << "x" << size.y;
    const wxRect screen = wxGetClientDisplayRect();
    const wxPoint centre = screen.GetPosition() + screen.GetSize() / 2;
    // Two pixels either way allow for the halves that whole-number division drops.
    EXPECT_NEAR(rect.x + rect.width / 2, centre.x, 2);
    EXPECT_NEAR(rect.y + rect.height / 2, centre.y, 2);
}

// A box that only informs is offered to the window it would open over, up to
// that window's frame, where a handler may keep it to say later; a question
// is shown at once, and a box without a parent is offered to no window, not
// even the application's top window.
TEST(GenericMessageBox, OffersAnInformingBoxToTheWindowItOpensOver)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
    auto* child = new wxPanel(frame);
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    bool keep = true;
    std::vector<wxString> kept;
    // The handler sits on the frame while the boxes are opened over the panel inside it, so the
    // notice has to climb from the child to get here.
    frame->Bind(wxEVT_TWE_MESSAGE_NOTICE, [&](MessageNoticeEvent& notice) {
        kept.push_back(notice.GetCaption() + ": " + notice.GetMessage());
        if (keep)
            notice.Keep();
    });
    std::vector<wxString> shown;
    // A box that is really shown is answered wxCANCEL, while a kept one returns wxOK, so the
    // answer alone tells which way a box went.
    auto answers = std::make_unique<twtest::AnsweredMessageBoxes>(
        [&](const twtest::MessageBoxRequest& request) {
            shown.push_back(request.caption + ": " + request.message);
            return wxCANCEL;
        });

    const struct
    {
        const char* name;
        long style;
        wxWindow* parent;
        bool keep;
        int answer;
        bool offered;
    } cases[] = {
        {"OK over a child window, kept", wxOK | wxICON_ERROR, child, true, wxOK, true},
        {"no buttons named, kept", wxICON_WARNING, child, true, wxOK, true},
        {"no parent: offered to none, shown", wxOK, nullptr, true, wxCANCEL, false},
        {"offered but not kept, shown", wxOK, child, false, wxCANCEL, true},
        {"OK and Cancel ask: shown at once", wxOK | wxCANCEL, child, true, wxCANCEL, false},
        {"Yes and No ask: shown at once", wxYES_NO, child, true, wxCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kept.clear();
        shown.clear();
        keep = c.keep;
        EXPECT_EQ(GenericMessageBox("Text", "Caption", c.style, c.parent), c.answer);
        EXPECT_EQ(kept,
                  c.offered ? std::vector<wxString>{"Caption: Text"} : std::vector<wxString>{});
        // Kept means both offered and accepted. The row without a parent has keep set but is not
        // offered to anyone, so its box is still shown once.
        EXPECT_EQ(shown.size(), c.keep && c.offered ? 0u : 1u);
    }

    answers.reset();
    // The application's former top window is put back before the frame goes, so that later tests
    // find it as it was.
    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    twtest::PumpEvents();
}

namespace {

// The program's frame with its debugger, its console and its add-on modules.
class BoxOwnerTest : public DebugRoadFixture
{
protected:
    // The add-ons were made with the frame and its menu bar, so they are let go before the base
    // class takes its part down.
    void TearDown() override
    {
        m_abbreviations.reset();
        m_keyBinder.reset();
        if (m_decoy)
            m_decoy->Destroy();
        DebugRoadFixture::TearDown();
    }

    // Another window of the program, which has the keyboard: the one the
    // user worked in last, not the window a command came from.
    void FocusElsewhere()
    {
        // The other window is made once and then reused; the keyboard is handed to it afresh on
        // each call, since the dialogs of the case before have taken it.
        if (!m_decoy) {
            m_decoy =
                new wxFrame(nullptr, wxID_ANY, "Elsewhere", wxPoint(720, 0), wxSize(200, 150));
            m_decoy->Show();
        }
        EXPECT_TRUE(twtest::GiveKeyboard(m_decoy));
    }

    std::unique_ptr<Abbreviations> m_abbreviations;
    std::unique_ptr<KeyBinderModule> m_keyBinder;
    wxFrame* m_decoy = nullptr;
};

// Null stays null, which matches what GTK reports for a window kept above no other, so the case
// without a parent needs no check of its own.
GtkWindow* GtkWindowOf(wxWindow* window)
{
    return window ? GTK_WINDOW(window->GetHandle()) : nullptr;
}

// A window of a row as the user sees it: the GTK window it is kept above,
// and the one its caller named.
struct Owned
{
    wxString title;
    // Both pointers are noted while the dialog is open and are only compared later, when the
    // dialog they name may be gone. They must not be followed.
    GtkWindow* owner;
    GtkWindow* named;
};

void Note(std::vector<Owned>& seen, wxDialog& dialog, wxWindow* named)
{
    seen.push_back({dialog.GetTitle(), gtk_window_get_transient_for(GTK_WINDOW(dialog.GetHandle())),
                    GtkWindowOf(named)});
}

// Notes whom the open dialog belongs to, then presses its button.
twtest::ModalScript::Step NoteOwner(std::vector<Owned>& seen,
                                    const std::function<wxWindow*()>& named, int button = wxID_OK)
{
    // The window named is asked for when the dialog opens and not when the script is written,
    // because an outer dialog does not exist until then. The note is taken before the button is
    // pressed, as that ends the dialog. The list is held by reference and must outlive the script.
    return [&seen, named, button](wxDialog& dialog) {
        Note(seen, dialog, named());
        twtest::PressButton(dialog, button);
    };
}

} // namespace

// The box and every dialog of the program belong to the window the caller
// names, which the window manager keeps them above: the window the command
// came from, whichever window has the keyboard; one without a parent belongs
// to no window, though the application has a top window on the screen.
TEST_F(BoxOwnerTest, BelongsToTheWindowItsCallerNamesOnly)
{
    wxWindow* frame = m_frame;
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    const auto theFrame = [frame] { return frame; };
    wxWindow* console = m_console->GetConsoleWindow();
    // The console is brought on screen here, as the last case expects its box to be kept above it.
    platform::ShowTopLevel(*static_cast<wxTopLevelWindow*>(console));
    wxDialog* outer = nullptr; // the dialog a command opened first
    const auto theOuter = [&outer]() -> wxWindow* { return outer; };
    const auto keepOuter = [&outer](wxDialog& dialog) { outer = &dialog; };

    using Steps = std::vector<twtest::ModalScript::Step>;
    const struct
    {
        const char* name;
        // Takes the list as a parameter because each round makes a new one, long after this table
        // was built.
        std::function<Steps(std::vector<Owned>&)> script;
        std::function<void()> command;
    } cases[] = {
        {"the frame named", [&](auto& seen) { return Steps{NoteOwner(seen, theFrame)}; },
         [&] { GenericMessageBox("Text", "Caption", wxOK, frame); }},
        {"no parent", [&](auto& seen) { return Steps{NoteOwner(seen, [] { return nullptr; })}; },
         [&] { GenericMessageBox("Text", "Caption", wxOK, nullptr); }},
        {"a damaged style read for the frame",
         [&](auto& seen) { return Steps{NoteOwner(seen, theFrame, wxID_NO)}; },
         [&] {
             // "big" is no number, so reading the style raises a question, which the script
             // answers with No. The styles are read into a temporary object and leave the
             // program's own alone.
             m_config.Config().Write("/Owner/Styles/Comment", "size:big");
             TwEditorStyles(true).LoadConfig(m_config.Config(), "/Owner/Styles", frame);
         }},
        {"Ruby Beautify of a read-only document",
         [&](auto& seen) { return Steps{NoteOwner(seen, theFrame)}; },
         [&] {
             // The text goes in before the document is made read-only, since a read-only editor
             // refuses it.
             Editor()->SetText("def a\nend\n");
             Editor()->SetReadOnly(true);
             Command(ID_TWE_RUBY_BEAUTIFY);
             // Made writable again for the next case, which sets a text of its own; the save point
             // then marks the document as unmodified.
             Editor()->SetReadOnly(false);
             Editor()->SetSavePoint();
         }},
        {"Ruby Beautify of blocks that do not balance",
         [&](auto& seen) { return Steps{NoteOwner(seen, theFrame)}; },
         [&] {
             Editor()->SetText("def a\n");
             Command(ID_TWE_RUBY_BEAUTIFY);
             Editor()->SetSavePoint();
         }},
        {"a keyword the Abbreviations Editor has, and the entry asking for it",
         [&](auto& seen) {
             return Steps{[&seen, theOuter, keepOuter](wxDialog& dialog) {
                 // Must come first: the steps of the inner script ask for the outer dialog, which
                 // would be null until it is kept here.
                 keepOuter(dialog);
                 const auto& editor = static_cast<dlgAbbreviationsEditor&>(dialog);
                 {
                     // The click below returns only when the entry and the refusal after it have
                     // both closed, so the inner script has to be in place before it. "if" is
                     // entered as a keyword the list already has. The block ends the inner script
                     // before the outer dialog is closed.
                     twtest::ModalScript inner(
                         {twtest::Inspect(
                              [&seen, theOuter](wxDialog& entry) { Note(seen, entry, theOuter()); },
                              twtest::EnterText("if")),
                          NoteOwner(seen, theOuter)});
                     wxCommandEvent click(wxEVT_BUTTON, editor.m_addButton->GetId());
                     click.SetEventObject(editor.m_addButton);
                     dialog.GetEventHandler()->ProcessEvent(click);
                 }
                 dialog.EndModal(wxID_CANCEL);
             }};
         },
         [&] {
             // Held by the fixture and not by this function, so the module lives on until
             // TearDown.
             m_abbreviations = std::make_unique<Abbreviations>(m_frame, m_frame->GetMenuBar());
             Command(ID_TWE_ABBREVIATIONS);
         }},
        {"Keybindings refusing a profile without a name",
         [&](auto& seen) {
             return Steps{[&seen, theOuter, keepOuter](wxDialog& dialog) {
                 keepOuter(dialog);
                 TwKeyConfigPanel* panel = static_cast<MyDialog&>(dialog).GetPanel();
                 // An empty profile name is what Apply has to refuse; the box saying so should
                 // belong to the Keybindings dialog and not to the frame.
                 panel->GetProfileCombo()->SetValue("");
                 {
                     twtest::ModalScript inner({NoteOwner(seen, theOuter)});
                     wxCommandEvent click(wxEVT_BUTTON, wxID_APPLY);
                     click.SetEventObject(panel->FindWindow(wxID_APPLY));
                     panel->GetEventHandler()->ProcessEvent(click);
                 }
                 dialog.EndModal(wxID_CANCEL);
             }};
         },
         [&] {
             m_keyBinder = std::make_unique<KeyBinderModule>(m_frame, m_frame->GetMenuBar());
             Command(ID_TWE_KEYBINDER);
             // Let go at once, because the next case makes a key binder of its own on the same
             // frame and menu bar.
             m_keyBinder.reset();
         }},
        {"the key binder's start with stored profiles it cannot read",
         [&](auto& seen) {
             return Steps{NoteOwner(seen, theFrame), NoteOwner(seen, theFrame)};
         },
         [&] {
             // The unreadable profile is stored before the binder is made, as it is the binder's
             // constructor that reads it. Two boxes are expected, both for the frame. Afterwards
             // the group is deleted, so that the bad profile does not reach a later start.
             m_config.Config().Write("/KeyBinder/keyprof0/desc", "no name");
             {
                 const KeyBinderModule binder(m_frame, m_frame->GetMenuBar());
             }
             m_config.Config().DeleteGroup("/KeyBinder");
         }},
        {"Run debugger chosen in the frame on a document without a file",
         [&](auto& seen) { return Steps{NoteOwner(seen, theFrame)}; },
         [&] { Command(ID_TWE_DEBUG_RUN); }},
        {"Run debugger typed at the Console's prompt on a document without a file",
         [&](auto& seen) { return Steps{NoteOwner(seen, [console] { return console; })}; },
         [&] { EnterAtPrompt("debugstart"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The keyboard is given to an unrelated window before each command, so a dialog that
        // picked its owner by focus would be kept above that one and fail the comparison.
        FocusElsewhere();
        // The outer dialog of the case before has ended, so its pointer is dropped.
        outer = nullptr;
        std::vector<Owned> seen;
        {
            // The script lives in a block of its own, so it is finished before the notes are
            // judged.
            const Steps steps = c.script(seen);
            twtest::ModalScript script(steps);
            c.command();
        }
        // Without this a command that opened no dialog would pass, as the loop below would have
        // nothing to compare.
        EXPECT_FALSE(seen.empty());
        for (const Owned& window : seen)
            EXPECT_EQ(window.owner, window.named) << window.title;
    }
    wxTheApp->SetTopWindow(previousTop);
}
