// Word lists for completing the word before the caret: which characters make
// up the typed root, where a candidate found in the document ends, and the
// sorted candidate list handed to the control.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// True for the characters of TWE_WordCharacters (ASCII letters, digits, "_", "#").
bool IsCompletionRootChar(int c);

// True for the characters that end a candidate found in the document: tab,
// line feed, carriage return, blank and ASCII punctuation other than "_".
// Anything else, letters outside ASCII included, belongs to the word.
bool IsCompletionWordEnd(int c);

// The root typed before `caret` in the UTF-8 line text: the run of root
// characters that ends at the caret.
std::string CompletionRootBefore(const char* line, size_t caret);

// True when the text is not empty and holds only the digits 0-9.
bool IsDigitsOnly(const std::string& text);

// The length of the candidate at the start of `text` (UTF-8, `length` bytes,
// beginning with the root): up to the first word-end character at or after
// `rootLength`, or the whole text. When the text was cut short in the middle of
// a character, that partial character is left out.
size_t CompletionCandidateLength(const char* text, size_t length, size_t rootLength);

// Candidate lists are sorted lists of distinct words, compared case-sensitively.
// Adds the word unless listed; true when added.
bool AddCompletionWord(const wxString& word, wxSortedArrayString& list);

// Adds each word of `words` (separated by blanks, tabs, CRs and LFs) that
// begins with `root` (case-sensitive) and is not yet listed; returns how many.
int AddWordsWithRoot(const wxString& root, const wxString& words, wxSortedArrayString& list);

// The character that parts the words of a list handed to the control: the
// user's `preferred` one when it is ASCII and no word holds it, otherwise the
// blank, which neither word source keeps inside a word. (The control's list
// box looks for the separator as one byte widened with its sign, so a
// character beyond ASCII would part nothing.)
wxUniChar CompletionListSeparator(const wxArrayString& words, int preferred);

// The list joined with the separator.
wxString JoinCompletionList(const wxArrayString& list, wxUniChar separator = wxT(' '));
