// The application's version record.
#include "windows/version_info.h"

// Holds the global record pointer and builds the record; CreateVersionInfo leaves storing the
// result to its caller.
VersionInfo* g_versionInfo = nullptr;

VersionInfo* CreateVersionInfo(wxWindow* topWindow)
{
    auto* info = new VersionInfo;
    info->m_version = wxT("1.2.51 2009/07/15");
    info->m_topWindow = topWindow;
    info->m_appName = wxT("Tarnwick");
    return info;
}
