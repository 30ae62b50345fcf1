// Word lists for completion.
#include "editor/completion_words.h"

#include <wx/tokenzr.h>

#include <cstring>

bool IsCompletionRootChar(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '#';
}

bool IsCompletionWordEnd(int c)
{
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ')
        return true;
    if (c == '_' || c < 0 || c > 0x7f)
        return false;
    // strchr also finds the terminating NUL, so without the test for 0 a NUL byte would end a
    // word.
    return std::strchr("!\"#$%&'()*+,-./:;<=>?@[\\]^`{|}~", c) != nullptr && c != 0;
}

std::string CompletionRootBefore(const char* line, size_t caret)
{
    size_t begin = caret;
    // A byte of a character beyond ASCII stops the run: after "éab" the root is "ab".
    while (begin > 0 && IsCompletionRootChar(static_cast<unsigned char>(line[begin - 1])))
        --begin;
    return std::string(line + begin, caret - begin);
}

bool IsDigitsOnly(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

size_t CompletionCandidateLength(const char* text, size_t length, size_t rootLength)
{
    for (size_t i = rootLength; i < length; ++i)
        if (IsCompletionWordEnd(static_cast<unsigned char>(text[i])))
            return i;
    // Cut by the length limit: drop a character whose bytes did not all fit.
    size_t end = length;
    size_t lead = end;
    // Steps back over continuation bytes (10xxxxxx) until lead is just past the character's first
    // byte, without entering the root.
    while (lead > rootLength && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > rootLength) {
        const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
        const size_t need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        // With E2 82 at the end, two bytes are there but E2 needs three, so both go; a whole C3 A9
        // stays.
        if (end - (lead - 1) < need)
            end = lead - 1;
    }
    return end;
}

bool AddCompletionWord(const wxString& word, wxSortedArrayString& list)
{
    if (list.Index(word, true) != wxNOT_FOUND)
        return false;
    list.Add(word);
    return true;
}

int AddWordsWithRoot(const wxString& root, const wxString& words, wxSortedArrayString& list)
{
    int added = 0;
    // In this mode a run of separators counts as one, so no empty word reaches the list, even when
    // the root is empty.
    wxStringTokenizer tokens(words, wxT(" \t\r\n"), wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        const wxString word = tokens.GetNextToken();
        if (word.StartsWith(root) && AddCompletionWord(word, list))
            ++added;
    }
    return added;
}

wxUniChar CompletionListSeparator(const wxArrayString& words, int preferred)
{
    if (preferred <= 0 || preferred > 0x7f)
        return wxT(' ');
    const wxUniChar separator(preferred);
    for (const wxString& word : words)
        if (word.Find(separator) != wxNOT_FOUND)
            return wxT(' ');
    return separator;
}

wxString JoinCompletionList(const wxArrayString& list, wxUniChar separator)
{
    // By default wxJoin puts a backslash before separators inside words; the NUL turns that off,
    // so words go out unchanged and the separator must be one that no word holds.
    return wxJoin(list, separator, wxT('\0'));
}
