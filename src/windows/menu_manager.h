// Interface sketch of the menu and toolbar builder for the editor window;
// completed with the menu work.
#pragma once

#include <wx/accel.h>

class wxMenu;
class wxMenuBar;
class wxToolBar;

class TwEditorMenuManager
{
public:
    virtual ~TwEditorMenuManager() = default;

    wxMenu* CreateEditorPopupMenu(wxMenu* menu = nullptr);
    wxAcceleratorTable CreateAcceleratorTable(wxMenu* menu, wxMenuBar* menuBar);

    // Update one id in a menu, a menu bar and a toolbar at once; each may be
    // null and a missing item is passed over.
    static void EnableItem(int id, bool enable, wxMenu* menu, wxMenuBar* menuBar,
                           wxToolBar* toolBar);
    static void CheckItem(int id, bool check, wxMenu* menu, wxMenuBar* menuBar,
                          wxToolBar* toolBar);

    // (added for the split view; owner may move)
    wxMenu* CreateSplitterPopupMenu(wxMenu* menu = nullptr);
};
