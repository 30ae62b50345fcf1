// The main frame as start-up builds it, with the Debug menu, the debugger
// console and the editor hooks, for driving debugging runs; SketchUp's folder
// is the stand-in host's, whose log records what it received. The debugger's
// state, the breakpoints and any host are cleared again afterwards.
#pragma once

#include "addon_frame_fixture.h"
#include "app/dbg_tip_window.h"
#include "app/exec_process.h"
#include "editor/new_editor_notice.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_markers.h"
#include "host_switches.h"
#include "support/scaled_pauses.h"
#include "ui/command_ids.h"

#include <wx/filefn.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class DebugRoadFixture : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_savedCwd = wxGetCwd();
        SetEnv(HOST_ENV_LOG_FILE, m_dir.File("host.log"));
        SetEnv("TEMP", m_dir.Path());
        ResetDebuggerState();
        m_app.m_sketchUpDir = SKETCHUP_DIR;
        // The run finds SketchUp again from the working folder.
        wxSetWorkingDirectory(SKETCHUP_DIR);
        wxMenuBar* bar = m_frame->GetMenuBar();
        m_app.AddHelpMenuItems(bar);
        m_app.CreateDebugMenu(bar);
        m_app.AddToolsMenuItems(bar);
        m_app.ConnectEditorEvents();
        m_app.CreateConsole();
        m_console = m_app.m_console;
    }

    void TearDown() override
    {
        m_app.Unbind(wxEVT_STC_MODIFIED, &TarnwickApp::OnEditorModified, &m_app);
        StopListeningForDocumentFiles(&m_app);
        m_app.CloseValueTip();
        if (m_app.m_process)
            m_app.StopSketchUp();
        if (m_app.m_console && m_app.m_console->GetConsoleWindow())
            m_app.m_console->GetConsoleWindow()->Destroy();
        Pump();
        m_app.m_console = nullptr;
        ResetDebuggerState();
        AddonFrameFixture::TearDown();
        wxSetWorkingDirectory(m_savedCwd);
        for (auto it = m_savedEnv.rbegin(); it != m_savedEnv.rend(); ++it) {
            if (it->had)
                wxSetEnv(it->name, it->value);
            else
                wxUnsetEnv(it->name);
        }
    }

    void ResetDebuggerState()
    {
        m_app.m_breakpointFiles.Clear();
        m_app.m_breakpointLines.Clear();
        m_app.m_breakpointNumbers.Clear();
        m_app.m_breakpointsMoved = false;
        m_app.m_pendingBreakpointLines.clear();
        m_app.m_nextBreakpointNumber = 1;
        m_app.m_runState.End();
        m_app.m_currentFile.clear();
        m_app.m_currentLine = 0;
        m_app.m_lastChdirDir.clear();
        m_app.m_runCount = 0;
        m_app.m_inspectSelectedOnly = false;
    }

    void SetEnv(const wxString& name, const wxString& value)
    {
        SavedEnv saved{name, false, wxString()};
        saved.had = wxGetEnv(name, &saved.value);
        m_savedEnv.push_back(saved);
        wxSetEnv(name, value);
    }

    // The lines the host read from its standard input, in order.
    std::vector<std::string> StdinLines() const
    {
        std::vector<std::string> lines;
        std::istringstream log(twtest::ReadBytes(m_dir.File("host.log")));
        for (std::string line; std::getline(log, line);)
            if (line.rfind("stdin: ", 0) == 0)
                lines.push_back(line.substr(7));
        return lines;
    }

    wxString ConsoleText() const { return m_console ? m_console->GetText() : wxString(); }

    // How often the text occurs in the console.
    int ConsoleCount(const wxString& text) const
    {
        int count = 0;
        const wxString all = ConsoleText();
        for (size_t at = all.find(text); at != wxString::npos; at = all.find(text, at + 1))
            ++count;
        return count;
    }

    // The zero-based lines of the editor that carry the marker.
    static std::vector<int> MarkedLines(TwEditor* editor, int marker)
    {
        std::vector<int> lines;
        for (int line = editor->MarkerNext(0, 1 << marker); line >= 0;
             line = editor->MarkerNext(line + 1, 1 << marker))
            lines.push_back(line);
        return lines;
    }

    // A click with the mouse in the editor's marker margin beside the
    // zero-based line, once the editor has the keyboard.
    void ClickMarkerMargin(TwEditor* editor, int line0)
    {
        const wxPoint line = editor->PointFromPosition(editor->PositionFromLine(line0));
        const wxPoint inMargin(editor->GetMarginWidth(0) + editor->GetMarginWidth(1) / 2,
                               line.y + editor->TextHeight(line0) / 2);
        FocusOn(editor);
        twtest::ClickAt(editor, inMargin);
    }

    // Waits until the debugger stopped with the current-line marker on that
    // line of that file's document, and only there.
    bool StoppedAt(const wxString& file, int line0)
    {
        return twtest::PumpUntil([&] {
            TwEditor* editor = EditorOf(file);
            return m_app.m_runState.IsStopped() && editor &&
                   MarkedLines(editor, DBG_MARKER_CURRENT_LINE) == std::vector<int>{line0} &&
                   m_frame->GetEditor(-1) == editor;
        });
    }

    // Types the line at the console's prompt and presses Enter there.
    void EnterAtPrompt(const wxString& line)
    {
        m_console->SetPromptText(line);
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(m_console);
        m_console->GetEventHandler()->ProcessEvent(enter);
    }

    // The pointer goes to the character of the current editor and rests there.
    void RestOn(int line0, int column)
    {
        TwEditor* editor = Editor();
        FocusOn(editor);
        editor->EnsureVisibleEnforcePolicy(line0);
        Pump();
        const int pos = editor->PositionFromLine(line0) + column;
        const wxPoint client = editor->PointFromPosition(pos) + wxPoint(2, 2);
        twtest::MovePointer(editor->ClientToScreen(client));
        wxStyledTextEvent dwell(wxEVT_STC_DWELLSTART, editor->GetId());
        dwell.SetEventObject(editor);
        dwell.SetX(client.x);
        dwell.SetY(client.y);
        dwell.SetPosition(pos);
        editor->GetEventHandler()->ProcessEvent(dwell);
    }

    // Waits until a tip shows a value line that holds the text.
    bool TipShows(const wxString& text)
    {
        return twtest::PumpUntil([&] {
            DBGTipWindow* tip = m_app.m_tipWindow;
            if (!tip)
                return false;
            for (const wxString& line : tip->GetValueLines())
                if (line.Contains(text))
                    return true;
            return false;
        });
    }

    // The editor of the open document of that file, or null.
    TwEditor* EditorOf(const wxString& file) const
    {
        TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
        const int page = notebook->FindEditorPageByFileName(file);
        return page < 0 ? nullptr : notebook->GetEditor(page);
    }

    struct SavedEnv
    {
        wxString name;
        bool had;
        wxString value;
    };
    const wxString SKETCHUP_DIR = wxString::FromUTF8(TW_SKETCHUP_DIR);
    TarnwickApp& m_app = wxGetApp();
    TwEditorShell* m_console = nullptr;
    twtest::TempDir m_dir;
    twtest::ScaledPauses m_shortPauses{0.2};
    wxString m_savedCwd;
    std::vector<SavedEnv> m_savedEnv;
};
