// File and folder name prompts: the hook, or the toolkit's choosers.
#include "editor/file_name_prompt.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

namespace {
// Being a local static, the hook is built at the first call, so it can be set even while other
// globals are still being initialized.
FileNamePromptHook& Hook()
{
    static FileNamePromptHook hook;
    return hook;
}
} // namespace

FileNamePromptHook SetFileNamePromptHook(FileNamePromptHook hook)
{
    // The old hook goes back to the caller, who can put it back later by passing it in again.
    FileNamePromptHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

wxArrayString PromptForFileNames(const FileNamePrompt& prompt)
{
    // No value from the hook means that the dialogs below ask instead. An empty array is an answer
    // too: nothing was chosen, and no dialog opens.
    if (Hook())
        if (std::optional<wxArrayString> answer = Hook()(prompt))
            return *answer;
    wxArrayString names;
    if (prompt.forFolder) {
        wxDirDialog dialog(prompt.parent, prompt.message, prompt.folder, prompt.style);
        if (dialog.ShowModal() == wxID_OK)
            names.Add(dialog.GetPath());
    } else if (prompt.style & wxFD_MULTIPLE) {
        wxFileDialog dialog(prompt.parent, prompt.message, prompt.folder, prompt.name,
                            prompt.wildcards, prompt.style);
        if (dialog.ShowModal() == wxID_OK)
            dialog.GetPaths(names);
    } else {
        // The toolkit's selector also picks the filter of the extension.
        const wxString name =
            wxFileSelector(prompt.message, prompt.folder, prompt.name, prompt.extension,
                           prompt.wildcards, prompt.style, prompt.parent);
        // The selector answers a cancelled choice with an empty string, which must not be added as
        // a name.
        if (!name.empty())
            names.Add(name);
    }
    return names;
}

wxString PromptForFileName(const FileNamePrompt& prompt)
{
    const wxArrayString names = PromptForFileNames(prompt);
    return names.empty() ? wxString() : names[0];
}
