// What the editor keeps in a document's undo history besides the text: an
// edit that may be cancelled half-way, and the line end a conversion typed.
// Both use marks, actions of the history that change no text, which the
// editor acts on when Undo or Redo meets them (FollowUndoMark).
#pragma once

#include <wx/string.h>

class TwEditor;
class wxStyledTextEvent;

// An edit of many changes that the user may cancel while it is made (a long
// job's writing). Its changes are one undo step. Kept, the step stays; ended
// without Keep, the document, its undo history (Undo reaches the user's own
// last edit, Redo brings none of the edit back), whether it is modified and
// the view (caret, selection, scroll position, target) are as it found them.
// Changes within a line are made, undone and redone without telling anyone
// of each: breakpoints and markers need no telling when no line comes or
// goes, and on a large document the telling costs more than the changes.
class CancellableEdit
{
public:
    explicit CancellableEdit(TwEditor& editor);
    ~CancellableEdit();
    CancellableEdit(const CancellableEdit&) = delete;
    CancellableEdit& operator=(const CancellableEdit&) = delete;

    // Replaces the text between two positions; returns the length written.
    int Replace(int start, int end, const char* bytes, size_t size);
    int Replace(int start, int end, const wxString& text);
    // The edit stays as one undo step.
    void Keep();
    bool Wrote() const { return m_wrote; }

private:
    void SetQuiet(bool quiet);
    void TakeBack();

    TwEditor& m_editor;
    int m_anchor;
    int m_caret;
    int m_firstLine;
    int m_xOffset;
    int m_targetStart;
    int m_targetEnd;
    bool m_couldUndo;
    bool m_modified;
    bool m_wrote = false;
    bool m_quiet = false;
    bool m_kept = false;
};

// The line end a document types and whether it keeps it whatever the
// preference becomes.
struct TypedLineEnd
{
    int mode = 0;
    bool own = false;
};

// Puts in the current undo step that the document went from typing `before`
// to typing `after`, so that Undo and Redo bring the line end back with the
// text.
void MarkLineEndChange(TwEditor& editor, const TypedLineEnd& before, const TypedLineEnd& after);

// Follows a change of the document: acts on a mark that Undo or Redo met.
void FollowUndoMark(TwEditor& editor, const wxStyledTextEvent& event);
