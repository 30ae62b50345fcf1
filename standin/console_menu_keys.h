// The key sequence that opens the host's Ruby Console from its main window,
// as a menu would take it: Alt opens the menu bar, w the Window menu, r its
// "Ruby Console" item. Escape, or any other key, closes the menus again.
#pragma once

enum class MenuKey
{
    Escape,
    Alt,
    W,
    R,
    Other,
};

class ConsoleMenuKeys
{
public:
    // Takes one key press; true when it chose the "Ruby Console" item.
    bool Press(MenuKey key);

private:
    enum class Menu
    {
        Closed,
        MenuBar,
        WindowMenu,
    };
    Menu m_menu = Menu::Closed;
};
