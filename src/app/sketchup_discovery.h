// Where SketchUp is installed: from a path inside its folder (the working
// folder or the program's own path), from the registry value the installer
// leaves, or from the user, who is asked for the folder.
#pragma once

#include <wx/string.h>

class wxWindow;

// SketchUp's folder when the path lies inside it: the path's absolute,
// symlink-free form is cut before "/Plugins", and the rest must name a
// "…/Google/Google SketchUp …" folder that holds "SketchUp.exe". Empty
// otherwise.
wxString SketchUpDirFromPath(const wxString& path);

// The registry key of a SketchUp version for a user's identifier.
wxString SketchUpRegistryKey(const wxString& userSid, long version);

// The current user's "SketchUpDir" value of the version's key, without its
// double quotes, when it names a folder that holds "SketchUp.exe"; returned
// as stored. Empty when any step finds nothing.
wxString SketchUpDirFromRegistry(long version);

// The four sources in order: working folder, program path, registry, user,
// whose folder chooser belongs to `parent`.
wxString FindSketchUpDirFrom(const wxString& workingDir, const wxString& programPath, long version,
                             wxWindow* parent);
