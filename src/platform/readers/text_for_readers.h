// What a screen reader hears of a window that draws its text itself (a
// document view, the Console, the status line): its name and role, its text
// by character, word and line, the caret and the selection, and the changes
// as they come. Without it the toolkit's accessibility interface sees an
// unnamed panel.
#pragma once

#include "files/reader_text.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxWindow;

namespace platform {

// The window's text in characters, asked only while a reader asks.
class ReaderTextSource : public LinedText
{
public:
    // Valid UTF-8.
    virtual std::string Text(int start, int end) = 0;
    // Text(start, end) in memory the toolkit frees with g_free; a source
    // that holds the bytes makes it in one copy, not two.
    virtual char* TextForToolkit(int start, int end);
    virtual int Caret() = 0;
    virtual void MoveCaret(int offset) = 0;
    // Empty when nothing is selected.
    virtual CharacterSpan Selection() = 0;
    virtual void Select(CharacterSpan span) = 0;
    // The name of the character's style, and the stretch around it in that
    // style; empty when the text has no styles.
    virtual std::string StyleAt(int offset, CharacterSpan& run) = 0;
    virtual bool Editable() = 0;
    // The character's box in the window's client coordinates; false when the
    // window cannot say (it shows no such character).
    virtual bool CharacterBox(int /*offset*/, wxRect& /*box*/) { return false; }
    // The boxes of the characters [start, end) together, as CharacterBox.
    virtual bool RangeBox(int start, int end, wxRect& box);
    // The character at the point of the client area, or -1.
    virtual int OffsetAt(const wxPoint& /*point*/) { return -1; }
    // A reader listens: from now on the changes are told. What was known
    // of the text before may be out of date.
    virtual void StartTelling() {}
    // The window goes: nothing is asked of it from now on.
    virtual void Gone() {}
};

enum class ReaderTextRole
{
    Document, // a text of lines that may be edited
    StatusLine,
    // A text a program's answers are added to after each command the user
    // types into it: a terminal to a reader, which speaks what a command's
    // Enter brings in, not only the line the caret lands on.
    Console,
};

// From now on, the program knows whether a reader listens: nothing is worked
// out or told of a window's text while none does. Called before the main
// loop first runs, as a reader already listening is then heard of; later,
// such a reader's first ask for a window's text starts its telling.
void WatchForReaders();

// Whether a reader listens to the text of the program's windows.
bool ReadersListen();

// Has a screen reader hear the window's text; once for a window. The
// accessible object is made only when asked for, and nothing is told or
// computed until a reader listens or asks for the text. Checked against GTK 3.24 and wx
// 3.2 (see toolkit_patches.h); false, and the window an unnamed panel, with
// the patch off.
bool TellReadersOfText(wxWindow* window, std::unique_ptr<ReaderTextSource> source,
                       ReaderTextRole role, const wxString& name);

// A part of what a window shows, as a reader's child of the window: its
// name, and its place in the window's client coordinates.
struct ReaderItem
{
    wxString name;
    wxRect place;
};

// Has a reader hear a window that shows a text it does not edit (the status
// line, a page), as it is when a reader starts listening and after each
// change told: `text` gives it, its lines ending in line feeds. Given
// `items`, the window's parts are its children (a status bar's fields, which
// a reader's status-bar command reads), named as they are when the text is
// told.
bool TellReadersOfShownText(wxWindow* window, std::function<wxString()> text, ReaderTextRole role,
                            const wxString& name,
                            std::function<std::vector<ReaderItem>()> items = {});
// The shown text changed: readers following hear the old go and the new come.
void TellReadersShownTextChanged(wxWindow* window);

// The window tells a reader something else (its items): its text is not
// told. Before a reader has asked for the window.
void StopTellingText(wxWindow* window);
// The window starts to go (its destructor, or its Destroy): its text is
// asked no more, as the toolkit tells readers of the window's end, and
// answers as a defunct one's. Done by itself for Destroy.
void ReaderTextGoes(wxWindow* window);
// The source given for the window, while it is told.
ReaderTextSource* ReaderTextSourceOf(wxWindow* window);

// Whether a reader listens to the window's text, or has asked for it: the
// source tells of changes, and works them out, only then.
bool ReadersFollow(wxWindow* window);

void RenameForReaders(wxWindow* window, const wxString& name);
// What the window's text is to a reader, from now on.
void RoleForReaders(wxWindow* window, ReaderTextRole role);
// Where the window stands among others of the same name (the views of a
// split page), added to its name: "Document: x.rb (top view)". Empty: none.
void PlaceForReaders(wxWindow* window, const wxString& place);
// The changes, in characters; `text` is what came or went, valid UTF-8.
void TellReadersInserted(wxWindow* window, int offset, int length, const std::string& text);
void TellReadersDeleted(wxWindow* window, int offset, int length, const std::string& text);
void TellReadersCaretMoved(wxWindow* window, int offset);
void TellReadersSelectionChanged(wxWindow* window);
void TellReadersEditableChanged(wxWindow* window, bool editable);

} // namespace platform
