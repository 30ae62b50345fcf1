// The list of the last find-all search under the find and replace panel: a
// read-only editor with one line per match, the file name and line number
// coloured. The line forms come from the result entries of the find data.
#pragma once

#include <wx/arrstr.h>

#include <string>
#include <vector>

class TwEditor;
class TwEditorFindReplaceData;
class wxWindow;

// Where the parts of one shown result line lie, in bytes of its UTF-8 text.
struct FindResultLineParts
{
    size_t fileLength = 0;   // the file name, without the blank after it
    size_t numberOffset = 0; // the "(" before the line number
    size_t numberLength = 0; // "(", the blank-padded number and ")"
};

// The shown text of the entries joined (each part after the first "|", with
// its own line end) as UTF-8, and the parts of each line.
struct FindResultsText
{
    std::string text;
    std::vector<size_t> lineStarts;
    std::vector<FindResultLineParts> parts;
};
FindResultsText JoinFindResults(const wxArrayString& entries);

// The parts of one shown line. The line number is the first "(" followed by
// blanks and digits, ")" and a blank, so that a file name holding a "(" does
// not shift it; a line without one falls back to the first "(" and ")".
FindResultLineParts SplitFindResultLine(const std::string& shown);

// Creates the hidden view as a child of parent.
TwEditor* CreateFindResultsView(wxWindow* parent);
// Empties the data's results and the view.
void ClearFindResultsView(TwEditor* view, TwEditorFindReplaceData& data);
// Shows the data's results in the view, highlighted in the language of
// `source` when there is one, with every match of the find text marked.
void FillFindResultsView(TwEditor* view, TwEditorFindReplaceData& data, TwEditor* source);
