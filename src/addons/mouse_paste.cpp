// Select-and-paste with the middle button: the module that follows the
// frame's editors, and the handlers that paste and copy.
#include "addons/mouse_paste.h"

#include "addons/drag_scroller.h"
#include "addons/window_tree.h"
#include "editor/desktop_selections.h"
#include "editor/new_editor_notice.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/selection_offers.h"

#include <wx/utils.h>

#include <cstring>

MousePaste* g_mousePaste = nullptr;

// ---- MMSapEvents ----

namespace {
// The drag-scroll handler of the editor when the middle button drags there;
// then a middle press is a click only if no drag follows it.
MyMouseEvents* MiddleButtonDragOf(const wxWindow* editor)
{
    if (!g_dragScroll || g_dragScroll->GetMouseDragKey() == 0)
        return nullptr;
    return g_dragScroll->HandlerOf(editor);
}
} // namespace

void MMSapEvents::OnMouseEvent(wxMouseEvent& event)
{
    const bool press = event.GetEventType() == wxEVT_MIDDLE_DOWN;
    // A click at the release belongs to the press just made, never to an
    // older one whose release the drag-scroller took.
    if (press)
        m_pressedIn = nullptr;
    MousePaste* module = g_mousePaste;
    auto* clicked = wxDynamicCast(event.GetEventObject(), TwEditor);
    wxWindow* frame = module ? module->MainFrame() : nullptr;
    if (!clicked || !frame || ActiveTopLevelWindow() != frame) {
        event.Skip();
        return;
    }
    MyMouseEvents* drag = MiddleButtonDragOf(clicked);
    if (!press && drag && drag->DragState() == 2) {
        // The release ends a drag: the drag-scroller takes it, nothing is pasted.
        m_pressedIn = nullptr;
        event.Skip();
        return;
    }
    // Only while the user works in one of the frame's editors; the middle
    // click then acts in the pane that was clicked.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || !wxDynamicCast(focus, TwEditor) || !module->IsAttachedTo(focus)) {
        event.Skip();
        return;
    }
    if (press && drag) {
        // Whichever module hears the press first, the drag-scroller must see
        // it too; the click acts at the release if no drag came between.
        m_pressedIn = clicked;
        m_pressedAt = event.GetPosition();
        event.Skip();
        return;
    }
    if (press) {
        ClickIn(clicked, event);
        return;
    }
    if (drag) {
        // The drag-scroller may not hear this release: its press is over.
        drag->ForgetPress();
        if (m_pressedIn.get() == clicked) {
            m_pressedIn = nullptr;
            wxMouseEvent click(event);
            click.SetPosition(m_pressedAt);
            ClickIn(clicked, click);
        }
    }
    // The release is consumed either way, so the editor never sees a lone one.
}

void MMSapEvents::ClickIn(TwEditor* editor, wxMouseEvent& event)
{
    if (wxWindow::FindFocus() != editor)
        editor->SetFocus();
    OnMiddleDown(event, editor);
}

namespace {
// Inserts the bytes at `pos` and selects what was inserted, caret at its end.
void InsertSelected(TwEditor* editor, int pos, const std::string& text)
{
    editor->InsertTextRaw(pos, text.c_str());
    editor->GotoPos(pos);
    editor->SetSelection(pos, pos + int(std::strlen(text.c_str())));
}
} // namespace

void MMSapEvents::OnMiddleDown(wxMouseEvent& event, TwEditor* editor)
{
    const int pos = editor->PositionFromPoint(event.GetPosition());
    const int start = editor->GetSelectionStart();
    const int end = editor->GetSelectionEnd();
    if (editor->GetSelectionEmpty()) {
        PasteAt(event, editor);
        return;
    }
    if (start <= pos && pos <= end) {
        CopySelection(*editor);
        return;
    }
    InsertSelected(editor, pos, SelectedBytes(*editor));
}

void MMSapEvents::PasteAt(wxMouseEvent& event, TwEditor* editor)
{
    const int pos = editor->PositionFromPoint(event.GetPosition());
    const std::optional<std::string> text = platform::ReadText(platform::DesktopSelection::Primary);
    if (text && !text->empty())
        InsertSelected(editor, pos, *text);
}

// ---- MousePaste ----

MousePaste::MousePaste(wxWindow* mainFrame) : m_frame(mainFrame)
{
    g_mousePaste = this;
    Init();
    AttachAll();
}

MousePaste::~MousePaste()
{
    Release();
    LeaveFrame();
    if (g_mousePaste == this)
        g_mousePaste = nullptr;
}

void MousePaste::Init()
{
    DetachAll();
    m_handler.reset();
    SetUsableNames({L"tweditor"});
    m_initialised = true;
    if (m_frame) {
        ListenForNewEditors(this, [this](TwEditor& editor) { OnEditorMade(editor); });
        m_frame->Bind(wxEVT_DESTROY, &MousePaste::OnWindowDestroyed, this);
    }
}

void MousePaste::LeaveFrame()
{
    StopListeningForNewEditors(this);
    if (m_frame) {
        m_frame->Unbind(wxEVT_DESTROY, &MousePaste::OnWindowDestroyed, this);
    }
    m_frame = nullptr;
}

void MousePaste::AttachAll()
{
    if (m_initialised && !IsAttached() && m_frame)
        AttachTree(m_frame);
}

std::unique_ptr<wxEvtHandler> MousePaste::ConnectTo(wxWindow& window)
{
    if (!m_handler)
        m_handler = std::make_unique<MMSapEvents>();
    window.Bind(wxEVT_MIDDLE_DOWN, &MMSapEvents::OnMouseEvent, m_handler.get());
    window.Bind(wxEVT_MIDDLE_UP, &MMSapEvents::OnMouseEvent, m_handler.get());
    window.Bind(wxEVT_KILL_FOCUS, &MMSapEvents::OnKillFocus, m_handler.get());
    return nullptr; // one handler object serves every editor
}

void MousePaste::DisconnectFrom(wxWindow& window, wxEvtHandler* WXUNUSED(own))
{
    window.Unbind(wxEVT_MIDDLE_DOWN, &MMSapEvents::OnMouseEvent, m_handler.get());
    window.Unbind(wxEVT_MIDDLE_UP, &MMSapEvents::OnMouseEvent, m_handler.get());
    window.Unbind(wxEVT_KILL_FOCUS, &MMSapEvents::OnKillFocus, m_handler.get());
}

void MousePaste::Release()
{
    DetachAll();
    m_handler.reset();
    m_initialised = false;
}

void MousePaste::OnEditorMade(TwEditor& editor)
{
    // The frame's own editors; a dialog's are served only with the whole
    // tree, as the module starts.
    if (IsAttached() && editor.GetName() == wxT("TwEditor") &&
        IsAmongFrameWindows(&editor, m_frame))
        Attach(&editor);
}

void MousePaste::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    wxWindow* window = event.GetWindow();
    if (!window)
        return;
    const bool editorInside = FindWindowNamed(window, wxT("TwEditor")) != nullptr;
    DetachInside(window);
    if (window == m_frame.get()) {
        DetachAll();
        return;
    }
    if (window->GetName() == wxT("TwEditorSplitter") && !editorInside && m_frame) {
        DetachAll();
        AttachTree(m_frame);
    }
}
