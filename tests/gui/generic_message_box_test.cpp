// The program-wide message box shown for real: buttons, Escape and the close
// box end it with the documented answers; tabs, icons and proportions.
#include "editor/generic_message_box.h"
#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One thing done to the open box. It answers false to be tried again on the
// next tick (for waiting until a simulated key has arrived).
using Step = std::function<bool(GenericMessageDialog&)>;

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
    bool Tick()
    {
        GenericMessageDialog* dialog = OpenBox();
        if (!dialog)
            return false;
        m_tried = m_done + 1;
        if (m_steps[m_done](*dialog))
            ++m_done;
        return m_done >= m_steps.size();
    }

    std::vector<Step> m_steps;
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
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        return true;
    };
}

// Presses Escape on the keyboard (through the X server) and waits until the
// dialog has seen the key.
Step PressEscape()
{
    auto sent = std::make_shared<bool>(false);
    auto seen = std::make_shared<bool>(false);
    return [sent, seen](GenericMessageDialog& dialog) {
        if (!*sent) {
            *sent = true;
            dialog.Bind(wxEVT_CHAR_HOOK, [seen](wxKeyEvent& event) {
                if (event.GetKeyCode() == WXK_ESCAPE)
                    *seen = true;
                event.Skip();
            });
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
        {"Yes/No ignores Escape and the close box",
         wxYES_NO,
         {PressEscape(), ExpectStillOpen("Escape"), CloseBox(), ExpectStillOpen("close box"),
          Click(wxID_YES)},
         wxYES},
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
        GenericMessageDialog dialog(nullptr, "Text", "Caption", c.style | wxCENTRE);
        EXPECT_EQ(dialog.GetName(), "dialog");
        EXPECT_EQ(dialog.GetMessageStyle(), c.style | wxCENTRE);
        for (wxWindowID id : c.present)
            EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(id)), nullptr) << id;
        for (wxWindowID id : c.absent)
            EXPECT_EQ(dialog.FindWindow(id), nullptr) << id;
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
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], "Name:    value");
    EXPECT_EQ(message, "Name:\tvalue");
    EXPECT_EQ(caption, "A\tB");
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
        boxes.Answer(wxOK);
        GenericMessageBox("Text", "Caption", c.style);
        const long shown = boxes.Shown().back().style;
        EXPECT_EQ(shown & wxICON_MASK, c.icon);
        EXPECT_EQ(shown, c.style | wxCENTRE | c.icon);
    }
}

TEST(GenericMessageBox, IconBitsPickTheStockIcon)
{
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
        for (wxWindow* child : dialog.GetChildren())
            if (dynamic_cast<wxStaticBitmap*>(child) && child->GetName() == "staticBitmap")
                ++count;
        return count;
    };
    EXPECT_EQ(bitmapCount(wxOK), 0);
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
    EXPECT_EQ(driver.Run("Hi", "", wxOK, 0, 0), wxOK);

    EXPECT_GE(size.x, size.y * 3 / 2) << size.x << "x" << size.y;
    const wxRect screen = wxGetClientDisplayRect();
    const wxPoint centre = screen.GetPosition() + screen.GetSize() / 2;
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
    frame->Bind(wxEVT_TWE_MESSAGE_NOTICE, [&](MessageNoticeEvent& notice) {
        kept.push_back(notice.GetCaption() + ": " + notice.GetMessage());
        if (keep)
            notice.Keep();
    });
    std::vector<wxString> shown;
    const MessageBoxHook previous = SetMessageBoxHook([&](const MessageBoxRequest& request) {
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
        EXPECT_EQ(shown.size(), c.keep && c.offered ? 0u : 1u);
    }

    SetMessageBoxHook(previous);
    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    twtest::PumpEvents();
}

// The box belongs to the window its caller names, which the window manager
// keeps it above; one without a parent belongs to no window, though the
// application has a top window on the screen.
TEST(GenericMessageBox, BelongsToTheWindowItsCallerNamesOnly)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Top");
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    GtkWidget* frameWidget = frame->GetHandle();
    EXPECT_TRUE(twtest::PumpUntil([&] { return gtk_widget_get_mapped(frameWidget); }));

    const struct
    {
        const char* name;
        wxWindow* parent;
        GtkWindow* owner;
    } cases[] = {
        {"the frame named", frame, GTK_WINDOW(frameWidget)},
        {"no parent", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        GtkWindow* owner = nullptr;
        BoxDriver driver({[&](GenericMessageDialog& dialog) {
                              seen = true;
                              owner = gtk_window_get_transient_for(GTK_WINDOW(dialog.GetHandle()));
                              return true;
                          },
                          Click(wxID_OK)});
        EXPECT_EQ(driver.Run("Text", "Caption", wxOK, -1, -1, c.parent), wxOK);
        EXPECT_TRUE(seen);
        EXPECT_EQ(owner, c.owner);
    }

    wxTheApp->SetTopWindow(previousTop);
    frame->Destroy();
    twtest::PumpEvents();
}
