// The document notebook: one tab per open document, each page a split view
// with its editors. Keeps pages in name order, titles them by file name and
// reports every change of the selected page or of the page count once.
#pragma once

#include "editor/tw_options.h"
#include "ui/command_gate.h"

#include <wx/notebook.h>

#include <functional>
#include <map>

class LongJob;
class TwEditor;
class TwEditorEvent;
class TwEditorSplitter;
class wxFindDialogEvent;
class wxMenu;
class wxMenuBar;
class wxToolBar;

class TwEditorNotebook : public wxNotebook
{
public:
    TwEditorNotebook() { Init(); }
    TwEditorNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = wxT("TwEditorNotebook"));
    ~TwEditorNotebook() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxT("TwEditorNotebook"));
    bool Destroy() override;

    // ---- The notebook's own operations ----
    virtual void CreateOptions(const TwEditorOptions& options);
    // Adds a page with a new document of that name (the default name when
    // empty); false when no page was added.
    virtual bool NewPage(const wxString& name = wxEmptyString);
    // Opens one file into a new page, asking for it when the name is empty.
    // A file already open only has its page selected (and answers false).
    virtual bool LoadFile(const wxString& fileName = wxEmptyString,
                          const wxString& extensions = wxEmptyString);
    // Opens several files, asking for them when no list is given; true when
    // at least one page was opened or selected.
    virtual bool LoadFiles(const wxArrayString* fileNames = nullptr,
                           const wxString& extensions = wxEmptyString);
    virtual void SaveAllFiles();
    virtual void UpdateAllItems();
    virtual void UpdateItems(wxMenu* menu, wxMenuBar* menuBar = nullptr,
                             wxToolBar* toolBar = nullptr);
    // A new split view for a page, from a parent's handler of
    // wxEVT_TWE_CREATE_SPLITTER or made here; null on failure.
    virtual TwEditorSplitter* CreateSplitter(wxWindowID id = wxID_ANY);
    // A new editor of a page, told by the page's split view that made it:
    // the commands that reach it directly are offered to the notebook first.
    void AdoptPageEditor(TwEditor* editor);
    // True when the id is one of the notebook's commands.
    virtual bool HandleEvent(wxCommandEvent& event);
    // The command dispatch behind HandleEvent's one-at-a-time gate.
    bool HandleCommand(wxCommandEvent& event);

    // ---- Page operations of the toolkit, each reporting the page state once ----
    bool AddPage(wxWindow* page, const wxString& text, bool select = false,
                 int imageId = NO_IMAGE) override;
    bool InsertPage(size_t page, wxWindow* window, const wxString& text, bool select = false,
                    int imageId = NO_IMAGE) override;
    int SetSelection(size_t page) override;
    int GetSelection() const override;
    // Takes the page out and destroys its window once the current event is
    // over, so a command that came from inside the page finishes safely.
    bool DeletePage(size_t page) override;
    bool RemovePage(size_t page) override;
    bool DeleteAllPages() override;
    // A page's title, whole even where its tab draws it shortened.
    wxString GetPageText(size_t page) const override;
    bool SetPageText(size_t page, const wxString& text) override;

    // ---- Pages, editors and files ----
    // The page's split view (-1: the selected page); selects page 0 when
    // pages exist but none is selected.
    TwEditorSplitter* GetEditorSplitter(int page = -1);
    // The page's editor that last had the focus (-1: the selected page).
    TwEditor* GetEditor(int page = -1);
    int FindEditorPage(TwEditor* editor);
    // Exact, case-sensitive comparison with each page's file name.
    int FindEditorPageByFileName(const wxString& fileName);
    int FindEditorPageById(wxWindowID id);
    void SetSendTWEEvents(bool send);

    // Inserts the split view as a page at `page` (-1: at the end, or at its
    // name's place when sorting is on). On refusal at the page limit the
    // split view is destroyed here; the caller must not destroy it again.
    bool InsertEditorSplitter(int page, TwEditorSplitter* splitter, bool select);
    TwEditorSplitter* InsertNewEditorSplitter(int page, wxWindowID id, const wxString& title,
                                              bool select);
    // Brings the current state to the listeners when it changed since the
    // last report.
    void UpdatePageState();
    void SortTabs(long notebookBits);

    // Closing answers false when nothing was closed (invalid page, cancelled).
    bool ClosePage(int page, bool querySave);
    bool CloseAllPages(bool querySave);
    // False as soon as the user cancels one question.
    bool QuerySaveAll(int style);
    bool CanSaveAll();

    // Brings the tabs' pop-up menu up to date before it is shown, here or
    // elsewhere (the sidebar): items enabled, keys as the menu bar has them.
    void PreparePopupMenu(wxMenu* popup);

    // Fills a Goto or Close page submenu with one check item per page.
    void UpdateGotoCloseMenu(wxMenu* submenu, int firstId);

    // Searches the documents from the selected page on, wrapping over the
    // pages; the match position or -1.
    int FindString(const wxString& findText, int start, int flags, int action);
    // Replaces in every document; the number of replacements.
    int ReplaceAllStrings(const wxString& findText, const wxString& replaceText, int flags,
                          int* documentCount);

    static wxString FileNameOfPath(const wxString& path);

    // The dialog that lists the pages (ID_TWE_WINDOWS) belongs to the dialogs
    // above this room: whoever builds the notebook hands it the opener;
    // without one the command does nothing.
    using WindowsListOpener = std::function<void(TwEditorNotebook& notebook)>;
    void SetWindowsListOpener(WindowsListOpener opener);

    TwEditorOptions& GetOptions() { return m_options; }
    int GetMaxPageCount() const { return m_maxPages; }

protected:
    void Init();
    long GetNotebookBits() const;

    void OnRightUp(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // The keyboard's request for a context menu on the tabs opens the menu a
    // right click opens, below the selected tab.
    void OnContextMenu(wxContextMenuEvent& event);
    void ShowPopupMenu(wxMenu* popup, const wxPoint& at);
    void OnMenu(wxCommandEvent& event);
    // Commands that reach an editor of a page directly (its keys, its pop-up
    // menu), offered to the notebook first as the frame offers its own.
    void OnEditorMenu(wxCommandEvent& event);
    void OnTWEState(TwEditorEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    // A page's unsaved text that its reload would drop goes into a new page
    // beside it, left unsaved.
    void OnKeepInNewPage(wxCommandEvent& event);

    // Keeps nested page operations from reporting the page state; the
    // outermost one reports it when it ends.
    class PageOperation
    {
    public:
        explicit PageOperation(const TwEditorNotebook& notebook);
        ~PageOperation();
        PageOperation(const PageOperation&) = delete;
        PageOperation& operator=(const PageOperation&) = delete;

    private:
        TwEditorNotebook& m_notebook;
        bool m_outermost;
    };

    TwEditorOptions m_options;
    WindowsListOpener m_windowsListOpener;
    int m_lastSelection = -1;
    int m_lastPageCount = 0;
    // Only compared, never used: it may be gone.
    const wxWindow* m_lastSelectedPage = nullptr;
    int m_maxPages = 200;
    CommandGate m_menuGate{this};
    CommandGate m_commandGate{this};
    int m_findNesting = 0;
    mutable int m_pageOperationNesting = 0;

private:
    // How opening one file ended, for the loaders.
    enum class OpenResult
    {
        Opened,
        AlreadyOpen,
        NotOpened, // a folder, an unreadable file, a dot name: said so, go on
        Refused,   // the page limit or no split view: stop loading
    };
    OpenResult OpenFile(const wxString& fileName, bool select);
    // The editor of the page shown when it holds an empty untitled document
    // that was never loaded, saved or typed into; none otherwise.
    TwEditor* UntouchedUntitledEditor();
    // Hides the page's window and deletes it once pending events are handled.
    void DestroyPageLater(wxWindow* window);
    // The title the page's tab is given: the whole one where the toolkit's
    // tab is told to shorten what it draws, else the title shortened, the
    // whole one kept for GetPageText.
    wxString ShownTitle(const wxWindow* window, const wxString& title);
    // The same for a new tab's text, which takes "&&" for an ampersand.
    wxString NewTabText(const wxWindow* window, const wxString& text);

    // The whole titles of the pages whose tab text itself was shortened
    // (where the toolkit's tab labels cannot be told to shorten what they draw).
    std::map<const wxWindow*, wxString> m_wholeTitles;
    void SaveAs();
    // Selects the page of the editor that the chosen find-all result names
    // and lets that editor go to the match.
    void GoToFindAllResult(wxFindDialogEvent& event);
    // Find-all and bookmark-all through every page, as one job.
    void FindAllInPages(wxFindDialogEvent& event, LongJob& job);

    wxDECLARE_DYNAMIC_CLASS(TwEditorNotebook);
    wxDECLARE_EVENT_TABLE();
};
