// The pop-up menu of characters, and of regular-expression pieces, that the
// find panel and the insert-text dialog put into their combo boxes. Each box's
// caret is remembered while the box holds the focus: by the time an item is
// chosen, the focus has gone to the button that opened the menu.
#pragma once

#include <memory>
#include <vector>

class wxComboBox;
class wxMenu;
class wxWindow;

class InsertCharsMenu
{
public:
    // kinds: the TWE_MENU_INSERTCHARS_* groups of items the menu holds.
    explicit InsertCharsMenu(int kinds);
    ~InsertCharsMenu();
    InsertCharsMenu(const InsertCharsMenu&) = delete;
    InsertCharsMenu& operator=(const InsertCharsMenu&) = delete;

    wxMenu* GetMenu() const { return m_menu.get(); }

    // A combo box that items may go into; its caret is followed from now on.
    void AddTarget(wxComboBox* box);
    // Records the caret of the target that holds the focus, for idle handlers.
    void RememberCaret();
    // The box the next chosen item goes into (the menu's client data).
    void SetTarget(wxComboBox* box);
    wxComboBox* GetTarget() const;

    // Makes box the target and pops the menu up on owner at the upper right
    // corner of button; returns once the menu has closed.
    void PopUp(wxWindow* owner, wxComboBox* box, wxWindow* button);
    // True while the menu is open.
    bool IsShown() const { return m_shown; }

    // Whether the id is an item of this menu that inserts something.
    bool Inserts(int id) const;
    // Puts the item's piece into the target at its remembered caret, gives the
    // target the focus and puts its caret where the item says (after the
    // piece, or inside brackets). False when the id inserts nothing or there
    // is no target.
    bool Insert(int id);

private:
    struct Target
    {
        wxComboBox* box;
        long caret;
    };
    Target* Find(const wxComboBox* box);

    std::unique_ptr<wxMenu> m_menu;
    std::vector<Target> m_targets;
    bool m_shown = false;
};
