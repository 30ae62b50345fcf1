// Printouts in tests: one of an empty page, for tests of the print jobs
// around it, and the page and DC given to a printout as a print job gives them.
#pragma once

#include <wx/dc.h>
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

// Gives the printout an A4 page of the size given in pixels at 96 dpi, and
// the DC to draw it on.
inline void AttachPage(wxPrintout& printout, wxDC& dc, wxSize pixels)
{
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(pixels.x, pixels.y);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), pixels));
}

} // namespace twtest
