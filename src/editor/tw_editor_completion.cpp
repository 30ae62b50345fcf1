// Completing the word before the caret from the words of the document and the
// keywords of its language.
#include "editor/tw_editor.h"

#include "editor/completion_words.h"

#include <algorithm>

namespace {
// How much text one document hit may contribute to a candidate.
constexpr int kMaxCandidateLength = 797;
} // namespace

int TwEditor::AddLanguageWords(const wxString& root, wxSortedArrayString& list)
{
    const TwEditorLangs& langs = GetLangs();
    const int id = GetLanguageId();
    if (!langs.IsOk() || !langs.GetLanguage(id))
        return 0;
    int added = 0;
    const int lists = langs.GetKeyWordsCount(id);
    for (int n = 0; n < lists; ++n)
        added += AddWordsWithRoot(root, langs.GetKeyWords(id, n), list);
    return added;
}

wxString TwEditor::GetAutoCompleteList(const wxString& root)
{
    if (root.empty())
        return wxEmptyString;
    wxSortedArrayString list;
    AddLanguageWords(root, list);
    return JoinCompletionList(list);
}

bool TwEditor::CompleteWord(bool onlyOneWord, bool addKeywords)
{
    // Positions in the control are UTF-8 bytes; the root is ASCII, so its
    // length in bytes and in characters agree.
    // (The control's current-line call drops the last byte of a line that
    // has no line end, so the line is read by number.)
    const int lineNumber = GetCurrentLine();
    const int caretInLine = GetCurrentPos() - PositionFromLine(lineNumber);
    const wxCharBuffer line = GetLineRaw(lineNumber);
    if (!line.data() || caretInLine < 0 || static_cast<size_t>(caretInLine) > line.length())
        return true;
    const std::string root = CompletionRootBefore(line.data(), static_cast<size_t>(caretInLine));
    if (root.empty() || IsDigitsOnly(root))
        return true;
    const wxString rootText = wxString::FromUTF8(root);
    const int rootLength = static_cast<int>(root.size());

    wxSortedArrayString list;
    if (addKeywords)
        AddLanguageWords(rootText, list);

    const int ownRootStart = GetCurrentPos() - rootLength;
    const int length = GetLength();
    size_t longest = 0;
    int newCandidates = 0;
    int pos = 0;
    while (pos < length) {
        const int hit =
            FindText(pos, length, rootText, wxSTC_FIND_WORDSTART | wxSTC_FIND_MATCHCASE);
        if (hit < 0)
            break;
        if (hit == ownRootStart) {
            pos = hit + rootLength;
            continue;
        }
        const int end = std::min(hit + kMaxCandidateLength, length);
        const wxCharBuffer text = GetTextRangeRaw(hit, end);
        const size_t size = CompletionCandidateLength(text.data(), text.length(), root.size());
        pos = hit + static_cast<int>(std::max(size, root.size()));
        if (size <= root.size())
            continue;
        const wxString candidate = wxString::FromUTF8(text.data(), size);
        if (!AddCompletionWord(candidate, list))
            continue;
        // Only one word wanted: a second different word means there is no
        // single completion, so nothing is shown.
        if (onlyOneWord && ++newCandidates > 1)
            return true;
        longest = std::max(longest, candidate.length());
    }

    if (list.IsEmpty() || (onlyOneWord && rootText.length() >= longest)) {
        AutoCompCancel();
        return true;
    }
    ShowCompletionList(rootLength, list);
    return true;
}

bool TwEditor::ShowAutoCompletion()
{
    const int caret = GetCurrentPos();
    const int start = WordStartPosition(caret, true);
    const wxString root = GetTextRange(start, caret);
    if (root.empty())
        return false;
    const wxString list = GetAutoCompleteList(root);
    if (!list.empty())
        ShowCompletionList(caret - start, wxSplit(list, wxT(' '), wxT('\0')));
    return true;
}

void TwEditor::ShowCompletionList(int typedLength, const wxArrayString& words)
{
    // The control cuts each word of the list at the user's type separator
    // ("?" unless changed, which Ruby names end in) and parts the words at the
    // user's separator. Our words carry no image types, so the list is read
    // without a type separator and parted by a character no word holds; the
    // user's settings are back once the control has read the list.
    const int separator = AutoCompGetSeparator() & 0xff;
    const int typeSeparator = AutoCompGetTypeSeparator() & 0xff;
    const wxUniChar parting = CompletionListSeparator(words, separator);
    AutoCompSetSeparator(static_cast<int>(parting.GetValue()));
    AutoCompSetTypeSeparator(0);
    AutoCompShow(typedLength, JoinCompletionList(words, parting));
    AutoCompSetSeparator(separator);
    AutoCompSetTypeSeparator(typeSeparator);
}
