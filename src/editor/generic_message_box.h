// The program-wide message box: every message box of the program goes through
// GenericMessageBox, which shows a GenericMessageDialog of our own layout.
#pragma once

#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <functional>
#include <vector>

// Shows a modal message box and answers wxOK, wxYES, wxNO or wxCANCEL.
// The style takes the toolkit's message-box bits (wxYES_NO, wxCANCEL, wxICON_*...).
int GenericMessageBox(const wxString& message, const wxString& caption = wxMessageBoxCaptionStr,
                      long style = wxOK | wxCENTRE, wxWindow* parent = nullptr,
                      int x = wxDefaultCoord, int y = wxDefaultCoord);

// Start-up. From HoldMessageBoxes on, a box that only informs (OK alone, no
// Yes, No or Cancel) is kept instead of shown, and GenericMessageBox answers
// wxOK for it at once; ReleaseMessageBoxes ends the hold and shows the kept
// boxes in the order asked, over the given window (the main window once it is
// on the screen, where a window manager stacks and focuses them above it).
// A question is shown at once all the same: its caller needs the answer.
void HoldMessageBoxes();
void ReleaseMessageBoxes(wxWindow* parent);
bool MessageBoxesHeld();

// The stock icon of a style's icon bits: one bit picks its own icon; error, no
// bit or several bits give the error icon.
wxArtID GenericMessageIconArtId(long style);

// The dialog GenericMessageBox shows: icon, text and the standard button row.
// A Yes/No box without Cancel can only be ended by Yes or No.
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

    long m_messageStyle;

    wxDECLARE_CLASS(GenericMessageDialog);
    wxDECLARE_EVENT_TABLE();
};

// What GenericMessageBox was about to show, after decorating the style and
// expanding tabs.
struct MessageBoxRequest
{
    wxString message;
    wxString caption;
    long style = 0;
    wxWindow* parent = nullptr;
};

// A hook that answers in place of the dialog (wxOK, wxYES, wxNO or wxCANCEL).
// Tests script answers through it; the program never sets one.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Installs the hook (an empty one restores the real dialog); returns the previous hook.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
