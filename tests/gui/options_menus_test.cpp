// Option holder with real menus: the pop-up menus it owns and the menubar it
// only observes, and the recent-files list letting go of replaced menus.
#include "editor/tw_options.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include <functional>

namespace {

// Checks when the option holder deletes a menu and when it drops one from the recent-files list.
// Counting menus write their destructor calls into the test's own integers, while the file
// history's menu list shows which menus are still registered. One test runs the same sequence over
// three pop-up setters; the other swaps a menubar that the test itself must delete.
struct CountingMenu : wxMenu
{
    explicit CountingMenu(int& deleted) : m_deleted(deleted) {}
    ~CountingMenu() override { ++m_deleted; }
    int& m_deleted;
};

// Compares addresses only, so it can be asked about a menu that has already been deleted.
bool Uses(const wxFileHistory& history, const wxMenu* menu)
{
    return history.GetMenus().Find(const_cast<wxMenu*>(menu)) != nullptr;
}

} // namespace

TEST(OptionsMenus, PopupSettersOwnMenusAndReleaseThemFromRecentFiles)
{
    struct Kind
    {
        const char* name;
        std::function<void(TwEditorOptions&, wxMenu*, bool)> set;
        std::function<wxMenu*(const TwEditorOptions&)> get;
    };
    const Kind kinds[] = {
        {"editor", [](TwEditorOptions& o, wxMenu* m, bool s) { o.SetEditorPopupMenu(m, s); },
         [](const TwEditorOptions& o) { return o.GetEditorPopupMenu(); }},
        {"splitter", [](TwEditorOptions& o, wxMenu* m, bool s) { o.SetSplitterPopupMenu(m, s); },
         [](const TwEditorOptions& o) { return o.GetSplitterPopupMenu(); }},
        {"notebook", [](TwEditorOptions& o, wxMenu* m, bool s) { o.SetNotebookPopupMenu(m, s); },
         [](const TwEditorOptions& o) { return o.GetNotebookPopupMenu(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The counters sit outside the inner scope because the holder's destructor still causes an
        // increment of lastDeleted.
        int ownedDeleted = 0, lastDeleted = 0;
        // On the stack and declared before the holder, so it outlives it; passing true as the last
        // argument keeps the holder from deleting it.
        wxMenu staticMenu;
        {
            TwEditorOptions options;
            wxFileHistory* history = options.SetFileHistory(new wxFileHistory, false);
            auto* owned = new CountingMenu(ownedDeleted);
            kind.set(options, owned, false);
            history->UseMenu(owned);

            kind.set(options, owned, false); // the same menu again stays in use
            EXPECT_EQ(ownedDeleted, 0);
            EXPECT_TRUE(Uses(*history, owned));

            // Registered before it is set, so that its absence after the next replacement proves a
            // release. Setting it takes ownedDeleted from 0 to 1.
            history->UseMenu(&staticMenu);
            kind.set(options, &staticMenu, true);
            EXPECT_EQ(ownedDeleted, 1);
            EXPECT_FALSE(Uses(*history, owned));
            EXPECT_EQ(kind.get(options), &staticMenu);

            kind.set(options, new CountingMenu(lastDeleted), false);
            EXPECT_FALSE(Uses(*history, &staticMenu)); // released though not deleted
        }
        EXPECT_EQ(lastDeleted, 1) << "the data deletes the menu it owns";
    }
}

TEST(OptionsMenus, MenuBarIsObservedNotOwned)
{
    auto* oldBar = new wxMenuBar;
    auto* fileMenu = new wxMenu;
    auto* editMenu = new wxMenu;
    oldBar->Append(fileMenu, "&File");
    oldBar->Append(editMenu, "&Edit");
    auto* newBar = new wxMenuBar;
    // Belongs to neither bar, so it shows that a bar change releases the old bar's menus and not
    // the whole list.
    wxMenu other;
    {
        TwEditorOptions options;
        wxFileHistory* history = options.SetFileHistory(new wxFileHistory, false);
        options.SetMenuBar(oldBar);
        history->UseMenu(fileMenu);
        history->UseMenu(editMenu);
        history->UseMenu(&other);

        options.SetMenuBar(oldBar); // unchanged: the list keeps every menu
        EXPECT_TRUE(Uses(*history, fileMenu));

        options.SetMenuBar(newBar);
        EXPECT_EQ(options.GetMenuBar(), newBar);
        EXPECT_FALSE(Uses(*history, fileMenu));
        EXPECT_FALSE(Uses(*history, editMenu));
        EXPECT_TRUE(Uses(*history, &other));
    }
    // Both bars outlive the holder; deleting them here must be the only delete.
    EXPECT_EQ(oldBar->GetMenuCount(), 2u);
    // A menubar deletes the menus appended to it, so fileMenu and editMenu go here and need no
    // delete of their own.
    delete oldBar;
    delete newBar;
}
