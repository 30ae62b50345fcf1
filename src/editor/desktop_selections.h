// The editors' text on the desktop's selections: the clipboard commands and
// the middle-click paste on bytes, the primary selection that follows the
// editors' selections and is rendered only when a program asks for it, and
// the text as the desktop's selections carry it.
#pragma once

#include <string>

class TwEditor;
class wxMouseEvent;
class wxStyledTextCtrl;

// Copy offers the selection's range, whose bytes are copied only before the
// document changes and converted only when a program asks for them; Paste
// inserts the clipboard's bytes, with the document's line ends, in place of
// the selection. A rectangle or several selections are the control's own.
// Cut and Paste leave a read-only document alone.
void CopySelection(TwEditor& editor);
void CutSelection(TwEditor& editor);
void PasteClipboard(TwEditor& editor);
// Puts the selection on the primary selection as it is now.
void CopyToPrimarySelection(TwEditor& editor);
// A middle button's release: the primary selection pasted at the pointer,
// in place of the control's own paste, when the program offers its
// selections itself; otherwise the control's.
void PastePrimaryAtPointer(TwEditor& editor, wxMouseEvent& event);

// Whether the selection is one stretch (no rectangle, not several).
bool IsOneStretchSelected(const wxStyledTextCtrl& control);

// The selection's bytes in the document's UTF-8: a rectangle or several
// selections joined as the control copies them.
std::string SelectedBytes(const wxStyledTextCtrl& control);

// The text as the desktop's selections carry it: UTF-8 with LF line ends.
std::string DesktopText(std::string bytes);

// The clipboard offers the editor's text from start to end: as it is when a
// program asks for it, and once the document changes, as it was before.
void OfferRangeOnClipboard(TwEditor& editor, int start, int end);

// The editor's selection, when there is one, is what the primary selection
// offers from now on: as it is when a program asks for it, and once it is
// gone (unselected, deleted), as it was last.
void FollowSelectionForPrimary(TwEditor& editor);

// The editor's document is about to change (or be replaced, or its editor
// goes): the text the primary selection and the clipboard offer, when it
// lies in that document, is kept as it is now.
void KeepOfferedTextBeforeChange(TwEditor& editor);

// The editor goes: its text is kept as above, and the offers no longer
// look at it (its children, views of other documents among them, go
// after it, while the weak reference to it still stands).
void LetGoOfOfferedText(TwEditor& editor);
