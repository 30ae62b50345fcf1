// The value tip and its view.
#include "app/dbg_tip_window.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

// ------------------------------------------------------------ the rules

WrappedText WrapTipText(wxArrayString& lines, const wxString& text, int maxWidth, int indent,
                        const std::function<wxSize(const wxString&)>& measure)
{
    // A line is not cut at maxWidth: it runs past it to the next blank, so no word is split and
    // `widest` may exceed maxWidth. With 10 pixels a character, maxWidth 30 and no indent, "abcde
    // fg" passes the limit at "d", breaks at the blank and gives "abcde" and "fg", with a widest
    // of 50.
    WrappedText result;
    const wxString indentText(' ', size_t(std::max(indent, 0)));
    wxString current;
    bool breakPending = false;
    // Once a line is past the width only its final width matters, so long
    // words are measured once rather than at every character.
    bool unmeasured = false;
    const auto take = [&](const wxSize& size) {
        result.widest = std::max(result.widest, size.x);
        result.lineHeight = std::max(result.lineHeight, size.y);
    };
    // Lines after the first start with the indent, whether a blank or a line feed ended the one
    // before; the indent counts towards their width.
    const auto endLine = [&]() {
        if (unmeasured)
            take(measure(current));
        lines.Add(current);
        current = indentText;
        breakPending = false;
        unmeasured = false;
    };

    // The loop has no end condition because the index just past the text is handled too: it adds
    // the last line, so even an empty text gives one line.
    for (size_t i = 0;; ++i) {
        if (i == text.length() || text[i] == '\n') {
            // Measured here, with the flag cleared, so that endLine does not measure the same line
            // again.
            take(measure(current));
            unmeasured = false;
            if (i == text.length()) {
                lines.Add(current);
                break;
            }
            endLine();
            continue;
        }
        const wxUniChar ch = text[i];
        // Only the blank at the break is dropped; a second one directly after it starts the next
        // line.
        if ((ch == ' ' || ch == '\t') && breakPending) {
            endLine(); // the blank itself is dropped
            continue;
        }
        current += ch;
        if (breakPending) {
            unmeasured = true;
            continue;
        }
        const wxSize size = measure(current);
        // A line of exactly maxWidth still fits. The character that passed the limit stays on this
        // line, and the break waits for a blank or a line feed.
        if (size.x > maxWidth)
            breakPending = true;
        take(size);
    }
    // Empty text may measure with no height, yet callers multiply by the line height, so a sample
    // text supplies one.
    if (result.lineHeight == 0)
        result.lineHeight = measure(wxT("Wq")).y;
    return result;
}

// Drops one outer pair of braces, then puts the content of each inner pair on its own lines, two
// blanks deeper. "{a{b}c}" becomes "a{", "  b" and "}c". The line feeds put in here are what
// WrapTipText later splits on.
wxString DBGTipWindowView::FormatValue(const wxString& text)
{
    wxString value = text;
    if (value.StartsWith(wxT("{")) && value.EndsWith(wxT("}")) && value.length() >= 2)
        value = value.Mid(1, value.length() - 2);
    wxString result;
    wxString indent;
    for (wxUniChar ch : value) {
        if (ch == '{') {
            indent += wxT("  ");
            result << wxT("{\n") << indent;
        } else if (ch == '}') {
            // A closing brace without an opening one finds the indent empty, so no more is removed
            // than is there.
            indent.RemoveLast(std::min<size_t>(2, indent.length()));
            result << wxT("\n") << indent << wxT("}");
        } else {
            result += ch;
        }
    }
    return result;
}

// ------------------------------------------------------------ the tip

DBGTipWindow::DBGTipWindow(wxWindow* parent, const wxString& symbol, const wxString& qualifier,
                           const wxString& address, const wxString& value, int maxWidth,
                           DBGTipWindow** ownerSlot, const wxRect* boundsRect)
    : wxPopupWindow(parent, wxBORDER_NONE), m_symbol(symbol), m_qualifier(qualifier),
      m_address(address), m_value(value), m_ownerSlot(ownerSlot)
{
    // The font must be set before the view's Adjust, which measures the text with the tip's font.
    SetFont(wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                   wxEmptyString, wxFONTENCODING_DEFAULT));
    // The owner points to the tip from the start, so that a tip that closes
    // while it is being shown leaves the owner's pointer cleared.
    if (m_ownerSlot)
        *m_ownerSlot = this;
    // Without a rectangle the width stays 0, which the timer start below and CloseOutsideBounds
    // read as no bounds to leave.
    if (boundsRect)
        m_boundsRect = *boundsRect;
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));

    m_view = new DBGTipWindowView(this);
    // Fills the tip's lines and sets its size, which Position needs to keep the tip on the screen.
    m_view->Adjust(symbol, qualifier, address, value, maxWidth);

    // A filter sees the events of the whole application before their handlers do, so input in
    // other windows closes the tip too.
    wxEvtHandler::AddFilter(&m_inputWatch);
    m_watchingInput = true;

    wxPoint where = wxGetMousePosition();
    where.y += wxSystemSettings::GetMetric(wxSYS_CURSOR_Y) / 2;
    Position(where, wxSize(0, 0));
    // A popup window neither grabs the pointer nor takes the keyboard.
    Show();
    // The view's motion events come only while the pointer is over the tip; polling ten times a
    // second also notices it leaving the bounds elsewhere.
    m_pointerWatch.Bind(wxEVT_TIMER, &DBGTipWindow::OnPointerWatch, this);
    if (m_boundsRect.width != 0)
        m_pointerWatch.Start(100);
}

// Also covers a tip deleted without Close, for instance along with its parent: the toolkit must
// not keep a pointer to the filter, a member of this object. After Close these steps find nothing
// left to do.
DBGTipWindow::~DBGTipWindow()
{
    StopInputWatch();
    m_pointerWatch.Stop();
    if (m_ownerSlot && *m_ownerSlot == this)
        *m_ownerSlot = nullptr;
}

// May be called repeatedly: the deletion is deferred, so a timer tick or a queued call can still
// arrive after the first one, and m_closing turns it away.
void DBGTipWindow::Close()
{
    if (m_closing)
        return;
    m_closing = true;
    // Only this tip's own pointer is cleared: the owner may have a newer tip.
    if (m_ownerSlot && *m_ownerSlot == this)
        *m_ownerSlot = nullptr;
    // Forgotten altogether, because the destructor runs later, when the owner's variable may no
    // longer exist.
    m_ownerSlot = nullptr;
    m_pointerWatch.Stop();
    StopInputWatch();
    Hide();
    // The tip is usually inside one of its own handlers here: the toolkit
    // deletes it once they are done.
    Destroy();
}

// Close and the destructor both call this; the flag keeps the filter from being removed twice,
// which the toolkit reports as an error.
void DBGTipWindow::StopInputWatch()
{
    if (!m_watchingInput)
        return;
    m_watchingInput = false;
    wxEvtHandler::RemoveFilter(&m_inputWatch);
}

int DBGTipWindow::InputWatch::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool close =
        type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN ||
        type == wxEVT_RIGHT_DOWN ||
        (type == wxEVT_ACTIVATE_APP && !static_cast<wxActivateEvent&>(event).GetActive());
    // Not closed here: the toolkit is walking its list of filters, this one
    // among them.
    if (close && !m_tip->m_closing)
        m_tip->CallAfter([tip = m_tip] { tip->Close(); });
    // The event goes on as usual, so the key or click that closes the tip still reaches its
    // window.
    return Event_Skip;
}

void DBGTipWindow::OnPointerWatch(wxTimerEvent&)
{
    CloseOutsideBounds(wxGetMousePosition());
}

// Takes screen coordinates, like the bounds, and answers whether it closed the tip. The timer and
// the view's motion handler both end up here.
bool DBGTipWindow::CloseOutsideBounds(const wxPoint& screen)
{
    if (m_boundsRect.width == 0 || m_boundsRect.Contains(screen))
        return false;
    Close();
    return true;
}

// ------------------------------------------------------------ the view

wxBEGIN_EVENT_TABLE(DBGTipWindowView, wxWindow)
    EVT_PAINT(DBGTipWindowView::OnPaint)
    EVT_MOTION(DBGTipWindowView::OnMouseMove)
wxEND_EVENT_TABLE()

DBGTipWindowView::DBGTipWindowView(DBGTipWindow* tip)
    : wxWindow(tip, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxT("panel")),
      m_tip(tip)
{
    // The view needs these colours itself: OnPaint draws the value part with the view's own, not
    // the tip's.
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
}

void DBGTipWindowView::Adjust(const wxString& symbol, const wxString& qualifier,
                              const wxString& address, const wxString& value, int maxWidth)
{
    const wxString header = wxT("Symbol  : ") + symbol + wxT(" (") + qualifier + wxT(")");
    // Wrapped header lines are indented by a count of characters, which lines up because the font
    // is fixed-pitch. Symbol "abc" gives 9 + 3 + 1 = 13, the column of the blank before the
    // bracket.
    const int headerIndent = int((wxT("Symbol  :") + symbol + wxT(" ")).length());
    const wxSize size1 = WrapText(m_tip->m_headerLines, header, maxWidth, headerIndent);
    // Appends to the same array, so the header gets one more line, holding a single blank.
    const wxSize size2 = WrapText(m_tip->m_headerLines, wxT(" "), maxWidth,
                                  int((wxT("Address : ") + address).length()));
    const int width = std::max(size1.x, size2.x);
    // When the header ran past maxWidth the value may use that width too: a header of 300 with a
    // maxWidth of 250 lets the value run to 300 before it wraps.
    const wxSize size3 =
        WrapText(m_tip->m_valueLines, FormatValue(value), std::max(width, maxWidth), 0);

    // Must follow the wrapping, which sets m_lineHeight and the lines. With a line height of 10,
    // two header lines and three value lines, the header is 23 high and the whole tip 30 + 23 + 8
    // = 61.
    m_headerHeight = m_tip->m_lineHeight * int(m_tip->m_headerLines.size()) + 3;
    const wxSize total(std::max(width, size3.x) + 8, size3.y + m_headerHeight + 8);
    m_tip->SetClientSize(total);
    SetSize(0, 0, total.x, total.y);

    m_symbol = symbol;
    m_qualifier = qualifier;
    m_address = address;
    m_value = value;
}

wxSize DBGTipWindowView::WrapText(wxArrayString& lines, const wxString& text, int maxWidth,
                                  int indent)
{
    wxClientDC dc(this);
    dc.SetFont(m_tip->GetFont());
    const WrappedText wrapped = WrapTipText(lines, text, maxWidth, indent,
                                            [&](const wxString& s) { return dc.GetTextExtent(s); });
    // Shared state: Adjust and DrawLines step by this height, so text must be drawn in the font it
    // was measured with.
    m_tip->m_lineHeight = wrapped.lineHeight;
    // The height covers every line in the array, including those of earlier calls, while the width
    // is of this text alone.
    return wxSize(wrapped.widest, wrapped.lineHeight * int(lines.size()));
}

void DBGTipWindowView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetFont(m_tip->GetFont());

    // Each part's text takes the colour that belongs with its background:
    // the tooltip text colour on button face can be white on light grey.
    const wxColour headerBack = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour headerText = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    dc.SetBrush(wxBrush(headerBack));
    dc.SetPen(wxPen(headerText, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, m_headerHeight);
    dc.SetTextBackground(headerBack);
    dc.SetTextForeground(headerText);
    wxPoint point(3, 3);
    DrawLines(dc, point, m_tip->m_headerLines);

    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_SOLID));
    // Starts on the header's bottom border so that the two frames share one line. With a header of
    // 23 and a height of 61 it runs from 22 for 39 pixels, exactly to the lower edge.
    dc.DrawRectangle(0, m_headerHeight - 1, size.x, size.y - m_headerHeight + 1);
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetTextForeground(GetForegroundColour());
    // DrawLines left the point just below the header, at m_headerHeight; this keeps the value text
    // clear of the border.
    point.y += 2;
    DrawLines(dc, point, m_tip->m_valueLines);
}

// Moves the caller's point down a line each time, so that the next part continues where this one
// ended.
void DBGTipWindowView::DrawLines(wxDC& dc, wxPoint& point, const wxArrayString& lines)
{
    for (const wxString& line : lines) {
        dc.DrawText(line, point);
        point.y += m_tip->m_lineHeight;
    }
}

void DBGTipWindowView::OnMouseMove(wxMouseEvent& event)
{
    // The event is passed on only while the tip stays open.
    if (!m_tip->CloseOutsideBounds(ClientToScreen(event.GetPosition())))
        event.Skip();
}
