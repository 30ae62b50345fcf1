// Opening the program's configuration file so that it is never damaged: a
// link is written through, and a read-only file or one that does not read as
// a configuration file is used for reading only.
#pragma once

#include "editor/config_text.h"

#include <wx/fileconf.h>
#include <wx/string.h>

#include <memory>
#include <string>

enum class ConfigFileProblem
{
    None,
    ReadOnly,       // the user made it read-only: leave it alone
    NotAConfigFile, // lines that do not parse: writing would mix our groups into it
};

struct OpenedConfigFile
{
    std::unique_ptr<wxFileConfig> config;
    wxString path; // the file written: absolute, links resolved
    ConfigFileProblem problem = ConfigFileProblem::None;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadConfigBytes(const wxString& path);

// The absolute form of a path with symbolic links resolved where the file
// exists, so that writing replaces the link's target rather than the link and a
// later change of the working folder does not move the file.
wxString ResolveConfigPath(const wxString& path);

// Opens localPath (empty: the program's default local file) for the
// application "Tarnwick" of vendor "wxWidgets", with the global file too when
// useGlobal is set. With a problem the configuration never writes its file.
// Otherwise it writes only what this editor changed, so that editors sharing
// the file keep each other's changes.
OpenedConfigFile OpenConfigFile(const wxString& localPath, bool useGlobal);

// The one message that tells the user why settings will not be saved; empty
// without a problem.
wxString ConfigProblemMessage(ConfigFileProblem problem, const wxString& path);
