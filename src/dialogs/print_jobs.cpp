// Program-wide print settings, printing with the printer dialog and the
// preview frame.
#include "dialogs/print_jobs.h"

#include "dialogs/dialog_keys.h"
#include "dialogs/editor_printout.h"
#include "platform/readers/control_labels.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/keyboard_focus.h"
#include "ui/generic_message_box.h"

#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/print.h>
#include <wx/stattext.h>

#include <memory>

namespace {

constexpr int PREVIEW_WIDTH = 600;
constexpr int PREVIEW_HEIGHT = 700;
constexpr int PREVIEW_INSET = 20;

void ReportPrintError(wxWindow* parent, const wxString& caption)
{
    GenericMessageBox(wxGetTranslation(wxS(
                          "A print error occurred, perhaps your printer is not correctly setup?")),
                      caption, wxOK | wxICON_ERROR, parent);
}

} // namespace

wxPrintData& SharedPrintData()
{
    return *TwEditorPrintout::GetPrintData(true);
}

wxPageSetupDialogData& SharedPageSetupData()
{
    return *TwEditorPrintout::GetPageSetupData(true);
}

bool RunPrintJob(wxWindow* parent, std::unique_ptr<wxPrintout> printout)
{
    if (!printout)
        return false;
    wxPrintDialogData dialogData(SharedPrintData());
    wxPrinter printer(&dialogData);
    const bool printed = printer.Print(parent, printout.get(), true);
    // Cancelled while it laid out the pages: the job printed nothing, as
    // the user asked, and is no error.
    const auto* ours = dynamic_cast<const TwEditorPrintout*>(printout.get());
    const bool cancelled = ours && ours->WasCancelled();
    if (!printed && !cancelled && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        ReportPrintError(parent, wxGetTranslation(wxS("Print error")));
        return false;
    }
    SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
    return printed;
}

namespace {

// The page buttons follow the page: wx's own update of the bar leaves First
// and Last usable at the pages they lead to.
void FollowPage(const wxPrintPreview& preview, wxPreviewControlBar& bar)
{
    const auto follow = [&preview](int id) {
        return [&preview, id](wxUpdateUIEvent& event) {
            const int page = preview.GetCurrentPage();
            const bool back = id == wxID_PREVIEW_FIRST || id == wxID_PREVIEW_PREVIOUS;
            event.Enable(back ? page > preview.GetMinPage() : page < preview.GetMaxPage());
        };
    };
    for (const int id :
         {wxID_PREVIEW_FIRST, wxID_PREVIEW_PREVIOUS, wxID_PREVIEW_NEXT, wxID_PREVIEW_LAST})
        bar.Bind(wxEVT_UPDATE_UI, follow(id), id);
    bar.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// A preview whose button bar follows each change of page and zoom at once.
// The bar's buttons take their states from the toolkit's update events, which
// come only when the toolkit next idles after an event of the display: a
// button pressed from the keyboard (which GTK clicks from a timer once the
// key has pressed it in) or by a screen reader's action brings none, and the
// states stayed as they were (Previous greyed at the last page).
class FollowedPrintPreview : public wxPrintPreview
{
public:
    using wxPrintPreview::wxPrintPreview;

    bool SetCurrentPage(int pageNum) override
    {
        const bool set = wxPrintPreview::SetCurrentPage(pageNum);
        UpdateButtons();
        return set;
    }
    void SetZoom(int percent) override
    {
        wxPrintPreview::SetZoom(percent);
        UpdateButtons();
    }

private:
    void UpdateButtons()
    {
        auto* frame = wxDynamicCast(GetFrame(), wxPreviewFrame);
        if (wxPreviewControlBar* bar = frame ? frame->GetControlBar() : nullptr)
            bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    }
};

// The button bar's buttons that show a symbol only, named for a reader.
void NamePreviewButtons(wxPreviewControlBar* bar)
{
    if (!bar)
        return;
    const struct
    {
        int id;
        const char* name;
    } buttons[] = {
        {wxID_PREVIEW_FIRST, "First page"},  {wxID_PREVIEW_PREVIOUS, "Previous page"},
        {wxID_PREVIEW_NEXT, "Next page"},    {wxID_PREVIEW_LAST, "Last page"},
        {wxID_PREVIEW_ZOOM_OUT, "Zoom out"}, {wxID_PREVIEW_ZOOM_IN, "Zoom in"},
    };
    for (const auto& button : buttons)
        if (wxWindow* shown = bar->FindWindow(button.id))
            platform::NameControl(shown, wxGetTranslation(button.name));
    // The page count ("/ 12") shows a value: it labels no button.
    for (wxWindow* child : bar->GetChildren())
        if (wxDynamicCast(child, wxStaticText))
            platform::LabelNoControl(child);
}

} // namespace

wxPreviewFrame* OpenPrintPreview(wxWindow* parent, std::unique_ptr<wxPrintout> preview,
                                 std::unique_ptr<wxPrintout> print)
{
    if (!preview)
        return nullptr;
    wxPrintDialogData dialogData(SharedPrintData());
    // The preview owns both printouts from here on.
    auto* printPreview = new FollowedPrintPreview(preview.release(), print.release(), &dialogData);
    if (!printPreview->IsOk()) {
        delete printPreview;
        ReportPrintError(parent, wxGetTranslation(wxS("Print preview error")));
        return nullptr;
    }
    // The preview disables every other window, which then forgets which of
    // its controls had the keyboard: each gets it back once the preview has
    // gone (and its disabling with it), and the window the user was in comes
    // forward again.
    auto kept = std::make_shared<platform::KeptKeyboardFocus>();
    auto* frame =
        new wxPreviewFrame(printPreview, parent, wxGetTranslation(wxS("Print Preview")),
                           wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, wxS("frame"));
    frame->Bind(wxEVT_DESTROY, [frame, kept](wxWindowDestroyEvent& event) mutable {
        event.Skip();
        if (event.GetEventObject() == frame)
            kept.reset();
    });
    // Sized once its controls exist: building them sets the frame's size,
    // which would undo a size given before (it never gets narrower than its
    // button bar, though).
    frame->Initialize();
    NamePreviewButtons(frame->GetControlBar());
    // The bar's first states, before any idle time could give them.
    FollowPage(*printPreview, *frame->GetControlBar());
    frame->SetSize(PreviewFrameRect(wxDisplay(parent).GetClientArea()));
    frame->Centre(wxBOTH);
    platform::ShowTopLevel(*frame);
    // Unless the preview takes the keyboard itself (chosen from a menu by the
    // keyboard it would not), keys are lost and Escape cannot close it.
    frame->Raise();
    if (wxPreviewCanvas* canvas = printPreview->GetCanvas())
        canvas->SetFocus();
    CloseOnEscape(frame);
    return frame;
}

wxRect PreviewFrameRect(const wxRect& clientArea)
{
    wxRect rect(clientArea.GetTopLeft(), wxSize(PREVIEW_WIDTH, PREVIEW_HEIGHT));
    rect.Intersect(clientArea);
    rect.Deflate(PREVIEW_INSET);
    return rect;
}
