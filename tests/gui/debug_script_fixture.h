// The debugging road with one script of the test's own open in the editor,
// and the status line where the program says what it refused and why.
#pragma once

#include "debug_road_fixture.h"

#include <string>

class DebugScriptFixture : public DebugRoadFixture
{
protected:
    // Writes the script into the test's folder and opens it in the editor.
    void OpenScript(const wxString& name, const std::string& text)
    {
        m_script = m_dir.Write(name, text);
        Editor()->LoadFile(m_script);
        Pump();
    }

    wxString Status() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    wxString m_script;
};
