// Has the toolkit's accessibles of widgets and notebook pages that are gone
// answer "defunct" when asked for their states, in GTK's classes of them.
#include "platform/toolkit_accessibles.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace platform {

namespace {

using RefStateSet = AtkStateSet* (*)(AtkObject*);
using GetName = const gchar* (*)(AtkObject*);

// The kinds of accessible whose states GTK 3.24 (as Debian 12 ships it)
// cannot tell once what they stand for is gone: most answer no state set at
// all, a notebook page asks its notebook, which it no longer has. The other
// kinds answer a set that says "defunct", as ATK expects.
GType (*const kKindsWithoutStatesWhenGone[])() = {
    gtk_button_accessible_get_type,          gtk_toggle_button_accessible_get_type,
    gtk_radio_button_accessible_get_type,    gtk_link_button_accessible_get_type,
    gtk_lock_button_accessible_get_type,     gtk_menu_button_accessible_get_type,
    gtk_scale_button_accessible_get_type,    gtk_check_menu_item_accessible_get_type,
    gtk_radio_menu_item_accessible_get_type, gtk_entry_accessible_get_type,
    gtk_spin_button_accessible_get_type,     gtk_label_accessible_get_type,
    gtk_expander_accessible_get_type,        gtk_window_accessible_get_type,
    gtk_notebook_page_accessible_get_type,
};
constexpr size_t KIND_COUNT = std::size(kKindsWithoutStatesWhenGone);

// Each kind's own answer, which a kind made from it also reaches by asking
// its parent kind: one slot and one replacement per kind.
RefStateSet g_toolkitAnswer[KIND_COUNT];

GetName g_toolkitPageName;

const char kLastPageName[] = "tarnwick-last-page-name";

GtkWidget* WidgetOf(AtkObject* accessible)
{
    return accessible && GTK_IS_ACCESSIBLE(accessible)
               ? gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible))
               : nullptr;
}

// A page's accessible stands for its notebook's page until the page leaves
// the notebook; it learns so only after the page has left, and then forgets
// its notebook.
bool PageLeftNotebook(AtkObject* page)
{
    GtkWidget* notebook = WidgetOf(atk_object_get_parent(page));
    if (!notebook || !GTK_IS_NOTEBOOK(notebook))
        return true;
    AtkObject* content = atk_object_ref_accessible_child(page, 0);
    GtkWidget* contentWidget = WidgetOf(content);
    if (content)
        g_object_unref(content);
    return !contentWidget || gtk_notebook_page_num(GTK_NOTEBOOK(notebook), contentWidget) < 0;
}

bool IsGone(AtkObject* accessible)
{
    if (GTK_IS_ACCESSIBLE(accessible))
        return WidgetOf(accessible) == nullptr;
    if (GTK_IS_NOTEBOOK_PAGE_ACCESSIBLE(accessible))
        return PageLeftNotebook(accessible);
    return false;
}

// A page's name is its tab's title, which it asks of its notebook, as it
// does for its states; once it has left, the name it gave last.
const gchar* PageName(AtkObject* page)
{
    if (IsGone(page))
        return static_cast<const gchar*>(g_object_get_data(G_OBJECT(page), kLastPageName));
    const gchar* name = g_toolkitPageName(page);
    g_object_set_data_full(G_OBJECT(page), kLastPageName, g_strdup(name), g_free);
    return name;
}

// The bridge stays off when NO_AT_BRIDGE is 1; without it nothing asks.
bool BridgeOn()
{
    const gchar* off = g_getenv("NO_AT_BRIDGE");
    return !off || std::strtol(off, nullptr, 10) != 1;
}

// Defunct, and nothing to keep: the bridge stops following an object once it
// is defunct, and would otherwise take one still waiting to be followed into
// the tree it keeps, where the object stays after it is freed.
template <size_t Kind> AtkStateSet* RefStateSetOrDefunct(AtkObject* accessible)
{
    if (!IsGone(accessible))
        return g_toolkitAnswer[Kind](accessible);
    AtkStateSet* states = atk_state_set_new();
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    atk_state_set_add_state(states, ATK_STATE_TRANSIENT);
    return states;
}

// Kinds made from `type` before now copied its answer when their class was
// made; later ones copy the replacement.
void ReplaceInMadeKinds(GType type, RefStateSet toolkitAnswer, RefStateSet replacement)
{
    guint count = 0;
    GType* children = g_type_children(type, &count);
    for (guint i = 0; i < count; ++i) {
        auto* made = static_cast<AtkObjectClass*>(g_type_class_peek(children[i]));
        if (!made || made->ref_state_set != toolkitAnswer)
            continue;
        made->ref_state_set = replacement;
        ReplaceInMadeKinds(children[i], toolkitAnswer, replacement);
    }
    g_free(children);
}

template <size_t Kind> void Replace()
{
    const GType type = kKindsWithoutStatesWhenGone[Kind]();
    // Kept for the program: the replacement stays in the class.
    auto* kind = static_cast<AtkObjectClass*>(g_type_class_ref(type));
    g_toolkitAnswer[Kind] = kind->ref_state_set;
    kind->ref_state_set = RefStateSetOrDefunct<Kind>;
    ReplaceInMadeKinds(type, g_toolkitAnswer[Kind], RefStateSetOrDefunct<Kind>);
}

template <size_t... Kinds> void ReplaceAll(std::index_sequence<Kinds...>)
{
    (Replace<Kinds>(), ...);
}

} // namespace

void AnswerForGoneAccessibles()
{
    static bool installed = false;
    if (installed || gtk_get_major_version() != 3 || gtk_get_minor_version() != 24 || !BridgeOn())
        return;
    installed = true;
    ReplaceAll(std::make_index_sequence<KIND_COUNT>());
    auto* page = static_cast<AtkObjectClass*>(g_type_class_ref(GTK_TYPE_NOTEBOOK_PAGE_ACCESSIBLE));
    g_toolkitPageName = page->get_name;
    page->get_name = PageName;
}

} // namespace platform
