// Drag-scrolling: the module that serves windows by name, and the mouse
// handler that turns drags into scrolling.
#include "addons/drag_scroller.h"

#include "addons/drag_scroller_cfg.h"
#include "addons/window_tree.h"
#include "editor/new_editor_notice.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/first_show.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/utils.h>

#include <cstdlib>

// Set by the constructor and cleared by the destructor. The mouse handlers read the current
// settings through it, so they must cope with it being null.
DragScroller* g_dragScroll = nullptr;

namespace {
const wxString GROUP = wxT("/DragScroll");

// Both ids are taken when the program starts, the settings-changed id first.
const int SETTINGS_CHANGED_ID = wxNewId() + 5999;
const int MENU_ID = wxNewId() + 5999;

// ConnectTo and DisconnectFrom both walk this one list, so that every Bind has its matching
// Unbind.
const wxEventTypeTag<wxMouseEvent> MOUSE_EVENTS[] = {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                                                     wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,
                                                     wxEVT_MOTION,      wxEVT_ENTER_WINDOW};
} // namespace

// The table's entries take the two ids when statics are initialised, in order of definition, so
// the ids have to be defined above it. Events sent to the frame reach this table because
// LoadSettings pushes the module onto the frame's handler chain.
wxBEGIN_EVENT_TABLE(DragScroller, WindowServingModule)
    EVT_UPDATE_UI(SETTINGS_CHANGED_ID, DragScroller::SaveSettings)
    EVT_MENU(MENU_ID, DragScroller::OnSettingsMenu)
wxEND_EVENT_TABLE()

int DragScroller::SettingsChangedId()
{
    return SETTINGS_CHANGED_ID;
}

int DragScroller::MenuId()
{
    return MENU_ID;
}

// ---- MyMouseEvents ----

int MyMouseEvents::DragButton() const
{
    // Key 0 means the right button and any other value the middle one; without a module it is the
    // right button.
    return g_dragScroll && g_dragScroll->GetMouseDragKey() ? wxMOUSE_BTN_MIDDLE : wxMOUSE_BTN_RIGHT;
}

bool MyMouseEvents::IsDragPress(const wxMouseEvent& event) const
{
    return event.ButtonDown(wxMouseButton(DragButton()));
}

bool MyMouseEvents::IsDragRelease(const wxMouseEvent& event) const
{
    return event.ButtonUp(wxMouseButton(DragButton()));
}

bool MyMouseEvents::IsDragHeld(const wxMouseEvent& event) const
{
    return event.ButtonIsDown(wxMouseButton(DragButton()));
}

void MyMouseEvents::OnMouseEvent(wxMouseEvent& event)
{
    // Skipping leaves the event to the window's normal handling.
    if (!g_dragScroll || !ActiveTopLevelWindow()) {
        event.Skip();
        return;
    }
    m_eventWindow = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!m_eventWindow)
        m_eventWindow = m_window;
    const bool isEditor = wxDynamicCast(m_eventWindow, TwEditor) != nullptr;

    // The focus follows the pointer only within the active top-level window, so moving across an
    // editor elsewhere does not pull the focus away from, say, an open dialog.
    if (event.GetEventType() == wxEVT_MOTION && g_dragScroll->GetMouseEditorFocusEnabled() &&
        isEditor && wxWindow::FindFocus() != m_eventWindow &&
        wxGetTopLevelParent(m_eventWindow) == ActiveTopLevelWindow())
        m_eventWindow->SetFocus();

    // A press only arms the drag. Direction and ratio are fixed here for its whole length, while
    // the sensitivity is read anew at each motion. Setting 0, with the mouse, becomes -1: dragging
    // down scrolls by negative lines, so the text moves down with the pointer.
    if (IsDragPress(event)) {
        m_moved = false;
        m_direction = g_dragScroll->GetMouseDragDirection() == 0 ? -1 : +1;
        m_ratio = g_dragScroll->GetMouseToLineRatio() / 100.0;
        m_reference = m_start = event.GetPosition();
        m_dragState = 1;
        // GTK opens a context menu on the right button's press, which would
        // take the pointer before any drag; the menu comes on the release.
        if (DragButton() != wxMOUSE_BTN_RIGHT)
            event.Skip();
        return;
    }
    if (IsDragRelease(event) && m_dragState != 0) {
        // The state is reset first, so that each way out below leaves the handler idle. State 1
        // means the pointer never went past the tolerance, so the release still counts as a click.
        const int state = m_dragState;
        m_dragState = 0;
        if (state == 2)
            return; // no menu or click after a drag
        event.Skip();
        if (DragButton() == wxMOUSE_BTN_RIGHT) {
            // The right button's press was held back, so its context menu is made here, with the
            // screen position such an event carries. QueueEvent takes ownership of the event and
            // delivers it after this release has been handled.
            auto* menu = new wxContextMenuEvent(wxEVT_CONTEXT_MENU, m_eventWindow->GetId(),
                                                m_eventWindow->ClientToScreen(event.GetPosition()));
            menu->SetEventObject(m_eventWindow);
            m_eventWindow->GetEventHandler()->QueueEvent(menu);
        }
        return;
    }
    if (event.GetEventType() != wxEVT_MOTION ||
        !(event.LeftIsDown() || event.MiddleIsDown() || event.RightIsDown()) || m_dragState == 0) {
        event.Skip();
        return;
    }
    // Another button is down but the drag button is not, so its release never came here; the drag
    // ends without scrolling.
    if (!IsDragHeld(event)) {
        m_dragState = 0;
        return;
    }
    const wxPoint at = event.GetPosition();
    // Up to 2 pixels on each axis from the press are taken for a trembling click: (2, -2) does
    // nothing, (3, 0) starts the drag. Once m_moved is set the test no longer applies, so a drag
    // may pass back over its starting point.
    if (!m_moved && std::abs(at.x - m_start.x) <= 2 && std::abs(at.y - m_start.y) <= 2)
        return;

    if (m_dragState == 1)
        m_dragState = 2;
    m_moved = true;
    const DragScrollStep step =
        ComputeDragScrollStep(at.x - m_reference.x, at.y - m_reference.y, m_ratio,
                              g_dragScroll->GetMouseDragSensitivity(), m_direction);
    // Until the reference moves, small motions add up from the same point instead of being lost
    // one by one.
    if (step.moveReference)
        m_reference = at;
    if (step.columns == 0 && step.lines == 0)
        return;
    Scroll(step.columns, step.lines);
    event.Skip();
}

// Picks the scrolling call that suits the window. The HTML test matches the exact class, so a
// class derived from wxHtmlWindow that has its own class info goes on to the later branches.
// Scroll takes an absolute position, hence the addition to the view's start. A list control moves
// vertically through ScrollLines and sideways through ScrollList.
void MyMouseEvents::Scroll(int columns, int lines)
{
    if (auto* editor = wxDynamicCast(m_eventWindow, wxStyledTextCtrl)) {
        editor->LineScroll(columns, lines);
    } else if (m_eventWindow->GetClassInfo() == wxCLASSINFO(wxHtmlWindow)) {
        auto* html = static_cast<wxHtmlWindow*>(m_eventWindow);
        const wxPoint start = html->GetViewStart();
        html->Scroll(start.x + columns, start.y + lines);
    } else if (lines != 0) {
        m_eventWindow->ScrollLines(lines);
    } else if (auto* list = wxDynamicCast(m_eventWindow, wxListCtrl)) {
        list->ScrollList(columns, 0);
    }
}

// ---- DragScroller ----

DragScroller::DragScroller(wxWindow* mainFrame, wxMenuBar* mainMenuBar)
    : m_frame(mainFrame), m_menuBar(mainMenuBar)
{
    // Set before LoadSettings, which may already attach handlers that depend on it.
    g_dragScroll = this;
    LoadSettings();
}

// The windows are detached here and not left to the base class, whose destructor could no longer
// reach this class's DisconnectFrom through a virtual call.
DragScroller::~DragScroller()
{
    StopListeningForNewEditors(this);
    DetachAll();
    LeaveFrame();
    if (g_dragScroll == this)
        g_dragScroll = nullptr;
}

// Undoes the hooks LoadSettings put on the frame. It may run twice, from the frame's destruction
// and again from the destructor: m_frame is null the second time, and m_pushed guards the removal
// from the handler chain.
void DragScroller::LeaveFrame()
{
    StopListeningForNewEditors(this);
    if (m_frame) {
        m_frame->Unbind(wxEVT_DESTROY, &DragScroller::OnFrameDestroyed, this);
        m_frame->Unbind(wxEVT_MENU, &DragScroller::OnSettingsMenu, this, MENU_ID);
        if (m_pushed)
            m_frame->RemoveEventHandler(this);
    }
    m_pushed = false;
    m_frame = nullptr;
}

void DragScroller::LoadSettings()
{
    DetachAll();
    SetUsableNames({L"tweditor", L"dialog", L"console", L"htmlwindow"});
    m_settings = DragScrollSettings();

    wxConfigBase* config = wxConfigBase::Get(false);
    // Without a configuration or a frame the defaults stand, nothing is hooked up and
    // m_initialised is not set, which keeps the settings dialog from opening.
    if (!config || !m_frame)
        return;
    ReadDragScrollSettings(*config, GROUP, m_settings);

    ListenForNewEditors(this, [this](TwEditor& editor) { OnEditorMade(editor); });
    Bind(wxEVT_DESTROY, &DragScroller::OnWindowDestroyed, this);
    // The frame's own destroy event comes last on its chain; there the
    // module can leave the chain without cutting the event's way short.
    m_frame->Bind(wxEVT_DESTROY, &DragScroller::OnFrameDestroyed, this);

    const int prefs = m_menuBar ? m_menuBar->FindMenu(wxT("Preferences")) : wxNOT_FOUND;
    wxMenu* menu = prefs != wxNOT_FOUND ? m_menuBar->GetMenu(prefs) : nullptr;
    // The item goes before the menu's last two: with five items it is inserted at position 3. With
    // fewer than two the subtraction would go below zero.
    if (menu && menu->GetMenuItemCount() >= 2)
        menu->Insert(menu->GetMenuItemCount() - 2, MENU_ID, wxT("DragScroll..."),
                     wxT("Configure DragScroll"));
    m_frame->Bind(wxEVT_MENU, &DragScroller::OnSettingsMenu, this, MENU_ID);

    m_frame->PushEventHandler(this);
    m_pushed = true;
    m_initialised = true;
    if (m_settings.enabled && !IsAttached())
        AttachTree(m_frame);
}

// The cast holds because ConnectTo makes nothing but MyMouseEvents; a null result stays null.
MyMouseEvents* DragScroller::HandlerOf(const wxWindow* window) const
{
    return static_cast<MyMouseEvents*>(OwnHandlerOf(window));
}

bool DragScroller::Attach(wxWindow* window)
{
    // Detaching first keeps a window from having two handlers, which would scroll it twice for
    // each motion, and gives it a new, idle one.
    Detach(window);
    return WindowServingModule::Attach(window);
}

// The bindings use the handler's raw pointer while the caller receives its ownership, so the
// handler has to be kept until DisconnectFrom has run.
std::unique_ptr<wxEvtHandler> DragScroller::ConnectTo(wxWindow& window)
{
    auto handler = std::make_unique<MyMouseEvents>(&window);
    for (const auto& type : MOUSE_EVENTS)
        window.Bind(type, &MyMouseEvents::OnMouseEvent, handler.get());
    return handler;
}

void DragScroller::DisconnectFrom(wxWindow& window, wxEvtHandler* own)
{
    auto* handler = static_cast<MyMouseEvents*>(own);
    for (const auto& type : MOUSE_EVENTS)
        window.Unbind(type, &MyMouseEvents::OnMouseEvent, handler);
}

void DragScroller::SaveSettings(wxUpdateUIEvent& WXUNUSED(event))
{
    // Only switching on or off needs work on the windows; the handlers read the other settings
    // through the module when they need them.
    if (!m_settings.enabled)
        DetachAll();
    else if (!IsAttached() && m_frame)
        AttachTree(m_frame);
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WriteDragScrollSettings(*config, GROUP, m_settings);
        config->Flush();
    }
}

void DragScroller::ServeNewWindow(wxWindow* window)
{
    if (IsAttached() && window)
        Attach(window);
}

void DragScroller::OnEditorMade(TwEditor& editor)
{
    // A dialog's editors are served only with the whole tree, when the
    // module starts or is enabled.
    if (editor.GetName() == wxT("TwEditor") && IsAmongFrameWindows(&editor, m_frame))
        ServeNewWindow(&editor);
}

void DragScroller::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // The windows inside the one being destroyed are let go along with it.
    if (wxWindow* window = event.GetWindow())
        DetachInside(window);
}

void DragScroller::OnFrameDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows travel up to the frame too; only the frame's own may end the
    // service.
    if (!m_frame || event.GetEventObject() != m_frame.get())
        return;
    DetachAll();
    LeaveFrame();
}

void DragScroller::OnSettingsMenu(wxCommandEvent& WXUNUSED(event))
{
    if (!m_initialised || !m_frame)
        return;
    auto* dialog = new DragScrollerCfg(m_frame, this);
    // The dialog's own starting values are replaced by the settings in force before it is shown.
    dialog->m_enabled->SetValue(m_settings.enabled);
    dialog->m_focusFollows->SetValue(m_settings.focusFollows);
    dialog->m_direction->SetSelection(m_settings.direction);
    dialog->m_dragKey->SetSelection(m_settings.dragKey);
    dialog->m_sensitivity->SetValue(m_settings.sensitivity);
    dialog->m_lineRatio->SetValue(m_settings.lineRatio);
    platform::ShowModalDialog(*dialog);
    // Done asks for its own destruction; the close box does not.
    if (!wxTheApp->IsScheduledForDestruction(dialog))
        dialog->Destroy();
}

void DragScroller::OnDialogDone(DragScrollerCfg* dialog)
{
    DragScrollSettings chosen;
    chosen.enabled = dialog->m_enabled->GetValue();
    chosen.focusFollows = dialog->m_focusFollows->GetValue();
    chosen.direction = dialog->m_direction->GetSelection();
    chosen.dragKey = dialog->m_dragKey->GetSelection();
    chosen.sensitivity = dialog->m_sensitivity->GetValue();
    chosen.lineRatio = dialog->m_lineRatio->GetValue();
    // Clamping also covers a choice with nothing selected: its -1 becomes 0. Handlers see the new
    // values from here on.
    m_settings = ClampDragScrollSettings(chosen);
    if (m_frame) {
        wxUpdateUIEvent changed(SETTINGS_CHANGED_ID);
        changed.SetEventObject(this);
        // Attaching, detaching and storing wait for this posted event, which the frame's handler
        // chain brings to SaveSettings after the current event has been handled.
        wxPostEvent(m_frame->GetEventHandler(), changed);
    }
    // Destroying a dialog normally only schedules its deletion, so OnDone can still end the modal
    // loop after this call returns.
    dialog->Destroy();
}
