// Start-up rules that need no window.
#include "app/startup.h"

#include "editor/tw_options.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

wxSize MainFrameSize(int displayWidth)
{
    // Each division drops its remainder: a width of 1366 gives a third of 455, then 455 + 28 = 483
    // wide and 483 + 120 = 603 high.
    const int third = displayWidth / 3;
    const int width = third + third / 16;
    return wxSize(width, width + width / 4);
}

long FrameBitsForMode(long frameBits, bool singleFile)
{
    if (singleFile)
        return (frameBits & ~long(TWE_FRAME_NOTEBOOK)) | TWE_FRAME_SPLITTER;
    // The notebook bit is left as the caller passed it; only the sidebar is added.
    return frameBits | TWE_FRAME_SIDEBAR;
}

bool CollectFilesRecursively(const wxArrayString& specs, size_t maximum, wxArrayString& files)
{
    files.Clear();
    for (const wxString& spec : specs) {
        wxFileName name(spec);
        name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
        wxArrayString found;
        // A spec whose folder is missing adds nothing and the next one is still tried. wxDIR_DIRS
        // makes the walk enter subfolders.
        if (wxDir::Exists(name.GetPath()))
            wxDir::GetAllFiles(name.GetPath(), &found, name.GetFullName(),
                               wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        found.Sort();
        for (const wxString& file : found)
            files.Add(file);
        // Reaching the limit exactly also answers true, and later specs are then not searched.
        if (files.size() >= maximum) {
            files.resize(maximum);
            return true;
        }
    }
    return false;
}

StartupDocuments SortStartupDocuments(const wxArrayString& names)
{
    StartupDocuments documents;
    for (const wxString& name : names) {
        // Tested before the folder check, so a folder name with wildcard characters is listed too.
        // Names that do not exist stay in files, which lets the caller start a new file under
        // them.
        if (wxIsWild(name))
            documents.wildcards.Add(name);
        else if (!wxDirExists(name))
            documents.files.Add(name);
    }
    return documents;
}

wxString WildcardProblemMessage(const wxArrayString& wildcards)
{
    wxString message = _("There was a problem trying to load file(s):\n");
    for (const wxString& name : wildcards)
        message += wxT("'") + name + wxT("'\n");
    return message;
}
