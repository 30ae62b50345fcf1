// The key GTK draws beside a menu item, read from GTK itself, for tests that
// check a menu shows the key that runs its command.
#pragma once

#include <gtk/gtk.h>
#include <wx/menuitem.h>
#include <wx/string.h>

namespace twtest {

// What GTK draws beside a menu item: the accelerator that its accelerator
// label finds for the item in the window's accelerator group, which is also
// the key that runs it.
struct DrawnKey
{
    unsigned keyval = 0;
    unsigned modifiers = 0;
    wxString text; // as GTK names it, "Shift+Ctrl+K"; empty when none is drawn
};

inline DrawnKey DrawnKeyOf(const wxMenuItem* item)
{
    DrawnKey drawn;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item->GetMenuItem()));
    GClosure* closure = nullptr;
    g_object_get(label, "accel-closure", &closure, nullptr);
    if (!closure)
        return drawn;
    GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
    const GtkAccelKey* key =
        group ? gtk_accel_group_find(
                    group,
                    [](GtkAccelKey*, GClosure* candidate, gpointer wanted) -> gboolean {
                        return candidate == wanted;
                    },
                    closure)
              : nullptr;
    g_closure_unref(closure);
    if (!key)
        return drawn;
    drawn.keyval = key->accel_key;
    drawn.modifiers = key->accel_mods;
    gchar* text = gtk_accelerator_get_label(key->accel_key, key->accel_mods);
    drawn.text = wxString::FromUTF8(text);
    g_free(text);
    return drawn;
}

} // namespace twtest
