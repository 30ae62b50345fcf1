// The accessible objects of windows that draw their items themselves: a
// kind of GTK's container accessible that answers with the window's items as
// children, and a small accessible for each item.
#include "platform/readers/drawn_items_for_readers.h"

#include "platform/readers/text_for_readers.h"
#include "platform/toolkit/toolkit_patches.h"

#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace platform {

std::optional<size_t> DrawnItems::IndexOf(uintptr_t key) const
{
    const size_t count = Count();
    for (size_t index = 0; index < count; ++index)
        if (KeyAt(index) == key)
            return index;
    return std::nullopt;
}

namespace {

// ---- One item ----

struct TwDrawnItem
{
    AtkObject parent;
    uintptr_t key;
    gchar* name;
    // What readers were last told, to tell them of changes only.
    gboolean toldSelected;
    gboolean toldFocused;
    gboolean toldExpanded;
    gboolean gone;
};

struct TwDrawnItemClass
{
    AtkObjectClass parent_class;
};

GType tw_drawn_item_get_type();
G_DEFINE_TYPE(TwDrawnItem, tw_drawn_item, ATK_TYPE_OBJECT)

TwDrawnItem* AsItem(AtkObject* object)
{
    return G_TYPE_CHECK_INSTANCE_CAST(object, tw_drawn_item_get_type(), TwDrawnItem);
}

// ---- What a window with items keeps ----

const char kItemsState[] = "tarnwick-drawn-items";

struct ItemsState
{
    std::unique_ptr<DrawnItems> items;
    AtkRole itemRole = ATK_ROLE_LIST_ITEM;
    AtkObject* container = nullptr;
    // The items readers have asked about, each held once.
    std::map<uintptr_t, AtkObject*> told;
    uintptr_t toldSelected = 0;

    ~ItemsState() { ForgetAll(); }

    // Every item told of is defunct from now on.
    void ForgetAll()
    {
        std::map<uintptr_t, AtkObject*> gone;
        gone.swap(told);
        for (auto& [key, object] : gone) {
            AsItem(object)->gone = TRUE;
            atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
            g_object_unref(object);
        }
        toldSelected = 0;
    }
};

ItemsState* StateOfWidget(GtkWidget* widget)
{
    return widget ? static_cast<ItemsState*>(g_object_get_data(G_OBJECT(widget), kItemsState))
                  : nullptr;
}

ItemsState* StateOfContainer(AtkObject* container)
{
    return container && GTK_IS_ACCESSIBLE(container)
               ? StateOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(container)))
               : nullptr;
}

ItemsState* StateOfItem(TwDrawnItem* item)
{
    return item->gone ? nullptr : StateOfContainer(atk_object_get_parent(ATK_OBJECT(item)));
}

std::optional<size_t> IndexOfItem(TwDrawnItem* item, ItemsState** state = nullptr)
{
    ItemsState* found = StateOfItem(item);
    if (state)
        *state = found;
    return found ? found->items->IndexOf(item->key) : std::nullopt;
}

bool HasFocus(const ItemsState& state)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(state.container));
    return widget && gtk_widget_has_focus(widget);
}

// The item's accessible, made when first asked for.
AtkObject* ItemObject(ItemsState& state, size_t index)
{
    const uintptr_t key = state.items->KeyAt(index);
    if (auto found = state.told.find(key); found != state.told.end())
        return found->second;
    AtkObject* object = ATK_OBJECT(g_object_new(tw_drawn_item_get_type(), nullptr));
    TwDrawnItem* item = AsItem(object);
    item->key = key;
    atk_object_set_role(object, state.itemRole);
    atk_object_set_parent(object, state.container);
    const std::optional<size_t> selected = state.items->Selected();
    item->toldSelected = selected == index;
    item->toldFocused = item->toldSelected && HasFocus(state);
    item->toldExpanded = state.items->At(index).expanded;
    state.told.emplace(key, object);
    return object;
}

const gchar* ItemName(AtkObject* object)
{
    TwDrawnItem* item = AsItem(object);
    ItemsState* state = nullptr;
    if (const std::optional<size_t> index = IndexOfItem(item, &state)) {
        g_free(item->name);
        item->name = g_strdup(state->items->At(*index).name.utf8_str());
    }
    return item->name ? item->name : "";
}

gint ItemIndexInParent(AtkObject* object)
{
    const std::optional<size_t> index = IndexOfItem(AsItem(object));
    return index ? gint(*index) : -1;
}

AtkStateSet* ItemStates(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    ItemsState* state = nullptr;
    const std::optional<size_t> index = IndexOfItem(AsItem(object), &state);
    if (!index) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    for (AtkStateType always :
         {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING,
          ATK_STATE_SELECTABLE, ATK_STATE_FOCUSABLE, ATK_STATE_TRANSIENT})
        atk_state_set_add_state(states, always);
    const DrawnItem shown = state->items->At(*index);
    if (state->items->Selected() == index) {
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
        if (HasFocus(*state))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    if (shown.expandable)
        atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
    if (shown.expanded)
        atk_state_set_add_state(states, ATK_STATE_EXPANDED);
    return states;
}

AtkAttributeSet* ItemAttributes(AtkObject* object)
{
    ItemsState* state = nullptr;
    const std::optional<size_t> index = IndexOfItem(AsItem(object), &state);
    if (!index || state->itemRole != ATK_ROLE_TREE_ITEM)
        return nullptr;
    auto* level = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    level->name = g_strdup("level");
    level->value = g_strdup_printf("%d", state->items->At(*index).level + 1);
    return g_slist_append(nullptr, level);
}

void ItemFinalize(GObject* object)
{
    g_free(AsItem(ATK_OBJECT(object))->name);
    G_OBJECT_CLASS(tw_drawn_item_parent_class)->finalize(object);
}

void tw_drawn_item_class_init(TwDrawnItemClass* kind)
{
    G_OBJECT_CLASS(kind)->finalize = ItemFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(kind);
    atk->get_name = ItemName;
    atk->get_index_in_parent = ItemIndexInParent;
    atk->ref_state_set = ItemStates;
    atk->get_attributes = ItemAttributes;
}

void tw_drawn_item_init(TwDrawnItem*) {}

// ---- The window ----

struct TwDrawnAccessible
{
    GtkContainerAccessible parent;
};

struct TwDrawnAccessibleClass
{
    GtkContainerAccessibleClass parent_class;
};

GType tw_drawn_accessible_get_type();
G_DEFINE_TYPE(TwDrawnAccessible, tw_drawn_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE)

AtkObjectClass* ToolkitContainer()
{
    return ATK_OBJECT_CLASS(tw_drawn_accessible_parent_class);
}

gint WindowChildCount(AtkObject* container)
{
    if (ItemsState* state = StateOfContainer(container))
        return gint(state->items->Count());
    return ToolkitContainer()->get_n_children(container);
}

AtkObject* WindowChild(AtkObject* container, gint index)
{
    ItemsState* state = StateOfContainer(container);
    if (!state)
        return ToolkitContainer()->ref_child(container, index);
    if (index < 0 || size_t(index) >= state->items->Count())
        return nullptr;
    return ATK_OBJECT(g_object_ref(ItemObject(*state, size_t(index))));
}

AtkStateSet* WindowStates(AtkObject* container)
{
    AtkStateSet* states = ToolkitContainer()->ref_state_set(container);
    // Its items come and go: a reader asks for them as it needs them.
    if (states && StateOfContainer(container))
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    return states;
}

void tw_drawn_accessible_class_init(TwDrawnAccessibleClass* kind)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(kind);
    atk->get_n_children = WindowChildCount;
    atk->ref_child = WindowChild;
    atk->ref_state_set = WindowStates;
}

void tw_drawn_accessible_init(TwDrawnAccessible*) {}

// Tells readers what changed of the items they were told of, and which item
// is selected now; of the selected one again when `announce` (the window has
// just taken the keyboard).
void Refresh(ItemsState& state, bool announce = false)
{
    const bool focused = HasFocus(state);
    const std::optional<size_t> selected = state.items->Selected();
    const bool tree = state.itemRole == ATK_ROLE_TREE_ITEM;
    for (auto told = state.told.begin(); told != state.told.end();) {
        AtkObject* object = told->second;
        TwDrawnItem* item = AsItem(object);
        const std::optional<size_t> index = state.items->IndexOf(told->first);
        if (!index) {
            item->gone = TRUE;
            atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
            g_object_unref(object);
            told = state.told.erase(told);
            continue;
        }
        const gboolean chosen = selected == index;
        const gboolean expanded = tree && state.items->At(*index).expanded;
        if (chosen != item->toldSelected)
            atk_object_notify_state_change(object, ATK_STATE_SELECTED, chosen);
        if ((chosen && focused) != item->toldFocused)
            atk_object_notify_state_change(object, ATK_STATE_FOCUSED, chosen && focused);
        if (expanded != item->toldExpanded)
            atk_object_notify_state_change(object, ATK_STATE_EXPANDED, expanded);
        item->toldSelected = chosen;
        item->toldFocused = chosen && focused;
        item->toldExpanded = expanded;
        ++told;
    }
    const uintptr_t key = selected ? state.items->KeyAt(*selected) : 0;
    const bool moved = key != state.toldSelected;
    state.toldSelected = key;
    if (!selected || (!moved && !announce))
        return;
    // Told of as the item chosen, whether a reader knew of it before or not
    // (the states of one it knew changed above).
    const bool known = state.told.count(key) > 0;
    AtkObject* object = ItemObject(state, *selected);
    if (!known) {
        atk_object_notify_state_change(object, ATK_STATE_SELECTED, TRUE);
        if (focused)
            atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
    }
    if (focused)
        g_signal_emit_by_name(state.container, "active-descendant-changed", object);
}

// The item the keys act on is focused with the window.
gboolean OnFocusChange(GtkWidget* widget, GdkEvent*, gpointer)
{
    if (ItemsState* state = StateOfWidget(widget))
        Refresh(*state, gtk_widget_has_focus(widget));
    return FALSE;
}

GtkWidget* DrawingWidgetOf(wxWindow* window)
{
    return window ? window->GetConnectWidget() : nullptr;
}

// The widget's accessible, made now as one that answers with items; null for
// a widget whose accessible was made before. Every window wx draws itself is
// of one widget class, and GTK makes a widget's accessible of the kind its
// class names, which it lets a program change only to a kind made from it:
// the class names ours from the first window with items on, and ours answers
// as GTK's container accessible does for every window without items.
AtkObject* AccessibleWithItems(GtkWidget* widget)
{
    static GType kindSet = G_TYPE_INVALID;
    if (kindSet != G_OBJECT_TYPE(widget)) {
        auto* kind = GTK_WIDGET_CLASS(g_type_class_peek(G_OBJECT_TYPE(widget)));
        if (!kind)
            return nullptr;
        gtk_widget_class_set_accessible_type(kind, tw_drawn_accessible_get_type());
        kindSet = G_OBJECT_TYPE(widget);
    }
    AtkObject* container = gtk_widget_get_accessible(widget);
    return container && G_TYPE_CHECK_INSTANCE_TYPE(container, tw_drawn_accessible_get_type())
               ? container
               : nullptr;
}

// Drops the widget's items once `owner` starts to go, before its parts do:
// GTK takes the keyboard from the widget as it goes, and the items are not
// to be asked of a window half taken apart.
void ForgetItemsAsItGoes(wxWindow* owner, GtkWidget* widget)
{
    owner->Bind(wxEVT_DESTROY, [owner, widget](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == owner)
            g_object_set_data(G_OBJECT(widget), kItemsState, nullptr);
    });
}

} // namespace

bool TellReadersOfItems(wxWindow* window, DrawnItemsRole role, std::unique_ptr<DrawnItems> items,
                        const wxString& name)
{
    if (!ToolkitPatchOn(ToolkitPatch::DrawnItemsForReaders))
        return false;
    GtkWidget* widget = DrawingWidgetOf(window);
    if (!widget || StateOfWidget(widget))
        return false;
    // A styled-text control that shows a list is heard as the list.
    StopTellingText(window);
    AtkObject* container = AccessibleWithItems(widget);
    if (!container)
        return false;
    auto* state = new ItemsState;
    state->items = std::move(items);
    state->itemRole = role == DrawnItemsRole::Tree ? ATK_ROLE_TREE_ITEM : ATK_ROLE_LIST_ITEM;
    state->container = container;
    g_object_set_data_full(G_OBJECT(widget), kItemsState, state,
                           [](gpointer data) { delete static_cast<ItemsState*>(data); });
    atk_object_set_role(container, role == DrawnItemsRole::Tree ? ATK_ROLE_TREE : ATK_ROLE_LIST);
    if (!name.empty())
        atk_object_set_name(container, name.utf8_str());
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocusChange), nullptr);
    g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusChange), nullptr);
    ForgetItemsAsItGoes(window, widget);
    return true;
}

void DrawnItemsChanged(wxWindow* window)
{
    if (ItemsState* state = StateOfWidget(DrawingWidgetOf(window)))
        Refresh(*state);
}

void DrawnItemsReplaced(wxWindow* window)
{
    ItemsState* state = StateOfWidget(DrawingWidgetOf(window));
    if (!state)
        return;
    // Without asking the items: the window may be emptying itself.
    state->ForgetAll();
    g_signal_emit_by_name(state->container, "visible-data-changed");
}

namespace {

// A tree's items as drawn: the root unless hidden, then each item's children
// while it is expanded. An item's key is a number of its own: a new item may
// take the address of one gone.
class TreeItems : public DrawnItems
{
public:
    explicit TreeItems(wxTreeCtrl* tree) : m_tree(tree) {}

    void Forget(const wxTreeItemId& id) { m_keys.erase(id.GetID()); }

    size_t Count() const override { return Shown().size(); }
    DrawnItem At(size_t index) const override
    {
        const std::vector<std::pair<wxTreeItemId, int>> shown = Shown();
        DrawnItem item;
        if (index >= shown.size())
            return item;
        const wxTreeItemId id = shown[index].first;
        item.name = m_tree->GetItemText(id);
        item.level = shown[index].second;
        item.expandable = m_tree->ItemHasChildren(id);
        item.expanded = item.expandable && m_tree->IsExpanded(id);
        return item;
    }
    uintptr_t KeyAt(size_t index) const override
    {
        const std::vector<std::pair<wxTreeItemId, int>> shown = Shown();
        return index < shown.size() ? KeyOf(shown[index].first) : 0;
    }
    std::optional<size_t> IndexOf(uintptr_t key) const override
    {
        const std::vector<std::pair<wxTreeItemId, int>> shown = Shown();
        for (size_t index = 0; index < shown.size(); ++index)
            if (KeyOf(shown[index].first) == key)
                return index;
        return std::nullopt;
    }
    std::optional<size_t> Selected() const override
    {
        const wxTreeItemId selected = m_tree->GetSelection();
        if (!selected.IsOk())
            return std::nullopt;
        const std::vector<std::pair<wxTreeItemId, int>> shown = Shown();
        for (size_t index = 0; index < shown.size(); ++index)
            if (shown[index].first == selected)
                return index;
        return std::nullopt;
    }

private:
    uintptr_t KeyOf(const wxTreeItemId& id) const
    {
        const auto [at, added] = m_keys.emplace(id.GetID(), m_nextKey);
        if (added)
            ++m_nextKey;
        return at->second;
    }
    std::vector<std::pair<wxTreeItemId, int>> Shown() const
    {
        std::vector<std::pair<wxTreeItemId, int>> shown;
        const wxTreeItemId root = m_tree->GetRootItem();
        if (!root.IsOk())
            return shown;
        if (m_tree->HasFlag(wxTR_HIDE_ROOT))
            AddChildren(root, 0, shown);
        else
            Add(root, 0, shown);
        return shown;
    }
    void Add(const wxTreeItemId& id, int level,
             std::vector<std::pair<wxTreeItemId, int>>& shown) const
    {
        shown.emplace_back(id, level);
        if (m_tree->ItemHasChildren(id) && m_tree->IsExpanded(id))
            AddChildren(id, level + 1, shown);
    }
    void AddChildren(const wxTreeItemId& parent, int level,
                     std::vector<std::pair<wxTreeItemId, int>>& shown) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
             child = m_tree->GetNextChild(parent, cookie))
            Add(child, level, shown);
    }

    wxTreeCtrl* m_tree;
    mutable std::map<void*, uintptr_t> m_keys;
    mutable uintptr_t m_nextKey = 1;
};

} // namespace

void TellReadersOfTree(wxTreeCtrl* tree)
{
    if (!TellReadersOfItems(tree, DrawnItemsRole::Tree, std::make_unique<TreeItems>(tree)))
        return;
    const auto changed = [tree](wxTreeEvent& event) {
        event.Skip();
        DrawnItemsChanged(tree);
    };
    tree->Bind(wxEVT_TREE_SEL_CHANGED, changed);
    tree->Bind(wxEVT_TREE_ITEM_EXPANDED, changed);
    tree->Bind(wxEVT_TREE_ITEM_COLLAPSED, changed);
    // Told while the item is taken out: the tree is not asked then. The
    // items go before the tree empties itself as it goes.
    GtkWidget* widget = DrawingWidgetOf(tree);
    tree->Bind(wxEVT_TREE_DELETE_ITEM, [widget](wxTreeEvent& event) {
        event.Skip();
        if (ItemsState* state = StateOfWidget(widget))
            static_cast<TreeItems*>(state->items.get())->Forget(event.GetItem());
    });
}

namespace {

// A list's rows by their first column.
class ListRows : public PlacedItems
{
public:
    explicit ListRows(wxListCtrl* list) : m_list(list) {}

    size_t Count() const override { return size_t(std::max(m_list->GetItemCount(), 0)); }
    DrawnItem At(size_t index) const override
    {
        DrawnItem item;
        if (index < Count())
            item.name = m_list->GetItemText(long(index));
        return item;
    }
    std::optional<size_t> Selected() const override
    {
        const long selected = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected < 0)
            return std::nullopt;
        return size_t(selected);
    }

private:
    wxListCtrl* m_list;
};

// The window inside the list that draws the rows and takes the keyboard.
wxWindow* RowsWindowOf(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren())
        if (child->AcceptsFocus())
            return child;
    return nullptr;
}

} // namespace

void TellReadersOfList(wxListCtrl* list, const wxString& name)
{
    wxWindow* rows = RowsWindowOf(list);
    if (!rows ||
        !TellReadersOfItems(rows, DrawnItemsRole::List, std::make_unique<ListRows>(list), name))
        return;
    ForgetItemsAsItGoes(list, DrawingWidgetOf(rows));
    const auto changed = [rows](wxListEvent& event) {
        event.Skip();
        DrawnItemsChanged(rows);
    };
    const auto replaced = [rows](wxListEvent& event) {
        event.Skip();
        DrawnItemsReplaced(rows);
    };
    list->Bind(wxEVT_LIST_ITEM_SELECTED, changed);
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, changed);
    list->Bind(wxEVT_LIST_ITEM_FOCUSED, changed);
    list->Bind(wxEVT_LIST_INSERT_ITEM, replaced);
    list->Bind(wxEVT_LIST_DELETE_ITEM, replaced);
    list->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, replaced);
    list->Bind(wxEVT_LIST_END_LABEL_EDIT, changed);
}

} // namespace platform
