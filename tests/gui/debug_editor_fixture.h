// The main frame with the debugger's editor hooks connected and a debugger
// console whose echo tells what was handed to the debugger; the breakpoint
// list and the debugger state start empty and are emptied again afterwards.
#pragma once

#include "addon_frame_fixture.h"
#include "app/dbg_tip_window.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_markers.h"

#include <wx/stc/stc.h>

#include <string>
#include <vector>

class DebugEditorFixture : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        ResetDebuggerState();
        m_app.ConnectEditorEvents();
        m_app.CreateConsole();
        m_console = m_app.m_console;
    }

    void TearDown() override
    {
        m_app.Unbind(wxEVT_STC_MODIFIED, &TarnwickApp::OnEditorModified, &m_app);
        if (m_app.m_tipWindow)
            m_app.m_tipWindow->Close();
        if (m_app.m_console && m_app.m_console->GetConsoleWindow())
            m_app.m_console->GetConsoleWindow()->Destroy();
        twtest::PumpEvents();
        m_app.m_console = nullptr;
        ResetDebuggerState();
        AddonFrameFixture::TearDown();
    }

    void ResetDebuggerState()
    {
        m_app.m_breakpointFiles.Clear();
        m_app.m_breakpointLines.Clear();
        m_app.m_breakpointNumbers.Clear();
        m_app.m_pendingBreakpointLines.clear();
        m_app.m_breakpointsMoved = false;
        m_app.m_nextBreakpointNumber = 1;
        m_app.m_runState.End();
        m_app.m_currentFile.clear();
        m_app.m_currentLine = 0;
        m_app.m_lastChdirDir.clear();
        m_app.m_inspectSelectedOnly = false;
        m_app.m_hoverRect = wxRect();
    }

    // A Ruby file of `count` lines "line 1" ... in the test's folder.
    wxString WriteLines(const wxString& name, int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "line " + std::to_string(i) + "\n";
        return m_dir.Write(name, text);
    }

    // Opens the file in the selected page (the first) or a new one.
    TwEditor* Open(const wxString& path, bool newPage = false)
    {
        if (newPage)
            m_frame->GetEditorNotebook()->LoadFile(path);
        else
            Editor()->LoadFile(path);
        Pump();
        return Editor();
    }

    // A click in a margin of the editor, on its way up from the editor.
    void ClickMargin(TwEditor* editor, int line0, int margin)
    {
        wxStyledTextEvent click(wxEVT_STC_MARGINCLICK, editor->GetId());
        click.SetEventObject(editor);
        click.SetPosition(editor->PositionFromLine(line0));
        click.SetMargin(margin);
        editor->GetEventHandler()->ProcessEvent(click);
    }

    // The lines handed to the console since the last call, from its echo.
    std::vector<wxString> Sent()
    {
        const wxString text = m_console->GetText();
        std::vector<wxString> lines;
        const wxString echo = wxT("Cmd Entered : '");
        for (size_t at = text.find(echo, m_consoleRead); at != wxString::npos;
             at = text.find(echo, at + 1)) {
            const size_t start = at + echo.length();
            const size_t end = text.find(wxT("'\n"), start);
            if (end == wxString::npos)
                break;
            lines.push_back(text.substr(start, end - start));
        }
        m_consoleRead = text.length();
        return lines;
    }

    static std::vector<int> MarkerLines(TwEditor* editor, int marker)
    {
        std::vector<int> lines;
        for (int line = editor->MarkerNext(0, 1 << marker); line != -1;
             line = editor->MarkerNext(line + 1, 1 << marker))
            lines.push_back(line);
        return lines;
    }

    // The one-based breakpoint lines of the file, in list order.
    std::vector<int> ListedLines(const wxString& file) const
    {
        std::vector<int> lines;
        for (size_t i = 0; i < m_app.m_breakpointFiles.size(); ++i)
            if (m_app.m_breakpointFiles[i] == file)
                lines.push_back(m_app.m_breakpointLines[i]);
        return lines;
    }

    TarnwickApp& m_app = wxGetApp();
    TwEditorShell* m_console = nullptr;
    size_t m_consoleRead = 0;
    twtest::TempDir m_dir;
};
