// The main window: assembles menu bar, toolbar, status line, sidebar and the
// document area (a notebook or a single split view) from the shared option
// holder, routes commands down to them and keeps title and status in step.
#pragma once

#include "editor/tw_options.h"
#include "ui/command_gate.h"

#include <wx/dnd.h>
#include <wx/frame.h>

#include <functional>
#include <utility>

class TwEditor;
class TwEditorEvent;
class TwEditorNotebook;
class TwEditorSplitter;
class wxAcceleratorTable;
class wxConfigBase;
class wxMenu;
class wxMenuBar;
class wxNotebook;
class wxSplitterWindow;
class wxStyledTextEvent;
class wxToolBar;
class wxTreeCtrl;
class wxTreeEvent;
class wxTreeItemId;

class TwEditorFrame : public wxFrame
{
public:
    TwEditorFrame();
    TwEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxT("TwEditorFrame"));
    // The first show lays the window out at its size, never at a smaller one.
    ~TwEditorFrame() override;

    // Makes the window and its icons; every title begins with `title`.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxT("TwEditorFrame"));

    // ---- The frame's own operations; everything reaches the children through these ----
    // Builds bars, pop-up menus, sidebar and document area as the option bits
    // ask, then loads the frame's settings.
    virtual void CreateOptions(const TwEditorOptions& options);
    // The opener of the list of the notebook's pages, handed to the notebook
    // the frame has or makes; without one the list does not open.
    void SetWindowsListOpener(std::function<void(TwEditorNotebook&)> opener);
    // -1 (or a page out of range) means the current page.
    virtual TwEditor* GetEditor(int page = -1);
    virtual TwEditorSplitter* GetEditorSplitter(int page = -1);
    virtual TwEditorNotebook* GetEditorNotebook() const { return m_notebook; }
    virtual wxSplitterWindow* GetMainSplitter() const { return m_mainSplitter; }
    virtual wxSplitterWindow* GetSideSplitter() const { return m_sideSplitter; }
    virtual wxNotebook* GetSideNotebook() const { return m_sideNotebook; }
    virtual wxTreeCtrl* GetFileTreeCtrl() const { return m_fileTree; }
    virtual void UpdateAllItems();
    virtual void UpdateItems(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar);
    virtual void ShowAboutDialog();
    // Rebuilds the sidebar's tree of open documents.
    virtual void UpdateFileTreeCtrl();
    // True when the command was dealt with here or below.
    virtual bool HandleEvent(wxCommandEvent& event);
    // The command dispatch behind HandleEvent's one-at-a-time gate.
    bool HandleCommand(wxCommandEvent& event);

    // Sets the frame's own keys (Ctrl+N, Ctrl+Shift+N) in force but for those
    // a menu item shows or `taken` (modifier flags, key code) says another
    // binding has; run again whenever either changes.
    void UpdateOwnAccelerators(const std::function<bool(int, int)>& taken = {});

    bool Destroy() override;
    void SetSendTWEEvents(bool send);

    // Settings under a group such as "/TwEditor/Frame".
    void LoadConfig(wxConfigBase& config, const wxString& path);
    void SaveConfig(wxConfigBase& config, const wxString& path);

    // Shows a note in the status line until the editor's next report; the
    // help text of a menu item or tool shown meanwhile gives way to it again.
    void ShowStatusNote(const wxString& text);
    // Takes the note away at once: the status line shows the caret's place.
    void ClearStatusNote();

    TwEditorOptions& GetOptions() { return m_options; }
    const wxString& GetTitlePrefix() const { return m_titlePrefix; }

    // Called once a close goes ahead, after the frame's settings are saved
    // and before the window goes (the application stops what it runs).
    void SetClosingHandler(std::function<void()> handler) { m_closingHandler = std::move(handler); }

protected:
    void Init();
    // Title from the current editor: the prefix, " - ", "*" when modified, the file name.
    void UpdateTitle();
    // Opens recent-file entry `index`; a file that is gone is reported and
    // taken off the list.
    void OpenRecentFile(size_t index);
    void DetachBarsFromOptions();
    // The editors' pop-up menu, made at its first showing with the state
    // every window has given the other menus since start-up.
    wxMenu* MakeEditorPopupMenu();

    void OnMenuOpen(wxMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnTWEState(TwEditorEvent& event);
    void OnSTCUpdateUI(wxStyledTextEvent& event);
    void OnTWEPopupMenu(wxCommandEvent& event);
    void OnNotebookPageChanged(wxCommandEvent& event);
    void OnFileTreeItemActivated(wxTreeEvent& event);
    // The sidebar's items open the tabs' pop-up menu for their page, by a
    // right click and by the keyboard alike.
    void OnFileTreeItemMenu(wxTreeEvent& event);
    void OnFileTreeContextMenu(wxContextMenuEvent& event);
    bool ShowFileTreeMenu(const wxTreeItemId& item, const wxPoint& at);
    void OnClose(wxCloseEvent& event);
    // The window manager may enter or leave full screen by itself.
    void OnFullScreen(wxFullScreenEvent& event);
    // A status line drawn with the window's repaints only.
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;

    TwEditorOptions m_options;
    std::function<void(TwEditorNotebook&)> m_windowsListOpener;
    wxString m_titlePrefix;
    TwEditorNotebook* m_notebook = nullptr;
    TwEditorSplitter* m_editorSplitter = nullptr;
    wxSplitterWindow* m_mainSplitter = nullptr;
    wxSplitterWindow* m_sideSplitter = nullptr;
    wxNotebook* m_sideNotebook = nullptr;
    wxTreeCtrl* m_fileTree = nullptr;
    wxWindow* m_sidePaneOne = nullptr;
    wxWindow* m_sidePaneTwo = nullptr;
    CommandGate m_menuGate{this};
    CommandGate m_commandGate{this};
    wxAcceleratorTable* m_acceleratorTable = nullptr;
    wxString m_statusText;        // the status line's text, written after the paint
    bool m_statusPending = false; // a write of m_statusText is queued
    // A note stays until the caret's line, column or document changes: a
    // repaint alone (a marker going) reports the same place again.
    bool m_noteShown = false;
    wxString m_noteCovers; // the place text that the note covers

private:
    std::function<void()> m_closingHandler;

    wxDECLARE_DYNAMIC_CLASS(TwEditorFrame);
    wxDECLARE_EVENT_TABLE();
};

// Opens files dropped on the frame: each in a notebook page, or the first one
// in the single editor.
class TwEditorFrameFileDropTarget : public wxFileDropTarget
{
public:
    explicit TwEditorFrameFileDropTarget(TwEditorFrame* frame) : m_frame(frame) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    TwEditorFrame* m_frame; // not owned
};
