// Reaches private members of product objects for the tests. An explicit
// instantiation may name a private member (the language checks no access
// there), and the friend function each one defines hands out a pointer to it.
#include "support/product_internals.h"

#include "dialogs/editor_printout.h"
#include "editor/document_search.h"

namespace twtest {

namespace {

// Tag names one member: `using Type = T Class::*;` and a friend declaration
// of MemberOf(Tag), which the instantiation below defines.
template <typename Tag, typename Tag::Type Member> struct PrivateMember
{
    friend typename Tag::Type MemberOf(Tag) { return Member; }
};

struct PieceSize
{
    using Type = int DocumentSearch::*;
    friend Type MemberOf(PieceSize);
};
struct QuickSteps
{
    using Type = double DocumentSearch::*;
    friend Type MemberOf(QuickSteps);
};
struct Pages
{
    using Type = std::vector<int> TwEditorPrintout::*;
    friend Type MemberOf(Pages);
};

} // namespace

template struct PrivateMember<PieceSize, &DocumentSearch::m_pieceSize>;
template struct PrivateMember<QuickSteps, &DocumentSearch::m_quickSteps>;
template struct PrivateMember<Pages, &TwEditorPrintout::m_pages>;

void SetPieceSize(DocumentSearch& search, int bytes)
{
    search.*MemberOf(PieceSize{}) = bytes;
}

void SetQuickSteps(DocumentSearch& search, double steps)
{
    search.*MemberOf(QuickSteps{}) = steps;
}

const std::vector<int>& PageStarts(const TwEditorPrintout& printout)
{
    return printout.*MemberOf(Pages{});
}

} // namespace twtest
