// The notebook page accessible's questions of a page that has left, answered
// without its notebook.
#include "platform/notebook_page_accessibles.h"

#include "platform/toolkit_patches.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

namespace platform {

namespace {

const gchar* (*g_pageName)(AtkObject*) = nullptr;
AtkStateSet* (*g_pageStates)(AtkObject*) = nullptr;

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
    if (PageInNotebook(page))
        return g_pageStates(page);
    AtkStateSet* states = atk_state_set_new();
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
}

} // namespace

void QuietLeftNotebookPages()
{
    static bool done = false;
    if (done || !ToolkitPatchOn(ToolkitPatch::QuietLeftNotebookPages))
        return;
    done = true;
    // The class lives as long as the program: the reference is never given back.
    auto* klass =
        static_cast<AtkObjectClass*>(g_type_class_ref(gtk_notebook_page_accessible_get_type()));
    g_pageName = klass->get_name;
    g_pageStates = klass->ref_state_set;
    klass->get_name = PageName;
    klass->ref_state_set = PageStates;
}

} // namespace platform
