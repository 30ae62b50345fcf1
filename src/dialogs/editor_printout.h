// The printout of one editor's document, laid out in pages by the styled-text
// control's range formatting, and the printer and page settings every print
// job shares.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

#include <memory>
#include <optional>
#include <vector>

class TwEditor;
class wxPageSetupDialogData;
class wxPrintData;

class TwEditorPrintout : public wxPrintout
{
public:
    // The editor must outlive the printout; null prints nothing.
    TwEditorPrintout(TwEditor* editor, const wxString& title);

    void OnPreparePrinting() override;
    void OnEndPrinting() override;
    bool OnBeginDocument(int startPage, int endPage) override;
    void OnEndDocument() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The program-wide settings: created on demand (US Letter, 20 mm margins)
    // and kept until SetPrintData / SetPageSetupData replace them or the
    // toolkit shuts down. Static data is never deleted here.
    static wxPrintData* GetPrintData(bool create = false);
    static void SetPrintData(wxPrintData* data, bool isStatic);
    static bool GetPrintDataStatic() { return sm_printDataStatic; }
    static wxPageSetupDialogData* GetPageSetupData(bool create = false);
    static void SetPageSetupData(wxPageSetupDialogData* data, bool isStatic);
    static bool GetPageSetupDataStatic() { return sm_pageSetupDataStatic; }

    // Whether a printout warns about a font that does not scale; answering
    // Cancel to the warning clears it for the rest of the run.
    static bool GetWarnUnscalableFont() { return sm_warnUnscalableFont; }
    static void SetWarnUnscalableFont(bool warn) { sm_warnUnscalableFont = warn; }

    // Sets the DC's scale so that drawing is done in screen pixels and
    // computes the page and print rectangles from the page's size in pixels
    // at the printer's resolution, which a preview and the printer give
    // alike; false without a DC or before the toolkit gave the page.
    bool PrintScaling(wxDC* dc);
    const wxRect& GetPageRect() const { return m_pageRect; }
    const wxRect& GetPrintRect() const { return m_printRect; }
    // Whether the user cancelled the last pagination (it then left no pages).
    bool WasCancelled() const { return m_cancelled; }

private:
    // What a pagination was done for: while a print job runs, the pages stand
    // as long as these do.
    struct LaidOutFor
    {
        wxRect page;
        wxRect print;
        int length;
        int lines;
        bool operator==(const LaidOutFor& other) const
        {
            return page == other.page && print == other.print && length == other.length &&
                   lines == other.lines;
        }
    };

    void CheckFontScaling();
    // Lays out the document in pages into m_pages; none when nothing fits
    // on a page or the user cancelled.
    void Paginate();
    // Lays out (and draws, when asked) one page from start; returns the
    // position after the last character that fits. Text is measured on the
    // printout's measuring DC whatever the DC drawn on, so that a preview
    // and the printer lay out the same pages.
    int FormatPage(bool draw, int start, int end);
    // Gives the editor the margins, edge marker and line height its pages
    // are drawn with (line numbers as the preferences ask, no marker or
    // fold margin, lines as high as tall fallback glyphs at the print
    // magnification need) until RestoreEditor; both pagination and drawing
    // happen so. Nothing when it has them already.
    void SetEditorForPrint();
    void RestoreEditor();
    // Nothing fits on a page: printing ends with this message.
    void ReportNoRoom();

    TwEditor* m_editor;
    int m_savedMarginWidths[3] = {-1, -1, -1};
    int m_savedEdgeMode = -1;
    int m_savedExtraAscent = -1;
    int m_savedExtraDescent = -1;
    bool m_setForPrint = false;
    // The text position at which each page starts, page 1 first.
    std::vector<int> m_pages;
    wxRect m_pageRect;
    wxRect m_printRect;
    bool m_cancelled = false;
    // From the toolkit's preparing of a job to its end: GTK's print job asks
    // for the page range again before every page it prints.
    bool m_inJob = false;
    std::optional<LaidOutFor> m_laidOutFor;
    std::unique_ptr<wxDC> m_measuring;

    static wxPrintData* sm_printData;
    static bool sm_printDataStatic;
    static wxPageSetupDialogData* sm_pageSetupData;
    static bool sm_pageSetupDataStatic;
    static bool sm_warnUnscalableFont;

    wxDECLARE_ABSTRACT_CLASS(TwEditorPrintout);
};

// The page and print rectangles in screen pixels of a page of the given size
// in pixels at the printer's resolution, with margins in millimetres
// (left/top, right/bottom).
struct PrintPageGeometry
{
    wxRect page;
    wxRect print;
};
PrintPageGeometry ComputePrintPageGeometry(const wxSize& pagePixels, const wxSize& printerPPI,
                                           const wxSize& screenPPI, const wxPoint& marginTopLeft,
                                           const wxPoint& marginBottomRight);

// The page count estimate shown while paginating: the share of lines laid
// out so far applied to the whole document. Wide, so that long documents
// cannot overflow it.
long long EstimatePageCount(long long lineCount, long long pagesSoFar, long long linesSoFar);
