// The application's menus: the Debug menu, the Tools menu's "Ruby Beautify",
// the two help frames, and the handler of their commands.
#include "addons/drag_scroller.h"
#include "addons/ruby_indenter.h"
#include "app/debugger_lines.h"
#include "app/html_page_filter.h"
#include "app/tarnwick_app.h"
#include "app/user_guide.h"
#include "dialogs/dialog_keys.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_markers.h"
#include "platform/readers/text_for_readers.h"
#include "platform/toolkit/first_show.h"
#include "ui/command_ids.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/menu.h>

namespace {

// A help frame over the main frame, 600 by 400, holding one HTML window,
// which drag-scrolls as the editors do.
struct HelpFrame
{
    wxFrame* frame;
    wxHtmlWindow* html;
};

// Runs before a help frame is first shown and again after each followed link, so the name readers
// hear keeps up with the page. A page without a title leaves the window's present name in place:
// first the one given at creation, later that of the last titled page.
void TellReadersPageShown(wxHtmlWindow* html)
{
    const wxString title = html->GetOpenedPageTitle();
    if (!title.empty())
        platform::RenameForReaders(html, title);
    platform::TellReadersShownTextChanged(html);
}

// Builds the frame hidden and without a page: the caller loads one and passes the outcome to
// ShowOrDiscard, which either shows the frame or destroys it.
HelpFrame CreateHelpFrame(wxWindow* parent, const wxString& title, DragScroller* dragScroll)
{
    HtmlPageFilter::Register();
    auto* frame = new wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(600, 400),
                              wxDEFAULT_FRAME_STYLE, wxT("frame"));
    auto* html = new wxHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxHW_SCROLLBAR_AUTO, wxT("htmlWindow"));
    // The scroller may be null, in which case the page simply does not drag-scroll.
    if (dragScroll)
        dragScroll->ServeNewWindow(html);
    // A screen reader hears the page as a text it cannot edit, by line, word
    // and character (the window has no caret to follow), named by its title.
    platform::TellReadersOfShownText(
        html, [html] { return html->ToText(); }, platform::ReaderTextRole::Document, title);
    html->Bind(wxEVT_HTML_LINK_CLICKED, [html](wxHtmlLinkEvent& event) {
        // Skipping leaves the click to the HTML window, which then loads the target itself. The
        // deferred call is queued on that same window, so it is dropped if the window is destroyed
        // first and the captured pointer cannot be used too late.
        event.Skip();
        // After the window has shown the page the link leads to, if another.
        html->CallAfter([html] { TellReadersPageShown(html); });
    });
    return {frame, html};
}

// Takes over the frame either way. With pageSet false it is destroyed without ever having been
// visible, so a failed load leaves no hidden window behind.
void ShowOrDiscard(const HelpFrame& help, bool pageSet)
{
    if (!pageSet) {
        help.frame->Destroy();
        return;
    }
    TellReadersPageShown(help.html);
    help.frame->Centre(wxBOTH);
    CloseOnEscape(help.frame);
    platform::ShowTopLevel(*help.frame);
}

} // namespace

void TarnwickApp::AddHelpMenuItems(wxMenuBar* menuBar)
{
    if (!menuBar || menuBar->GetMenuCount() == 0)
        return;
    // The last menu is taken to be the help menu, whatever its title: with five menus, index 4.
    wxMenu* help = menuBar->GetMenu(menuBar->GetMenuCount() - 1);
    help->Append(ID_TWE_HELP_EDITOR, _("Editor..."), _("Show help on using TwEdit"));
    help->Append(ID_TWE_HELP_PROGRAM, _("Tarnwick..."), _("Show help on Tarnwick"));
    // This form of Bind covers every id from the first to the last, so the two ids must stay in
    // ascending order.
    if (m_frame)
        m_frame->Bind(wxEVT_MENU, &TarnwickApp::OnMenuCommand, this, ID_TWE_HELP_EDITOR,
                      ID_TWE_HELP_PROGRAM);
}

void TarnwickApp::CreateDebugMenu(wxMenuBar* menuBar)
{
    if (!menuBar)
        return;
    auto* menu = new wxMenu;
    // Run debugger, then the run-control commands, then Quit debugger.
    for (const DebuggerCommand& command : DebuggerCommands()) {
        // The separators split the table into three groups, which works only while Continue comes
        // first among the run-control commands and Quit comes last.
        if (command.menuId == ID_TWE_DEBUG_CONTINUE || command.menuId == ID_TWE_DEBUG_QUIT)
            menu->AppendSeparator();
        menu->Append(command.menuId, wxGetTranslation(command.label),
                     wxGetTranslation(command.help));
    }
    menu->AppendSeparator();
    menu->Append(ID_TWE_DEBUG_BREAK_TOGGLE, _("Break toggle"), _("Toggle Breakpoint at Line"));
    menu->Append(ID_TWE_DEBUG_BREAK_CLEAR_ALL, _("Break Clear All"), _("Clear all Breakpoints"));
    menu->AppendSeparator();
    menu->Append(ID_TWE_DEBUG_CONSOLE, _("Console"), _("Debugger command Console"));
    menu->Append(ID_TWE_DEBUG_SKETCHUP, _("SketchUp"), _("Show SketchUp"));
    auto* options = new wxMenu;
    // Added unticked. SetAutoOpenConsole finds this item through the menu bar to tick it, so a
    // call made before the menu is in the bar sets only the flag.
    options->AppendCheckItem(ID_TWE_DEBUG_AUTO_OPEN_CONSOLE, _("Auto Open Console"),
                             _("Open Console automatically"));
    options->AppendCheckItem(ID_TWE_DEBUG_INSPECT_SELECTED_ONLY, _("Inspect Selected Only"),
                             _("Inspect data only when selected"));
    static const int OPTIONS_MENU_ID = wxNewId() + 5999;
    menu->Append(OPTIONS_MENU_ID, _("Options"), options, _("Debugger options"));

    // Places the menu ahead of the last two: of six menus it goes in at index 4, and with fewer
    // than two it comes first.
    const int count = int(menuBar->GetMenuCount());
    menuBar->Insert(size_t(count >= 2 ? count - 2 : 0), menu, _("Debug"));
    if (m_frame) {
        // Both calls bind a whole span of ids. A command added to this menu must fall within one
        // of them or get its own Bind; ids the handler does not know are skipped there.
        m_frame->Bind(wxEVT_MENU, &TarnwickApp::OnMenuCommand, this, ID_TWE_DEBUG_CONSOLE,
                      ID_TWE_DEBUG_SKETCHUP);
        m_frame->Bind(wxEVT_MENU, &TarnwickApp::OnMenuCommand, this, ID_TWE_DEBUG_RUN,
                      ID_TWE_DEBUG_AUTO_OPEN_CONSOLE);
    }
}

void TarnwickApp::AddToolsMenuItems(wxMenuBar* menuBar)
{
    if (!menuBar)
        return;
    // Looked up by translated title, so the bar must have been built in the language now in use.
    const int index = menuBar->FindMenu(_("Tools"));
    if (index == wxNOT_FOUND)
        return;
    wxMenu* tools = menuBar->GetMenu(size_t(index));
    tools->AppendSeparator();
    tools->Append(ID_TWE_RUBY_BEAUTIFY, _("Ruby Beautify"), _("Reformat Ruby text"));
    if (m_frame)
        m_frame->Bind(wxEVT_MENU, &TarnwickApp::OnMenuCommand, this, ID_TWE_RUBY_BEAUTIFY);
}

void TarnwickApp::OnMenuCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_TWE_HELP_EDITOR: {
        const HelpFrame help = CreateHelpFrame(m_frame, _("Help for Tarnwick"), m_dragScroll);
        ShowOrDiscard(help, help.html->SetPage(wxString::FromUTF8(EditorUserGuideHtml())));
        break;
    }
    case ID_TWE_HELP_PROGRAM: {
        const HelpFrame help =
            CreateHelpFrame(m_frame, _("Programming help Tarnwick"), m_dragScroll);
        const wxString page = m_sketchUpDir + wxT("/Plugins/Tarnwick/doc/Tarnwick.htm");
        // A missing page is no error for the user: the frame just stays away.
        wxLogNull quiet;
        // The file test comes first, so LoadFile is not tried on a missing page. Logging stays
        // muted until the end of this block, which includes showing the frame.
        ShowOrDiscard(help, wxFileName::FileExists(page) && help.html->LoadFile(page));
        break;
    }
    case ID_TWE_DEBUG_CONSOLE:
        // Three cases: no console at all, one put off at start-up, and one that exists. Console()
        // creates the second without opening it, hence the explicit show; the third is toggled,
        // and hiding it keeps its text and history.
        if (!m_console && !m_consoleLater)
            CreateConsole();
        else if (m_consoleLater) {
            // Start-up put it off: it opens as the hidden console would have.
            TwEditorShell* console = Console();
            if (auto* window = console
                                   ? wxDynamicCast(console->GetConsoleWindow(), wxTopLevelWindow)
                                   : nullptr)
                platform::ShowTopLevel(*window);
        } else if (auto* window = wxDynamicCast(m_console->GetConsoleWindow(), wxTopLevelWindow)) {
            if (window->IsShown())
                window->Hide();
            else
                platform::ShowTopLevel(*window);
        }
        break;
    case ID_TWE_DEBUG_SKETCHUP:
        // With a process running, the same entry ends it: the quit word passes through
        // RunConsoleLine to EndRun.
        if (!m_process)
            StartSketchUp();
        else
            HandToConsole(DebuggerWordOfMenu(ID_TWE_DEBUG_QUIT));
        break;
    case ID_TWE_DEBUG_CONSOLE_CLOSED:
        // OnConsoleClosed sends this command synchronously and clears m_console only afterwards,
        // so the shell can still be detached here.
        if (m_dragScroll && m_console)
            m_dragScroll->Detach(m_console);
        m_console = nullptr;
        break;
    case ID_TWE_DEBUG_BREAK_TOGGLE:
        ToggleBreakpointAtCaret();
        break;
    case ID_TWE_DEBUG_BREAK_CLEAR_ALL:
        ClearAllBreakpoints();
        break;
    case ID_TWE_DEBUG_INSPECT_SELECTED_ONLY:
        m_inspectSelectedOnly = event.IsChecked();
        WriteConfigString(wxT("Misc"), wxT("DebugInspectSelectedOnly"),
                          m_inspectSelectedOnly ? wxT("True") : wxT("False"));
        break;
    case ID_TWE_DEBUG_AUTO_OPEN_CONSOLE:
        // Read when a console is created; one that already exists is neither shown nor hidden.
        m_autoOpenConsole = event.IsChecked();
        break;
    case ID_TWE_RUBY_BEAUTIFY:
        BeautifyCurrentEditor(m_frame);
        break;
    default:
        // Commands not marked as run control are run as console lines with typed false, which
        // spares them the checks meant for typed input.
        if (const DebuggerCommand* command = DebuggerCommandOfMenu(event.GetId())) {
            if (command->runControl)
                SendRunControl(command->word, wxGetTranslation(command->label));
            else
                HandToConsole(command->word);
        } else {
            event.Skip();
        }
        break;
    }
}

void TarnwickApp::ToggleBreakpointAtCaret()
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    // Console() also creates a console that was put off, so setting the first breakpoint may bring
    // it into being, still hidden.
    if (!editor || !Console())
        return;
    const int line0 = editor->GetCurrentLine();
    const wxString file = editor->GetFileName();
    if (RefuseBreakpointsIn(file))
        return;
    // The debugger may number a breakpoint 0: presence is asked, not read from the number.
    const bool listed = FindBreakpoint(file, line0 + 1) >= 0;
    // A marker or a list entry alone counts as set, so one toggle clears both even when they
    // disagree. The marker is tested again after the removal because toggling an absent one would
    // add it. The debugger hears of it only for a listed breakpoint, as "delete 3" for number 3.
    if (HasMarker(DBG_MARKER_BREAKPOINT, line0) || listed) {
        const int number = RemoveBreakpoint(file, line0 + 1);
        if (HasMarker(DBG_MARKER_BREAKPOINT, line0))
            ToggleMarker(DBG_MARKER_BREAKPOINT, line0);
        if (listed)
            TellDebugger({wxString(), wxString::Format(wxT("delete %d"), number), true});
        return;
    }
    if (!AddBreakpoint(file, line0 + 1))
        return;
    // Counts up only while the debugger is listening, and after AddBreakpoint, so that call still
    // sees the old number.
    if (IsDebuggerListening())
        ++m_nextBreakpointNumber;
    ToggleMarker(DBG_MARKER_BREAKPOINT, line0);
    TellDebugger({wxString(), BreakAtPathLine(file, line0 + 1), false});
}
