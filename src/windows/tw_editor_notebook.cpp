// The document notebook: pages, their titles and order, and the page-changed
// report. Commands, file loading, menus and searching across documents are in
// tw_editor_notebook_commands.cpp.
#include "windows/tw_editor_notebook.h"

#include "editor/tw_editor.h"
#include "editor/tw_editor_event.h"
#include "files/file_paths.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/keyboard_focus.h"
#include "platform/toolkit/notebook_tabs.h"
#include "ui/generic_message_box.h"
#include "ui/menu_manager.h"
#include "windows/notebook_pages.h"
#include "windows/tw_editor_splitter.h"

#include <wx/fdrepdlg.h>

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorNotebook, wxNotebook);

wxBEGIN_EVENT_TABLE(TwEditorNotebook, wxNotebook)
    EVT_RIGHT_UP(TwEditorNotebook::OnRightUp)
    EVT_MIDDLE_UP(TwEditorNotebook::OnMiddleUp)
    EVT_CONTEXT_MENU(TwEditorNotebook::OnContextMenu)
    EVT_MENU(wxID_ANY, TwEditorNotebook::OnMenu)
    EVT_TWE_STATE_CHANGED(wxID_ANY, TwEditorNotebook::OnTWEState)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, TwEditorNotebook::OnPageChanged)
    EVT_FIND(wxID_ANY, TwEditorNotebook::OnFindDialog)
    EVT_FIND_NEXT(wxID_ANY, TwEditorNotebook::OnFindDialog)
    EVT_FIND_REPLACE(wxID_ANY, TwEditorNotebook::OnFindDialog)
    EVT_FIND_REPLACE_ALL(wxID_ANY, TwEditorNotebook::OnFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, TwEditorNotebook::OnFindDialog)
wxEND_EVENT_TABLE()

namespace {
const wxString TOO_MANY_PAGES_MESSAGE =
    wxS("Maximum number of notebook pages exceeded,\nplease close one first.");
const wxString TOO_MANY_PAGES_CAPTION = wxS("Too many pages opened");
// The longest title a tab shows whole, in characters: a longer one is drawn
// shortened (whole in its tooltip), or a single tab would fill the row.
constexpr int TAB_TITLE_MAX_CHARS = 40;

// The title with characters from its middle put in one ellipsis, to the
// length given: its start and its end (a file name's) stay in sight.
wxString ShortenedInMiddle(const wxString& title, size_t maxChars)
{
    if (title.length() <= maxChars || maxChars < 3)
        return title;
    const size_t kept = maxChars - 1;
    const size_t head = kept / 2;
    return title.Left(head) + wxString(wxUniChar(0x2026)) + title.Right(kept - head);
}

void ShowTooManyPages(wxWindow* parent)
{
    GenericMessageBox(wxGetTranslation(TOO_MANY_PAGES_MESSAGE),
                      wxGetTranslation(TOO_MANY_PAGES_CAPTION), wxOK | wxICON_ERROR, parent);
}
} // namespace

// ------------------------------------------------------------ page-operation guard

TwEditorNotebook::PageOperation::PageOperation(const TwEditorNotebook& notebook)
    : m_notebook(const_cast<TwEditorNotebook&>(notebook)),
      m_outermost(notebook.m_pageOperationNesting++ == 0)
{
}

TwEditorNotebook::PageOperation::~PageOperation()
{
    // The report runs while the count is still held, so that the selection
    // queries of the report and of its listeners do not report again.
    if (m_outermost)
        m_notebook.UpdatePageState();
    --m_notebook.m_pageOperationNesting;
}

// ------------------------------------------------------------ creation

void TwEditorNotebook::OnKeyDown(wxKeyEvent& event)
{
    // On its tabs GTK's notebook sends Ctrl+Tab past its pages to the
    // window's next control, and round to its own tabs again when none
    // follows, so the walk never came back: it goes on in the page's editor.
    const int code = event.GetKeyCode();
    if ((code == WXK_TAB || code == WXK_NUMPAD_TAB) && event.GetModifiers() == wxMOD_CONTROL &&
        FindFocus() == this) {
        if (TwEditor* editor = GetEditor(-1)) {
            editor->SetFocus();
            return;
        }
    }
    event.Skip();
}

TwEditorNotebook::TwEditorNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
{
    Init();
    Create(parent, id, pos, size, style, name);
}

TwEditorNotebook::~TwEditorNotebook()
{
    SetSendTWEEvents(false);
}

void TwEditorNotebook::Init()
{
    m_lastSelection = -1;
    m_lastPageCount = 0;
    m_lastSelectedPage = nullptr;
    m_maxPages = 200;
    m_findNesting = 0;
    m_pageOperationNesting = 0;
}

bool TwEditorNotebook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                              const wxSize& size, long style, const wxString& name)
{
    if (!wxNotebook::Create(parent, id, pos, size, style, name))
        return false;
    Bind(wxEVT_KEY_DOWN, &TwEditorNotebook::OnKeyDown, this);
    Bind(wxEVT_TWE_KEEP_IN_NEW_PAGE, &TwEditorNotebook::OnKeepInNewPage, this);
    wxCommandEvent created(wxEVT_TWE_NOTEBOOK_CREATED, GetId());
    created.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(created);
    return true;
}

bool TwEditorNotebook::Destroy()
{
    SetSendTWEEvents(false);
    return wxNotebook::Destroy();
}

void TwEditorNotebook::CreateOptions(const TwEditorOptions& options)
{
    if (!m_options.IsSameAs(options))
        m_options = options;
    TwEditorMenuManager* manager = m_options.GetMenuManager();
    if (manager && (GetNotebookBits() & TWE_NOTEBOOK_POPUP_MENU) &&
        !m_options.GetNotebookPopupMenu())
        m_options.SetNotebookPopupMenu(manager->CreateNotebookPopupMenu(nullptr), false);
}

long TwEditorNotebook::GetNotebookBits() const
{
    return m_options.GetOptionInt(TWE_OPTION_NOTEBOOK);
}

wxString TwEditorNotebook::FileNameOfPath(const wxString& path)
{
    return ::FileNameOfPath(path);
}

void TwEditorNotebook::SetSendTWEEvents(bool send)
{
    for (size_t i = 0; i < GetPageCount(); ++i) {
        if (auto* splitter = dynamic_cast<TwEditorSplitter*>(GetPage(i)))
            splitter->SetSendTWEEvents(send);
    }
}

// ------------------------------------------------------------ pages and editors

TwEditorSplitter* TwEditorNotebook::GetEditorSplitter(int page)
{
    const int count = static_cast<int>(GetPageCount());
    if (count == 0)
        return nullptr;
    if (page < 0 || page >= count) {
        page = GetSelection();
        if (page < 0 || page >= count) {
            SetSelection(0);
            page = 0;
        }
    }
    return dynamic_cast<TwEditorSplitter*>(GetPage(page));
}

TwEditor* TwEditorNotebook::GetEditor(int page)
{
    TwEditorSplitter* splitter = GetEditorSplitter(page);
    return splitter ? splitter->GetEditor() : nullptr;
}

namespace {
bool SplitterHoldsEditor(wxWindow* page, TwEditor* editor)
{
    auto* splitter = dynamic_cast<TwEditorSplitter*>(page);
    return splitter && editor &&
           (splitter->GetWindow1() == editor || splitter->GetWindow2() == editor);
}
} // namespace

int TwEditorNotebook::FindEditorPage(TwEditor* editor)
{
    if (!editor)
        return -1;
    const int count = static_cast<int>(GetPageCount());
    const int selection = GetSelection();
    if (selection >= 0 && selection < count && SplitterHoldsEditor(GetPage(selection), editor))
        return selection;
    for (int i = 0; i < count; ++i) {
        if (i != selection && SplitterHoldsEditor(GetPage(i), editor))
            return i;
    }
    return -1;
}

int TwEditorNotebook::FindEditorPageByFileName(const wxString& fileName)
{
    const int count = static_cast<int>(GetPageCount());
    for (int i = 0; i < count; ++i) {
        TwEditor* editor = GetEditor(i);
        if (editor && IsSameFile(editor->GetFileName(), fileName))
            return i;
    }
    return -1;
}

int TwEditorNotebook::FindEditorPageById(wxWindowID id)
{
    auto* editor = dynamic_cast<TwEditor*>(FindWindow(id));
    return editor ? FindEditorPage(editor) : -1;
}

TwEditorSplitter* TwEditorNotebook::CreateSplitter(wxWindowID id)
{
    wxCommandEvent request(wxEVT_TWE_CREATE_SPLITTER, GetId());
    request.SetInt(id);
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
    if (auto* supplied = dynamic_cast<TwEditorSplitter*>(request.GetEventObject()))
        return supplied->GetParent() == this ? supplied : nullptr;

    // Made as large as the pages: the toolkit may lay the new page out before
    // the notebook's size reaches the editor inside, and an editor of the
    // default size is too small for its scroll bars.
    const wxWindow* current = GetCurrentPage();
    wxSize first = current ? current->GetSize() : GetClientSize();
    if (first.x <= 0 || first.y <= 0) // a notebook not laid out yet
        first = wxDefaultSize;
    auto* splitter =
        new TwEditorSplitter(this, id, wxDefaultPosition, first, wxSP_3D, wxT("TwEditorSplitter"));
    splitter->CreateOptions(m_options);
    return splitter;
}

bool TwEditorNotebook::InsertEditorSplitter(int page, TwEditorSplitter* splitter, bool select)
{
    if (!splitter || splitter->GetParent() != this)
        return false;
    const int count = static_cast<int>(GetPageCount());
    if (count >= m_maxPages) {
        ShowTooManyPages(this);
        splitter->Destroy();
        return false;
    }

    TwEditor* editor = splitter->GetEditor();
    const wxString name = FileNameOfPath(editor ? editor->GetFileName() : wxString());
    if (page < 0) {
        page = count;
        if (count > 0 && (GetNotebookBits() & TWE_NOTEBOOK_SORT_PAGES)) {
            std::vector<wxString> titles;
            for (int i = 0; i < count; ++i)
                titles.push_back(GetPageText(i));
            page = SortedInsertPosition(titles, name);
        }
    }
    // A new tab takes "&" for a mnemonic (a retitled one does not).
    const wxString title = EscapeMnemonics(PageTitleOf(name, editor && editor->GetModify()));
    if (count == 0)
        select = true;
    if (page < count)
        return InsertPage(page, splitter, title, select);
    const bool added = AddPage(splitter, title, select);
    UpdateAllItems();
    return added;
}

TwEditorSplitter* TwEditorNotebook::InsertNewEditorSplitter(int page, wxWindowID id,
                                                            const wxString& title, bool select)
{
    if (static_cast<int>(GetPageCount()) >= m_maxPages) {
        ShowTooManyPages(this);
        return nullptr;
    }
    TwEditorSplitter* splitter = CreateSplitter(id);
    if (!splitter)
        return nullptr;
    if (TwEditor* editor = splitter->GetEditor())
        editor->NewFile(title);
    return InsertEditorSplitter(page, splitter, select) ? splitter : nullptr;
}

// ------------------------------------------------------------ page operations

bool TwEditorNotebook::AddPage(wxWindow* page, const wxString& text, bool select, int imageId)
{
    // As the toolkit's AddPage does, through this class's InsertPage.
    InvalidateBestSize();
    return InsertPage(GetPageCount(), page, text, select, imageId);
}

bool TwEditorNotebook::InsertPage(size_t page, wxWindow* window, const wxString& text, bool select,
                                  int imageId)
{
    PageOperation operation(*this);
    const bool inserted =
        wxNotebook::InsertPage(page, window, NewTabText(window, text), select, imageId);
    platform::ShortenNotebookTabs(this, TAB_TITLE_MAX_CHARS);
    platform::ApplyPendingLayout(this); // the new tab, before anything draws it
    return inserted;
}

int TwEditorNotebook::SetSelection(size_t page)
{
    PageOperation operation(*this);
    return wxNotebook::SetSelection(page);
}

int TwEditorNotebook::GetSelection() const
{
    // An outermost query also brings the reported state up to date.
    PageOperation operation(*this);
    return wxNotebook::GetSelection();
}

bool TwEditorNotebook::RemovePage(size_t page)
{
    PageOperation operation(*this);
    if (page < GetPageCount())
        m_wholeTitles.erase(GetPage(page));
    return wxNotebook::RemovePage(page);
}

bool TwEditorNotebook::DeletePage(size_t page)
{
    PageOperation operation(*this);
    if (page >= GetPageCount())
        return false;
    wxWindow* window = GetPage(page);
    m_wholeTitles.erase(window);
    if (!wxNotebook::RemovePage(page))
        return false;
    DestroyPageLater(window);
    return true;
}

bool TwEditorNotebook::DeleteAllPages()
{
    PageOperation operation(*this);
    while (GetPageCount() > 0) {
        const size_t last = GetPageCount() - 1;
        wxWindow* window = GetPage(last);
        m_wholeTitles.erase(window);
        if (!wxNotebook::RemovePage(last))
            return false;
        DestroyPageLater(window);
    }
    return true;
}

wxString TwEditorNotebook::GetPageText(size_t page) const
{
    if (page < GetPageCount())
        if (const auto whole = m_wholeTitles.find(GetPage(page)); whole != m_wholeTitles.end())
            return whole->second;
    return wxNotebook::GetPageText(page);
}

bool TwEditorNotebook::SetPageText(size_t page, const wxString& text)
{
    if (page >= GetPageCount())
        return false;
    return wxNotebook::SetPageText(page, ShownTitle(GetPage(page), text));
}

wxString TwEditorNotebook::ShownTitle(const wxWindow* window, const wxString& title)
{
    m_wholeTitles.erase(window);
    if (platform::ToolkitShortensTabTitles())
        return title;
    // The toolkit's own tabs: a tab as wide as a long title may not fit the
    // notebook, and GTK complains of the size left to it. The tab's text is
    // shortened instead, before the tab is laid out, and the page keeps its
    // whole title for the rest of the program.
    const wxString shown = ShortenedInMiddle(title, TAB_TITLE_MAX_CHARS);
    if (shown != title)
        m_wholeTitles[window] = title;
    return shown;
}

wxString TwEditorNotebook::NewTabText(const wxWindow* window, const wxString& text)
{
    // A new tab's text takes "&&" for an ampersand.
    wxString title = text;
    title.Replace(wxS("&&"), wxS("&"));
    const wxString shown = ShownTitle(window, title);
    return shown == title ? text : EscapeMnemonics(shown);
}

void TwEditorNotebook::DestroyPageLater(wxWindow* window)
{
    if (!window)
        return;
    // The page may hold the editor whose command is being handled right now;
    // deleting it at once would pull the window from under that handler.
    if (auto* splitter = dynamic_cast<TwEditorSplitter*>(window))
        splitter->SetSendTWEEvents(false);
    window->Hide();
    if (!wxPendingDelete.Member(window))
        wxPendingDelete.Append(window);
    wxWakeUpIdle();
}

void TwEditorNotebook::UpdatePageState()
{
    const int count = static_cast<int>(GetPageCount());
    const int selection = count > 0 ? GetSelection() : -1;
    // A page closed and replaced by a new one at the same index is a change
    // of the selected page too.
    const wxWindow* selected = selection >= 0 && selection < count ? GetPage(selection) : nullptr;
    if (count == m_lastPageCount && selection == m_lastSelection && selected == m_lastSelectedPage)
        return;

    wxBookCtrlEvent changed(wxEVT_TWE_PAGE_CHANGED, GetId(), selection, m_lastSelection);
    changed.SetEventObject(this);
    changed.Allow();
    m_lastSelection = selection;
    m_lastPageCount = count;
    m_lastSelectedPage = selected;
    GetEventHandler()->ProcessEvent(changed);
    UpdateAllItems();
}

void TwEditorNotebook::OnPageChanged(wxBookCtrlEvent& event)
{
    if (event.GetEventObject() != this) {
        event.Skip();
        return;
    }
    // The toolkit's own event stops here; the parents get
    // wxEVT_TWE_PAGE_CHANGED instead.
    PageOperation operation(*this);
    const int selection = event.GetSelection();
    if (selection >= 0 && selection < static_cast<int>(GetPageCount())) {
        if (TwEditor* editor = GetEditor(selection)) {
            editor->SetSTCFocus(true);
            // Also where a progress window disables the frame (the files
            // being opened): the page shown takes the keys typed next.
            platform::GiveKeyboard(editor);
        }
    }
}

// ------------------------------------------------------------ titles and order

void TwEditorNotebook::SortTabs(long notebookBits)
{
    const int count = static_cast<int>(GetPageCount());
    if (count < 2 || !(notebookBits & TWE_NOTEBOOK_SORT_PAGES))
        return;
    // Moving pages is one page operation: the pages taken out for a moment
    // must not be reported as closed.
    PageOperation operation(*this);
    const int selection = GetSelection();
    wxWindow* selected = selection >= 0 ? GetPage(selection) : nullptr;

    std::vector<wxString> titles;
    std::vector<wxWindow*> windows;
    for (int i = 0; i < count; ++i) {
        titles.push_back(GetPageText(i));
        windows.push_back(GetPage(i));
    }
    const std::vector<int> order = SortedPageOrder(titles);
    bool moved = false;
    for (int k = 0; k < count; ++k) {
        wxWindow* window = windows[order[k]];
        const int current = FindPage(window);
        if (current == k)
            continue;
        moved = true;
        wxNotebook::RemovePage(current);
        wxNotebook::InsertPage(k, window, NewTabText(window, EscapeMnemonics(titles[order[k]])),
                               window == selected);
    }
    if (moved && selected)
        wxNotebook::SetSelection(FindPage(selected));
    if (moved) {
        platform::ShortenNotebookTabs(this, TAB_TITLE_MAX_CHARS);
        platform::ApplyPendingLayout(this); // the tabs put back, before anything draws them
    }
}

void TwEditorNotebook::OnTWEState(TwEditorEvent& event)
{
    event.Skip();
    auto* editor = dynamic_cast<TwEditor*>(event.GetEventObject());
    const int changed = event.GetInt();
    if ((changed & (TWE_STATE_MODIFIED | TWE_STATE_FILENAME)) &&
        (GetNotebookBits() & TWE_NOTEBOOK_PAGE_TITLES)) {
        const int page = FindEditorPage(editor);
        if (page >= 0) {
            SetPageText(page, PageTitleOf(event.GetString(), editor->GetModify()));
            platform::ShortenNotebookTabs(this, TAB_TITLE_MAX_CHARS);
            SortTabs(GetNotebookBits());
        }
    }
    if (changed & (TWE_STATE_MODIFIED | TWE_STATE_CAN_SAVE | TWE_STATE_FILENAME))
        UpdateAllItems();
}

// ------------------------------------------------------------ closing

bool TwEditorNotebook::ClosePage(int page, bool querySave)
{
    const int count = static_cast<int>(GetPageCount());
    if (page < 0 || page >= count)
        return false;
    TwEditor* editor = GetEditor(page);
    if (!editor)
        return false;

    PageOperation operation(*this);
    const int selection = GetSelection();
    if (querySave && editor->QuerySaveIfModified(true, wxYES_NO | wxCANCEL) == wxCANCEL)
        return false;
    const bool deleted = DeletePage(page);
    if (GetPageCount() == 0 && !(GetNotebookBits() & TWE_NOTEBOOK_ALLOW_NO_PAGES))
        InsertNewEditorSplitter(-1, wxID_ANY, m_options.GetOption(TWE_OPTION_DEFAULT_FILENAME),
                                true);
    const int remaining = static_cast<int>(GetPageCount());
    if (remaining > 0 && selection >= remaining)
        SetSelection(remaining - 1);
    UpdateAllItems();
    return deleted;
}

bool TwEditorNotebook::CloseAllPages(bool querySave)
{
    if (querySave && !QuerySaveAll(wxYES_NO | wxCANCEL))
        return false;
    PageOperation operation(*this);
    DeleteAllPages();
    if (!(GetNotebookBits() & TWE_NOTEBOOK_ALLOW_NO_PAGES))
        InsertNewEditorSplitter(-1, wxID_ANY, m_options.GetOption(TWE_OPTION_DEFAULT_FILENAME),
                                true);
    UpdateAllItems();
    return true;
}

bool TwEditorNotebook::QuerySaveAll(int style)
{
    for (size_t i = 0; i < GetPageCount(); ++i) {
        TwEditor* editor = GetEditor(static_cast<int>(i));
        if (editor && editor->QuerySaveIfModified(true, style) == wxCANCEL)
            return false;
    }
    return true;
}

bool TwEditorNotebook::CanSaveAll()
{
    for (size_t i = 0; i < GetPageCount(); ++i) {
        TwEditor* editor = GetEditor(static_cast<int>(i));
        if (editor && editor->GetModify() && !editor->GetFileName().empty())
            return true;
    }
    return false;
}
