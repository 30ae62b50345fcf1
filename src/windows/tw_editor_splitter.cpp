// The split view: making, splitting and unsplitting the views of one
// document, its own scroll bars and the drag from a split button.
#include "windows/tw_editor_splitter.h"

#include "editor/scope_guards.h"

#include "editor/tw_editor.h"
#include "platform/text_for_readers.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "windows/splitter_geometry.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_scroll_bar.h"
#include "windows/tw_editor_split_button.h"

#include <wx/dcclient.h>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorSplitter, wxSplitterWindow);

namespace {
// The styled-text control keeps the scroll bars it was given without a
// getter; they are reachable through a pointer to its protected members.
class ExternalScrollBars : public wxStyledTextCtrl
{
public:
    static wxScrollBar* Vertical(const wxStyledTextCtrl& control)
    {
        return control.*(&ExternalScrollBars::m_vScrollBar);
    }
    static wxScrollBar* Horizontal(const wxStyledTextCtrl& control)
    {
        return control.*(&ExternalScrollBars::m_hScrollBar);
    }
};

const int SPLIT_ITEM_IDS[] = {ID_TWE_SPLIT_UNSPLIT, ID_TWE_SPLIT_HORIZONTAL, ID_TWE_SPLIT_VERTICAL};
} // namespace

wxBEGIN_EVENT_TABLE(TwEditorSplitter, wxSplitterWindow)
    EVT_RIGHT_UP(TwEditorSplitter::OnRightUp)
    EVT_MENU(ID_TWE_SPLIT_UNSPLIT, TwEditorSplitter::OnMenu)
    EVT_MENU(ID_TWE_SPLIT_HORIZONTAL, TwEditorSplitter::OnMenu)
    EVT_MENU(ID_TWE_SPLIT_VERTICAL, TwEditorSplitter::OnMenu)
    EVT_TWE_SET_FOCUS(wxID_ANY, TwEditorSplitter::OnTWEFocus)
    wx__DECLARE_EVT1(wxEVT_TWE_SPLIT_BEGIN, wxID_ANY,
                     wxCommandEventHandler(TwEditorSplitter::OnSplitBegin))
    EVT_FIND(wxID_ANY, TwEditorSplitter::OnFindDialog)
    EVT_FIND_NEXT(wxID_ANY, TwEditorSplitter::OnFindDialog)
    EVT_FIND_REPLACE(wxID_ANY, TwEditorSplitter::OnFindDialog)
    EVT_FIND_REPLACE_ALL(wxID_ANY, TwEditorSplitter::OnFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, TwEditorSplitter::OnFindDialog)
    EVT_SCROLL(TwEditorSplitter::OnScroll)
    EVT_PAINT(TwEditorSplitter::OnPaint)
    EVT_MOUSE_EVENTS(TwEditorSplitter::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(TwEditorSplitter::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

TwEditorSplitter::TwEditorSplitter()
{
    Init();
}

TwEditorSplitter::TwEditorSplitter(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
{
    Init();
    Create(parent, id, pos, size, style, name);
}

void TwEditorSplitter::Init()
{
    m_unsplitting = false;
    m_firstEditorActive = true;
    m_editorOne = m_editorTwo = nullptr;
    m_vScrollBar = m_hScrollBar = nullptr;
    m_vSplitButton = m_hSplitButton = nullptr;
    m_splitDragMode = 0;
    m_savedCaretPeriod = -1;
    m_tracker = nullptr;
    m_findDepth = m_scrollDepth = 0;
}

TwEditorSplitter::~TwEditorSplitter()
{
    if (HasCapture())
        ReleaseMouse();
    if (m_editorOne && (m_vScrollBar || m_hScrollBar))
        EnableSplitButtons(false);
    SetSendTWEEvents(false);
}

bool TwEditorSplitter::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                              const wxSize& size, long style, const wxString& name)
{
    if (!wxSplitterWindow::Create(parent, id, pos, size, style, name))
        return false;
    // Straight to the parent: it may adjust every new split view.
    wxCommandEvent created(wxEVT_TWE_SPLITTER_CREATED, GetId());
    created.SetEventObject(this);
    if (parent)
        parent->GetEventHandler()->ProcessEvent(created);
    return true;
}

bool TwEditorSplitter::Destroy()
{
    SetSendTWEEvents(false);
    return wxSplitterWindow::Destroy();
}

long TwEditorSplitter::SplitterBits() const
{
    return m_options.GetOptionInt(TWE_OPTION_SPLITTER);
}

void TwEditorSplitter::CreateOptions(const TwEditorOptions& options)
{
    if (!m_options.IsSameAs(options))
        m_options = options;
    if (!(SplitterBits() & TWE_SPLITTER_NO_EDITOR))
        SetEditor(CreateEditor(wxID_ANY));
    if (TwEditorMenuManager* manager = m_options.GetMenuManager()) {
        // One pop-up menu serves every split view of these options.
        if ((SplitterBits() & TWE_SPLITTER_POPUP_MENU) && !m_options.GetSplitterPopupMenu())
            m_options.SetSplitterPopupMenu(manager->CreateSplitterPopupMenu(nullptr), false);
    }
}

TwEditor* TwEditorSplitter::CreateEditor(wxWindowID id)
{
    TwEditor* editor = SuppliedOrNewEditor(id);
    if (auto* notebook = dynamic_cast<TwEditorNotebook*>(GetParent()); notebook && editor)
        notebook->AdoptPageEditor(editor);
    return editor;
}

TwEditor* TwEditorSplitter::SuppliedOrNewEditor(wxWindowID id)
{
    wxCommandEvent request(wxEVT_TWE_CREATE_EDITOR, GetId());
    request.SetInt(id);
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
    if (auto* supplied = dynamic_cast<TwEditor*>(request.GetEventObject())) {
        // One of another parent is not ours to show or to destroy.
        return supplied->GetParent() == this ? supplied : nullptr;
    }
    if (m_editorOne) {
        // The caller makes the clone share the first view's document.
        return m_editorOne->Clone(this, id, wxDefaultPosition, wxDefaultSize, 0, wxT("TwEditor"));
    }
    auto* editor = new TwEditor(this, id, wxDefaultPosition, wxDefaultSize, 0, wxT("TwEditor"));
    editor->CreateOptions(m_options);
    return editor;
}

TwEditor* TwEditorSplitter::GetEditor() const
{
    return (!m_firstEditorActive && m_editorTwo) ? m_editorTwo : m_editorOne;
}

void TwEditorSplitter::SetEditor(TwEditor* editor)
{
    if (!editor || editor->GetParent() != this || editor == m_editorOne)
        return;
    if (editor == m_editorTwo) {
        // The second view stays and the first one goes, as when the sash is
        // dragged to the first view's edge.
        wxSplitterWindow::Unsplit(m_editorOne);
        return;
    }
    if (m_editorTwo)
        Unsplit();
    if (m_editorOne) {
        EnableSplitButtons(false);
        DropEditor(m_editorOne);
    }
    m_editorOne = editor;
    m_firstEditorActive = true;
    Initialize(editor);
    EnableSplitButtons(true);
    LayoutScrollBars();
}

void TwEditorSplitter::SetSendTWEEvents(bool send)
{
    if (m_editorOne)
        m_editorOne->SetSendTWEEvents(send);
    if (m_editorTwo)
        m_editorTwo->SetSendTWEEvents(send);
}

void TwEditorSplitter::DropEditor(TwEditor* editor)
{
    editor->SetSendTWEEvents(false);
    editor->Hide();
    // The dropped view may be the one whose pop-up menu or key asked for the
    // unsplit and still be on the call stack; it goes once the event is over.
    // Should this splitter go first, it takes the view with it and the call
    // never comes.
    wxWeakRef<TwEditor> dropped(editor);
    CallAfter([dropped]() {
        if (dropped)
            dropped->Destroy();
    });
}

// ---------------------------------------------------------------- splitting

bool TwEditorSplitter::SplitVertically(int sashPosition)
{
    return DoSplit(wxSPLIT_VERTICAL, sashPosition);
}

bool TwEditorSplitter::SplitHorizontally(int sashPosition)
{
    return DoSplit(wxSPLIT_HORIZONTAL, sashPosition);
}

bool TwEditorSplitter::Unsplit()
{
    if (!m_editorTwo)
        return false;
    return wxSplitterWindow::Unsplit(m_editorTwo);
}

bool TwEditorSplitter::DoSplit(int mode, int sashPosition)
{
    if (!m_editorOne)
        return false;
    // Unsplitting hides the second view, and a hidden view loses the keyboard
    // for good: the view that had it gets it back once split again.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != m_editorOne && focus != m_editorTwo)
        focus = nullptr;
    if (IsSplit()) {
        // Split the other way (or again): the second view is kept and reused.
        m_unsplitting = true;
        wxSplitterWindow::Unsplit(m_editorTwo);
        m_unsplitting = false;
        if (m_editorTwo)
            m_editorTwo->Show();
    }
    if (!m_editorTwo) {
        TwEditor* editor = CreateEditor(wxID_ANY);
        if (!editor || editor->GetParent() != this)
            return false; // nothing was made here: nothing to destroy
        editor->RefEditor(m_editorOne);
        m_editorTwo = editor;
    }

    const int firstLine = m_editorOne->GetFirstVisibleLine();
    EnableSplitButtons(false);
    const bool split = mode == wxSPLIT_VERTICAL
                           ? SplitVertically(m_editorOne, m_editorTwo, sashPosition)
                           : SplitHorizontally(m_editorOne, m_editorTwo, sashPosition);
    if (!split) {
        // Not half split: an unsplit view has no second editor.
        DropEditor(m_editorTwo);
        m_editorTwo = nullptr;
        m_firstEditorActive = true;
        EnableSplitButtons(true);
        LayoutScrollBars();
        UpdateAllItems();
        return false;
    }
    UpdateAllItems();
    // A screen reader tells the two views apart by where they stand.
    const bool sideBySide = mode == wxSPLIT_VERTICAL;
    platform::PlaceForReaders(m_editorOne, sideBySide ? _("left view") : _("top view"));
    platform::PlaceForReaders(m_editorTwo, sideBySide ? _("right view") : _("bottom view"));
    m_editorTwo->GotoPos(m_editorOne->GetCurrentPos());
    m_editorOne->SetFirstVisibleLine(firstLine);
    m_editorTwo->SetFirstVisibleLine(firstLine);
    if (focus && wxWindow::FindFocus() != focus)
        focus->SetFocus();
    return true;
}

void TwEditorSplitter::OnUnsplit(wxWindow* removed)
{
    TwEditor* active = GetEditor();
    const int position = active ? active->GetCurrentPos() : -1;
    const bool removedHadFocus = removed && wxWindow::FindFocus() == removed;
    wxSplitterWindow::OnUnsplit(removed);
    if (m_unsplitting)
        return;

    if (removed == m_editorOne) {
        DropEditor(m_editorOne);
        m_editorOne = m_editorTwo;
    } else if (m_editorTwo) {
        DropEditor(m_editorTwo);
    }
    m_editorTwo = nullptr;
    m_firstEditorActive = true;

    if (m_editorOne)
        platform::PlaceForReaders(m_editorOne, wxString());
    if (m_editorOne) {
        if (position >= 0 && m_editorOne->GetCurrentPos() != position)
            m_editorOne->GotoPos(position);
        m_editorOne->SetSTCFocus(true);
        if (removedHadFocus)
            m_editorOne->SetFocus();
    }
    EnableSplitButtons(true);
    LayoutScrollBars();
    UpdateAllItems();
}

// ---------------------------------------------------------------- own scroll bars

void TwEditorSplitter::EnableSplitButtons(bool enable)
{
    if (!m_editorOne)
        return;
    if (enable && (SplitterBits() & TWE_SPLITTER_SPLIT_BUTTONS)) {
        // A split view has none: both views use their own scroll bars.
        if (!IsSplit() && !m_vScrollBar && !m_hScrollBar &&
            !ExternalScrollBars::Vertical(*m_editorOne) &&
            !ExternalScrollBars::Horizontal(*m_editorOne)) {
            m_vScrollBar =
                new TwEditorScrollBar(this, ID_TWE_VSCROLLBAR, wxDefaultPosition, wxDefaultSize,
                                      wxSB_VERTICAL, wxDefaultValidator, wxT("scrollBar"));
            m_hScrollBar =
                new TwEditorScrollBar(this, ID_TWE_HSCROLLBAR, wxDefaultPosition, wxDefaultSize,
                                      wxSB_HORIZONTAL, wxDefaultValidator, wxT("scrollBar"));
            m_editorOne->SetVScrollBar(m_vScrollBar);
            m_editorOne->SetHScrollBar(m_hScrollBar);
            m_hSplitButton = new TwEditorSplitButton(this, ID_TWE_HSPLIT_BUTTON);
            m_vSplitButton = new TwEditorSplitButton(this, ID_TWE_VSPLIT_BUTTON);
        }
        return;
    }

    // The editor must not keep a scroll bar that is about to go.
    if (m_hScrollBar) {
        if (ExternalScrollBars::Horizontal(*m_editorOne) == m_hScrollBar)
            m_editorOne->SetHScrollBar(nullptr);
        m_hScrollBar->Destroy();
        m_hScrollBar = nullptr;
    }
    if (m_vScrollBar) {
        if (ExternalScrollBars::Vertical(*m_editorOne) == m_vScrollBar)
            m_editorOne->SetVScrollBar(nullptr);
        m_vScrollBar->Destroy();
        m_vScrollBar = nullptr;
    }
    if (m_vSplitButton) {
        m_vSplitButton->Destroy();
        m_vSplitButton = nullptr;
    }
    if (m_hSplitButton) {
        m_hSplitButton->Destroy();
        m_hSplitButton = nullptr;
    }
}

void TwEditorSplitter::LayoutScrollBars()
{
    if (!m_editorOne)
        return;
    TwSplitterLayoutInput in;
    in.client = GetClientSize();
    in.border = GetBorderSize();
    in.vbarWidth = (m_vScrollBar && m_vScrollBar->IsShown()) ? m_vScrollBar->GetSize().x : 0;
    in.hbarHeight = (m_hScrollBar && m_hScrollBar->IsShown()) ? m_hScrollBar->GetSize().y : 0;
    in.hasHSplitButton = m_hSplitButton != nullptr;
    in.hasVSplitButton = m_vSplitButton != nullptr;
    const TwSplitterLayout layout = ComputeSplitterLayout(in);

    // GTK cannot draw a bar shorter than its arrows and slider; while the
    // window is still too small (as during start-up) the bar keeps that
    // length and is cut off by the window's edge.
    if (in.vbarWidth != 0) {
        wxRect bar = layout.vbar;
        bar.height = std::max(bar.height, m_vScrollBar->GetBestSize().y);
        m_vScrollBar->SetSize(bar);
    }
    if (in.hbarHeight != 0) {
        wxRect bar = layout.hbar;
        bar.width = std::max(bar.width, m_hScrollBar->GetBestSize().x);
        m_hScrollBar->SetSize(bar);
    }
    if (m_hSplitButton) {
        if (m_hSplitButton->IsShown() != layout.showHSplitButton)
            m_hSplitButton->Show(layout.showHSplitButton);
        if (layout.showHSplitButton)
            m_hSplitButton->SetSize(layout.hsplitButton);
    }
    if (m_vSplitButton) {
        if (m_vSplitButton->IsShown() != layout.showVSplitButton)
            m_vSplitButton->Show(layout.showVSplitButton);
        if (layout.showVSplitButton)
            m_vSplitButton->SetSize(layout.vsplitButton);
    }
    m_editorOne->SetSize(layout.editor);
    if (layout.paintCorner) {
        const wxRect corner = SplitterCornerRect(m_vScrollBar->GetRect(), in.client);
        if (!corner.IsEmpty())
            RefreshRect(corner);
    }
}

void TwEditorSplitter::PaintCorner(wxDC& dc)
{
    if (!m_vScrollBar || !m_vScrollBar->IsShown())
        return;
    const wxRect corner = SplitterCornerRect(m_vScrollBar->GetRect(), GetClientSize());
    if (corner.IsEmpty())
        return;
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(corner);
}

void TwEditorSplitter::SizeWindows()
{
    if (m_editorOne && (m_vScrollBar || m_hScrollBar))
        LayoutScrollBars();
    else
        wxSplitterWindow::SizeWindows();
}

// ---------------------------------------------------------------- commands and items

bool TwEditorSplitter::HandleEvent(wxCommandEvent& event)
{
    return m_commandGate.Run(event, [this](wxCommandEvent& e) { return HandleCommand(e); });
}

bool TwEditorSplitter::HandleCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_TWE_SPLIT_UNSPLIT:
        Unsplit();
        return true;
    case ID_TWE_SPLIT_HORIZONTAL:
        SplitHorizontally(0);
        return true;
    case ID_TWE_SPLIT_VERTICAL:
        SplitVertically(0);
        return true;
    default:
        return false;
    }
}

void TwEditorSplitter::UpdateItems(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar)
{
    if (!menu && !menuBar && !toolBar)
        return;
    const bool enable = m_editorOne != nullptr;
    for (int id : SPLIT_ITEM_IDS)
        TwEditorMenuManager::EnableItem(menu, menuBar, toolBar, id, enable);
    if (!enable)
        return;
    int current = ID_TWE_SPLIT_UNSPLIT;
    if (IsSplit())
        current =
            GetSplitMode() == wxSPLIT_VERTICAL ? ID_TWE_SPLIT_VERTICAL : ID_TWE_SPLIT_HORIZONTAL;
    TwEditorMenuManager::CheckItem(menu, menuBar, toolBar, current, true);
}

void TwEditorSplitter::UpdateAllItems()
{
    UpdateItems(m_options.GetMadeEditorPopupMenu(), m_options.GetMenuBar(), m_options.GetToolBar());
    UpdateItems(m_options.GetNotebookPopupMenu(), nullptr, nullptr);
    UpdateItems(m_options.GetSplitterPopupMenu(), nullptr, nullptr);
}

// ---------------------------------------------------------------- event handlers

void TwEditorSplitter::OnRightUp(wxMouseEvent& event)
{
    if (wxMenu* popup = m_options.GetSplitterPopupMenu()) {
        UpdateItems(popup, nullptr, nullptr);
        if (const wxMenuBar* menuBar = m_options.GetMenuBar())
            TwEditorMenuManager::ShowMenuBarKeys(popup, menuBar);
        PopupMenu(popup, event.GetPosition());
    }
}

void TwEditorSplitter::OnMenu(wxCommandEvent& event)
{
    if (!m_menuGate.Run(event, [this](wxCommandEvent& e) { return HandleEvent(e); }))
        event.Skip();
}

void TwEditorSplitter::OnTWEFocus(TwEditorEvent& event)
{
    auto* editor = dynamic_cast<TwEditor*>(event.GetEventObject());
    m_firstEditorActive = !m_editorTwo || (editor && editor == m_editorOne);
    UpdateAllItems();
    event.Skip();
}

void TwEditorSplitter::OnFindDialog(wxFindDialogEvent& event)
{
    // A nested call is the editor passing an event on (all documents): let it
    // travel on to the notebook.
    TwEditor* editor = GetEditor();
    if (m_findDepth != 0 || !editor) {
        event.Skip();
        return;
    }
    DepthGuard guard(m_findDepth);
    editor->GetEventHandler()->ProcessEvent(event);
}

void TwEditorSplitter::OnScroll(wxScrollEvent& event)
{
    if (m_scrollDepth != 0 || !m_editorOne)
        return;
    wxObject* source = event.GetEventObject();
    if (!source || (source != m_hScrollBar && source != m_vScrollBar))
        return;
    // The editor may pass it back up to us: the counter stops the loop.
    DepthGuard guard(m_scrollDepth);
    m_editorOne->GetEventHandler()->ProcessEvent(event);
}

void TwEditorSplitter::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintCorner(dc);
    DrawSash(dc);
}

// ---------------------------------------------------------------- drag to split

void TwEditorSplitter::OnSplitBegin(wxCommandEvent& event)
{
    if (!m_editorOne)
        return;
    const int mode = event.GetInt();
    if (mode != wxSPLIT_VERTICAL && mode != wxSPLIT_HORIZONTAL)
        return;
    // A second press while dragging keeps the period saved at the first.
    if (m_splitDragMode == 0) {
        m_savedCaretPeriod = m_editorOne->GetCaretPeriod();
        m_editorOne->SetCaretPeriod(0); // no blinking during the drag
    }
    m_splitDragMode = mode;
    HideTracker();
    if (!HasCapture())
        CaptureMouse();
}

void TwEditorSplitter::OnMouse(wxMouseEvent& event)
{
    const bool dragging = m_splitDragMode != 0 && m_editorOne && HasCapture();
    if (dragging && event.LeftUp()) {
        ReleaseMouse();
        const int mode = m_splitDragMode;
        const wxPoint at = event.GetPosition();
        const wxRect dropArea = SplitDropArea(m_editorOne->GetRect());
        EndSplitDrag();
        if (LiesInsideAlong(dropArea, at, mode)) {
            if (mode == wxSPLIT_VERTICAL)
                SplitVertically(at.x);
            else
                SplitHorizontally(at.y);
        }
    } else if (dragging && event.Dragging() && event.LeftIsDown()) {
        const wxPoint at = event.GetPosition();
        if (LiesInsideAlong(m_editorOne->GetRect(), at, m_splitDragMode))
            ShowTracker(at);
        else
            HideTracker();
    } else {
        event.Skip(); // sash dragging and cursors of the toolkit splitter
    }
    if (m_splitDragMode != 0 && !HasCapture())
        EndSplitDrag();
}

void TwEditorSplitter::OnMouseCaptureLost(wxMouseCaptureLostEvent& event)
{
    if (m_splitDragMode != 0)
        EndSplitDrag();
    event.Skip(); // the toolkit splitter ends a sash drag of its own
}

void TwEditorSplitter::EndSplitDrag()
{
    if (m_tracker) {
        m_tracker->Destroy();
        m_tracker = nullptr;
    }
    if (m_savedCaretPeriod >= 0 && m_editorOne)
        m_editorOne->SetCaretPeriod(m_savedCaretPeriod);
    m_savedCaretPeriod = -1;
    m_splitDragMode = 0;
}

void TwEditorSplitter::ShowTracker(const wxPoint& at)
{
    // A thin window above the editor: drawing inverted lines on the screen
    // does not work on every platform.
    if (!m_tracker) {
        m_tracker = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                 wxT("splitTracker"));
        m_tracker->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    }
    const wxSize client = GetClientSize();
    const int thickness = std::max(2, std::min(GetSashSize(), 4));
    if (m_splitDragMode == wxSPLIT_VERTICAL)
        m_tracker->SetSize(at.x - thickness / 2, 0, thickness, client.y);
    else
        m_tracker->SetSize(0, at.y - thickness / 2, client.x, thickness);
    m_tracker->Show();
    m_tracker->Raise();
}

void TwEditorSplitter::HideTracker()
{
    if (m_tracker)
        m_tracker->Hide();
}
