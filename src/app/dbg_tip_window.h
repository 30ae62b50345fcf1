// The value tip: a small borderless popup that shows an inspected
// expression's value, or an exception, next to the mouse pointer. It only
// shows: the window the user works in keeps the keyboard, and the tip closes
// on any key or click in the program, which then goes where it was aimed, on
// the program losing the activation, and on the pointer leaving the bounds
// rectangle.
#pragma once

#include <wx/arrstr.h>
#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/popupwin.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>

class DBGTipWindowView;
class wxDC;

class DBGTipWindow : public wxPopupWindow
{
public:
    // Builds, places at the pointer and shows the tip. The owner's slot, when
    // given, points to this tip while it lives and is cleared once, when the
    // tip closes; the address is kept but not shown.
    DBGTipWindow(wxWindow* parent, const wxString& symbol, const wxString& qualifier,
                 const wxString& address, const wxString& value, int maxWidth,
                 DBGTipWindow** ownerSlot = nullptr, const wxRect* boundsRect = nullptr);
    ~DBGTipWindow() override;

    void SetOwnerSlot(DBGTipWindow** slot) { m_ownerSlot = slot; }
    void SetBoundsRect(const wxRect& rect) { m_boundsRect = rect; }
    const wxRect& GetBoundsRect() const { return m_boundsRect; }

    // Clears the owner's pointer, hides the tip and destroys it once the
    // events now being handled are done; later calls do nothing.
    void Close();

    const wxArrayString& GetValueLines() const { return m_valueLines; }
    const wxArrayString& GetHeaderLines() const { return m_headerLines; }
    int GetLineHeight() const { return m_lineHeight; }
    DBGTipWindowView* GetView() const { return m_view; }

    // The tip only shows: the focus stays in the window the user works in.
    bool AcceptsFocus() const override { return false; }

private:
    friend class DBGTipWindowView;
    // The pointer over another window is not reported here: it is looked at
    // a few times a second while there is a bounds rectangle.
    void OnPointerWatch(wxTimerEvent& event);
    // Closes the tip when the screen point lies outside the bounds rectangle.
    bool CloseOutsideBounds(const wxPoint& screen);

    // Sees every key and button press of the program while the tip shows:
    // the tip closes, and the event goes on to where it was aimed.
    class InputWatch : public wxEventFilter
    {
    public:
        explicit InputWatch(DBGTipWindow* tip) : m_tip(tip) {}
        int FilterEvent(wxEvent& event) override;

    private:
        DBGTipWindow* m_tip;
    };
    void StopInputWatch();

    wxArrayString m_valueLines;
    wxArrayString m_headerLines;
    int m_lineHeight = 0;
    wxString m_symbol;
    wxString m_qualifier;
    wxString m_address;
    wxString m_value;
    DBGTipWindowView* m_view = nullptr;
    DBGTipWindow** m_ownerSlot = nullptr;
    wxRect m_boundsRect;
    bool m_closing = false;
    wxTimer m_pointerWatch;
    InputWatch m_inputWatch{this};
    bool m_watchingInput = false;
};

// The tip's child that paints the header band and the value lines.
class DBGTipWindowView : public wxWindow
{
public:
    explicit DBGTipWindowView(DBGTipWindow* tip);

    // The tip only shows: the focus stays in the window the user works in.
    bool AcceptsFocus() const override { return false; }

    // Breaks the texts into display lines and sizes the tip and the view.
    void Adjust(const wxString& symbol, const wxString& qualifier, const wxString& address,
                const wxString& value, int maxWidth);
    // Appends the text's display lines to `lines`: broken at line feeds, and
    // at the first blank or tab after a line grew wider than maxWidth;
    // continuation lines start with `indent` blanks. Answers the widest line
    // and the height of all lines now in `lines`.
    wxSize WrapText(wxArrayString& lines, const wxString& text, int maxWidth, int indent);

    // The value with a hash's outer braces dropped and every brace pair broken
    // onto lines indented by two blanks per level.
    static wxString FormatValue(const wxString& text);

    int GetHeaderHeight() const { return m_headerHeight; }

private:
    void OnPaint(wxPaintEvent& event);
    void DrawLines(wxDC& dc, wxPoint& point, const wxArrayString& lines);
    // Moves over the tip arrive here: one past the bounds closes it.
    void OnMouseMove(wxMouseEvent& event);

    DBGTipWindow* m_tip;
    int m_headerHeight = 0;
    wxString m_symbol;
    wxString m_qualifier;
    wxString m_address;
    wxString m_value;

    wxDECLARE_EVENT_TABLE();
};

// The wrapping rule of DBGTipWindowView::WrapText on its own: `measure`
// answers a text's size in pixels. Appends to `lines`; answers the widest line
// and the height of one line (the height of "Wq" when nothing was measured).
struct WrappedText
{
    int widest = 0;
    int lineHeight = 0;
};
WrappedText WrapTipText(wxArrayString& lines, const wxString& text, int maxWidth, int indent,
                        const std::function<wxSize(const wxString&)>& measure);
