// Sets what the toolkit does by default and wx cannot change: the kind of
// scroll bars, how tree expanders are drawn, the keys of GTK's stock items.
#include "platform/toolkit/toolkit_settings.h"

#include <wx/window.h>

#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"
#include <cstdlib>

namespace platform {

void UsePlainScrollBars(wxWindow* window)
{
    if (!ToolkitPatchOn(ToolkitPatch::PlainScrollBars))
        return;
    if (GtkScrolledWindow* scrolled = ScrolledWidgetOf(window))
        gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
}

void UsePlainScrollBarsThroughout()
{
    GtkSettings* settings = gtk_settings_get_default();
    // GTK_OVERLAY_SCROLLING in the environment is the user's own choice.
    if (!settings || std::getenv("GTK_OVERLAY_SCROLLING") ||
        !ToolkitPatchOn(ToolkitPatch::PlainScrollBars) ||
        !g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "gtk-overlay-scrolling"))
        return;
    g_object_set(settings, "gtk-overlay-scrolling", FALSE, nullptr);
}

namespace {
bool g_drawnTreeExpanders = false;
}

void UseDrawnTreeExpanders()
{
    if (g_drawnTreeExpanders || !ToolkitPatchOn(ToolkitPatch::DrawnTreeExpanders))
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    static const char kSheet[] = "treeview.view.expander { -gtk-icon-source: builtin; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kSheet, -1, nullptr)) {
        // The application's priority: above the theme, below the user's sheet.
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_drawnTreeExpanders = true;
    }
    g_object_unref(provider); // the screen keeps its own reference
}

void DropStockMenuKeys()
{
    static bool dropped = false;
    // Without a display (a program that starts only the toolkit's base, as the
    // tests of pure logic do) GTK is not set up, and its stock interface
    // complains of every call; no menu shows there either.
    if (dropped || !gdk_display_get_default() || !ToolkitPatchOn(ToolkitPatch::NoStockMenuKeys))
        return;
    dropped = true;
    // The stock interface is deprecated, but the toolkit still looks keys up
    // through it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GSList* ids = gtk_stock_list_ids();
    for (GSList* id = ids; id; id = id->next) {
        GtkStockItem item;
        if (gtk_stock_lookup(static_cast<const gchar*>(id->data), &item) && item.keyval) {
            item.keyval = 0;
            item.modifier = GdkModifierType(0);
            gtk_stock_add(&item, 1); // copied before the old entry goes
        }
        g_free(id->data);
    }
    g_slist_free(ids);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

} // namespace platform
