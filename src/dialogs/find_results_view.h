// The list of the last find-all search under the find and replace panel: a
// read-only editor with one line per match, the file name and line number
// coloured. The line forms come from the result entries of the find data.
#pragma once

#include "editor/tw_editor.h"

#include <wx/arrstr.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TwEditorFindReplaceData;
class wxPaintEvent;

// Where the parts of one shown result line lie, in bytes of its UTF-8 text.
struct FindResultLineParts
{
    size_t fileLength = 0;   // the file name, without the blank after it
    size_t numberOffset = 0; // the "(" before the line number
    size_t numberLength = 0; // "(", the blank-padded number and ")"
};

// The shown text of the entries joined (each part after the first "|", with
// its own line end, or a line feed when it has none) as UTF-8, and the parts
// of each line.
struct FindResultsText
{
    std::string text;
    std::vector<size_t> lineStarts;
    std::vector<FindResultLineParts> parts;
};
// `ask` (when given) is asked between entries with the share joined; once it
// is false the joining stops, the text short.
FindResultsText JoinFindResults(const wxArrayString& entries,
                                const std::function<bool(double)>& ask = {});

// The parts of one shown line. The line number is the first "(" followed by
// blanks and digits, ")" and a blank, so that a file name holding a "(" does
// not shift it; a line without one falls back to the first "(" and ")".
FindResultLineParts SplitFindResultLine(std::string_view shown);

// The view. Its text is set whole when it is filled; a line gets its colours
// (the language's, the file name's and the line number's) and the marks on
// the find text when it is first shown, so that listing many thousands of
// results costs little more than setting the text, as with a list that draws
// its rows on demand.
class FindResultsView : public TwEditor
{
public:
    // Creates the view hidden.
    explicit FindResultsView(wxWindow* parent);

    // Empties the data's results and the view.
    void Clear(TwEditorFindReplaceData& data);
    // Shows the data's results, highlighted in the language of `source` when
    // there is one, with every match of the data's find text marked; a long
    // list with progress and Cancel, which leaves the results and the view
    // empty.
    void Fill(TwEditorFindReplaceData& data, TwEditor* source);

    // Colours and marks the lines from first to last that are not done yet.
    void DecorateLines(int first, int last);

    // The number of results shown, one line each.
    size_t GetResultCount() const { return m_parts.size(); }

private:
    void DecorateShownLines();
    void DecorateLine(int line, int start);
    void MarkFindText(int from, int to);
    void OnPaint(wxPaintEvent& event);

    std::vector<FindResultLineParts> m_parts; // per line, as filled
    std::vector<bool> m_decorated;            // per line
    wxString m_findText;
    int m_findFlags = 0;
    // A find text that holds a line end can match across lines, so it is
    // marked over the whole text at once.
    bool m_marksWholeText = false;
};
