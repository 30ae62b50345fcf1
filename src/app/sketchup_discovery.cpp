// Where SketchUp is installed.
#include "app/sketchup_discovery.h"

#include "platform/host/user_registry.h"
#include "ui/file_name_prompt.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>

#include <climits>
#include <cstdlib>

namespace {

const wxString SKETCHUP_EXE = wxT("/SketchUp.exe");

// The absolute form of the path with every symbolic link resolved; the
// absolute, normalised form when the path does not exist.
wxString LongForm(const wxString& path)
{
    char resolved[PATH_MAX];
    // An empty path skips realpath and takes the same wxFileName route as a path that does not
    // exist.
    if (!path.empty() && realpath(path.fn_str(), resolved))
        return wxString(resolved, *wxConvFileName);
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

} // namespace

wxString SketchUpDirFromPath(const wxString& path)
{
    wxString folder = LongForm(path);
    // The search is case-sensitive and cuts at the first match: "/x/Google/Google SketchUp
    // 7/Plugins/tw" becomes "/x/Google/Google SketchUp 7". Without a match the path stays whole,
    // so it must then be the SketchUp folder itself to pass the file test below.
    const int plugins = folder.Find(wxT("/Plugins"));
    if (plugins != wxNOT_FOUND)
        folder = folder.Left(size_t(plugins));
    // Lower-casing serves this comparison only; the folder keeps its own case, which the file test
    // needs.
    if (folder.Lower().Find(wxT("/google/google sketchup ")) == wxNOT_FOUND)
        return wxString();
    if (!wxFileName::FileExists(folder + SKETCHUP_EXE))
        return wxString();
    return LongForm(folder);
}

wxString SketchUpRegistryKey(const wxString& userSid, long version)
{
    // Version 7 gives a key ending in "\Software\Google\SketchUp7\Tarnwick".
    return wxString::Format(wxT("HKEY_USERS\\%s\\Software\\Google\\SketchUp%ld\\Tarnwick"), userSid,
                            version);
}

wxString SketchUpDirFromRegistry(long version)
{
    const std::string user = platform::GetUserName();
    if (user.empty())
        return wxString();
    // HKEY_USERS names its subkeys by SID, so the user name has to be translated before the key
    // can be built.
    const std::string sid = platform::LookupAccountSid(user);
    if (sid.empty())
        return wxString();
    const wxString key = SketchUpRegistryKey(wxString::FromUTF8(sid.c_str()), version);
    std::string stored;
    if (!platform::ReadRegistryString(std::string(key.utf8_str()), "SketchUpDir", &stored))
        return wxString();
    wxString value = wxString::FromUTF8(stored.c_str());
    // Quotes go before the file test, as they would become part of the path. The test for an empty
    // value keeps it from looking for "/SketchUp.exe" in the root folder.
    value.Replace(wxT("\""), wxEmptyString);
    if (value.empty() || !wxFileName::FileExists(value + SKETCHUP_EXE))
        return wxString();
    return value;
}

wxString FindSketchUpDirFrom(const wxString& workingDir, const wxString& programPath, long version,
                             wxWindow* parent)
{
    // The working folder comes first, so it wins when both paths lie inside SketchUp folders.
    for (const wxString& path : {workingDir, programPath}) {
        const wxString folder = SketchUpDirFromPath(path);
        if (!folder.empty())
            return folder;
    }
    const wxString registered = SketchUpDirFromRegistry(version);
    if (!registered.empty())
        return registered;
    FileNamePrompt prompt;
    prompt.message = _("Choose SketchUp folder/directory");
    prompt.style = wxDD_DEFAULT_STYLE | wxRESIZE_BORDER;
    prompt.forFolder = true;
    prompt.parent = parent;
    return PromptForFileName(prompt);
}
