// Canonical file names through realpath(); see file_paths.h.
#include "files/file_paths.h"

#include <wx/filename.h>

#include <climits>
#include <cstdlib>

namespace {

// Turns differently spelt names into one absolute, link-free path, so that IsSameFile can compare
// files as strings. CanonicalFilePath tries realpath on the whole name, then on its folder, then
// settles for the normalised text.
bool RealPath(const wxString& path, wxString& resolved)
{
    const wxScopedCharBuffer name = path.fn_str();
    char buffer[PATH_MAX];
    if (!name || !::realpath(name, buffer))
        return false;
    resolved = wxString(buffer, *wxConvFileName);
    return true;
}

} // namespace

wxString CanonicalFilePath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName file(path);
    // Expands a leading ~ here, since realpath would take it literally.
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    const wxString absolute = file.GetFullPath();
    wxString resolved;
    if (RealPath(absolute, resolved))
        return resolved;
    // A file not made yet: resolve its folder, keep its name.
    if (RealPath(file.GetPath(), resolved))
        return resolved + wxFileName::GetPathSeparator() + file.GetFullName();
    return absolute;
}

bool IsSameFile(const wxString& first, const wxString& second)
{
    if (first == second)
        return true;
    if (first.empty() || second.empty())
        return false;
    return CanonicalFilePath(first) == CanonicalFilePath(second);
}

wxString PathFromSystem(const std::string& path)
{
    const wxString name(path.c_str(), *wxConvFileName);
    // Empty text from a non-empty path means that the conversion failed.
    return name.empty() && !path.empty() ? wxString::From8BitData(path.c_str()) : name;
}

wxString DisplayFileName(const wxString& name)
{
    wxString shown = name;
    // Byte 0xE9, kept as U+1000E9, falls in this range and is replaced one for one, so the length
    // stays the same; the result no longer leads back to the file.
    for (wxString::iterator at = shown.begin(); at != shown.end(); ++at)
        if ((*at).GetValue() >= 0x100000 && (*at).GetValue() <= 0x1000FF)
            *at = wxUniChar(0xFFFD);
    return shown;
}
