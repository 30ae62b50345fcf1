// Where SketchUp is installed: from a path inside its folder (the working
// folder or the program's own path), from the registry value the installer
// leaves, or from the user through a folder chooser that tests replace.
#pragma once

#include <wx/string.h>

#include <functional>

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

// Asks the user for SketchUp's folder; empty when the user cancels.
using SketchUpFolderChooser = std::function<wxString()>;
// Replaces the chooser (tests answer without a dialog); an empty function
// restores the toolkit's folder dialog. Answers the chooser it replaced.
SketchUpFolderChooser SetSketchUpFolderChooser(SketchUpFolderChooser chooser);

// The four sources in order: working folder, program path, registry, user.
wxString FindSketchUpDirFrom(const wxString& workingDir, const wxString& programPath, long version);
