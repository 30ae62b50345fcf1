// The value tip: a small borderless popup that shows an inspected
// expression's value, or an exception, next to the mouse pointer, and closes
// itself on a click, a key, or a pointer move out of its bounds.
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

class DBGTipWindow : public wxPopupTransientWindow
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

    // Shown without taking the pointer or the keyboard: the toolkit's
    // transient popup would grab both and swallow the key or click that
    // closes it, which the user aimed at the editor or a page tab.
    void Popup(wxWindow* focus = nullptr) override;
    bool Show(bool show = true) override;

protected:
    void OnDismiss() override;
    void OnMouseClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // While shown the tip holds the pointer: moves outside it arrive here.
    void OnMouseMove(wxMouseEvent& event);
    // The toolkit does not report every move away from the tip: the pointer
    // is looked at a few times a second while there is a bounds rectangle.
    void OnPointerWatch(wxTimerEvent& event);

private:
    friend class DBGTipWindowView;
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
    wxWeakRef<wxWindow> m_focusOwner;
    InputWatch m_inputWatch{this};
    bool m_watchingInput = false;

    wxDECLARE_EVENT_TABLE();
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
    void OnMouseClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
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
