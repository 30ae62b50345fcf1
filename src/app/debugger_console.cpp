// The debugger command console: its window, its banner, and the handler of
// every line entered there or handed to it by the rest of the program.
#include "addons/drag_scroller.h"
#include "app/debugger_lines.h"
#include "app/exec_process.h"
#include "app/tarnwick_app.h"
#include "dialogs/dialog_keys.h"
#include "editor/tw_editor_event.h"
#include "editor/tw_editor_shell.h"
#include "platform/toolkit/first_show.h"
#include "ui/command_ids.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

TwEditorShell* TarnwickApp::CreateConsole(bool mayOpen)
{
    if (m_console)
        return m_console;
    m_consoleLater = false;
    auto* window = new wxDialog(m_frame, wxID_ANY, _("Console"), wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    auto* shell =
        new TwEditorShell(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Console");
    shell->SetConsoleWindow(window);
    shell->SetOwner(this);
    m_console = shell;

    TwEditorPrefs prefs;
    prefs.Create();
    prefs.SetPrefInt(TWE_PREF_INDENT_GUIDES, 0, false);
    prefs.SetPrefInt(TWE_PREF_EDGE_MODE, 0, false);
    prefs.SetPrefInt(TWE_PREF_VIEW_LINE_MARGIN, 0, false);
    prefs.SetPrefInt(TWE_PREF_VIEW_MARKER_MARGIN, 1, false);
    prefs.SetPrefInt(TWE_PREF_VIEW_FOLD_MARGIN, 0, false);
    shell->RegisterPrefs(prefs);
    shell->RegisterStyles(TwEditorStyles::GetGlobalStyles());
    shell->RegisterLangs(TwEditorLangs::GetGlobalLangs());
    shell->SetLanguage(2); // Python: its lexer colours the console's output plainly
    shell->SetZoom(TwEditorPrefs::GetGlobalPrefs().GetPrefInt(TWE_PREF_ZOOM));

    shell->BeginWriteable(true);
    shell->AppendText(wxString::Format("Debugger Command Console.(pid %lu)\n\n", wxGetProcessId()));
    shell->AppendText(_("The Console supports these config commands.\n"));
    shell->AppendText(_(" SetMaxHistoryLines num : set the number of lines in history buffer\n"));
    shell->AppendText(_(" SetMaxLines num [overflow=2000] : set the number of lines displayed\n"));
    shell->AppendText(_("   and optionally the number of lines to overflow before deleting\n"));
    shell->AppendText(_(" Close: close the Console\n"));
    shell->CheckPrompt(true);
    shell->EndWriteable(true);

    shell->Bind(wxEVT_TWE_SHELL_ENTER, &TarnwickApp::OnConsoleCommand, this);
    window->Bind(wxEVT_CLOSE_WINDOW, &TwEditorShell::OnClose, shell);
    CloseOnEscape(window);
    // A click on the window's title bar or border activates it without
    // focusing a child: the keys typed next would reach nothing.
    window->Bind(wxEVT_ACTIVATE, [window, shell](wxActivateEvent& event) {
        event.Skip();
        // After the toolkit's own focus handling of the activation.
        if (event.GetActive())
            shell->CallAfter([window, shell] {
                if (window->IsActive() && wxWindow::FindFocus() != shell)
                    shell->SetFocus();
            });
    });
    // The dialog goes with the frame at shutdown without being closed.
    window->Bind(wxEVT_DESTROY, &TarnwickApp::OnWindowDestroyed, this);
    if (m_frame)
        m_frame->Bind(wxEVT_MENU, &TarnwickApp::OnMenuCommand, this, ID_TWE_DEBUG_CONSOLE_CLOSED);

    const int width =
        shell->TextWidth(wxSTC_STYLE_DEFAULT,
                         " SetMaxHistoryLines num : set the number of lines in history buffer  ");
    window->SetSize(width + 30, window->GetSize().y);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(shell, 1, wxEXPAND);
    window->SetSizer(sizer);
    shell->LoadShellConfig();
    const wxRect saved = shell->GetSavedRect();
    if (saved.width >= 1 && saved.height >= 1) {
        window->SetSize(saved);
        platform::KeepPlaceGiven(window);
    }
    if (m_autoOpenConsole && mayOpen)
        platform::ShowTopLevel(*window);
    if (m_dragScroll)
        m_dragScroll->Attach(shell);
    return shell;
}

TwEditorShell* TarnwickApp::Console()
{
    // Not once the frame it belongs to is closing (which clears the wish) or gone.
    if (!m_console && m_consoleLater && m_frame)
        CreateConsole(false);
    return m_console;
}

void TarnwickApp::SetAutoOpenConsole(bool open)
{
    m_autoOpenConsole = open;
    if (open && m_menuBar)
        if (wxMenuItem* item = m_menuBar->FindItem(ID_TWE_DEBUG_AUTO_OPEN_CONSOLE))
            if (item->IsCheckable())
                item->Check(true);
}

void TarnwickApp::OnConsoleClosed(TwEditorShell* shell)
{
    // During shutdown the frame may already be on its way out.
    if (m_frame && !m_frame->IsBeingDeleted()) {
        wxCommandEvent closed(wxEVT_MENU, ID_TWE_DEBUG_CONSOLE_CLOSED);
        closed.SetEventObject(shell);
        m_frame->GetEventHandler()->ProcessEvent(closed);
    }
    m_console = nullptr;
}

void TarnwickApp::OnConsoleCommand(TwEditorEvent& event)
{
    if (auto* console = wxDynamicCast(event.GetEventObject(), TwEditorShell))
        RunConsoleLine(console, event.GetString(), true);
}

void TarnwickApp::RunConsoleLine(TwEditorShell* console, const wxString& line, bool typed)
{
    if (line == console->GetPromptText())
        console->AppendText(_("\nCmd Entered : '") + line + "'\n");
    else
        console->AppendText(_("Cmd Entered : '") + line + "'\n");

    wxString trimmed = line;
    trimmed.Trim(true).Trim(false);
    wxString word = trimmed.BeforeFirst(' ').Lower();
    const wxString quitWord = DebuggerWordOfMenu(ID_TWE_DEBUG_QUIT);
    if (trimmed.Lower() == "quit" || trimmed.Lower() == "exit")
        word = quitWord;

    // A typed run-control command is held to the menu's rule.
    const wxString runControl = typed ? RunControlMenuLabel(line) : wxString();
    const wxString refusal =
        runControl.empty() ? RubyLineRefusal(line, typed) : RunControlRefusal(runControl);

    if (trimmed == "Close") {
        if (console->GetConsoleWindow())
            console->GetConsoleWindow()->Hide();
    } else if (word == "setmaxhistorylines") {
        long count = 0;
        if (trimmed.AfterFirst(' ').Trim(true).Trim(false).ToLong(&count)) {
            console->SetMaxHistoryLines(static_cast<int>(count));
            console->AppendText(wxString::Format(
                _("The maximum number of history lines is set to %d.\n"), static_cast<int>(count)));
        } else {
            console->AppendText(_("ERR: Expected number, eg. SetMaxHistoryLines 10\n"));
        }
    } else if (word == "setmaxlines") {
        wxString rest = trimmed.AfterFirst(' ');
        rest.Trim(true).Trim(false);
        wxString first = rest.BeforeFirst(' ');
        wxString second = rest.AfterFirst(' ');
        first.Trim(true).Trim(false);
        second.Trim(true).Trim(false);
        long maxLines = 0;
        long overflow = 2000;
        // Negative limits would turn trimming off or make it delete everything.
        const bool valid = first.ToLong(&maxLines) && maxLines >= 0 &&
                           (second.IsEmpty() || (second.ToLong(&overflow) && overflow >= 0));
        if (valid) {
            console->SetMaxLines(static_cast<int>(maxLines), static_cast<int>(overflow));
            console->AppendText(wxString::Format(
                _("The maximum number of displayed lines is set to\n  %d with an overflow of %d "
                  "lines before deleting up to max lines.\n"),
                static_cast<int>(maxLines), static_cast<int>(overflow)));
        } else {
            console->AppendText(_("ERR: Expected number, eg. SetMaxLines 10 [2000]\n"));
        }
    } else if (word == quitWord) {
        EndRun(RunEnd::DebuggerQuit);
    } else if (word == DebuggerWordOfMenu(ID_TWE_DEBUG_RUN)) {
        if (m_runState.IsUnderWay())
            SendRunControl(DebuggerWordOfMenu(ID_TWE_DEBUG_CONTINUE),
                           wxGetTranslation(DebuggerCommandOfMenu(ID_TWE_DEBUG_RUN)->label));
        else
            StartDebuggerFromConsole(typed ? console->GetConsoleWindow() : m_frame);
    } else if (IsUnansweredDebuggerLine(line)) {
        // The debugger would read it without a prompt to follow: sent, it
        // would leave the editor waiting for a stop that is already there.
        if (!trimmed.empty())
            console->AppendText(
                _("Lines beginning with __ are not sent: the debugger drops them.\n"));
    } else if (!refusal.empty()) {
        // Held in SketchUp's input, it would resume or run at some stop,
        // perhaps the first of a later run, before anyone sees it.
        console->AppendText(refusal + wxT("\n"));
        ShowStatusNote(refusal);
    } else if (m_process && !m_process->IsAnswering()) {
        // A stopped process reads nothing: the line would wait unseen and run
        // whenever SketchUp is let go, long after the user gave up on it.
        const wxString notice = wxString::Format(
            _("SketchUp is not answering (its process %ld is stopped): '%s' was not sent."),
            m_process->m_pid, line);
        console->AppendText(notice + wxT("\n"));
        ShowStatusNote(notice);
    } else {
        if (m_process)
            m_process->SendToProcess(line);
        m_runState.Resume();
        ClearCurrentLine();
    }
    // The console may have gone while a run was started (the frame closed).
    if (m_console == console)
        console->CheckPrompt(true);
}

wxString TarnwickApp::RubyLineRefusal(const wxString& line, bool typed) const
{
    // Until its first stop the debugger reads nothing, and that stop would
    // take a typed line for its first command, ahead of the run's own lines.
    // The program's own lines go: they answer the stop being reported.
    const bool beforeFirstStop = typed && m_runState.BeforeFirstStop();
    if (m_runState.IsUnderWay() && !beforeFirstStop)
        return wxString();
    return wxString::Format(
        _("'%s' was not sent: no script is being debugged. Run debugger starts a run."), line);
}

void TarnwickApp::HandToConsole(const wxString& line)
{
    if (TwEditorShell* console = Console())
        RunConsoleLine(console, line, false);
}

void TarnwickApp::StartDebuggerFromConsole(wxWindow* owner)
{
    // The start waits for SketchUp while events are processed: the frame
    // takes no commands meanwhile, and the user's focus comes back after.
    wxWeakRef<wxWindow> focus = wxWindow::FindFocus();
    const wxPoint mouse = wxGetMousePosition();
    wxWeakRef<wxFrame> frame = m_frame;
    if (frame)
        frame->Disable();
    StartDebugger(owner);
    if (frame)
        frame->Enable();
    if (focus)
        focus->SetFocus();
    // Opening SketchUp's console may have taken the pointer away.
    if (m_runState.IsUnderWay() && !IsMouseOverEditorText())
        MoveMouseTo(mouse.x, mouse.y);
}
