// Opening the program's configuration file so that it is never damaged: a
// link is written through, and a read-only file, one that does not read as
// a configuration file, or a folder, device or the like in its place is used
// for reading only, if at all.
#pragma once

#include "app/shared_file_config.h"
#include "editor/config_text.h"

#include <wx/string.h>

#include <memory>
#include <string>

class wxWindow;

enum class ConfigFileProblem
{
    None,
    ReadOnly,       // the user made it read-only: leave it alone
    NotAConfigFile, // lines that do not parse: writing would mix our groups into it
    NotAFile,       // a folder, a device or the like: never replaced
    Unreadable,     // there, but not ours to read: writing would lose what it holds
};

struct OpenedConfigFile
{
    std::unique_ptr<SharedFileConfig> config;
    wxString path; // the file written: absolute, links resolved
    ConfigFileProblem problem = ConfigFileProblem::None;
};

// The whole file as bytes; empty when it cannot be read, with the error
// number in `error` when asked for (ENOENT: there is no file).
std::string ReadConfigBytes(const wxString& path, int* error = nullptr);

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

// The last write before the program ends: while it fails, asks over the
// parent whether to try again or to quit without saving (the configuration
// then writes nothing more). Its write report is not told meanwhile.
void SaveConfigBeforeExit(SharedFileConfig& config, wxWindow* parent);
