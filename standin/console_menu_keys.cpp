// The menu walk that leads to the Ruby Console.
#include "console_menu_keys.h"

bool ConsoleMenuKeys::Press(MenuKey key)
{
    const Menu menu = m_menu;
    m_menu = Menu::Closed;
    if (key == MenuKey::Alt)
        m_menu = menu == Menu::Closed ? Menu::MenuBar : Menu::Closed;
    else if (key == MenuKey::W && menu == Menu::MenuBar)
        m_menu = Menu::WindowMenu;
    else if (key == MenuKey::R && menu == Menu::WindowMenu)
        return true;
    return false;
}
