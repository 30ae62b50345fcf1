// The editors' text on the desktop's selections: the clipboard commands and
// the middle-click paste on bytes, the primary selection that follows the
// editors' selections and is rendered only when a program asks for it, and
// the text as the desktop's selections carry it.
#pragma once

#include <string>

class TwEditor;
class wxMouseEvent;
class wxStyledTextCtrl;

// Copy takes the selection's bytes, which the clipboard offers from then on
// whatever the document does, converted only when a program asks for them;
// Paste inserts the clipboard's bytes, with the document's line ends, in
// place of the selection. A rectangle or several selections are the
// control's own. Cut and Paste leave a read-only document alone.
void CopySelection(TwEditor& editor);
void CutSelection(TwEditor& editor);
void PasteClipboard(TwEditor& editor);
// Line Copy: the bytes of the whole lines the selection touches, as Copy
// takes them, where the control's own copy converts them twice over.
// Several selections and rectangles are the control's.
void CopyTouchedLines(TwEditor& editor);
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

// The editor's selection, when there is one, is what the primary selection
// offers from now on: as it is when a program asks for it, and once it is
// gone (unselected, deleted), as it was last. While a long job runs, the
// selection's moves are followed once the job has ended: the text offered
// is kept at most once for the whole command.
void FollowSelectionForPrimary(TwEditor& editor);

// The editor's document is about to change (or be replaced): the text the
// primary selection offers, when it lies in that document, is kept as it is
// now. Every view hears the notice before a change while such text is not
// kept yet (TwEditor::HearChangesForOfferedText).
void KeepOfferedTextBeforeChange(TwEditor& editor);

// The editor goes, or leaves its document: the text its selection offers is
// kept as above, and the offer no longer looks at the editor.
void LetGoOfOfferedText(TwEditor& editor);
