// File and folder name prompts through the toolkit's choosers.
#include "ui/file_name_prompt.h"

#include "files/file_paths.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/first_show.h"
#include "ui/generic_message_box.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// The chooser's names, saying which of them stand for no one file.
platform::ChosenFiles ChosenNames(wxFileDialog& dialog)
{
    const platform::ChosenFiles chosen = platform::ChosenFileNames(dialog);
    for (const wxString& untold : chosen.untold)
        GenericMessageBox(
            wxString::Format(_("The name '%s' is how the file chooser shows more than one file "
                               "of its folder whose names are not valid text, so which of them "
                               "was meant cannot be told, and none was taken."),
                             untold),
            _("File not chosen"), wxOK | wxICON_ERROR, dialog.GetParent());
    return chosen;
}

// The question GTK's chooser asks before a file that is there is replaced,
// for a file it did not ask about.
bool MayReplaceChosenFile(const wxString& path, wxWindow* parent)
{
    const wxFileName file(path);
    return GenericMessageBox(wxString::Format(_("A file named '%s' already exists in '%s'.\n"
                                                "Do you want to replace it?"),
                                              DisplayFileName(file.GetFullName()),
                                              DisplayFileName(file.GetPath())),
                             _("File exists"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING,
                             parent) == wxYES;
}

} // namespace

wxArrayString PromptForFileNames(const FileNamePrompt& prompt)
{
    wxArrayString names;
    if (prompt.forFolder) {
        wxDirDialog dialog(prompt.parent, prompt.message, prompt.folder, prompt.style);
        if (platform::ShowModalDialog(dialog) == wxID_OK)
            names.Add(dialog.GetPath());
    } else if (prompt.style & wxFD_MULTIPLE) {
        wxFileDialog dialog(prompt.parent, prompt.message, prompt.folder, prompt.name,
                            prompt.wildcards, prompt.style);
        if (platform::ShowModalDialog(dialog) == wxID_OK)
            names = ChosenNames(dialog).names;
    } else {
        const wxString wildcards = !prompt.wildcards.empty()   ? prompt.wildcards
                                   : !prompt.extension.empty() ? wxS("*.") + prompt.extension
                                                               : wxString();
        // The name a save proposes is text the user edits: one that is not
        // UTF-8 is shown readably there, and taken as shown it is the name
        // itself again.
        const bool save = (prompt.style & wxFD_SAVE) != 0;
        const wxString shownName = save ? DisplayFileName(prompt.name) : prompt.name;
        wxFileDialog dialog(prompt.parent, prompt.message, prompt.folder, shownName, wildcards,
                            prompt.style);
        // The filter that holds the extension is the one chosen at first.
        wxArrayString descriptions, filters;
        if (!prompt.extension.empty() &&
            wxParseCommonDialogsFilter(wildcards, descriptions, filters) > 1) {
            for (size_t n = 0; n < filters.size(); ++n)
                if (filters[n].Contains(prompt.extension)) {
                    dialog.SetFilterIndex(int(n));
                    break;
                }
        }
        while (platform::ShowModalDialog(dialog) == wxID_OK) {
            const platform::ChosenFiles chosen = ChosenNames(dialog);
            if (chosen.names.empty())
                break;
            wxFileName name(chosen.names[0]);
            // GTK asked about replacing the file it named, if that is there;
            // the file taken for how the chooser shows it is another.
            bool asked = chosen.takenFromShown.Index(chosen.names[0]) == wxNOT_FOUND;
            if (shownName != prompt.name && name.GetFullName() == shownName &&
                !wxFileName::Exists(name.GetFullPath())) {
                name.SetFullName(prompt.name);
                asked = false;
            }
            // No leaves the user in the chooser, as GTK's own question does.
            if (save && (prompt.style & wxFD_OVERWRITE_PROMPT) && !asked &&
                wxFileName::Exists(name.GetFullPath()) &&
                !MayReplaceChosenFile(name.GetFullPath(), prompt.parent))
                continue;
            names.Add(name.GetFullPath());
            break;
        }
    }
    return names;
}

wxString PromptForFileName(const FileNamePrompt& prompt)
{
    const wxArrayString names = PromptForFileNames(prompt);
    return names.empty() ? wxString() : names[0];
}
