// The document notebook's commands: new, open and save pages, go to and close
// pages, the Goto and Close page submenus, the tab pop-up menu, and finding
// and replacing across all open documents.
#include "windows/tw_editor_notebook.h"

#include "editor/scope_guards.h"

#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "ui/command_ids.h"
#include "ui/file_name_prompt.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"
#include "ui/menu_manager.h"
#include "windows/notebook_pages.h"
#include "windows/tw_editor_splitter.h"

#include <wx/fdrepdlg.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

namespace {

// Holds a re-entry counter for the length of a handler.
wxString FilterOr(const wxString& extensions, const TwEditorOptions& options)
{
    return extensions.empty() ? options.GetOption(TWE_OPTION_DEFAULT_FILEEXTS) : extensions;
}

// The name as the editor's loader keeps it: absolute, dot segments resolved.
wxString AbsoluteFileName(const wxString& fileName)
{
    wxFileName file(fileName);
    if (!file.IsAbsolute())
        file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return file.GetFullPath();
}

} // namespace

void TwEditorNotebook::SetWindowsListOpener(WindowsListOpener opener)
{
    m_windowsListOpener = std::move(opener);
}

// ------------------------------------------------------------ commands

void TwEditorNotebook::OnMenu(wxCommandEvent& event)
{
    // One command at a time; one arriving meanwhile waits for the first.
    if (!m_menuGate.Run(event, [this](wxCommandEvent& e) { return HandleEvent(e); }))
        event.Skip();
}

void TwEditorNotebook::AdoptPageEditor(TwEditor* editor)
{
    // Once only, however often the editor is adopted.
    editor->Unbind(wxEVT_MENU, &TwEditorNotebook::OnEditorMenu, this);
    editor->Bind(wxEVT_MENU, &TwEditorNotebook::OnEditorMenu, this);
}

void TwEditorNotebook::OnEditorMenu(wxCommandEvent& event)
{
    // A shortcut or the editor's own pop-up menu reaches the editor before
    // the windows above it: the notebook's commands (open and new into new
    // pages, save as, the page commands) act here as they do from the menu bar.
    if (!HandleEvent(event))
        event.Skip();
}

bool TwEditorNotebook::HandleEvent(wxCommandEvent& event)
{
    return m_commandGate.Run(event, [this](wxCommandEvent& e) { return HandleCommand(e); });
}

bool TwEditorNotebook::HandleCommand(wxCommandEvent& event)
{

    const int id = event.GetId();
    const int count = static_cast<int>(GetPageCount());
    switch (id) {
    case wxID_NEW:
        NewPage(wxEmptyString);
        return true;
    case wxID_OPEN:
        LoadFiles(nullptr, wxEmptyString);
        return true;
    case wxID_SAVEAS:
        SaveAs();
        return true;
    case ID_TWE_SAVE_ALL:
        SaveAllFiles();
        return true;
    case ID_TWE_WINDOWS:
        // A copy: the list runs a modal loop, in which the notebook may be
        // handed another opener.
        if (WindowsListOpener opener = m_windowsListOpener)
            opener(*this);
        return true;
    default:
        break;
    }
    if (id >= ID_TWE_GOTO_PAGE_FIRST && id < ID_TWE_GOTO_PAGE_FIRST + count) {
        SetSelection(id - ID_TWE_GOTO_PAGE_FIRST);
        return true;
    }
    if (id == ID_TWE_CLOSE_PAGE) {
        const int selection = GetSelection();
        if (selection >= 0 && GetEditor(selection))
            ClosePage(selection, true);
        return true;
    }
    if (id == ID_TWE_CLOSE_ALL_PAGES) {
        if (GenericMessageBox(_("Close all pages?"), _("Confim closing"),
                              wxOK | wxCANCEL | wxICON_QUESTION, this) == wxOK)
            CloseAllPages(true);
        return true;
    }
    if (id >= ID_TWE_CLOSE_PAGE_FIRST && id < ID_TWE_CLOSE_PAGE_FIRST + count) {
        ClosePage(id - ID_TWE_CLOSE_PAGE_FIRST, true);
        return true;
    }
    if (id == ID_TWE_PREVIOUS_PAGE) {
        if (count > 0)
            SetSelection(PreviousPageIndex(GetSelection(), count));
        return true;
    }
    if (id == ID_TWE_NEXT_PAGE) {
        if (count > 0)
            SetSelection(NextPageIndex(GetSelection(), count));
        return true;
    }
    return false;
}

void TwEditorNotebook::SaveAs()
{
    TwEditor* editor = GetEditor(-1);
    if (!editor)
        return;
    if (!editor->GetFileModificationTime().IsValid()) {
        // Never read from or written to a file: the editor's own Save As.
        editor->SaveFile(true, wxEmptyString);
        return;
    }

    TwEditorSplitter* splitter = CreateSplitter(wxID_ANY);
    if (!splitter)
        return;
    TwEditor* copy = splitter->GetEditor();
    if (!copy) {
        splitter->Destroy();
        return;
    }
    copy->SetLanguage(editor->GetLanguageId());
    copy->SetFileName(editor->GetFileName(), false);
    copy->SetText(editor->GetText());
    // The copy starts as a file just opened does: nothing to undo (an Undo
    // would take out its whole text).
    copy->EmptyUndoBuffer();
    copy->SetFileEncoding(editor->GetFileEncoding());
    // The copy types the line ends the source types.
    copy->TypeLineEnd(editor->GetEOLMode(), editor->KeepsOwnLineEnd());
    copy->Colourise(0, -1);
    if (!copy->SaveFile(true, wxEmptyString)) {
        splitter->Destroy();
        return;
    }
    // Nor the clean-ups the save made (trailing blanks, line ends); one the
    // user cancelled leaves the copy modified, and its steps with it.
    if (!copy->GetModify())
        copy->EmptyUndoBuffer();
    if (copy->GetFileName() == editor->GetFileName()) {
        // Saved over the document's own file.
        editor->SetFileModificationTime(copy->GetFileModificationTime());
        splitter->Destroy();
        return;
    }
    InsertEditorSplitter(-1, splitter, true);
}

bool TwEditorNotebook::NewPage(const wxString& name)
{
    wxString title = name;
    if (title.empty())
        title = m_options.GetOption(TWE_OPTION_DEFAULT_FILENAME);
    if (title.empty())
        return false;
    TwEditorSplitter* splitter = CreateSplitter(wxID_ANY);
    if (!splitter)
        return false;
    if (TwEditor* editor = splitter->GetEditor())
        editor->NewFile(title);
    return InsertEditorSplitter(-1, splitter, true);
}

void TwEditorNotebook::OnKeepInNewPage(wxCommandEvent& event)
{
    if (event.GetExtraLong() == 1) // asked whether a page can be made: it can
        return;
    const wxString title = m_options.GetOption(TWE_OPTION_DEFAULT_FILENAME);
    TwEditorSplitter* splitter = CreateSplitter(wxID_ANY);
    TwEditor* editor = splitter ? splitter->GetEditor() : nullptr;
    if (!editor || title.empty() || !editor->NewFile(title)) {
        if (splitter)
            splitter->Destroy();
        event.Skip(); // not taken
        return;
    }
    editor->SetLanguage(event.GetInt());
    // Unsaved, so that closing it asks about it.
    editor->SetText(event.GetString());
    // Not shown now: the reload that asked for it happens as its own page
    // gets the keyboard.
    if (!InsertEditorSplitter(-1, splitter, false))
        event.Skip();
}

// ------------------------------------------------------------ opening files

TwEditorNotebook::OpenResult TwEditorNotebook::OpenFile(const wxString& fileName, bool select)
{
    if (IsDotPathSegment(fileName))
        return OpenResult::NotOpened;
    if (wxDirExists(fileName)) {
        GenericMessageBox(
            wxString::Format(_("'%s' is a folder, not a file; nothing was opened."), fileName),
            _("Open file"), wxOK | wxICON_INFORMATION, this);
        return OpenResult::NotOpened;
    }

    if (wxFileExists(fileName)) {
        const wxString name = AbsoluteFileName(fileName);
        m_options.SetOption(TWE_OPTION_DEFAULT_FILEPATH,
                            wxFileName(name).GetPath(wxPATH_GET_VOLUME));
        const int open = FindEditorPageByFileName(name);
        if (open >= 0) {
            SetSelection(open);
            return OpenResult::AlreadyOpen;
        }
        if (!wxFile::Access(name, wxFile::read)) {
            GenericMessageBox(wxString::Format(_("Unable to read file '%s'."), name),
                              _("Error loading file"), wxOK | wxICON_ERROR, this);
            return OpenResult::NotOpened;
        }
        TwEditorSplitter* splitter = CreateSplitter(wxID_ANY);
        if (!splitter)
            return OpenResult::Refused;
        TwEditor* editor = splitter->GetEditor();
        // The load lays a very long line out at the size the page will have,
        // before the page shows.
        if (wxWindow* shown = GetCurrentPage())
            splitter->SetSize(shown->GetSize());
        // The loader says why it failed (too large, a declined conversion);
        // an empty page would only hide that. Cancelled, the page goes with
        // the load.
        if (!editor || !editor->LoadFile(name, wxEmptyString)) {
            splitter->Destroy();
            return OpenResult::NotOpened;
        }
        // The empty page the notebook keeps open gives way to the file shown,
        // as the first file named at start-up loads into the first page; the
        // two pages change places in one report.
        PageOperation operation(*this);
        TwEditor* untitled = select ? UntouchedUntitledEditor() : nullptr;
        if (!InsertEditorSplitter(-1, splitter, select))
            return OpenResult::Refused;
        if (const int page = FindEditorPage(untitled); page >= 0)
            DeletePage(size_t(page));
        return OpenResult::Opened;
    }

    TwEditorSplitter* splitter = CreateSplitter(wxID_ANY);
    if (!splitter)
        return OpenResult::Refused;
    if (TwEditor* editor = splitter->GetEditor())
        editor->NewFile(fileName);
    return InsertEditorSplitter(-1, splitter, select) ? OpenResult::Opened : OpenResult::Refused;
}

TwEditor* TwEditorNotebook::UntouchedUntitledEditor()
{
    if (GetPageCount() == 0)
        return nullptr;
    TwEditor* editor = GetEditor(-1);
    if (!editor || editor->GetModify() || editor->GetLength() > 0 ||
        editor->GetFileModificationTime().IsValid() ||
        editor->GetFileName() != m_options.GetOption(TWE_OPTION_DEFAULT_FILENAME))
        return nullptr;
    return editor;
}

bool TwEditorNotebook::LoadFile(const wxString& fileName, const wxString& extensions)
{
    wxString name = fileName;
    if (name.empty()) {
        name = PromptForFileName({_("Open file into new notebook page"),
                                  m_options.GetOption(TWE_OPTION_DEFAULT_FILEPATH), wxEmptyString,
                                  wxEmptyString, FilterOr(extensions, m_options), wxFD_OPEN, false,
                                  this});
        if (name.empty())
            return false;
    }
    return OpenFile(name, true) == OpenResult::Opened;
}

bool TwEditorNotebook::LoadFiles(const wxArrayString* fileNames, const wxString& extensions)
{
    wxArrayString names;
    if (fileNames)
        names = *fileNames;
    if (names.empty()) {
        names = PromptForFileNames({_("Open file(s) into new notebook page"),
                                    m_options.GetOption(TWE_OPTION_DEFAULT_FILEPATH), wxEmptyString,
                                    wxEmptyString, FilterOr(extensions, m_options),
                                    wxFD_OPEN | wxFD_MULTIPLE, false, this});
    }
    if (names.empty())
        return false;

    const int total = static_cast<int>(names.size());
    size_t longest = 0;
    for (const wxString& name : names)
        longest = std::max(longest, name.length());
    // Shown at once with the time elapsed; each file's own load moves the bar
    // within the file's share, and Cancel stops that load too.
    LongJob progress(this, _("Loading files..."), wxString(wxS('-'), longest + 10),
                     LongJob::SHOWN_AT_ONCE | LongJob::ELAPSED_TIME);

    // One report of the page state when all files are in.
    PageOperation operation(*this);
    bool shown = false;
    for (int i = 0; i < total; ++i) {
        const wxString& name = names[i];
        const wxString message = wxString::Format(wxS("%d/%d : "), i + 1, total) + name;
        if (!progress.Continue(double(i) / total, message))
            break;
        progress.SetJoinedShare(double(i) / total, double(i + 1) / total);
        // A name that is no file yet becomes a new document, not selected.
        const bool select = !name.empty() && wxFileExists(name);
        const OpenResult result = OpenFile(name, select);
        if (result == OpenResult::Opened || result == OpenResult::AlreadyOpen)
            shown = true;
        else if (result == OpenResult::Refused)
            break;
    }
    return shown;
}

void TwEditorNotebook::SaveAllFiles()
{
    for (size_t i = 0; i < GetPageCount(); ++i) {
        TwEditor* editor = GetEditor(static_cast<int>(i));
        if (editor && editor->GetModify() && !editor->GetFileName().empty())
            editor->SaveFile(false, wxEmptyString);
    }
}

// ------------------------------------------------------------ menus and items

void TwEditorNotebook::UpdateAllItems()
{
    UpdateItems(m_options.GetMadeEditorPopupMenu(), m_options.GetMenuBar(), m_options.GetToolBar());
    UpdateItems(m_options.GetNotebookPopupMenu(), nullptr, nullptr);
    UpdateItems(m_options.GetSplitterPopupMenu(), nullptr, nullptr);
}

void TwEditorNotebook::UpdateItems(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar)
{
    if (!menu && !menuBar && !toolBar)
        return;
    TwEditorMenuManager::EnableItem(menu, menuBar, toolBar, ID_TWE_SAVE_ALL, CanSaveAll());

    static const struct
    {
        int submenuId;
        int firstId;
    } submenus[] = {{ID_TWE_MENU_GOTO_PAGE, ID_TWE_GOTO_PAGE_FIRST},
                    {ID_TWE_MENU_CLOSE_PAGE, ID_TWE_CLOSE_PAGE_FIRST}};
    for (const auto& submenu : submenus) {
        wxMenuItem* item = menu ? menu->FindItem(submenu.submenuId) : nullptr;
        if (item)
            UpdateGotoCloseMenu(item->GetSubMenu(), submenu.firstId);
        item = menuBar ? menuBar->FindItem(submenu.submenuId) : nullptr;
        if (item)
            UpdateGotoCloseMenu(item->GetSubMenu(), submenu.firstId);
    }

    const bool hasPages = GetPageCount() > 0;
    static const int pageItems[] = {ID_TWE_PREVIOUS_PAGE, ID_TWE_NEXT_PAGE, ID_TWE_MENU_GOTO_PAGE,
                                    ID_TWE_CLOSE_ALL_PAGES, ID_TWE_MENU_CLOSE_PAGE};
    for (int id : pageItems)
        TwEditorMenuManager::EnableItem(menu, menuBar, toolBar, id, hasPages);
    TwEditorMenuManager::EnableItem(menu, menuBar, toolBar, ID_TWE_CLOSE_PAGE,
                                    GetEditor(-1) != nullptr);
}

void TwEditorNotebook::UpdateGotoCloseMenu(wxMenu* submenu, int firstId)
{
    if (!submenu)
        return;
    const int pages = static_cast<int>(GetPageCount());
    const int items = static_cast<int>(submenu->GetMenuItemCount());
    for (int id = firstId + pages; id < firstId + items; ++id) {
        if (submenu->FindChildItem(id))
            submenu->Destroy(id);
    }
    for (int k = 0; k < std::min(pages, items); ++k) {
        wxMenuItem* item = submenu->FindChildItem(firstId + k);
        if (!item)
            continue;
        const wxString label = PageMenuLabel(k, GetPageText(k));
        if (item->GetItemLabel() != label)
            item->SetItemLabel(label);
        item->Check(false);
    }
    for (int k = items; k < pages; ++k)
        submenu->AppendCheckItem(firstId + k, PageMenuLabel(k, GetPageText(k)), wxEmptyString);
    const int selection = GetSelection();
    if (selection >= 0 && selection < pages)
        submenu->Check(firstId + selection, true);
}

// ------------------------------------------------------------ mouse

void TwEditorNotebook::OnRightUp(wxMouseEvent& event)
{
    wxMenu* popup = m_options.GetNotebookPopupMenu();
    if (!popup) {
        event.Skip();
        return;
    }
    ShowPopupMenu(popup, event.GetPosition());
}

void TwEditorNotebook::ShowPopupMenu(wxMenu* popup, const wxPoint& at)
{
    PreparePopupMenu(popup);
    PopupMenu(popup, at);
}

void TwEditorNotebook::PreparePopupMenu(wxMenu* popup)
{
    UpdateItems(popup, nullptr, nullptr);
    // A pop-up menu's own keys run nothing, and an item of a standard command
    // without one would show the toolkit's stock key.
    TwEditorMenuManager::ShowMenuBarKeys(popup, m_options.GetMenuBar());
}

void TwEditorNotebook::OnContextMenu(wxContextMenuEvent& event)
{
    wxMenu* popup = m_options.GetNotebookPopupMenu();
    // A click is OnRightUp's; requests from the pages' windows climb on.
    if (!popup || event.GetEventObject() != this || event.GetPosition() != wxDefaultPosition) {
        event.Skip();
        return;
    }
    const wxRect tab = platform::NotebookTabRect(this, GetSelection());
    ShowPopupMenu(popup, tab.IsEmpty() ? wxPoint(0, 0) : tab.GetBottomLeft());
}

void TwEditorNotebook::OnMiddleUp(wxMouseEvent& event)
{
    const int page = HitTest(event.GetPosition());
    if (page == wxNOT_FOUND) {
        event.Skip();
        return;
    }
    ClosePage(page, true);
}

// ------------------------------------------------------------ find and replace

void TwEditorNotebook::OnFindDialog(wxFindDialogEvent& event)
{
    if (m_findNesting)
        return;
    DepthGuard nesting(m_findNesting);
    TwEditor* editor = GetEditor(-1);
    if (!editor)
        return;
    const int flags = event.GetFlags();
    // A chosen line of the find-all list goes to the editor it names,
    // whichever page that is on and whatever the scope.
    if ((event.GetEventType() == wxEVT_FIND || event.GetEventType() == wxEVT_FIND_NEXT) &&
        (flags & TWE_FIND_FINDALL) && event.GetExtraLong() >= 0) {
        GoToFindAllResult(event);
        return;
    }
    if (!(flags & TWE_FIND_ALLDOCS)) {
        editor->HandleFindReplaceEvent(event);
        return;
    }

    const wxString findText = event.GetFindString();
    editor->SetFindString(findText, true);
    editor->SetFindFlags(flags, true);
    int pos = editor->GetCurrentPos();
    const wxEventType type = event.GetEventType();
    // One job for the search through all pages: Cancel stops it wherever it is.
    LongJob job(this, _("Find"), wxString::Format(_("Searching for '%s'"), findText));

    // Searching up from a selected match must not find the same match again.
    if (type == wxEVT_FIND_NEXT && !(flags & TWE_FIND_DOWN) &&
        editor->SelectionIsFindString(findText, flags))
        pos = editor->GetSelectionStart();
    if (job.WasCancelled())
        return;

    if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT) {
        if (flags & (TWE_FIND_FINDALL | TWE_FIND_BOOKMARKALL)) {
            FindAllInPages(event, job);
        } else {
            const int start = (type == wxEVT_FIND && (flags & TWE_FIND_WHOLEDOC)) ? 0 : pos;
            if (FindString(findText, start, flags, 3) < 0 && !job.WasCancelled())
                wxBell();
        }
        // A search that was stopped found nothing out: Find stays available
        // for the same text, whatever an earlier search left behind.
        if (job.WasCancelled())
            editor->UpdateStateFlags(true);
    } else if (type == wxEVT_FIND_REPLACE) {
        if (editor->ReplaceSelectedMatch(findText, event.GetReplaceString(), flags)) {
            editor->EnsureCaretVisible();
            editor->UpdateStateFlags(true);
        } else if (!job.WasCancelled()) {
            wxBell();
        }
    } else if (type == wxEVT_FIND_REPLACE_ALL) {
        const wxString replaceText = event.GetReplaceString();
        // A literal search replaced by the very same text changes nothing; a
        // change of case or a regular expression does.
        if (!(flags & TWE_FIND_REGEXP) && findText == replaceText)
            return;
        int documents = 0;
        const int replacements = ReplaceAllStrings(findText, replaceText, flags, &documents);
        // A cancelled run says so, and what it did before it stopped.
        GenericMessageBox(
            ReplaceAllReport(replacements, findText, replaceText, documents, job.WasCancelled()),
            _("Finished replacing"), wxOK | wxICON_INFORMATION | wxHELP, wxGetTopLevelParent(this));
    }
}

void TwEditorNotebook::FindAllInPages(wxFindDialogEvent& event, LongJob& job)
{
    // Every page is searched before any is marked, so that a cancelled
    // search lists and bookmarks nothing.
    struct PageMatches
    {
        TwEditor* editor;
        std::vector<int> starts;
        std::vector<int> ends;
    };
    std::vector<PageMatches> found;
    const wxString findText = event.GetFindString();
    const int flags = event.GetFlags();
    for (size_t page = 0; page < GetPageCount(); ++page) {
        TwEditor* pageEditor = GetEditor(static_cast<int>(page));
        if (!pageEditor)
            continue;
        job.Continue(static_cast<double>(page) / static_cast<double>(GetPageCount()),
                     wxString::Format(_("Searching for '%s' in %s"), findText,
                                      wxFileName(pageEditor->GetFileName()).GetFullName()));
        found.push_back({pageEditor, {}, {}});
        pageEditor->SetFindFlags(flags, true);
        pageEditor->FindAllStrings(findText, flags, &found.back().starts, &found.back().ends);
        if (job.WasCancelled())
            return;
    }
    for (PageMatches& matches : found)
        matches.editor->AddFoundMatches(flags, matches.starts, matches.ends);
}

void TwEditorNotebook::GoToFindAllResult(wxFindDialogEvent& event)
{
    TwEditor* editor = GetEditor(-1);
    TwEditorFindReplaceData* data = editor ? editor->GetFindReplaceData() : nullptr;
    const long index = event.GetExtraLong();
    if (!data || index >= static_cast<long>(data->m_findAllResults.size()))
        return;
    long resultId = 0;
    if (!data->m_findAllResults[index].BeforeFirst(wxS('@')).ToLong(&resultId))
        return;
    for (size_t page = 0; page < GetPageCount(); ++page) {
        auto* splitter = dynamic_cast<TwEditorSplitter*>(GetPage(page));
        if (!splitter)
            continue;
        for (wxWindow* window : {splitter->GetWindow1(), splitter->GetWindow2()}) {
            auto* view = dynamic_cast<TwEditor*>(window);
            if (view && view->GetFindResultId() == resultId) {
                SetSelection(page);
                view->HandleFindReplaceEvent(event);
                return;
            }
        }
    }
}

int TwEditorNotebook::FindString(const wxString& findText, int start, int flags, int action)
{
    const int count = static_cast<int>(GetPageCount());
    const int current = GetSelection();
    if (current < 0 || current >= count)
        return -1;
    const bool down = (flags & TWE_FIND_DOWN) != 0;
    const int pageFlags = flags & ~TWE_FIND_WRAPAROUND;

    LongJob job(this, _("Find"), wxString::Format(_("Searching for '%s'"), findText));
    for (int page : PageSearchOrder(current, count, down)) {
        TwEditor* editor = GetEditor(page);
        if (!editor)
            continue;
        const int from = page == current ? start : (down ? 0 : editor->GetLength());
        const int found = editor->FindString(findText, from, -1, pageFlags, action);
        if (found >= 0) {
            SetSelection(page);
            editor->UpdateStateFlags(true);
            return found;
        }
        if (job.WasCancelled())
            return -1;
    }
    TwEditor* editor = GetEditor(current);
    if (!(flags & TWE_FIND_WRAPAROUND) || !editor)
        return -1;
    // The current page's part before the start: its own wrap-around finds it.
    const int found = editor->FindString(findText, start, -1, flags, action);
    editor->UpdateStateFlags(true);
    return found;
}

int TwEditorNotebook::ReplaceAllStrings(const wxString& findText, const wxString& replaceText,
                                        int flags, int* documentCount)
{
    int total = 0;
    int documents = 0;
    if (!findText.empty() && ((flags & TWE_FIND_REGEXP) || findText != replaceText)) {
        // Each page is replaced whole or, once the job is cancelled (also in
        // the middle of a page), not at all.
        LongJob job(this, _("Replace All"), wxString::Format(_("Searching for '%s'"), findText));
        for (size_t page = 0; page < GetPageCount(); ++page) {
            TwEditor* editor = GetEditor(static_cast<int>(page));
            if (!editor)
                continue;
            job.Continue(static_cast<double>(page) / static_cast<double>(GetPageCount()),
                         wxString::Format(_("Replacing '%s' in %s"), findText,
                                          wxFileName(editor->GetFileName()).GetFullName()));
            if (job.WasCancelled())
                break;
            const int replaced =
                editor->ReplaceAllStrings(findText, replaceText, flags & ~TWE_FIND_WRAPAROUND);
            if (job.WasCancelled())
                break;
            editor->UpdateStateFlags(true);
            total += replaced;
            if (replaced > 0)
                ++documents;
        }
    }
    if (documentCount)
        *documentCount = documents;
    return total;
}
