// Select-and-paste with the middle button in the main frame's editors: with
// no selection it pastes the clipboard at the pointer; outside the selection
// it copies the selection there; inside it puts the selection on the clipboard.
#pragma once

#include "addons/window_serving_module.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <memory>

class TwEditor;
class wxWindow;

// The handlers connected to every served editor; one object serves them all.
class MMSapEvents : public wxEvtHandler
{
public:
    void OnMouseEvent(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event, TwEditor* editor);
    void PasteAt(wxMouseEvent& event, TwEditor* editor);
    void OnKillFocus(wxFocusEvent& event) { event.Skip(); }

private:
    // A middle click in the editor, at the event's position.
    void ClickIn(TwEditor* editor, wxMouseEvent& event);

    // Where the middle button went down while the drag-scroller owns it.
    wxWeakRef<wxWindow> m_pressedIn;
    wxPoint m_pressedAt;
};

class MousePaste : public WindowServingModule
{
public:
    // Serves the main frame's editors.
    explicit MousePaste(wxWindow* mainFrame);
    ~MousePaste() override;

    void Init();
    void AttachAll();
    void Release();

    void OnWindowDestroyed(wxWindowDestroyEvent& event);

    bool IsInitialised() const { return m_initialised; }
    wxWindow* MainFrame() const { return m_frame.get(); }

protected:
    std::unique_ptr<wxEvtHandler> ConnectTo(wxWindow& window) override;
    void DisconnectFrom(wxWindow& window, wxEvtHandler* own) override;

private:
    void OnEditorMade(TwEditor& editor);
    void LeaveFrame();

    wxWeakRef<wxWindow> m_frame;
    bool m_initialised = false;
    std::unique_ptr<MMSapEvents> m_handler;
};

extern MousePaste* g_mousePaste;
