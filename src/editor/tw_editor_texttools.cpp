// Text tools of the editor: ranges and lines, indentation, trailing blanks,
// tabs and spaces, column inserts and alignment, rectangular paste, counts,
// auto-indent, wrapping at the edge and the small dialogs around them.
//
// The control counts positions in bytes of UTF-8, while columns and lengths
// that users see count characters: the two meet through the text of a line
// (a column is the UTF-8 length of the line's first characters).
#include "editor/text_transform.h"
#include "ui/short_list_choice.h"

#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/tw_markers.h"
#include "platform/first_show.h"

#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/numdlg.h>

#include <algorithm>

namespace {

int Utf8Length(const wxString& text)
{
    return static_cast<int>(text.utf8_string().size());
}

} // namespace

// ---------------------------------------------------------------- ranges

bool TwEditor::NormaliseRange(int start, int end, int* first, int* last, int kind)
{
    const int length = GetTextLength();
    if (start == 0 && end == -1) {
        end = length;
    } else {
        if (start < 0)
            start = kind == 1 ? GetSelectionStart() : GetCurrentPos();
        if (end < 0)
            end = kind == 1 ? GetSelectionEnd() : GetCurrentPos();
    }
    if (start == end) {
        const int line = LineFromPosition(GetCurrentPos());
        start = PositionFromLine(line);
        end = GetLineEndPosition(line);
    }
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (first)
        *first = std::min(start, end);
    if (last)
        *last = std::max(start, end);
    return start < end;
}

bool TwEditor::NormaliseLineRange(int firstLine, int lastLine, int* first, int* last, int kind)
{
    const int maxLine = std::max(0, GetLineCount() - 1);
    if (firstLine == 0 && lastLine == -1) {
        lastLine = maxLine;
    } else {
        if (firstLine < 0)
            firstLine = LineFromPosition(kind == 1 ? GetSelectionStart() : GetCurrentPos());
        if (lastLine < 0)
            lastLine = LineFromPosition(kind == 1 ? GetSelectionEnd() : GetCurrentPos());
    }
    firstLine = std::clamp(firstLine, 0, maxLine);
    lastLine = std::clamp(lastLine, 0, maxLine);
    if (first)
        *first = std::min(firstLine, lastLine);
    if (last)
        *last = std::max(firstLine, lastLine);
    return firstLine < lastLine;
}

bool TwEditor::ColumnPosition(int line, int column, int* pos, int* missing)
{
    const int lineStart = PositionFromLine(line);
    const wxString text = GetTextRange(lineStart, GetLineEndPosition(line));
    if (column <= static_cast<int>(text.length())) {
        *pos = lineStart + Utf8Length(text.Left(static_cast<size_t>(column)));
        *missing = 0;
        return true;
    }
    *pos = lineStart + Utf8Length(text);
    *missing = column - static_cast<int>(text.length());
    return false;
}

void TwEditor::SetLineText(int line, const wxString& text, bool wholeLine)
{
    if (line < 0)
        return;
    const int count = GetLineCount();
    if (line >= count) {
        wxString ends;
        for (int i = count; i <= line; ++i)
            ends += GetEOLString();
        AppendText(ends);
    }
    int savedStart = GetTargetStart();
    int savedEnd = GetTargetEnd();
    const int start = PositionFromLine(line);
    const int end = wholeLine ? start + LineLength(line) : GetLineEndPosition(line);
    SetTargetRange(start, end);
    const int difference = ReplaceTarget(text) - (end - start);
    if (savedStart >= start)
        savedStart += difference;
    if (savedEnd >= end)
        savedEnd += difference;
    SetTargetRange(savedStart, savedEnd);
}

wxString TwEditor::GetEOLString(int mode) const
{
    return EolString(mode < 0 ? GetEOLMode() : mode);
}

int TwEditor::GetCaretColumn()
{
    const int pos = GetCurrentPos();
    return static_cast<int>(GetTextRange(PositionFromLine(LineFromPosition(pos)), pos).length());
}

bool TwEditor::GetLineAndColumn(int pos, int* column, int* line)
{
    int foundColumn = 0;
    int foundLine = 0;
    const bool inside = pos >= 0 && pos <= GetTextLength();
    if (inside) {
        foundLine = LineFromPosition(pos);
        foundColumn = static_cast<int>(GetTextRange(PositionFromLine(foundLine), pos).length());
    }
    if (column)
        *column = foundColumn;
    if (line)
        *line = foundLine;
    return inside;
}

wxString TwEditor::GetTargetText()
{
    const int start = GetTargetStart();
    const int end = GetTargetEnd();
    if (start == end)
        return wxString();
    return GetTextRange(std::min(start, end), std::max(start, end));
}

void TwEditor::AppendTextGotoEnd(const wxString& text, bool goToEnd)
{
    AppendText(text);
    if (goToEnd)
        GotoPos(GetTextLength());
}

// ---------------------------------------------------------------- operations

void TwEditor::IndentLines(int amount, int firstLine, int lastLine, int kind)
{
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, kind);
    UndoGroup group(*this);
    for (int line = first; line <= last; ++line)
        SetLineIndentation(line, std::max(0, GetLineIndentation(line) + amount));
}

bool TwEditor::RemoveTrailingWhitespace(int firstLine, int lastLine)
{
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, 1);
    bool changed = false;
    UndoGroup group(*this);
    for (int line = first; line <= last; ++line) {
        const int start = PositionFromLine(line);
        const int end = GetLineEndPosition(line);
        const wxCharBuffer text = GetTextRangeRaw(start, end);
        const size_t blanks = TrailingBlankStart(std::string_view(text.data(), text.length()));
        if (blanks < text.length()) {
            SetTargetRange(start + static_cast<int>(blanks), end);
            ReplaceTarget(wxString());
            changed = true;
        }
    }
    return changed;
}

int TwEditor::ConvertTabsToSpaces(bool toSpaces, int start, int end, int kind)
{
    int first = 0;
    int last = 0;
    if (!NormaliseRange(start, end, &first, &last, kind))
        return 0;
    // Without a tab width there is nothing to convert (and an empty search
    // text would never stop matching).
    const int tabWidth = GetTabWidth();
    if (tabWidth < 1)
        return 0;

    const int caret = GetCurrentPos();
    const int selectionStart = GetSelectionStart();
    const int selectionEnd = GetSelectionEnd();
    const wxString spaces(' ', static_cast<size_t>(tabWidth));
    const wxString find = toSpaces ? wxString(wxS("\t")) : spaces;
    const wxString replacement = toSpaces ? spaces : wxString(wxS("\t"));
    const int delta = static_cast<int>(replacement.length()) - static_cast<int>(find.length());

    const int searchFlags = GetSearchFlags();
    SetSearchFlags(0);
    int count = 0;
    {
        UndoGroup group(*this);
        SetTargetRange(first, last);
        while (SearchInTarget(find) >= 0) {
            const int found = GetTargetStart();
            const int previousEnd = last;
            ReplaceTarget(replacement);
            last = previousEnd + delta;
            SetTargetRange(found + static_cast<int>(replacement.length()), last);
            ++count;
        }
    }
    SetSearchFlags(searchFlags);

    if (selectionStart != selectionEnd)
        SetSelection(selectionStart, selectionEnd + delta * count);
    else
        GotoPos(std::min(caret, GetTextLength()));
    return count;
}

bool TwEditor::InsertTextAtCol(int column, const wxString& text, int firstLine, int lastLine)
{
    if (text.empty())
        return false;
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, 1);
    int selectionStart = GetSelectionStart();
    int selectionEnd = GetSelectionEnd();
    {
        UndoGroup group(*this);
        for (int line = first; line <= last; ++line) {
            int pos = GetLineEndPosition(line);
            int missing = 0;
            if (column >= 0)
                ColumnPosition(line, column, &pos, &missing);
            const wxString inserted = wxString(' ', static_cast<size_t>(missing)) + text;
            InsertText(pos, inserted);
            const int length = Utf8Length(inserted);
            if (selectionStart >= pos) {
                selectionStart += length;
                selectionEnd += length;
            } else if (selectionEnd > pos) {
                selectionEnd += length;
            }
        }
    }
    SetSelection(selectionStart, selectionEnd);
    return false;
}

bool TwEditor::Columize(int firstLine, int lastLine, const wxString& splitBefore,
                        const wxString& splitAfter, const wxString& preserve,
                        const wxString& ignoreAfter)
{
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, 1);
    if (last - first < 1)
        return false;
    std::vector<wxString> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back(GetLineText(line));
    const std::vector<wxString> aligned =
        ColumizeLines(lines, ColumizeSets{splitBefore, splitAfter, preserve, ignoreAfter});
    UndoGroup group(*this);
    for (int line = first; line <= last; ++line)
        SetLineText(line, aligned[static_cast<size_t>(line - first)], false);
    return true;
}

bool TwEditor::PasteRectangular()
{
    wxTextDataObject data;
    wxTheClipboard->UsePrimarySelection(false);
    if (!wxTheClipboard->Open())
        return false;
    const bool ok = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!ok)
        return false;
    const std::string text = ConvertLineEnds(data.GetText().utf8_string(), GetEOLMode());
    PasteRectangular(wxString::FromUTF8(text.data(), text.size()), -1);
    return true;
}

void TwEditor::PasteRectangular(const wxString& text, int pos)
{
    UndoGroup group(*this);
    if (pos < 0)
        pos = GetCurrentPos();
    const int firstLine = LineFromPosition(pos);
    const int column = static_cast<int>(GetTextRange(PositionFromLine(firstLine), pos).length());
    const std::vector<wxString> rows = SplitPastedRows(text);
    for (size_t n = 0; n < rows.size(); ++n) {
        const int line = firstLine + static_cast<int>(n);
        if (line >= GetLineCount())
            AppendText(GetEOLString());
        if (rows[n].empty())
            continue; // a blank row only needs its line
        int at = 0;
        int missing = 0;
        ColumnPosition(line, column, &at, &missing);
        InsertText(at, wxString(' ', static_cast<size_t>(missing)) + rows[n]);
    }
}

bool TwEditor::RemoveCharsAroundPos(int pos, const wxString& chars)
{
    if (pos < 0)
        pos = GetCurrentPos();
    if (pos > GetTextLength())
        return false;
    const int line = LineFromPosition(pos);
    const int lineStart = PositionFromLine(line);
    const wxString text = GetTextRange(lineStart, GetLineEndPosition(line));
    const size_t index = GetTextRange(lineStart, pos).length();
    const auto run = FindRunAround(text, index, chars);
    if (run.first == run.second)
        return false;
    const int start = lineStart + Utf8Length(text.Left(run.first));
    const int end = lineStart + Utf8Length(text.Left(run.second));
    DeleteRange(start, end - start);
    return true;
}

int TwEditor::GetWordCount(int start, int end, int kind)
{
    int first = 0;
    int last = 0;
    NormaliseRange(start, end, &first, &last, kind);
    return first < last ? CountWords(GetTextRange(first, last)) : 0;
}

int TwEditor::CountWords(const wxString& text)
{
    return ::CountWords(text);
}

void TwEditor::GetEOLCount(int* crlf, int* cr, int* lf, int* tabs)
{
    const wxCharBuffer text = GetTextRaw();
    const EolCounts counts = CountEols(std::string_view(text.data(), text.length()));
    if (crlf)
        *crlf = counts.crlf;
    if (cr)
        *cr = counts.cr;
    if (lf)
        *lf = counts.lf;
    if (tabs)
        *tabs = counts.tabs;
}

int TwEditor::CountWordOccurrences(const wxString& text, const wxArrayString& words,
                                   wxArrayInt& counts, bool ignoreCase)
{
    return ::CountWordOccurrences(text, words, counts, ignoreCase);
}

// ---------------------------------------------------------------- auto-indent and wrapping

void TwEditor::OnCharAdded(wxStyledTextEvent& event)
{
    event.Skip();
    if (event.GetKey() != '\n' || !GetPrefs().IsOk() ||
        !GetPrefs().GetPrefInt(TWE_PREF_AUTO_INDENT))
        return;
    const int line = LineFromPosition(GetCurrentPos());
    if (line <= 0)
        return;
    const int indentation = GetLineIndentation(line - 1);
    if (indentation == 0)
        return;
    TwEditorRefData* data = GetRefData();
    data->m_autoIndentLine = line;
    data->m_autoIndentColumn = GetLineEndPosition(line) - PositionFromLine(line);
    SetLineIndentation(line, indentation);
    GotoPos(GetLineIndentPosition(line));
}

bool TwEditor::RemoveAutoIndentWhitespace()
{
    TwEditorRefData* data = GetRefData();
    const int line = data->m_autoIndentLine;
    if (line < 0)
        return false;
    if (line >= GetLineCount()) {
        data->m_autoIndentLine = -1;
        return false;
    }
    if (LineFromPosition(GetCurrentPos()) == line)
        return false;
    const int lineStart = PositionFromLine(line);
    const int lineEnd = GetLineEndPosition(line);
    if (lineEnd - lineStart < data->m_autoIndentColumn) {
        data->m_autoIndentLine = -1;
        return false;
    }
    const int from = lineStart + data->m_autoIndentColumn;
    const wxCharBuffer rest = GetTextRangeRaw(from, lineEnd);
    if (rest.length() == 0 || TrailingBlankStart(std::string_view(rest.data(), rest.length())) != 0)
        return false;
    SetTargetRange(from, lineEnd);
    ReplaceTarget(wxString());
    data->m_autoIndentLine = -1;
    return true;
}

void TwEditor::WrapLineAtEdge(int line)
{
    UndoGroup group(*this);
    const int edge = GetEdgeColumn();
    while (line >= 0 && line < GetLineCount()) {
        const wxString text = GetLineText(line);
        const int lineEndLength =
            LineLength(line) - (GetLineEndPosition(line) - PositionFromLine(line));
        if (static_cast<int>(text.length()) + lineEndLength <= edge)
            return;
        const int split = FindWrapBreak(text, edge);
        if (split < 0)
            return;
        wxString carried = text.Mid(static_cast<size_t>(split) + 1);
        SetLineText(line, text.Left(static_cast<size_t>(split)), false);
        MarkerAdd(line, TWE_MARKER_BOOKMARK);
        const int next = line + 1;
        if (next < GetLineCount() && (MarkerGet(next) & (1 << TWE_MARKER_BOOKMARK)))
            carried = JoinWrappedText(carried, GetLineText(next));
        else
            InsertText(GetLineEndPosition(line), GetEOLString());
        SetLineText(next, carried, false);
        MarkerAdd(next, TWE_MARKER_BOOKMARK);
        line = next;
    }
}

// ---------------------------------------------------------------- dialogs

void TwEditor::InsertTextByMode(int mode, int column, const wxString& prependText,
                                const wxString& appendText)
{
    switch (mode) {
    case 0:
        InsertTextAtCol(0, prependText);
        break;
    case 1:
        InsertTextAtCol(-1, appendText);
        break;
    case 2:
        InsertTextAtCol(column - 1, prependText);
        break;
    case 3: {
        const int start = GetSelectionStart();
        const int end = GetSelectionEnd();
        UndoGroup group(*this);
        if (!appendText.empty())
            InsertText(end, appendText);
        if (!prependText.empty())
            InsertText(start, prependText);
        SetSelection(start, end + Utf8Length(prependText) + Utf8Length(appendText));
        break;
    }
    default:
        break;
    }
}

void TwEditor::ConvertLineEndsAndPrefer(int mode)
{
    // A conversion the user cancelled changes nothing, the preference neither.
    if (!ConvertDocumentLineEnds(mode))
        return;
    if (GetPrefs().IsOk())
        GetPrefs().SetPrefInt(TWE_PREF_EOL_MODE, mode, true);
}

bool TwEditor::ShowConvertEOLDialog()
{
    const int current = std::clamp(GetEOLMode(), 0, 2);
    const int choice =
        ChooseFromShortList(this, wxS("Current EOL : ") + TWE_EOLModeNames[current],
                            wxS("Convert End of Line chars"), 3, TWE_EOLModeNames, current);
    if (choice < 0)
        return false;
    ConvertLineEndsAndPrefer(choice);
    return true;
}

bool TwEditor::ShowSetZoomDialog()
{
    wxNumberEntryDialog dialog(this, wxS("Scale font sizes : -10...20 (not all fonts supported)"),
                               wxEmptyString, wxS("Change text font size"), GetZoom(), -10, 20);
    if (platform::ShowModalDialog(dialog) != wxID_OK)
        return false;
    const int zoom = static_cast<int>(dialog.GetValue());
    if (GetPrefs().IsOk())
        GetPrefs().SetPrefInt(TWE_PREF_ZOOM, zoom, true);
    else
        SetZoom(zoom);
    return true;
}

bool TwEditor::ShowGotoLineDialog()
{
    const int lines = GetLineCount();
    wxNumberEntryDialog dialog(this, wxString::Format(wxS("Line number : 1...%d"), lines),
                               wxEmptyString, wxS("Goto line"),
                               LineFromPosition(GetCurrentPos()) + 1, 1, lines);
    if (platform::ShowModalDialog(dialog) != wxID_OK || dialog.GetValue() < 1)
        return false;
    JumpToLine(static_cast<int>(dialog.GetValue()) - 1);
    return true;
}
