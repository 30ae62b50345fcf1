// Menu manager (interface sketch; completed with the menu work).
#include "windows/menu_manager.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

// Finds one command id in a menu, a menu bar and a toolbar, and sets its enabled or ticked state
// in those that have it. It also supplies popup menus and an accelerator table: a popup maker
// returns the menu passed in, or a new empty one for null, and the table holds no entries.
wxMenu* TwEditorMenuManager::CreateEditorPopupMenu(wxMenu* menu)
{
    return menu ? menu : new wxMenu;
}

wxAcceleratorTable TwEditorMenuManager::CreateAcceleratorTable(wxMenu*, wxMenuBar*)
{
    return wxAcceleratorTable();
}

void TwEditorMenuManager::EnableItem(int id, bool enable, wxMenu* menu, wxMenuBar* menuBar,
                                     wxToolBar* toolBar)
{
    if (menu && menu->FindItem(id))
        menu->Enable(id, enable);
    if (menuBar && menuBar->FindItem(id))
        menuBar->Enable(id, enable);
    if (toolBar && toolBar->FindById(id))
        toolBar->EnableTool(id, enable);
}

void TwEditorMenuManager::CheckItem(int id, bool check, wxMenu* menu, wxMenuBar* menuBar,
                                    wxToolBar* toolBar)
{
    wxMenuItem* item = menu ? menu->FindItem(id) : nullptr;
    // Only a checkable item can take a tick in wxWidgets, so a plain item with the same id is left
    // alone.
    if (item && item->IsCheckable())
        item->Check(check);
    item = menuBar ? menuBar->FindItem(id) : nullptr;
    if (item && item->IsCheckable())
        item->Check(check);
    if (toolBar && toolBar->FindById(id))
        toolBar->ToggleTool(id, check);
}

// (added for the split view; owner may move)
wxMenu* TwEditorMenuManager::CreateSplitterPopupMenu(wxMenu* menu)
{
    return menu ? menu : new wxMenu;
}
