// The program-wide message box and its dialog.
#include "ui/generic_message_box.h"
#include "ui/message_box_styles.h"

#include "files/file_paths.h"
#include "platform/control_labels.h"
#include "platform/first_show.h"

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {
constexpr long kIconMask = wxICON_WARNING | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION;
constexpr long kButtonMask = wxYES | wxOK | wxNO | wxCANCEL | wxNO_DEFAULT | wxHELP;

// Whether a handler of the window the box would open over took its message.
bool KeptByOwner(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (style & (wxYES | wxNO | wxCANCEL)) // a question: its caller needs the answer now
        return false;
    if (!parent)
        return false;
    MessageNoticeEvent notice(message, caption, style);
    notice.SetEventObject(parent);
    parent->HandleWindowEvent(notice);
    return notice.IsKept();
}

} // namespace

wxArtID GenericMessageIconArtId(long style)
{
    switch (style & kIconMask) {
    case wxICON_WARNING:
        return wxART_WARNING;
    case wxICON_QUESTION:
        return wxART_QUESTION;
    case wxICON_INFORMATION:
        return wxART_INFORMATION;
    default: // error, and any combination of icon bits
        return wxART_ERROR;
    }
}

wxDEFINE_EVENT(wxEVT_TWE_MESSAGE_NOTICE, MessageNoticeEvent);

MessageNoticeEvent::MessageNoticeEvent(const wxString& message, const wxString& caption, long style)
    : wxCommandEvent(wxEVT_TWE_MESSAGE_NOTICE), m_message(message), m_caption(caption),
      m_style(style)
{
}

wxIMPLEMENT_CLASS(GenericMessageDialog, wxDialog);

wxBEGIN_EVENT_TABLE(GenericMessageDialog, wxDialog)
    EVT_BUTTON(wxID_YES, GenericMessageDialog::OnYes)
    EVT_BUTTON(wxID_NO, GenericMessageDialog::OnNo)
    EVT_BUTTON(wxID_CANCEL, GenericMessageDialog::OnCancel)
    EVT_CHAR_HOOK(GenericMessageDialog::OnCharHook)
    EVT_CLOSE(GenericMessageDialog::OnClose)
wxEND_EVENT_TABLE()

GenericMessageDialog::GenericMessageDialog(wxWindow* parent, const wxString& message,
                                           const wxString& caption, long style, const wxPoint& pos)
    // Without a parent the box belongs to no window: the toolkit would give it
    // the application's top window, which the caller did not name.
    : wxDialog(parent, wxID_ANY, caption, pos, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | (parent ? 0 : wxDIALOG_NO_PARENT), wxT("dialog")),
      m_messageStyle(style)
{
    const wxSystemScreenType screen = wxSystemSettings::GetScreenType();
    const bool smallScreen = screen == wxSYS_SCREEN_TINY || screen == wxSYS_SCREEN_PDA;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* iconAndText = new wxBoxSizer(wxHORIZONTAL);

    if (style & kIconMask) {
        const wxIcon icon =
            wxArtProvider::GetIcon(GenericMessageIconArtId(style), wxART_MESSAGE_BOX);
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        auto* image = new wxStaticBitmap(this, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize,
                                         0, wxT("staticBitmap"));
        if (smallScreen)
            top->Add(image, 0, wxLEFT | wxRIGHT | wxTOP, 10);
        else
            iconAndText->Add(image, 0, wxCENTER);
    }

    wxSizer* text = CreateTextSizer(message);
    // The message labels no button, though it stands before the first.
    for (const wxSizerItem* line : text->GetChildren())
        if (line->GetWindow())
            platform::LabelNoControl(line->GetWindow());
    iconAndText->Add(text, 0, wxALIGN_CENTER | wxLEFT, 10);
    top->Add(iconAndText, 1, wxCENTER | wxLEFT | wxRIGHT | wxTOP, 10);

    if (wxSizer* buttons = CreateSeparatedButtonSizer(style & kButtonMask))
        top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 10);

    SetAutoLayout(true);
    SetSizer(top);
    top->SetSizeHints(this);
    top->Fit(this);

    // Keep short messages from giving a tall, narrow box.
    const wxSize size = GetSize();
    if (size.x < size.y * 3 / 2)
        SetSize(size.y * 3 / 2, size.y);

    Centre(wxBOTH);
    platform::ReadAsAlert(this);
}

bool GenericMessageDialog::CancelAllowed() const
{
    const bool yesNoOnly =
        (m_messageStyle & wxYES) && (m_messageStyle & wxNO) && !(m_messageStyle & wxCANCEL);
    return !yesNoOnly;
}

void GenericMessageDialog::OnYes(wxCommandEvent&)
{
    EndModal(wxID_YES);
}

void GenericMessageDialog::OnNo(wxCommandEvent&)
{
    EndModal(wxID_NO);
}

bool GenericMessageDialog::CancelIsNo() const
{
    // No is the answer the box calls cautious (its default), or the one its
    // caller names as the way out: Escape and the close box, which do
    // nothing elsewhere, give it.
    return !CancelAllowed() && (m_messageStyle & (wxNO_DEFAULT | MESSAGE_ESCAPE_ANSWERS_NO));
}

void GenericMessageDialog::OnCancel(wxCommandEvent&)
{
    if (CancelAllowed())
        EndModal(wxID_CANCEL);
    else if (CancelIsNo())
        EndModal(wxID_NO);
}

void GenericMessageDialog::OnCharHook(wxKeyEvent& event)
{
    // The toolkit would turn Escape into OK when there is no Cancel button;
    // here it is always the Cancel command.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(this);
        OnCancel(cancel);
        return;
    }
    event.Skip();
}

void GenericMessageDialog::OnClose(wxCloseEvent& event)
{
    // The close box is the Cancel command too; a Yes/No box refuses it,
    // unless No is its default.
    if (!CancelAllowed() && !CancelIsNo() && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (IsModal())
        EndModal(CancelIsNo() ? wxID_NO : wxID_CANCEL);
    else
        event.Skip();
}

int GenericMessageBox(const wxString& message, const wxString& caption, long style,
                      wxWindow* parent, int x, int y)
{
    if (KeptByOwner(message, caption, style, parent))
        return wxOK;
    style |= wxCENTRE;
    if (!(style & kIconMask))
        style |= (style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION;

    // A file name in it that is not UTF-8 shows as the title and tabs show it.
    wxString text = DisplayFileName(message);
    wxString title = DisplayFileName(caption);
    text.Replace(wxT("\t"), wxT("    "));
    title.Replace(wxT("\t"), wxT("    "));

    GenericMessageDialog dialog(parent, text, title, style, wxPoint(x, y));
    switch (platform::ShowModalDialog(dialog)) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    default:
        return wxCANCEL;
    }
}
