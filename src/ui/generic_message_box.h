// The program-wide message box: every message box of the program goes through
// GenericMessageBox, which shows a GenericMessageDialog of our own layout.
#pragma once

#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

// Shows a modal message box and answers wxOK, wxYES, wxNO or wxCANCEL.
// The style takes the toolkit's message-box bits (wxYES_NO, wxCANCEL, wxICON_*...).
int GenericMessageBox(const wxString& message, const wxString& caption = wxMessageBoxCaptionStr,
                      long style = wxOK | wxCENTRE, wxWindow* parent = nullptr,
                      int x = wxDefaultCoord, int y = wxDefaultCoord);

// A box that only informs (OK alone, no Yes, No or Cancel) is first offered
// to the window it opens over, as this event: it goes up from that window to
// its top-level window, and a handler that keeps the message says it later
// itself, the box answering wxOK unseen. A box without a parent is offered to
// no window, and belongs to none.
class MessageNoticeEvent : public wxCommandEvent
{
public:
    MessageNoticeEvent(const wxString& message = wxString(), const wxString& caption = wxString(),
                       long style = 0);

    const wxString& GetMessage() const { return m_message; }
    const wxString& GetCaption() const { return m_caption; }
    long GetStyle() const { return m_style; }
    // The handler takes the message: no box opens now.
    void Keep() { m_kept = true; }
    bool IsKept() const { return m_kept; }

    wxEvent* Clone() const override { return new MessageNoticeEvent(*this); }

private:
    wxString m_message;
    wxString m_caption;
    long m_style;
    bool m_kept = false;
};

wxDECLARE_EVENT(wxEVT_TWE_MESSAGE_NOTICE, MessageNoticeEvent);

// The stock icon of a style's icon bits: one bit picks its own icon; error, no
// bit or several bits give the error icon.
wxArtID GenericMessageIconArtId(long style);

// The dialog GenericMessageBox shows: icon, text and the standard button row.
// A Yes/No box without Cancel can only be ended by Yes or No, or, where No
// is its default (wxNO_DEFAULT), by Escape and the close box as No.
class GenericMessageDialog : public wxDialog
{
public:
    GenericMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                         long style, const wxPoint& pos = wxDefaultPosition);

    long GetMessageStyle() const { return m_messageStyle; }

    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    // Escape and the close box follow the Cancel rule.
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    bool CancelAllowed() const;
    bool CancelIsNo() const;

    long m_messageStyle;

    wxDECLARE_CLASS(GenericMessageDialog);
    wxDECLARE_EVENT_TABLE();
};
