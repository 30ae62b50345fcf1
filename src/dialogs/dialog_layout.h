// What every generated dialog layout shares: the two ids of its unnamed
// controls, the border round its controls, the making of its common controls,
// the sizer hand-over to the parent, and the two small images.
#pragma once

#include <wx/bitmap.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <initializer_list>

class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;

// Control ids of the generated layouts lie in this range; each one that code
// looks up belongs to exactly one control of one layout.
constexpr int ID_TWE_DLG_FIRST = 20000;
constexpr int ID_TWE_DLG_LAST = 20117;

// Every static text and every horizontal static line of every layout; no
// code looks them up, so they all share one id each.
constexpr int ID_TWE_DLG_STATIC_LINE = 20002;
constexpr int ID_TWE_DLG_STATIC_TEXT = 20017;

// The border round the controls of the layouts.
constexpr int LAYOUT_BORDER = 5;

// The common controls of the layouts, with the toolkit's default window
// names. Texts, items and tool tips go through the translation lookup; an
// empty tool tip sets none.
wxStaticText* NewLayoutLabel(wxWindow* parent, const wxString& text,
                             const wxString& toolTip = wxString());
wxCheckBox* NewLayoutCheck(wxWindow* parent, int id, const wxString& text,
                           const wxString& toolTip = wxString());
// The items, then `placeholders` items "Item" that only size the choice until
// its owner fills it.
wxChoice* NewLayoutChoice(wxWindow* parent, int id, std::initializer_list<const char*> items,
                          const wxString& toolTip = wxString(), int placeholders = 0,
                          const wxSize& size = wxDefaultSize);
// A spin control as wide as the toolkit makes it: GTK's needs room for its
// text and both of its buttons, which a width of the layout's own would cut.
wxSpinCtrl* NewLayoutSpin(wxWindow* parent, int id, int min, int max, int initial,
                          const wxString& toolTip = wxString());

// The arrow button that opens a menu of characters to insert into a text
// box: it shows the arrow only, and a screen reader hears `name`.
wxBitmapButton* NewInsertCharacterButton(wxWindow* parent, int id, const wxString& name);

// Indexes of GetLayoutBitmap.
enum
{
    LAYOUT_BITMAP_HELP = 0,       // 15 x 15 yellow question mark
    LAYOUT_BITMAP_MENU_ARROW = 1, // 5 x 9 triangle pointing right
};

// A new bitmap for each call; any other index gives the null bitmap.
wxBitmap GetLayoutBitmap(int index);

// The ending every layout function shares: with setSizer the sizer becomes the
// parent's (deleting a previous one) and with fit as well it sets the parent's
// size hints from its content. Returns top.
wxSizer* FinishLayout(wxWindow* parent, wxSizer* top, bool fit, bool setSizer);

// The rule and the centred OK (default) and Cancel row that close the tool
// dialogs' layouts; buttonGap adds a spacer of that size between the buttons
// and rowBorder is the border flag of the row in top.
void AddOkCancelRow(wxWindow* parent, wxSizer* top, int buttonGap, int rowBorder);
