// Reaches private members of product objects for the tests. An explicit
// instantiation may name a private member (the language checks no access
// there), and the friend function each one defines hands out a pointer to it.
#include "support/product_internals.h"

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

} // namespace

template struct PrivateMember<PieceSize, &DocumentSearch::m_pieceSize>;
template struct PrivateMember<QuickSteps, &DocumentSearch::m_quickSteps>;

void SetPieceSize(DocumentSearch& search, int bytes)
{
    search.*MemberOf(PieceSize{}) = bytes;
}

void SetQuickSteps(DocumentSearch& search, double steps)
{
    search.*MemberOf(QuickSteps{}) = steps;
}

} // namespace twtest
