// The application's version record, made once by the application at start-up
// and read by the frame's About box.
#pragma once

#include <wx/string.h>

class wxWindow;

struct VersionInfo
{
    wxString m_version;
    wxWindow* m_topWindow = nullptr; // the top window when the record was made
    wxString m_appName;
};

// Null until start-up made the record; it lives until the program ends.
extern VersionInfo* g_versionInfo;

// The record start-up makes: this release's version text and the program name.
VersionInfo* CreateVersionInfo(wxWindow* topWindow);
