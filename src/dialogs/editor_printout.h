// The printout of one editor's document, laid out in pages by the styled-text
// control's range formatting, and the printer and page settings every print
// job shares.
#pragma once

#include <wx/gdicmn.h>
#include <wx/print.h>

#include <vector>

class TwEditor;
class wxPageSetupDialogData;
class wxPrintData;

class TwEditorPrintout : public wxPrintout
{
public:
    // The editor must outlive the printout; null prints nothing.
    TwEditorPrintout(TwEditor* editor, const wxString& title);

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
    // computes the page and print rectangles; false without a DC or before
    // the toolkit gave the page's resolution.
    bool PrintScaling(wxDC* dc);
    const wxRect& GetPageRect() const { return m_pageRect; }
    const wxRect& GetPrintRect() const { return m_printRect; }
    // The text position at which each page starts, page 1 first.
    const std::vector<int>& GetPageStarts() const { return m_pages; }
    // Whether the user cancelled the last pagination (it then left no pages).
    bool WasCancelled() const { return m_cancelled; }

private:
    void CheckFontScaling();
    // Lays out (and draws, when asked) one page from start; returns the
    // position after the last character that fits.
    int FormatPage(bool draw, int start, int end);
    void RestoreEditor();
    // Makes the editor's lines as high as the document's characters need
    // with the fonts at the print magnification (tall fallback glyphs, CJK
    // or emoji, would reach into the lines beside theirs), until
    // RestoreLineHeight.
    void FitLineHeightForPrint();
    void RestoreLineHeight();
    // Nothing fits on a page: printing ends with this message.
    void ReportNoRoom();

    TwEditor* m_editor;
    int m_savedMarginWidths[3] = {-1, -1, -1};
    int m_savedEdgeMode = -1;
    int m_savedExtraAscent = -1;
    int m_savedExtraDescent = -1;
    std::vector<int> m_pages;
    wxRect m_pageRect;
    wxRect m_printRect;
    bool m_cancelled = false;

    static wxPrintData* sm_printData;
    static bool sm_printDataStatic;
    static wxPageSetupDialogData* sm_pageSetupData;
    static bool sm_pageSetupDataStatic;
    static bool sm_warnUnscalableFont;

    wxDECLARE_ABSTRACT_CLASS(TwEditorPrintout);
};

// The page and print rectangles in screen pixels of a page of the given size
// in millimetres, with margins in millimetres (left/top, right/bottom).
struct PrintPageGeometry
{
    wxRect page;
    wxRect print;
};
PrintPageGeometry ComputePrintPageGeometry(const wxSize& pageMM, const wxSize& screenPPI,
                                           const wxPoint& marginTopLeft,
                                           const wxPoint& marginBottomRight);

// The page count estimate shown while paginating: the share of lines laid
// out so far applied to the whole document. Wide, so that long documents
// cannot overflow it.
long long EstimatePageCount(long long lineCount, long long pagesSoFar, long long linesSoFar);
