// What a screen reader hears of the items of a window that draws them itself
// (the toolkit's generic tree, a list of lines in a styled-text control):
// without it the toolkit's accessibility interface sees an unnamed panel.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class wxListCtrl;
class wxTreeCtrl;
class wxWindow;

namespace platform {

// One item as a reader hears it.
struct DrawnItem
{
    wxString name;
    int level = 0; // depth in a tree, 0 at the top
    bool expandable = false;
    bool expanded = false;
};

// The items a window shows, in the order shown (a tree's items in collapsed
// branches are not shown). Asked whenever a reader asks, never kept.
class DrawnItems
{
public:
    virtual ~DrawnItems() = default;
    virtual size_t Count() const = 0;
    virtual DrawnItem At(size_t index) const = 0;
    // Stays with its item while the window shows it; 0 is no item's.
    virtual uintptr_t KeyAt(size_t index) const = 0;
    virtual std::optional<size_t> IndexOf(uintptr_t key) const;
    // The item the user has chosen, the one the keys act on.
    virtual std::optional<size_t> Selected() const = 0;
};

// Items that stay with their place: the window tells the readers that the
// items are replaced whenever items are put in or taken out.
class PlacedItems : public DrawnItems
{
public:
    uintptr_t KeyAt(size_t index) const override { return index < Count() ? index + 1 : 0; }
    std::optional<size_t> IndexOf(uintptr_t key) const override
    {
        if (key == 0 || key > Count())
            return std::nullopt;
        return key - 1;
    }
};

enum class DrawnItemsRole
{
    List,
    Tree,
};

// Has a screen reader hear the window as a list or a tree of the items,
// each by its name, and the one selected; the window keeps a name given it
// (LabelControl) and gets `name` when it is not empty. Once for a window,
// before its accessible object is first asked for. Checked against GTK 3.24
// and wx 3.2 (see toolkit_patches.h): from the first such window on, the
// windows the toolkit draws itself get accessible objects of a kind of GTK's
// container accessible that answers as GTK's does for any window without
// items. False, the items dropped and the window an unnamed panel to a
// reader, for a window whose accessible object was made before, or with the
// patch off.
bool TellReadersOfItems(wxWindow* window, DrawnItemsRole role, std::unique_ptr<DrawnItems> items,
                        const wxString& name = wxString());
// Tells the readers listening that the items shown, their names or states,
// or the selected item changed.
void DrawnItemsChanged(wxWindow* window);
// Tells them that every item is new (the window was filled anew): the keys
// of the items before may come back for other items.
void DrawnItemsReplaced(wxWindow* window);

// TellReadersOfItems for the toolkit's tree, with its items in the order
// drawn; follows the tree's own events from then on.
void TellReadersOfTree(wxTreeCtrl* tree);
// The same for the toolkit's list of one column (drawn by the toolkit in a
// window inside the list), named `name`; follows its events from then on.
void TellReadersOfList(wxListCtrl* list, const wxString& name);

} // namespace platform
