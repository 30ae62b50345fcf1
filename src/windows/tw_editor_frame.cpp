// The main frame: assembling the window from the options, routing commands,
// title and status line, settings, dropped files and the close sequence.
#include "windows/tw_editor_frame.h"

#include "editor/config_settings.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "platform/readers/text_for_readers.h"
#include "platform/toolkit/toolkit_settings.h"
#include "ui/command_ids.h"
#include "ui/generic_message_box.h"
#include "ui/menu_manager.h"
#include "ui/recent_files.h"
#include "windows/frame_icons.h"
#include "windows/frame_settings.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"
#include "windows/version_info.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

namespace {

// CreateOptions reads the frame's settings here and OnClose writes them here, so the two must stay
// on the same path.
const wxString kFrameConfigPath = wxT("/TwEditor/Frame");
const wxString kFindReplaceConfigPath = wxT("/TwEditor/FindReplace/");
// The sidebar's width in pixels each time it is split off, whether at assembly or by the command.
constexpr int kSidebarSash = 100;
// A minimum above zero keeps the user from dragging a sash so far that a pane disappears.
constexpr int kMinimumPaneSize = 10;
// Matches the ids wxID_FILE1 to wxID_FILE9 that HandleCommand accepts; a longer list would need
// more ids there.
constexpr int kRecentFileCount = 9;

// Written, the status line is drawn with the window's next repaint. The
// toolkit's own draws the whole window there and then, and is written from
// inside other drawing: a tool greyed or made usable under the resting pointer
// puts its help there from inside an editor's repaint (a paint inside a paint)
// or while a page is added (its tab drawn before it has a size).
// A screen reader hears it as the status line, its fields' texts one after
// another; its status-bar command reads the parts of the caret's place and
// the mode one by one.
class StatusLine : public wxStatusBar
{
public:
    StatusLine(wxWindow* parent, wxWindowID id, long style, const wxString& name)
        : wxStatusBar(parent, id, style, name)
    {
        // The callbacks read the fields when they are called, so they answer with the text the bar
        // holds at that moment.
        platform::TellReadersOfShownText(
            this, [this] { return ShownText(); }, platform::ReaderTextRole::StatusLine, _("Status"),
            [this] { return ReaderItems(); });
    }

    // The parts of the text about to be shown in field 0.
    void SetParts(std::vector<StatusLinePart> parts) { m_parts = std::move(parts); }

protected:
    // Replaces the toolkit's immediate drawing with marking the field's rectangle for repaint. A
    // field that has no rectangle yet is not marked, but readers are told of the change either
    // way.
    void DoUpdateStatusText(int number) override
    {
        wxRect rect;
        if (GetFieldRect(number, rect))
            Refresh(true, &rect);
        platform::TellReadersShownTextChanged(this);
    }

private:
    wxString ShownText() const
    {
        wxString text;
        // Empty fields are left out, so the two spaces stand only between texts that are shown.
        for (int field = 0; field < GetFieldsCount(); ++field) {
            const wxString shown = GetStatusText(field);
            if (!shown.empty())
                text += (text.empty() ? wxString() : wxString(wxS("  "))) + shown;
        }
        return text;
    }

    // The parts where field 0 shows them, each at its place; any other text
    // (a menu's help) as one part, as is each other field.
    std::vector<platform::ReaderItem> ReaderItems() const
    {
        std::vector<platform::ReaderItem> items;
        for (int field = 0; field < GetFieldsCount(); ++field) {
            wxRect rect;
            const wxString shown = GetStatusText(field);
            if (shown.empty() || !GetFieldRect(field, rect))
                continue;
            // The parts are used only while the field really shows them. A help text or a note in
            // field 0 fails the test and is read as one item.
            if (field != 0 || !ShowsParts(shown)) {
                items.push_back({shown.Strip(wxString::both), rect});
                continue;
            }
            size_t at = 0;
            for (const StatusLinePart& part : m_parts) {
                // ShowsParts has just made the same search, so each part is found. Going on from
                // the end of the previous part keeps a repeated text from matching its earlier
                // place.
                at = shown.find(part.shown, at);
                // The width of the text before the part gives its offset in pixels, to which the
                // field's origin and margin are added.
                const int left = GetTextExtent(shown.Left(at)).x;
                const int width = GetTextExtent(part.shown).x;
                items.push_back(
                    {part.spoken, wxRect(rect.x + TEXT_MARGIN + left, rect.y, width, rect.height)});
                at += part.shown.size();
            }
        }
        return items;
    }
    // Whether the text is the parts' in their order.
    bool ShowsParts(const wxString& shown) const
    {
        // Without this test the loop below would accept any text when there are no parts, and
        // ReaderItems would then give nothing for a field that shows something.
        if (m_parts.empty())
            return false;
        size_t at = 0;
        for (const StatusLinePart& part : m_parts) {
            // Searching onward from the last match checks the order and allows for separators
            // between the parts.
            at = shown.find(part.shown, at);
            if (at == wxString::npos)
                return false;
            at += part.shown.size();
        }
        return true;
    }

    // Where the toolkit's status bar starts its text in a field.
    static constexpr int TEXT_MARGIN = 2;
    // Replaced as soon as the caret's place is reported, while the text is written later. Until
    // then the bar may show older text, which ShowsParts detects.
    std::vector<StatusLinePart> m_parts;
};

// Raises a nesting count for the life of a handler.
} // namespace

// Creation by class name needs the default constructor, which leaves the window unmade until
// Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(TwEditorFrame, wxFrame);

// Every menu command comes to OnMenu, which hands it on by id. The full-screen handler and the
// tree's context menu handler are not in this table: Create and CreateOptions bind them at run
// time.
wxBEGIN_EVENT_TABLE(TwEditorFrame, wxFrame)
    EVT_MENU_OPEN(TwEditorFrame::OnMenuOpen)
    EVT_MENU(wxID_ANY, TwEditorFrame::OnMenu)
    EVT_TWE_STATE_CHANGED(wxID_ANY, TwEditorFrame::OnTWEState)
    EVT_STC_UPDATEUI(wxID_ANY, TwEditorFrame::OnSTCUpdateUI)
    wx__DECLARE_EVT1(wxEVT_TWE_POPUP_MENU, wxID_ANY,
                     wxCommandEventHandler(TwEditorFrame::OnTWEPopupMenu))
    wx__DECLARE_EVT1(wxEVT_TWE_PAGE_CHANGED, wxID_ANY,
                     wxCommandEventHandler(TwEditorFrame::OnNotebookPageChanged))
    EVT_TREE_ITEM_ACTIVATED(ID_TWE_FILE_TREE, TwEditorFrame::OnFileTreeItemActivated)
    EVT_TREE_ITEM_MENU(ID_TWE_FILE_TREE, TwEditorFrame::OnFileTreeItemMenu)
    EVT_CLOSE(TwEditorFrame::OnClose)
wxEND_EVENT_TABLE()

TwEditorFrame::TwEditorFrame()
{
    Init();
}

TwEditorFrame::TwEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
{
    // The pointers are cleared before the window is made, because handlers find out what exists by
    // testing them for null and creation can already send events.
    Init();
    Create(parent, id, title, pos, size, style, name);
}

void TwEditorFrame::Init()
{
    m_notebook = nullptr;
    m_editorSplitter = nullptr;
    m_mainSplitter = nullptr;
    m_sideSplitter = nullptr;
    m_sideNotebook = nullptr;
    m_fileTree = nullptr;
    m_sidePaneOne = nullptr;
    m_sidePaneTwo = nullptr;
    m_acceleratorTable = nullptr;
}

TwEditorFrame::~TwEditorFrame()
{
    // The child windows are destroyed later, by the base class, so their events are turned off
    // while this class's handlers and members still exist.
    SetSendTWEEvents(false);
    DetachBarsFromOptions();

    // Passing false means that no configuration object is created just to save into it.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        // The option's bits decide separately whether the recent files and the find and replace
        // data are written.
        const long configBits = m_options.GetOptionInt(TWE_OPTION_CONFIG);
        if (configBits & TWE_CONFIG_FILEHISTORY)
            m_options.SaveFileConfig(*config);
        TwEditorFindReplaceData* findData = m_options.GetFindReplaceData();
        if ((configBits & TWE_CONFIG_FINDREPLACE) && findData)
            findData->SaveConfig(*config, m_options.GetConfigPath(TWE_OPTION_CFGPATH_FINDREPLACE));
    }

    // The window lets go of the table before the frame deletes its own object.
    SetAcceleratorTable(wxNullAcceleratorTable);
    delete m_acceleratorTable;
    m_acceleratorTable = nullptr;
}

bool TwEditorFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    // The title given here is kept as the fixed beginning from which UpdateTitle builds each later
    // title, so it must not be read back from the window.
    m_titlePrefix = title;
    if (!wxFrame::Create(parent, id, title, pos, size, style, name))
        return false;
    SetIcons(TwEditorFrameIcons());
    Bind(wxEVT_FULLSCREEN, &TwEditorFrame::OnFullScreen, this);
    return true;
}

// ---------------------------------------------------------------------------
// Assembly

void TwEditorFrame::UpdateOwnAccelerators(const std::function<bool(int, int)>& taken)
{
    // Ctrl+N and Ctrl+Shift+N find the next and the prior match, unless a
    // menu item shows the key (New shows Ctrl+Shift+N) or another binding has
    // it: the key then does what that one does, wherever the focus is. The
    // frame's table goes before every other key handling.
    const std::vector<wxAcceleratorEntry> shown =
        TwEditorMenuManager::CollectAccelerators(nullptr, GetMenuBar());
    std::vector<wxAcceleratorEntry> entries;
    for (const wxAcceleratorEntry& entry :
         {wxAcceleratorEntry(wxACCEL_CTRL, 'N', ID_TWE_FIND_NEXT),
          wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'N', ID_TWE_FIND_PREV)}) {
        // Only the key and its modifiers are compared, not the command. A menu item that shows
        // Ctrl+N for something else therefore removes that entry from the frame's table.
        const bool inMenu =
            std::any_of(shown.begin(), shown.end(), [&entry](const wxAcceleratorEntry& key) {
                return key.GetFlags() == entry.GetFlags() && key.GetKeyCode() == entry.GetKeyCode();
            });
        // The predicate may be empty, as when CreateOptions calls this without one; then only the
        // menu bar can claim a key.
        if (!inMenu && !(taken && taken(entry.GetFlags(), entry.GetKeyCode())))
            entries.push_back(entry);
    }
    // The table is rebuilt whole on each call, so calling again after the menus or other bindings
    // change brings it up to date.
    delete m_acceleratorTable;
    m_acceleratorTable = new wxAcceleratorTable(int(entries.size()), entries.data());
    SetAcceleratorTable(*m_acceleratorTable);
}

void TwEditorFrame::SetWindowsListOpener(std::function<void(TwEditorNotebook&)> opener)
{
    // Kept in the frame as well, so that it can be set before or after the notebook exists:
    // CreateOptions passes it to a notebook made later.
    m_windowsListOpener = std::move(opener);
    if (m_notebook)
        m_notebook->SetWindowsListOpener(m_windowsListOpener);
}

// Assembles the window in order of need: the bars and popup menus first, then the sidebar and the
// editor windows, and the saved settings once there is something to apply them to. Bars and a
// sidebar that already exist are reused.
void TwEditorFrame::CreateOptions(const TwEditorOptions& options)
{
    if (!m_options.IsSameAs(options))
        m_options = options;
    wxConfigBase* config = wxConfigBase::Get(false);
    TwEditorMenuManager* menuManager = m_options.GetMenuManager();
    // Each test reads the option afresh: a handler run in between may change it.
    auto has = [this](int option, long bit) { return (m_options.GetOptionInt(option) & bit) != 0; };

    if (menuManager && has(TWE_OPTION_FRAME, TWE_FRAME_MENUBAR)) {
        wxMenuBar* menuBar = GetMenuBar();
        if (!menuBar)
            menuBar = new wxMenuBar;
        menuManager->CreateMenuBar(menuBar, true);
        SetMenuBar(menuBar);

        wxMenu* openMenu = nullptr;
        // The recent files are set up only when the options hold no list yet. FindItem also
        // reports which menu contains wxID_OPEN, and the list is attached to that one.
        if (has(TWE_OPTION_FRAME, TWE_FRAME_FILEHISTORY) && !m_options.GetFileHistory() &&
            menuBar->FindItem(wxID_OPEN, &openMenu) && openMenu) {
            wxFileHistory* history =
                m_options.SetFileHistory(new TwRecentFiles(kRecentFileCount, wxID_FILE1), false);
            // The menu is attached before the saved names are read, so that they have a menu to
            // appear in.
            history->UseMenu(openMenu);
            if (config)
                m_options.LoadFileConfig(*config);
        }
        m_options.SetMenuBar(menuBar);

        // Has to follow SetMenuBar, because it collects the keys from the frame's current menu
        // bar.
        UpdateOwnAccelerators();
    }

    if (menuManager && has(TWE_OPTION_FRAME, TWE_FRAME_TOOLBAR)) {
        wxToolBar* toolBar = GetToolBar();
        if (!toolBar)
            toolBar = wxFrame::CreateToolBar(-1, wxID_ANY, wxT("toolbar"));
        menuManager->CreateToolBar(toolBar);
        m_options.SetToolBar(toolBar);
    }

    if (!GetStatusBar() && has(TWE_OPTION_FRAME, TWE_FRAME_STATUSBAR)) {
        // The toolkit calls OnCreateStatusBar from here, so the bar that comes back is a
        // StatusLine with one field.
        wxStatusBar* statusBar = wxFrame::CreateStatusBar(
            1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, wxT("status_line"));
        m_options.SetStatusBar(statusBar);
    }

    if (menuManager) {
        if (has(TWE_OPTION_EDITOR, TWE_EDITOR_POPUP_MENU)) {
            // A copy of the whole menu bar that no one sees before a right
            // click: made then, not at start-up.
            wxWeakRef<TwEditorFrame> frame(this);
            m_options.SetEditorPopupMenuMaker(
                [frame]() { return frame ? frame->MakeEditorPopupMenu() : nullptr; });
        }
        if (has(TWE_OPTION_SPLITTER, TWE_SPLITTER_POPUP_MENU))
            m_options.SetSplitterPopupMenu(menuManager->CreateSplitterPopupMenu(nullptr), false);
        if (has(TWE_OPTION_NOTEBOOK, TWE_NOTEBOOK_POPUP_MENU))
            m_options.SetNotebookPopupMenu(menuManager->CreateNotebookPopupMenu(nullptr), false);
    }

    if (!m_sideSplitter && has(TWE_OPTION_FRAME, TWE_FRAME_SIDEBAR)) {
        m_sideSplitter = new wxSplitterWindow(this, ID_TWE_SIDE_SPLITTER, wxDefaultPosition,
                                              wxDefaultSize, wxSP_3D, wxT("splitter"));
        m_sideSplitter->SetMinimumPaneSize(kMinimumPaneSize);
        m_sideNotebook = new wxNotebook(m_sideSplitter, ID_TWE_SIDE_NOTEBOOK, wxDefaultPosition,
                                        wxDefaultSize, 0, wxT("notebook"));
        m_fileTree =
            new wxTreeCtrl(m_sideNotebook, ID_TWE_FILE_TREE, wxDefaultPosition, wxDefaultSize,
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT,
                           wxDefaultValidator, wxT("treeCtrl"));
        m_fileTree->SetIndent(6);
        platform::UsePlainScrollBars(m_fileTree);
        platform::UseDrawnTreeExpanders();
        // The root is hidden by the tree's style and its text never shows. Making it here means
        // that UpdateFileTreeCtrl finds a root and adds none.
        m_fileTree->AddRoot(_("Files"));
        m_fileTree->Bind(wxEVT_CONTEXT_MENU, &TwEditorFrame::OnFileTreeContextMenu, this);
        m_sideNotebook->AddPage(m_fileTree, _("Files"), false);
        // The two side panes are remembered because the sidebar command needs both again to split
        // the window after hiding the sidebar.
        m_sidePaneOne = m_sideNotebook;
    }

    // The editor area goes inside the side splitter when there is one, and directly into the frame
    // otherwise.
    wxWindow* mainParent = m_sideSplitter ? static_cast<wxWindow*>(m_sideSplitter) : this;
    if (!m_notebook && has(TWE_OPTION_FRAME, TWE_FRAME_NOTEBOOK)) {
        m_mainSplitter = new wxSplitterWindow(mainParent, ID_TWE_MAIN_SPLITTER, wxDefaultPosition,
                                              wxDefaultSize, wxSP_3D, wxT("splitter"));
        m_mainSplitter->SetMinimumPaneSize(kMinimumPaneSize);
        m_notebook = new TwEditorNotebook(m_mainSplitter, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, wxCLIP_CHILDREN, wxT("TwEditorNotebook"));
        // Set before the first page is inserted, so the notebook has its opener from the start.
        m_notebook->SetWindowsListOpener(m_windowsListOpener);
        m_notebook->CreateOptions(m_options);
        m_notebook->InsertNewEditorSplitter(-1, wxID_ANY,
                                            m_options.GetOption(TWE_OPTION_DEFAULT_FILENAME), true);
        m_notebook->UpdateAllItems();
        // The main splitter starts with a single pane and is not split here.
        m_mainSplitter->Initialize(m_notebook);
        m_sidePaneTwo = m_mainSplitter;
    } else if (!m_editorSplitter && has(TWE_OPTION_FRAME, TWE_FRAME_SPLITTER)) {
        m_mainSplitter = new wxSplitterWindow(mainParent, ID_TWE_MAIN_SPLITTER, wxDefaultPosition,
                                              wxDefaultSize, wxSP_3D, wxT("splitter"));
        m_mainSplitter->SetMinimumPaneSize(kMinimumPaneSize);
        m_editorSplitter = new TwEditorSplitter(m_mainSplitter, wxID_ANY, wxDefaultPosition,
                                                wxDefaultSize, 0, wxT("TwEditorSplitter"));
        m_editorSplitter->CreateOptions(m_options);
        m_mainSplitter->Initialize(m_editorSplitter);
        m_sidePaneTwo = m_mainSplitter;
    }

    // The sidebar is opened first, and LoadConfig below may close it again if the saved setting
    // says so. On a window that is already split, SplitVertically does nothing.
    if (has(TWE_OPTION_FRAME, TWE_FRAME_SIDEBAR) && GetSideSplitter() && m_sidePaneOne &&
        m_sidePaneTwo)
        GetSideSplitter()->SplitVertically(m_sidePaneOne, m_sidePaneTwo, kSidebarSash);

    // The window takes ownership of the drop target and deletes the one it had before.
    SetDropTarget(new TwEditorFrameFileDropTarget(this));

    if (config) {
        TwEditorFindReplaceData* findData = m_options.GetFindReplaceData();
        // The loaded flag keeps find data that has already been read from being overwritten by the
        // stored values.
        if (has(TWE_OPTION_CONFIG, TWE_CONFIG_FINDREPLACE) && findData && !findData->m_configLoaded)
            findData->LoadConfig(*config, kFindReplaceConfigPath);
        // Comes after the menu bar and the splitters are made, because it ticks the sidebar item
        // and sends the command that shows or hides the sidebar.
        LoadConfig(*config, kFrameConfigPath);
    }

    UpdateAllItems();
    if (TwEditor* editor = GetEditor(-1))
        editor->UpdateAllItems();
}

// ---------------------------------------------------------------------------
// Children

TwEditorSplitter* TwEditorFrame::GetEditorSplitter(int page)
{
    // With a notebook the page number selects the view. Without one there is a single view, or
    // null, and the number is ignored.
    if (TwEditorNotebook* notebook = GetEditorNotebook())
        return notebook->GetEditorSplitter(page);
    return m_editorSplitter;
}

TwEditor* TwEditorFrame::GetEditor(int page)
{
    TwEditorSplitter* splitter = GetEditorSplitter(page);
    // Null when there is no view to ask, so callers have to test the result.
    return splitter ? splitter->GetEditor() : nullptr;
}

void TwEditorFrame::SetSendTWEEvents(bool send)
{
    // Only the outermost container that exists is told; with a notebook, the frame doesn't address
    // the views or editors itself.
    if (TwEditorNotebook* notebook = GetEditorNotebook())
        notebook->SetSendTWEEvents(send);
    else if (TwEditorSplitter* splitter = GetEditorSplitter(-1))
        splitter->SetSendTWEEvents(send);
    else if (TwEditor* editor = GetEditor(-1))
        editor->SetSendTWEEvents(send);
}

// ---------------------------------------------------------------------------
// Items

void TwEditorFrame::UpdateItems(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar)
{
    if (!menu && !menuBar && !toolBar)
        return;
    wxSplitterWindow* side = GetSideSplitter();
    // Without a side splitter there is nothing to show or hide, so the item is disabled as well as
    // unticked.
    TwEditorMenuManager::EnableItem(menu, menuBar, toolBar, ID_TWE_SHOW_SIDEBAR, side != nullptr);
    TwEditorMenuManager::CheckItem(menu, menuBar, toolBar, ID_TWE_SHOW_SIDEBAR,
                                   side && side->IsSplit());
    // The tick shows the window's state, however it was reached.
    TwEditorMenuManager::CheckItem(menu, menuBar, toolBar, ID_TWE_FULLSCREEN, IsFullScreen());
}

// A menu made on demand has missed all earlier updates, so its items are set here from the frame
// inward: frame, notebook, split view, editor. Without a menu manager the result is null.
wxMenu* TwEditorFrame::MakeEditorPopupMenu()
{
    TwEditorMenuManager* menuManager = m_options.GetMenuManager();
    wxMenu* popup = menuManager ? menuManager->CreateEditorPopupMenu(nullptr) : nullptr;
    if (!popup)
        return nullptr;
    UpdateItems(popup, nullptr, nullptr);
    if (TwEditorNotebook* notebook = GetEditorNotebook())
        notebook->UpdateItems(popup, nullptr, nullptr);
    if (TwEditorSplitter* splitter = GetEditorSplitter(-1))
        splitter->UpdateItems(popup, nullptr, nullptr);
    if (TwEditor* editor = GetEditor(-1))
        editor->UpdateItems(popup, nullptr, nullptr);
    return popup;
}

void TwEditorFrame::UpdateAllItems()
{
    // The bars go with the first call only, since the other two would just repeat the same work on
    // them.
    UpdateItems(m_options.GetMadeEditorPopupMenu(), m_options.GetMenuBar(), m_options.GetToolBar());
    UpdateItems(m_options.GetNotebookPopupMenu(), nullptr, nullptr);
    UpdateItems(m_options.GetSplitterPopupMenu(), nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Commands

void TwEditorFrame::OnMenu(wxCommandEvent& event)
{
    // A command that arrives while one is being handled (from a modal loop it
    // opened) waits until that one has ended.
    if (!m_menuGate.Run(event, [this](wxCommandEvent& e) { return HandleEvent(e); }))
        event.Skip();
}

// OnMenu and LoadConfig both come in here, so a command sent by the frame itself passes the same
// gate as one from a menu.
bool TwEditorFrame::HandleEvent(wxCommandEvent& event)
{
    return m_commandGate.Run(event, [this](wxCommandEvent& e) { return HandleCommand(e); });
}

// Offers the command to the notebook, then to the current split view and its editor, and handles
// it here only if they all decline. The first to return true ends the search, so an inner window
// can take over an id that the frame also knows.
bool TwEditorFrame::HandleCommand(wxCommandEvent& event)
{

    const int id = event.GetId();
    if (id == ID_TWE_SAVE_PREFERENCES) {
        // Never passed down: the editor would save only its own part.
        if (wxConfigBase* config = wxConfigBase::Get(false)) {
            SaveConfig(*config, m_options.GetConfigPath(TWE_OPTION_CFGPATH_FRAME));
            m_options.SaveConfig(*config);
        }
        return true;
    }

    TwEditorNotebook* notebook = GetEditorNotebook();
    if (notebook && notebook->HandleEvent(event))
        return true;
    if (TwEditor* editor = GetEditor(-1)) {
        // The view is taken from the editor's parent, and the cast gives null when the editor sits
        // in some other window.
        TwEditorSplitter* splitter = wxDynamicCast(editor->GetParent(), TwEditorSplitter);
        if (splitter && splitter->HandleEvent(event))
            return true;
        if (editor->HandleEvent(event))
            return true;
    }

    switch (id) {
    case ID_TWE_FULLSCREEN: {
        // The menu's check item says the state it wants; a key carries no
        // state and toggles, so that F11 enters full screen as well as leaves it.
        const bool fromMenu = wxDynamicCast(event.GetEventObject(), wxMenu) != nullptr;
        const bool show = fromMenu ? event.IsChecked() : !IsFullScreen();
        if (show != IsFullScreen())
            ShowFullScreen(show, wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
        // Runs even when the state didn't change, so that the ticks in the menus and the toolbar
        // agree with the window again.
        UpdateAllItems();
        return true;
    }
    case ID_TWE_SHOW_SIDEBAR: {
        wxSplitterWindow* side = GetSideSplitter();
        if (side && m_sidePaneOne && m_sidePaneTwo) {
            // The wanted state is compared with the real one, so a repeated command changes
            // nothing.
            if (event.IsChecked() && !side->IsSplit()) {
                side->SplitVertically(m_sidePaneOne, m_sidePaneTwo, kSidebarSash);
                // Unsplit hides the pane it removes, so the sidebar's notebook is shown again.
                if (wxNotebook* sideNotebook = GetSideNotebook())
                    sideNotebook->Show();
            } else if (!event.IsChecked() && side->IsSplit()) {
                // The pane to remove is named because Unsplit would otherwise drop the second one,
                // which holds the documents.
                side->Unsplit(m_sidePaneOne);
            }
        }
        UpdateAllItems();
        return true;
    }
    case wxID_EXIT:
        // The same road as the close box, so that the settings are written and
        // the application is told before the window goes.
        Close(false);
        return true;
    case wxID_ABOUT:
        ShowAboutDialog();
        return true;
    default:
        break;
    }

    // The ids run in sequence, so the difference is the place in the list: wxID_FILE3 opens the
    // entry at index 2.
    if (id >= wxID_FILE1 && id <= wxID_FILE9) {
        OpenRecentFile(size_t(id - wxID_FILE1));
        return true;
    }
    return false;
}

void TwEditorFrame::OpenRecentFile(size_t index)
{
    wxFileHistory* history = m_options.GetFileHistory();
    if (!history || index >= history->GetCount())
        return;
    // The name is copied out first, because the message still needs it after the entry has been
    // removed.
    const wxString fileName = history->GetHistoryFile(index);
    if (!wxFileName::FileExists(fileName)) {
        history->RemoveFileFromHistory(index);
        GenericMessageBox(wxString::Format(_("The file '%s' no longer exists.\n"
                                             "It has been removed from the recent files."),
                                           fileName),
                          _("File not found"), wxOK | wxICON_ERROR, this);
        return;
    }
    // With a notebook the file is handed over to it; otherwise it is loaded into the single
    // editor.
    if (TwEditorNotebook* notebook = GetEditorNotebook())
        notebook->LoadFile(fileName, wxEmptyString);
    else if (TwEditor* editor = GetEditor(-1))
        editor->LoadFile(fileName, wxEmptyString);
}

void TwEditorFrame::OnMenuOpen(wxMenuEvent& event)
{
    // Skipped at once, so that other handlers see the event whichever way this one ends.
    event.Skip();
    TwEditor* editor = nullptr;
    if (auto* focused = wxDynamicCast(wxWindow::FindFocus(), TwEditor)) {
        // Climbing the parents shows whether the focused editor belongs to this frame. An editor
        // in another top-level window is not used, and the current one takes its place.
        for (wxWindow* window = focused; window; window = window->GetParent()) {
            if (window == this) {
                editor = focused;
                break;
            }
        }
    }
    if (!editor)
        editor = GetEditor(-1);
    // The items are brought up to date just as the menu opens, so they show the editor's state at
    // that moment.
    if (editor && GetMenuBar())
        editor->UpdateItems(nullptr, GetMenuBar(), nullptr);
}

void TwEditorFrame::OnFullScreen(wxFullScreenEvent& event)
{
    event.Skip();
    // Full screen can also change without the menu command, so the ticks are set from the window's
    // own report.
    UpdateAllItems();
}

void TwEditorFrame::OnTWEPopupMenu(wxCommandEvent& event)
{
    event.Skip();
    // The menu comes from the options of the editor that sent the event, which need not be the
    // current one.
    if (auto* editor = wxDynamicCast(event.GetEventObject(), TwEditor))
        UpdateItems(editor->GetOptions().GetEditorPopupMenu(), nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Title and status line

void TwEditorFrame::UpdateTitle()
{
    TwEditor* editor = GetEditor(-1);
    const wxString title =
        editor ? FrameTitle(m_titlePrefix, true, editor->GetModify(), editor->GetFileName())
               : FrameTitle(m_titlePrefix, false, false, wxString());
    // This is called on every page change and on each change of name or modified state, so a title
    // that is already right isn't set again.
    if (GetTitle() != title)
        SetTitle(title);
}

void TwEditorFrame::OnTWEState(TwEditorEvent& event)
{
    event.Skip();
    // The value is a set of bits, and one event can report a new name and a new modified state
    // together.
    const int changed = event.GetInt();
    if (changed & (TWE_STATE_MODIFIED | TWE_STATE_FILENAME)) {
        // The title names the current document, whichever editor reported.
        UpdateTitle();
        // The tree shows the folder, the name and the modified colour, so both kinds of change
        // affect it.
        UpdateFileTreeCtrl();
    }
    wxFileHistory* history = m_options.GetFileHistory();
    // Only files that exist on disk enter the recent files, which keeps out a new document that
    // has just a name.
    if ((changed & TWE_STATE_FILENAME) && history && wxFileName::FileExists(event.GetString()))
        history->AddFileToHistory(event.GetString());
}

void TwEditorFrame::OnNotebookPageChanged(wxCommandEvent&)
{
    TwEditor* editor = GetEditor(-1);
    TwEditorMenuManager* menuManager = m_options.GetMenuManager();
    // The manager remembers the state it last set, so the bars are gone through only when the
    // frame changes between having an editor and having none.
    if (menuManager && menuManager->editorItemsEnabled != (editor != nullptr))
        menuManager->EnableEditorItems(editor != nullptr, nullptr, GetMenuBar(), GetToolBar());
    UpdateFileTreeCtrl();
    UpdateTitle();
}

void TwEditorFrame::OnSTCUpdateUI(wxStyledTextEvent& event)
{
    event.Skip();
    if (!GetStatusBar())
        return;
    auto* control = wxDynamicCast(event.GetEventObject(), wxStyledTextCtrl);
    TwEditor* editor = GetEditor(-1);
    // Only the current editor speaks for the status line.
    if (!control || control != editor)
        return;
    const int pos = editor->GetCurrentPos();
    const long long characters = editor->GetCharacterCount();
    // The parts, for a screen reader, go with the text written below.
    if (auto* line = dynamic_cast<StatusLine*>(GetStatusBar()))
        line->SetParts(StatusLineParts(editor->LineFromPosition(pos), editor->GetLineCount(),
                                       editor->GetColumn(pos), characters, editor->GetOvertype()));
    // Kept in a member so that the delayed write below uses the newest text, and so that a note
    // can later be replaced by it.
    m_statusText = StatusLineText(editor->LineFromPosition(pos), editor->GetLineCount(),
                                  editor->GetColumn(pos), characters, editor->GetOvertype());
    // The control reports from inside its own paint, and the status bar repaints
    // itself at once when written: under GTK that nested drawing crashes, so
    // the text is written once the paint is over.
    if (m_statusPending)
        return;
    m_statusPending = true;
    CallAfter([this] {
        m_statusPending = false;
        // A note stays while the caret's text equals the one it covered. Moving from column 8 to 9
        // changes that text, and the next write replaces the note.
        if (m_noteShown && m_statusText == m_noteCovers)
            return;
        m_noteShown = false;
        wxStatusBar* bar = GetStatusBar();
        // Comparing first avoids a repaint, and a message to readers, for text that is already
        // there.
        if (bar && bar->GetStatusText(0) != m_statusText)
            bar->SetStatusText(m_statusText, 0);
    });
}

void TwEditorFrame::ShowStatusNote(const wxString& text)
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar || GetStatusBarPane() < 0)
        return;
    // A menu's or a tool's help text puts back what it covered when it goes.
    if (!m_oldStatusText.empty())
        m_oldStatusText = text;
    m_noteShown = true;
    // Remembers the caret's text at this moment, so that an editor update which changes nothing
    // doesn't wipe the note away.
    m_noteCovers = m_statusText;
    bar->SetStatusText(text, GetStatusBarPane());
}

void TwEditorFrame::ClearStatusNote()
{
    wxStatusBar* bar = GetStatusBar();
    // Without a note the bar may be showing a menu's help text, which must not be overwritten.
    if (!m_noteShown || !bar || GetStatusBarPane() < 0)
        return;
    m_noteShown = false;
    // If help text covers the note, the text to be put back later is changed too, or the cleared
    // note would return when the help goes.
    if (!m_oldStatusText.empty())
        m_oldStatusText = m_statusText;
    bar->SetStatusText(m_statusText, GetStatusBarPane());
}

// The toolkit's hook for supplying a status bar. Returning a StatusLine is what lets the cast in
// OnSTCUpdateUI succeed and pass on the parts.
wxStatusBar* TwEditorFrame::OnCreateStatusBar(int number, long style, wxWindowID id,
                                              const wxString& name)
{
    auto* bar = new StatusLine(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

// ---------------------------------------------------------------------------
// About

void TwEditorFrame::ShowAboutDialog()
{
    // Without version information the text is built with an empty version.
    const wxString version = g_versionInfo ? g_versionInfo->m_version : wxString();
    wxString message = wxString::Format(_("Welcome to Tarnwick %s."), version) + wxT("\n\n");
    message += _("Text editing by the Scintilla editing component.\n");
    message += _("Windows and controls by the wxWidgets library.\n");
    message += _("Editor component by the authors of TwEdit.\n");
    message += _("Tarnwick by its author.\n\n");
    message += wxString::Format(_("Compiled with %s."), wxVERSION_STRING);
    GenericMessageBox(message, _("About editor"), wxOK | wxICON_INFORMATION, this);
}

// ---------------------------------------------------------------------------
// Settings

void TwEditorFrame::LoadConfig(wxConfigBase& config, const wxString& path)
{
    const wxString base = TwEditorOptions::FixConfigPath(path, false);

    wxMenuBar* menuBar = GetMenuBar();
    wxMenuItem* sidebarItem = menuBar ? menuBar->FindItem(ID_TWE_SHOW_SIDEBAR) : nullptr;
    long showSidebar = 0;
    // Read with the state shown as the default: storing it unchanged is no change.
    if (sidebarItem && ReadSetting(config, base + wxT("/ShowSidebar"), &showSidebar,
                                   long(sidebarItem->IsCheckable() && sidebarItem->IsChecked()))) {
        TwEditorMenuManager::CheckItem(nullptr, menuBar, nullptr, ID_TWE_SHOW_SIDEBAR,
                                       showSidebar != 0);
        // The event stands in for a click on the menu item: IsChecked reads the value given to
        // SetInt. Calling the handler directly settles the sidebar before the frame's size is
        // restored.
        wxCommandEvent show(wxEVT_MENU, ID_TWE_SHOW_SIDEBAR);
        show.SetEventObject(this);
        show.SetInt(int(showSidebar));
        HandleEvent(show);
    }

    wxString frameSize;
    wxRect stored;
    wxRect target;
    // A missing or damaged entry skips the whole block, so the frame keeps its size and the stored
    // text is not rewritten.
    if (config.Read(base + wxT("/FrameSize"), &frameSize) && ParseFrameRect(frameSize, stored)) {
        const wxRect display = wxGetClientDisplayRect();
        if (FrameRectToRestore(stored, display, GetRect(), target))
            SetSize(target);
        // A size larger than the display is kept fitted to it from now on.
        const wxRect fitted = ClipFrameRect(stored, display);
        if (fitted != stored && IsFrameRectWorthSaving(fitted))
            config.Write(base + wxT("/FrameSize"), FormatFrameRect(fitted));
    }
}

void TwEditorFrame::SaveConfig(wxConfigBase& config, const wxString& path)
{
    const wxString base = TwEditorOptions::FixConfigPath(path, false);
    // Without a menu bar or the item there is no state to read, and the stored entry is left as it
    // is.
    if (wxMenuBar* menuBar = GetMenuBar()) {
        if (wxMenuItem* item = menuBar->FindItem(ID_TWE_SHOW_SIDEBAR)) {
            // IsChecked may be asked only of a checkable item, so the order of the two tests
            // matters.
            const bool checked = item->IsCheckable() && item->IsChecked();
            config.Write(base + wxT("/ShowSidebar"), checked ? wxT("1") : wxT("0"));
        }
    }
    const wxRect rect(GetPosition(), GetSize());
    if (IsFrameRectWorthSaving(rect))
        config.Write(base + wxT("/FrameSize"), FormatFrameRect(rect));
}

// ---------------------------------------------------------------------------
// Life

void TwEditorFrame::DetachBarsFromOptions()
{
    if (!m_options.IsOk())
        return;
    // A bar is cleared from the options only while they still point to this frame's own, so
    // another window's bar stays. The frame's bars go with it, and the options must not keep
    // pointers to them. A second run finds nothing left to clear.
    if (GetToolBar() && GetToolBar() == m_options.GetToolBar())
        m_options.SetToolBar(nullptr);
    if (GetMenuBar() && GetMenuBar() == m_options.GetMenuBar())
        m_options.SetMenuBar(nullptr);
    if (GetStatusBar() && GetStatusBar() == m_options.GetStatusBar())
        m_options.SetStatusBar(nullptr);
}

bool TwEditorFrame::Destroy()
{
    // The toolkit deletes a top-level window later, not inside Destroy, so events are stopped and
    // the bars detached now. The destructor repeats both for a frame deleted without this call.
    SetSendTWEEvents(false);
    DetachBarsFromOptions();
    return wxFrame::Destroy();
}

void TwEditorFrame::OnClose(wxCloseEvent& event)
{
    // Cancel is offered only when the close can still be refused.
    const int style = event.CanVeto() ? (wxYES_NO | wxCANCEL) : wxYES_NO;
    bool ok = true;
    if (TwEditorNotebook* notebook = GetEditorNotebook())
        ok = notebook->QuerySaveAll(style);
    else if (TwEditor* editor = GetEditor(-1))
        ok = editor->QuerySaveIfModified(true, style) != wxCANCEL;
    // Returning here leaves the settings unwritten, the events on and the closing handler
    // uncalled, so a refused close has no side effects in the frame.
    if (!ok) {
        if (event.CanVeto())
            event.Veto();
        return;
    }

    // Saved while the frame still has its position, size and menu bar, which SaveConfig reads.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        SaveConfig(*config, kFrameConfigPath);
    // Text copied from the editors stays on the clipboard after the program ends.
    if (wxTheClipboard)
        wxTheClipboard->Flush();
    // Turned off before the closing handler runs, and only once the close is certain, because the
    // editors must go on reporting after a cancelled one.
    SetSendTWEEvents(false);
    if (m_closingHandler)
        m_closingHandler();
    // Skipping passes the event to the toolkit's default handler, which destroys the frame.
    event.Skip();
}

// ---------------------------------------------------------------------------
// Dropped files

bool TwEditorFrameFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    if (!m_frame || fileNames.IsEmpty())
        return false;
    if (TwEditorNotebook* notebook = m_frame->GetEditorNotebook()) {
        // LoadFiles takes a pointer to an array it could change, and the dropped names are
        // constant, so it gets a copy.
        wxArrayString copy(fileNames);
        notebook->LoadFiles(&copy, wxEmptyString);
    } else if (TwEditor* editor = m_frame->GetEditor(-1)) {
        // A single editor holds one document, so only the first of several dropped files is
        // opened.
        editor->LoadFile(fileNames[0], wxEmptyString);
    }
    return true;
}
