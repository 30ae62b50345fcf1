// The one way the program asks the user for names of files or of a folder:
// every prompt goes through PromptForFileNames, which shows the toolkit's
// chooser.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// What the prompt asks for and how its chooser opens.
struct FileNamePrompt
{
    wxString message;
    wxString folder;    // where the chooser opens
    wxString name;      // the name it proposes
    wxString extension; // given to a name typed without one, and the filter it picks
    wxString wildcards;
    // The toolkit's file-dialog bits (wxFD_OPEN, wxFD_SAVE, wxFD_MULTIPLE...),
    // or its folder-dialog bits when the prompt is for a folder.
    long style = 0;
    bool forFolder = false;
    wxWindow* parent = nullptr;
};

// The names chosen, as full paths; none when the user cancelled. More than
// one only for a prompt with wxFD_MULTIPLE.
wxArrayString PromptForFileNames(const FileNamePrompt& prompt);
// The first name chosen; empty when the user cancelled.
wxString PromptForFileName(const FileNamePrompt& prompt);
