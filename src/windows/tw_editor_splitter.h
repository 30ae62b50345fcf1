// The split view: the views of one document, one editor unsplit or two side
// by side or one above the other, with optional scroll bars and
// drag-to-split buttons of its own beside the unsplit editor.
#pragma once

#include "editor/tw_editor_event.h"
#include "editor/tw_options.h"
#include "ui/command_gate.h"

#include <wx/splitter.h>

class TwEditor;
class TwEditorScrollBar;
class TwEditorSplitButton;
class wxFindDialogEvent;
class wxMenu;
class wxMenuBar;
class wxToolBar;

class TwEditorSplitter : public wxSplitterWindow
{
public:
    TwEditorSplitter();
    TwEditorSplitter(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxSP_3D, const wxString& name = wxT("TwEditorSplitter"));
    ~TwEditorSplitter() override;

    // Sends wxEVT_TWE_SPLITTER_CREATED to the parent when the window was made.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSP_3D,
                const wxString& name = wxT("TwEditorSplitter"));
    bool Destroy() override;

    // ---- The split view's own virtual operations, in their slot order ----
    // Shares the options and, unless TWE_SPLITTER_NO_EDITOR, makes the first editor.
    virtual void CreateOptions(const TwEditorOptions& options);
    // Both split at the given sash position (0: the toolkit chooses); false
    // when there is no editor or no second view could be made.
    virtual bool SplitVertically(int sashPosition);
    virtual bool SplitHorizontally(int sashPosition);
    // Removes the second view; false when not split.
    virtual bool Unsplit();
    virtual void UpdateAllItems();
    virtual void UpdateItems(wxMenu* menu, wxMenuBar* menuBar = nullptr,
                             wxToolBar* toolBar = nullptr);
    // A new editor of this splitter, supplied by a wxEVT_TWE_CREATE_EDITOR
    // handler or made here; null when a handler supplied one of another parent.
    virtual TwEditor* CreateEditor(wxWindowID id);
    // True for the split commands (whatever became of them), false for other
    // ids and for a call nested in one being handled.
    virtual bool HandleEvent(wxCommandEvent& event);
    // The command dispatch behind HandleEvent's one-at-a-time gate.
    bool HandleCommand(wxCommandEvent& event);
    // Makes (when enabling, unsplit and asked for by the options) or removes
    // the own scroll bars and the split buttons.
    virtual void EnableSplitButtons(bool enable);

    // The toolkit's own splits of two given windows stay reachable.
    using wxSplitterWindow::SplitHorizontally;
    using wxSplitterWindow::SplitVertically;

    // The editor the notebook and the frame act on: the view that last had
    // the focus.
    TwEditor* GetEditor() const;
    // Installs the editor (a child of this splitter) as the only view; the
    // views it replaces are destroyed.
    void SetEditor(TwEditor* editor);
    void SetSendTWEEvents(bool send);
    TwEditorOptions& GetOptions() { return m_options; }

    // Places the editor, the own scroll bars and the split buttons.
    void LayoutScrollBars();

    void SizeWindows() override;
    void OnUnsplit(wxWindow* removed) override;

protected:
    void Init();
    bool DoSplit(int mode, int sashPosition);
    void PaintCorner(wxDC& dc);

    void OnRightUp(wxMouseEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnTWEFocus(TwEditorEvent& event);
    void OnSplitBegin(wxCommandEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    TwEditorOptions m_options;
    bool m_unsplitting;       // DoSplit re-splits: OnUnsplit keeps both views
    bool m_firstEditorActive; // the first view had the focus last, or is the only one
    TwEditor* m_editorOne;    // present whenever there is an editor
    TwEditor* m_editorTwo;    // only while split
    TwEditorScrollBar* m_vScrollBar;
    TwEditorScrollBar* m_hScrollBar;
    TwEditorSplitButton* m_vSplitButton; // at the right end of the horizontal bar
    TwEditorSplitButton* m_hSplitButton; // at the top of the vertical bar
    int m_splitDragMode;                 // wxSPLIT_* of a drag from a split button; 0 when none
    int m_savedCaretPeriod; // the first view's blink period during a drag; -1 when none
    wxWindow* m_tracker;    // the line that shows where a drag would split
    CommandGate m_menuGate{this};
    CommandGate m_commandGate{this};
    int m_findDepth;
    int m_scrollDepth;

private:
    long SplitterBits() const;
    // CreateEditor's editor, before the notebook of a page adopts it.
    TwEditor* SuppliedOrNewEditor(wxWindowID id);
    // Hides the editor and destroys it once the current event is over.
    void DropEditor(TwEditor* editor);
    void ShowTracker(const wxPoint& at);
    void HideTracker();
    void EndSplitDrag();

    wxDECLARE_DYNAMIC_CLASS(TwEditorSplitter);
    wxDECLARE_EVENT_TABLE();
};
