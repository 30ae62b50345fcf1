// A printout of one empty page, for tests of the print jobs around it.
#pragma once

#include <wx/print.h>

namespace twtest {

class BlankPrintout : public wxPrintout
{
public:
    BlankPrintout() : wxPrintout(wxEmptyString) {}
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override
    {
        *minPage = *maxPage = *fromPage = *toPage = 1;
    }
    bool OnPrintPage(int) override { return true; }
};

} // namespace twtest
