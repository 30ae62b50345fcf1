// The accessibles' questions of a page or widget that has gone, answered
// without it.
#include "platform/readers/gone_accessibles.h"

#include "platform/toolkit/toolkit_patches.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <array>
#include <utility>

namespace platform {

namespace {

using StatesFunction = AtkStateSet* (*)(AtkObject*);

AtkStateSet* GoneStates()
{
    AtkStateSet* states = atk_state_set_new();
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
}

// Notebook pages.
const gchar* (*g_pageName)(AtkObject*) = nullptr;
StatesFunction g_pageStates = nullptr;

// Whether the page is still in its notebook. The page accessible's index in
// its notebook is looked up without a complaint for a page that has left; its
// parent is gone once GTK has let go of it.
bool PageInNotebook(AtkObject* page)
{
    AtkObject* notebook = atk_object_get_parent(page);
    return GTK_IS_ACCESSIBLE(notebook) &&
           GTK_IS_NOTEBOOK(gtk_accessible_get_widget(GTK_ACCESSIBLE(notebook))) &&
           atk_object_get_index_in_parent(page) >= 0;
}

const gchar* PageName(AtkObject* page)
{
    if (page->name || PageInNotebook(page))
        return g_pageName(page);
    return nullptr;
}

AtkStateSet* PageStates(AtkObject* page)
{
    return PageInNotebook(page) ? g_pageStates(page) : GoneStates();
}

// The widget accessibles whose own state function answers nothing for a
// destroyed widget, each parent before its kinds: a kind made after its
// parent was mended inherits, or chains up to, the mended function.
GType (*const WIDGET_ACCESSIBLES[])() = {
    gtk_label_accessible_get_type,          gtk_button_accessible_get_type,
    gtk_toggle_button_accessible_get_type,  gtk_radio_button_accessible_get_type,
    gtk_link_button_accessible_get_type,    gtk_menu_button_accessible_get_type,
    gtk_entry_accessible_get_type,          gtk_spin_button_accessible_get_type,
    gtk_window_accessible_get_type,         gtk_expander_accessible_get_type,
    gtk_check_menu_item_accessible_get_type};
constexpr size_t WIDGET_KINDS = std::size(WIDGET_ACCESSIBLES);

std::array<StatesFunction, WIDGET_KINDS> g_widgetStates{};

// One function per kind, so that each calls its own kind's states and a
// chain up from a kind to its parent reaches the parent's.
template <size_t Kind> AtkStateSet* WidgetStates(AtkObject* accessible)
{
    if (!gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)))
        return GoneStates();
    return g_widgetStates[Kind](accessible);
}

template <size_t... Kind>
constexpr std::array<StatesFunction, WIDGET_KINDS> MendedStates(std::index_sequence<Kind...>)
{
    return {WidgetStates<Kind>...};
}

} // namespace

void QuietGoneAccessibles()
{
    static bool done = false;
    if (done || !ToolkitPatchOn(ToolkitPatch::QuietGoneAccessibles))
        return;
    done = true;
    // The classes live as long as the program: their references are never
    // given back.
    auto* page =
        static_cast<AtkObjectClass*>(g_type_class_ref(gtk_notebook_page_accessible_get_type()));
    g_pageName = page->get_name;
    g_pageStates = page->ref_state_set;
    page->get_name = PageName;
    page->ref_state_set = PageStates;

    constexpr auto mended = MendedStates(std::make_index_sequence<WIDGET_KINDS>());
    for (size_t kind = 0; kind < WIDGET_KINDS; ++kind) {
        auto* klass = static_cast<AtkObjectClass*>(g_type_class_ref(WIDGET_ACCESSIBLES[kind]()));
        g_widgetStates[kind] = klass->ref_state_set;
        klass->ref_state_set = mended[kind];
    }
}

} // namespace platform
