// Colouring a very long line, and the lines after it, in a forked copy of
// the program: a lexer colours a line in one call, seconds for a line of
// megabytes, which nothing here could interrupt, while the copy can be ended
// at once and the windows answer meanwhile.
#pragma once

#include "platform/host/forked_work.h"

class LongJob;
class TwEditor;
class wxStyledTextCtrl;

enum class LongLineColouring
{
    Coloured,
    Cancelled,
    NoLexer, // nobody styles the document
};

// Styles the document from the start of `line` on as its lexer styles the
// whole document at once (styles, fold levels and the lexer's line states),
// to `target` at least and further, up to a line where the display's own
// styling can go on without going back into the long line (which would
// colour it again, in one call), or to the document's end. The document's
// views paint nothing meanwhile; the job is asked while the copy works.
// Without a copy, the lexer colours here, the window waiting.
LongLineColouring ColourFromLongLine(TwEditor& view, int line, int target, LongJob& job);

// The copy's work: colours from the line on in the view's document and
// writes what ColourFromLongLine applies. Keeps off the toolkit (the
// document's views do so in a copy).
void WriteColouringFromLongLine(wxStyledTextCtrl& view, int line, int target,
                                platform::ForkedWork::Output& out);
