// Pagination and drawing of an editor's document for printing and preview,
// with the editor's margins set for print while a job runs.
#include "dialogs/editor_printout.h"

#include "editor/tw_editor.h"
#include "editor/tw_pref_table.h"
#include "platform/toolkit/print_measuring.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"

#include <wx/cmndata.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/frame.h>
#include <wx/module.h>
#include <wx/print.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

wxIMPLEMENT_ABSTRACT_CLASS(TwEditorPrintout, wxPrintout);

wxPrintData* TwEditorPrintout::sm_printData = nullptr;
bool TwEditorPrintout::sm_printDataStatic = false;
wxPageSetupDialogData* TwEditorPrintout::sm_pageSetupData = nullptr;
bool TwEditorPrintout::sm_pageSetupDataStatic = false;
bool TwEditorPrintout::sm_warnUnscalableFont = true;

namespace {

constexpr int PAGE_MARGIN_MM = 20;
constexpr int PRINT_MARGINS = 3;
constexpr float MM_PER_INCH = 25.4f;

enum PrintLineNumbers
{
    PRINT_LINENUMBERS_AS_SHOWN = 0,
    PRINT_LINENUMBERS_NEVER = 1,
    PRINT_LINENUMBERS_ALWAYS = 2,
};

} // namespace

PrintPageGeometry ComputePrintPageGeometry(const wxSize& pagePixels, const wxSize& printerPPI,
                                           const wxSize& screenPPI, const wxPoint& marginTopLeft,
                                           const wxPoint& marginBottomRight)
{
    // Straight from the printer's pixels: the page's size in whole
    // millimetres is rounded one way for the printer and another for a
    // preview, and would give them different pages.
    const int pageW = static_cast<int>(static_cast<long long>(pagePixels.x) * screenPPI.x /
                                       std::max(printerPPI.x, 1));
    const int pageH = static_cast<int>(static_cast<long long>(pagePixels.y) * screenPPI.y /
                                       std::max(printerPPI.y, 1));
    const float ppmX = static_cast<float>(screenPPI.x) / MM_PER_INCH;
    const float ppmY = static_cast<float>(screenPPI.y) / MM_PER_INCH;
    const int left = static_cast<int>(static_cast<float>(marginTopLeft.x) * ppmX);
    const int top = static_cast<int>(static_cast<float>(marginTopLeft.y) * ppmY);
    const int right = static_cast<int>(static_cast<float>(marginBottomRight.x) * ppmX);
    const int lower = static_cast<int>(static_cast<float>(marginBottomRight.y) * ppmY);
    return {wxRect(0, 0, pageW, pageH),
            wxRect(left, top, pageW - left - right, pageH - top - lower)};
}

long long EstimatePageCount(long long lineCount, long long pagesSoFar, long long linesSoFar)
{
    return lineCount * pagesSoFar / std::max(linesSoFar, 1LL) + 1;
}

// ---------------------------------------------------------------- shared settings

wxPrintData* TwEditorPrintout::GetPrintData(bool create)
{
    if (create && !sm_printData) {
        auto* data = new wxPrintData;
        data->SetPaperId(wxPAPER_LETTER);
        SetPrintData(data, false);
    }
    return sm_printData;
}

void TwEditorPrintout::SetPrintData(wxPrintData* data, bool isStatic)
{
    if (sm_printData && !sm_printDataStatic && sm_printData != data)
        delete sm_printData;
    sm_printData = data;
    sm_printDataStatic = isStatic;
}

wxPageSetupDialogData* TwEditorPrintout::GetPageSetupData(bool create)
{
    if (create && !sm_pageSetupData) {
        auto* data = new wxPageSetupDialogData;
        data->SetPaperId(wxPAPER_LETTER); // its paper size follows
        data->SetMarginTopLeft(wxPoint(PAGE_MARGIN_MM, PAGE_MARGIN_MM));
        data->SetMarginBottomRight(wxPoint(PAGE_MARGIN_MM, PAGE_MARGIN_MM));
        SetPageSetupData(data, false);
    }
    return sm_pageSetupData;
}

void TwEditorPrintout::SetPageSetupData(wxPageSetupDialogData* data, bool isStatic)
{
    if (sm_pageSetupData && !sm_pageSetupDataStatic && sm_pageSetupData != data)
        delete sm_pageSetupData;
    sm_pageSetupData = data;
    sm_pageSetupDataStatic = isStatic;
}

namespace {

// The shared settings go at shutdown, with the toolkit whose print system
// they hold on to.
class PrintSettingsModule : public wxModule
{
public:
    bool OnInit() override { return true; }

    void OnExit() override
    {
        TwEditorPrintout::SetPrintData(nullptr, false);
        TwEditorPrintout::SetPageSetupData(nullptr, false);
    }

private:
    wxDECLARE_DYNAMIC_CLASS(PrintSettingsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(PrintSettingsModule, wxModule);

} // namespace

// ---------------------------------------------------------------- printout

TwEditorPrintout::TwEditorPrintout(TwEditor* editor, const wxString& title)
    : wxPrintout(title), m_editor(editor)
{
    CheckFontScaling();
}

void TwEditorPrintout::CheckFontScaling()
{
    if (!m_editor || !sm_warnUnscalableFont || !m_editor->GetStyles().IsOk())
        return;
    wxClientDC dc(m_editor);
    dc.SetFont(m_editor->GetStyles().GetFont(0, true));
    // Heights on the device: a DC measures text in its logical units, which
    // shrink with the scale as a scalable font does.
    dc.SetUserScale(1.0, 1.0);
    const int full = dc.LogicalToDeviceYRel(dc.GetTextExtent(wxS("W")).GetHeight());
    dc.SetUserScale(0.5, 0.5);
    const int half = dc.LogicalToDeviceYRel(dc.GetTextExtent(wxS("W")).GetHeight());
    if (half < full)
        return;
    const int answer = GenericMessageBox(
        _("The font cannot be properly scaled for the printout\nand the output "
          "may be corrupted.\nPress cancel to not see this warning again."),
        _("Unscalable font"), wxOK | wxCANCEL | wxICON_INFORMATION | wxCENTRE, m_editor);
    if (answer == wxCANCEL)
        sm_warnUnscalableFont = false;
}

bool TwEditorPrintout::PrintScaling(wxDC* dc)
{
    if (!dc)
        return false;
    int ppiScreenX = 0, ppiScreenY = 0, ppiPrinterX = 0, ppiPrinterY = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
    if (ppiScreenX <= 0 || ppiScreenY <= 0 || ppiPrinterX <= 0 || ppiPrinterY <= 0)
        return false; // no page from the toolkit yet
    const float ratioX = static_cast<float>(ppiPrinterX) / static_cast<float>(ppiScreenX);
    const float ratioY = static_cast<float>(ppiPrinterY) / static_cast<float>(ppiScreenY);

    int dcW = 0, dcH = 0, pageW = 0, pageH = 0;
    dc->GetSize(&dcW, &dcH);
    GetPageSizePixels(&pageW, &pageH);
    const float scaleX =
        pageW > 0 ? ratioX * static_cast<float>(dcW) / static_cast<float>(pageW) : 1.0f;
    const float scaleY =
        pageH > 0 ? ratioY * static_cast<float>(dcH) / static_cast<float>(pageH) : 1.0f;

    const wxPageSetupDialogData* setup = GetPageSetupData(true);
    const PrintPageGeometry geometry = ComputePrintPageGeometry(
        wxSize(pageW, pageH), wxSize(ppiPrinterX, ppiPrinterY), wxSize(ppiScreenX, ppiScreenY),
        setup->GetMarginTopLeft(), setup->GetMarginBottomRight());
    m_pageRect = geometry.page;
    m_printRect = geometry.print;
    dc->SetUserScale(scaleX, scaleY);
    return true;
}

void TwEditorPrintout::OnPreparePrinting()
{
    m_inJob = true;
    m_laidOutFor.reset();
}

void TwEditorPrintout::OnEndPrinting()
{
    m_inJob = false;
    m_laidOutFor.reset();
}

bool TwEditorPrintout::OnBeginDocument(int startPage, int endPage)
{
    if (!m_editor)
        return false;
    SetEditorForPrint();
    // The toolkit ends no document that failed to begin, so the editor is
    // put back here.
    if (!wxPrintout::OnBeginDocument(startPage, endPage)) {
        RestoreEditor();
        return false;
    }
    return true;
}

void TwEditorPrintout::SetEditorForPrint()
{
    if (m_setForPrint)
        return;
    m_setForPrint = true;
    m_savedEdgeMode = m_editor->GetEdgeMode();
    m_editor->SetEdgeMode(wxSTC_EDGE_NONE);

    const TwEditorPrefs& prefs = m_editor->GetPrefs();
    for (int margin = 0; margin < PRINT_MARGINS; ++margin)
        m_savedMarginWidths[margin] = m_editor->GetMarginWidth(margin);

    const bool shown =
        m_savedMarginWidths[0] != 0 && m_editor->GetMarginType(0) == wxSTC_MARGIN_NUMBER;
    const int choice =
        prefs.IsOk() ? prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS) : PRINT_LINENUMBERS_AS_SHOWN;
    const bool never = choice == PRINT_LINENUMBERS_NEVER;
    const bool always = choice == PRINT_LINENUMBERS_ALWAYS;
    if (never || !(shown || always)) {
        m_editor->SetMarginWidth(0, 0);
    } else {
        const int lines = std::max(1, m_editor->GetLineCount());
        const int digits = static_cast<int>(std::log10(static_cast<double>(lines))) + 1;
        m_editor->SetMarginWidth(
            0, m_editor->TextWidth(wxSTC_STYLE_LINENUMBER, wxString('5', size_t(digits))));
    }
    m_editor->SetMarginWidth(1, 0);
    m_editor->SetMarginWidth(2, 0);

    m_savedExtraAscent = m_editor->GetExtraAscent();
    m_savedExtraDescent = m_editor->GetExtraDescent();
    int ascent = 0;
    int descent = 0;
    m_editor->ExtraLineReach(m_editor->GetPrintMagnification(), &ascent, &descent);
    if (ascent != m_savedExtraAscent)
        m_editor->SetExtraAscent(ascent);
    if (descent != m_savedExtraDescent)
        m_editor->SetExtraDescent(descent);
}

void TwEditorPrintout::RestoreEditor()
{
    if (!m_editor || !m_setForPrint)
        return;
    m_setForPrint = false;
    if (m_editor->GetExtraAscent() != m_savedExtraAscent)
        m_editor->SetExtraAscent(m_savedExtraAscent);
    if (m_editor->GetExtraDescent() != m_savedExtraDescent)
        m_editor->SetExtraDescent(m_savedExtraDescent);
    if (m_savedEdgeMode >= 0)
        m_editor->SetEdgeMode(m_savedEdgeMode);
    for (int margin = 0; margin < PRINT_MARGINS; ++margin)
        if (m_savedMarginWidths[margin] >= 0)
            m_editor->SetMarginWidth(margin, m_savedMarginWidths[margin]);
}

void TwEditorPrintout::OnEndDocument()
{
    RestoreEditor();
    wxPrintout::OnEndDocument();
}

bool TwEditorPrintout::HasPage(int page)
{
    return page >= 1 && page <= static_cast<int>(m_pages.size());
}

void TwEditorPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    if (!m_editor || !minPage || !maxPage || !pageFrom || !pageTo)
        return;
    *minPage = *maxPage = *pageFrom = *pageTo = 0;
    if (!PrintScaling(GetDC()))
        return;
    // GTK's print job asks before every page it prints: laying the whole
    // document out again each time would make printing a long document
    // take as many layouts as it has pages (and ask again about a layout
    // the user cancelled or that found no room).
    const LaidOutFor now{m_pageRect, m_printRect, m_editor->GetLength(), m_editor->GetLineCount()};
    if (!m_inJob || !(m_laidOutFor == now)) {
        Paginate();
        m_laidOutFor = now;
    }
    const int pages = static_cast<int>(m_pages.size());
    if (pages > 0)
        *minPage = 1;
    *maxPage = pages;
    *pageFrom = *minPage;
    *pageTo = *maxPage;
}

void TwEditorPrintout::Paginate()
{
    m_pages.clear();
    m_cancelled = false;
    if (m_printRect.width <= 0 || m_printRect.height <= 0) {
        ReportNoRoom();
        return;
    }
    const int length = m_editor->GetLength();
    if (length == 0) {
        // An empty document prints as one empty page, and a preview shows
        // that page: a printout of no pages has no page a preview can show.
        m_pages.push_back(0);
        return;
    }
    const long long lineCount = m_editor->GetLineCount();
    // Laid out as the pages are drawn; the editor gets its own look back
    // unless a document is being printed.
    struct EditorBack
    {
        TwEditorPrintout* printout;
        bool wasSet;
        ~EditorBack()
        {
            if (!wasSet)
                printout->RestoreEditor();
        }
    } editorBack{this, m_setForPrint};
    SetEditorForPrint();

    // A preview paginates while it draws its first page into a bitmap. The
    // progress shown meanwhile lets the preview's window paint, and painting
    // takes the half-drawn bitmap for a copy of its own: the page shown would
    // stay blank. The window paints once the page is done.
    std::optional<wxWindowUpdateLocker> noPainting;
    if (wxPrintPreview* preview = IsPreview() ? GetPreview() : nullptr)
        if (wxPreviewCanvas* canvas = preview->GetCanvas())
            noPainting.emplace(canvas);

    // Progress and Cancel after a short while; a cancelled pagination
    // leaves no pages, and the job prints or previews nothing.
    LongJob job(m_editor, _("Formatting printout"), _("Page 1 of ?"));
    int pos = 0;
    while (pos < length) {
        m_pages.push_back(pos);
        const int next = FormatPage(false, pos, length);
        if (next <= pos) {
            // Nothing fits on a page (margins larger than the page, a huge
            // font): printing would never end.
            m_pages.clear();
            ReportNoRoom();
            return;
        }
        pos = next;
        const int pages = static_cast<int>(m_pages.size());
        const long long line = std::max(1, m_editor->LineFromPosition(std::max(pos - 1, 0)));
        const long long estimate = EstimatePageCount(lineCount, pages, line);
        const int shown = static_cast<int>(std::min<long long>(estimate, INT_MAX));
        if (!job.Continue(static_cast<double>(pos) / length,
                          wxString::Format(_("Page %d of %d"), pages, shown))) {
            m_pages.clear();
            m_cancelled = true;
            // A preview of no pages has nothing to show: it closes once
            // it has finished laying out.
            wxPrintPreviewBase* preview = IsPreview() ? GetPreview() : nullptr;
            if (wxFrame* frame = preview ? preview->GetFrame() : nullptr)
                frame->CallAfter([frame] { frame->Close(true); });
            return;
        }
    }
}

void TwEditorPrintout::ReportNoRoom()
{
    GenericMessageBox(_("The text does not fit on the page.\nPlease check the page margins and "
                        "the printout's font scale."),
                      _("Print error"), wxOK | wxICON_ERROR, m_editor);
}

bool TwEditorPrintout::OnPrintPage(int page)
{
    if (!m_editor || !HasPage(page) || !PrintScaling(GetDC()))
        return false;
    const int start = m_pages[static_cast<size_t>(page - 1)];
    const int end = page < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(page)]
                                                            : m_editor->GetLength();
    FormatPage(true, start, end);
    return true;
}

int TwEditorPrintout::FormatPage(bool draw, int start, int end)
{
    wxDC* dc = GetDC();
    // The control lays text out as the measuring DC measures it and draws it
    // there on the DC given. A preview's bitmap measures text fitted to its
    // pixels at the preview's zoom, which makes lines higher or lower than
    // on paper: measured there, the preview would show other pages than
    // the printer prints.
    if (!m_measuring)
        m_measuring = platform::NewPrintMeasuringDC();
    // GTK's printer DC loses its pen position when it paints a text's
    // background: every line number after the first (drawn on the margin's
    // colour) would land in the page's corner. Drawn through the graphics
    // context that the preview's DC also uses, with the printer DC's scale,
    // they stand beside their lines.
    if (auto* printer = wxDynamicCast(dc, wxPrinterDC)) {
        wxGCDC context(*printer);
        return m_editor->FormatRange(draw, start, end, &context, m_measuring.get(), m_printRect,
                                     m_pageRect);
    }
    if (draw)
        platform::DrawTextAsMeasuredForPrint(*dc);
    return m_editor->FormatRange(draw, start, end, dc, m_measuring.get(), m_printRect, m_pageRect);
}
