// File names read from GTK's file chooser; see file_chooser.h.
#include "platform/toolkit/file_chooser.h"

#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"

#include <wx/filedlg.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

constexpr const char* REPLACEMENT_CHARACTER = "\xef\xbf\xbd";

// The files of the folder (empty: the root) whose names GIO shows as `shown`: where GTK's
// chooser took a listed file's shown name for its name (a name clicked in a
// save chooser, or completed as typed), the names it may have meant.
std::vector<std::string> FilesShownAs(const std::string& folder, const std::string& shown)
{
    std::vector<std::string> found;
    GFile* directory = g_file_new_for_path(folder.empty() ? "/" : folder.c_str());
    GFileEnumerator* entries = g_file_enumerate_children(
        directory, G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME,
        G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
    g_object_unref(directory);
    if (!entries)
        return found;
    while (GFileInfo* info = g_file_enumerator_next_file(entries, nullptr, nullptr)) {
        const char* name = g_file_info_get_name(info);
        const char* display = g_file_info_get_display_name(info);
        if (name && display && shown == display && shown != name)
            found.push_back(folder + "/" + name);
        g_object_unref(info);
    }
    g_object_unref(entries);
    return found;
}

} // namespace

namespace platform {

ChosenFiles ChosenFileNames(wxFileDialog& dialog)
{
    ChosenFiles chosen;
    GtkWidget* widget = GtkWidgetOf(&dialog);
    if (!widget || !GTK_IS_FILE_CHOOSER(widget) ||
        !ToolkitPatchOn(ToolkitPatch::ChooserFileNames)) {
        wxArrayString paths;
        dialog.GetPaths(paths);
        // wx gives a name it cannot turn into text as nothing.
        for (const wxString& path : paths)
            if (!path.empty())
                chosen.names.Add(path);
        return chosen;
    }
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(widget));
    for (GSList* item = files; item; item = item->next) {
        std::string path = static_cast<const char*>(item->data);
        struct stat info;
        bool fromShown = false;
        const size_t slash = path.rfind('/');
        // Only a name that is not there and holds the mark of a byte that
        // is not text can have been made from how a file is shown.
        if (slash != std::string::npos && lstat(path.c_str(), &info) != 0 && errno == ENOENT &&
            path.find(REPLACEMENT_CHARACTER, slash) != std::string::npos) {
            const std::vector<std::string> meant =
                FilesShownAs(path.substr(0, slash), path.substr(slash + 1));
            if (meant.size() > 1) {
                chosen.untold.Add(wxString::FromUTF8(path.c_str()));
                continue;
            }
            fromShown = meant.size() == 1;
            if (fromShown)
                path = meant[0];
        }
        const wxString name(path.c_str(), *wxConvFileName);
        if (name.empty())
            continue;
        chosen.names.Add(name);
        if (fromShown)
            chosen.takenFromShown.Add(name);
    }
    g_slist_free_full(files, g_free);
    return chosen;
}

} // namespace platform
