// The dialogs an editor opens over itself: the find dialog, the text tools'
// dialogs, the preferences, and printing and export. They live in the rooms
// above the editor; whoever builds the editors hands them a set through their
// options (TwEditorOptions::SetEditorDialogs). The editor knows only this, so
// that it builds and runs without any window around it.
#pragma once

class TwEditor;
class TwEditorFindReplaceData;

class TwEditorDialogs
{
public:
    virtual ~TwEditorDialogs() = default;

    // Closes the open find dialog, if any, keeping the keyboard where it was.
    virtual void CloseFindReplace() = 0;
    // Opens the find (else the replace) dialog on the window that searches
    // for the editor, without waiting for it to close.
    virtual void OpenFindReplace(TwEditor& editor, TwEditorFindReplaceData& data, bool find) = 0;

    // Each of these waits for its dialog to close; true when the user
    // confirmed and the change was made.
    virtual void InsertText(TwEditor& editor) = 0;
    virtual bool Columnize(TwEditor& editor) = 0;
    virtual void ShowProperties(TwEditor& editor) = 0;
    virtual void EditPreferences(TwEditor& editor) = 0;
    virtual bool EditPrintOptions(TwEditor& editor) = 0;
    virtual bool Export(TwEditor& editor) = 0;

    // Printing: false when the user cancelled or something failed.
    virtual bool Print(TwEditor& editor) = 0;
    virtual bool PreviewPrint(TwEditor& editor) = 0;
    virtual bool SetupPrinter(TwEditor& editor) = 0;
    virtual bool SetupPrintPage(TwEditor& editor) = 0;
};

// The print wrap mode to keep when the print options' wrap box ends ticked or
// clear over a control that printed with previous: a ticked box keeps a wrap
// mode the box cannot tell apart (character wrap), a clear one turns wrapping off.
int ConfirmedPrintWrapMode(bool wrapTicked, int previous);
