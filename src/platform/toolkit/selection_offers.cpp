// The desktop's selections through GTK's clipboard interface: an offer names
// the text formats and renders the text in the one asked for, at the time it
// is asked for; nothing is converted before.
#include "platform/toolkit/selection_offers.h"

#include "platform/toolkit/clipboard_guard.h"

#include <gtk/gtk.h>

#include <array>

namespace platform {

namespace {

struct Offer
{
    uint64_t number = 0;
    DesktopSelection which = DesktopSelection::Clipboard;
    TextRenderer render;
};

// The offer that owns each selection; GTK's clear function forgets it.
std::array<Offer*, 2> g_owners{};
uint64_t g_lastOffer = 0;

Offer*& OwnerOf(DesktopSelection which)
{
    return g_owners[which == DesktopSelection::Primary ? 0 : 1];
}

GtkClipboard* ClipboardOf(DesktopSelection which)
{
    return gtk_clipboard_get(which == DesktopSelection::Primary ? GDK_SELECTION_PRIMARY
                                                                : GDK_SELECTION_CLIPBOARD);
}

GdkAtom Utf8Atom()
{
    return gdk_atom_intern_static_string("UTF8_STRING");
}

void RenderOffer(GtkClipboard*, GtkSelectionData* data, guint, gpointer user)
{
    const std::string text = static_cast<Offer*>(user)->render();
    const GdkAtom target = gtk_selection_data_get_target(data);
    if (target == Utf8Atom() ||
        target == gdk_atom_intern_static_string("text/plain;charset=utf-8")) {
        // The bytes as they are: GTK's own text setter would stop at a zero byte.
        gtk_selection_data_set(data, target, 8, reinterpret_cast<const guchar*>(text.data()),
                               int(text.size()));
        return;
    }
    // Latin-1 and compound text: GTK converts.
    gtk_selection_data_set_text(data, text.data(), int(text.size()));
}

void ForgetOffer(GtkClipboard*, gpointer user)
{
    auto* offer = static_cast<Offer*>(user);
    Offer*& owner = OwnerOf(offer->which);
    if (owner == offer)
        owner = nullptr;
    delete offer;
}

} // namespace

uint64_t OfferText(DesktopSelection which, TextRenderer render)
{
    auto* offer = new Offer{++g_lastOffer, which, std::move(render)};
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    int count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    // An earlier offer of ours is forgotten within the call.
    const bool owned = gtk_clipboard_set_with_data(ClipboardOf(which), targets, guint(count),
                                                   RenderOffer, ForgetOffer, offer);
    gtk_target_table_free(targets, count);
    if (!owned) {
        delete offer;
        return 0;
    }
    OwnerOf(which) = offer;
    return offer->number;
}

bool OfferStands(DesktopSelection which, uint64_t offer)
{
    const Offer* owner = OwnerOf(which);
    return owner && offer != 0 && owner->number == offer;
}

std::optional<std::string> ReadText(DesktopSelection which)
{
    if (const Offer* owner = OwnerOf(which))
        return owner->render();
    // GTK waits in a loop of its own, in which anything may run: nothing
    // else uses the clipboard meanwhile, and this waits for no other use.
    if (ClipboardInUse())
        return std::nullopt;
    const ClipboardWait wait;
    GtkClipboard* clipboard = ClipboardOf(which);
    // UTF-8 first, as bytes: the text getter would stop at a zero byte.
    if (GtkSelectionData* data = gtk_clipboard_wait_for_contents(clipboard, Utf8Atom())) {
        std::optional<std::string> text;
        const int length = gtk_selection_data_get_length(data);
        if (length >= 0 && gtk_selection_data_get_data_type(data) == Utf8Atom())
            text.emplace(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                         size_t(length));
        gtk_selection_data_free(data);
        if (text)
            return text;
    }
    // An owner of older formats only: GTK converts them to UTF-8.
    if (gchar* plain = gtk_clipboard_wait_for_text(clipboard)) {
        std::string text(plain);
        g_free(plain);
        return text;
    }
    return std::nullopt;
}

} // namespace platform
