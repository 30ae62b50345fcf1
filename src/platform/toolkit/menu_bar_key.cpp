// The key that opens a window's menu bar, read from GTK's settings.
#include "platform/toolkit/menu_bar_key.h"

#include <wx/accel.h>
#include <wx/defs.h>

#include <gtk/gtk.h>

namespace platform {

KeyCombination MenuBarOpeningKey()
{
    KeyCombination combination;
    GtkSettings* settings = gtk_settings_get_default();
    // Without a display there is no menu bar to open, but the key it would
    // have is GTK's own default.
    gchar* text = nullptr;
    if (settings)
        g_object_get(settings, "gtk-menu-bar-accel", &text, nullptr);
    guint keyval = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    gtk_accelerator_parse(settings ? (text ? text : "") : "F10", &keyval, &modifiers);
    g_free(text);
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) {
        combination.keyCode = WXK_F1 + int(keyval - GDK_KEY_F1);
    } else {
        // A letter is the toolkit's upper-case character code.
        const gunichar ch = gdk_keyval_to_unicode(gdk_keyval_to_upper(keyval));
        if (ch > ' ' && ch < 0x7f)
            combination.keyCode = int(ch);
    }
    if (combination.keyCode == 0)
        return combination;
    if (modifiers & GDK_MOD1_MASK)
        combination.modifiers |= wxACCEL_ALT;
    if (modifiers & GDK_CONTROL_MASK)
        combination.modifiers |= wxACCEL_CTRL;
    if (modifiers & GDK_SHIFT_MASK)
        combination.modifiers |= wxACCEL_SHIFT;
    return combination;
}

} // namespace platform
