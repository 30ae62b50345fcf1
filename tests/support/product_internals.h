// What tests set or read inside product objects where nothing the program
// itself calls reaches: product code never includes this header, so the
// program's own interfaces carry nothing that only tests use.
#pragma once

#include <vector>

class DocumentSearch;
class TwEditorPrintout;

namespace twtest {

// The size of the pieces a literal search takes at a time: small pieces end
// within short texts, at every place a match can be cut.
void SetPieceSize(DocumentSearch& search, int bytes);
// How many of the engine's steps a run of lines of a regular-expression
// search may take at most to be searched in this process rather than in a
// copy (0: always in a copy).
void SetQuickSteps(DocumentSearch& search, double steps);
// The text position at which each page of the last pagination starts, page 1
// first.
const std::vector<int>& PageStarts(const TwEditorPrintout& printout);

} // namespace twtest
