// Drag-scrolling: holding the right (or middle) button and dragging scrolls
// editors, the console, dialogs and HTML windows; the focus follows the
// pointer into editors. Settings live in "/DragScroll".
#pragma once

#include "addons/drag_scroll_rules.h"
#include "addons/window_serving_module.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

class DragScrollerCfg;
class TwEditor;
class wxMenuBar;
class wxWindow;

// The mouse handler of one served window.
class MyMouseEvents : public wxEvtHandler
{
public:
    explicit MyMouseEvents(wxWindow* window) : m_window(window) {}

    void OnMouseEvent(wxMouseEvent& event);

    // The drag button as the toolkit numbers it: 3 right, 2 middle.
    int DragButton() const;
    bool IsDragPress(const wxMouseEvent& event) const;
    bool IsDragRelease(const wxMouseEvent& event) const;
    bool IsDragHeld(const wxMouseEvent& event) const;

    wxWindow* Window() const { return m_window; }
    // 0 idle, 1 pressed, 2 dragging.
    int DragState() const { return m_dragState; }
    // The press was answered by another handler, which took its release too.
    void ForgetPress() { m_dragState = 0; }

private:
    void Scroll(int columns, int lines);

    wxWindow* m_window;
    wxWindow* m_eventWindow = nullptr;
    int m_dragState = 0;
    bool m_moved = false;
    double m_ratio = 0.3;
    double m_horizontalFactor = 1.0;
    double m_verticalFactor = 1.0;
    wxPoint m_reference;
    wxPoint m_start;
    int m_direction = -1;
};

class DragScroller : public WindowServingModule
{
public:
    // Serves the main frame's windows and adds its item to the frame's menu bar.
    DragScroller(wxWindow* mainFrame, wxMenuBar* mainMenuBar);
    ~DragScroller() override;
    DragScroller(const DragScroller&) = delete;
    DragScroller& operator=(const DragScroller&) = delete;

    // The module's whole start-up: settings, menu item, hooks, attachment.
    void LoadSettings();

    // Serves the window afresh, also when it is served already.
    bool Attach(wxWindow* window) override;
    // A window made after the module started that it serves by name though
    // it is no editor (a help page's HTML window): served at once, while the
    // module serves the frame's windows.
    void ServeNewWindow(wxWindow* window);

    // Applies the settings (attach or detach everything) and stores them.
    void SaveSettings(wxUpdateUIEvent& event);
    void OnWindowDestroyed(wxWindowDestroyEvent& event);
    void OnSettingsMenu(wxCommandEvent& event);
    // The dialog's "Done": takes its values, applies them later, ends it.
    void OnDialogDone(DragScrollerCfg* dialog);

    bool GetMouseDragScrollEnabled() const { return m_settings.enabled; }
    bool GetMouseEditorFocusEnabled() const { return m_settings.focusFollows; }
    int GetMouseDragDirection() const { return m_settings.direction; }
    int GetMouseDragKey() const { return m_settings.dragKey; }
    int GetMouseDragSensitivity() const { return m_settings.sensitivity; }
    int GetMouseToLineRatio() const { return m_settings.lineRatio; }
    const DragScrollSettings& Settings() const { return m_settings; }
    // The handler serving the window, or none.
    MyMouseEvents* HandlerOf(const wxWindow* window) const;

    static int SettingsChangedId();
    static int MenuId();

protected:
    std::unique_ptr<wxEvtHandler> ConnectTo(wxWindow& window) override;
    void DisconnectFrom(wxWindow& window, wxEvtHandler* own) override;

private:
    void OnEditorMade(TwEditor& editor);
    void OnFrameDestroyed(wxWindowDestroyEvent& event);
    void LeaveFrame();

    wxWeakRef<wxWindow> m_frame;
    wxMenuBar* m_menuBar = nullptr;
    bool m_initialised = false;
    bool m_pushed = false;
    DragScrollSettings m_settings;

    wxDECLARE_EVENT_TABLE();
};

extern DragScroller* g_dragScroll;
