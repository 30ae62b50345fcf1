// Shortened notebook tab titles, through GTK's labels.
#include "platform/toolkit/notebook_tabs.h"

#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"

namespace platform {

namespace {

// The label of a tab: the tab widget itself, or the first label inside it
// (wx puts the label in a box, beside the page's image).
GtkLabel* TabLabel(GtkWidget* tab)
{
    if (!tab)
        return nullptr;
    if (GTK_IS_LABEL(tab))
        return GTK_LABEL(tab);
    if (!GTK_IS_CONTAINER(tab))
        return nullptr;
    GtkLabel* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(tab));
    for (GList* child = children; child && !found; child = child->next)
        found = TabLabel(static_cast<GtkWidget*>(child->data));
    g_list_free(children);
    return found;
}

const char kShortened[] = "tarnwick-shortened-tab";

// Shows the whole title while the label draws it shortened.
gboolean OnQueryTooltip(GtkWidget* widget, gint, gint, gboolean, GtkTooltip* tooltip, gpointer)
{
    GtkLabel* label = GTK_LABEL(widget);
    if (!pango_layout_is_ellipsized(gtk_label_get_layout(label)))
        return FALSE;
    // Plain text: a title is never read as markup.
    gtk_tooltip_set_text(tooltip, gtk_label_get_text(label));
    return TRUE;
}

} // namespace

bool ToolkitShortensTabTitles()
{
    return ToolkitPatchOn(ToolkitPatch::ShortenedTabTitles);
}

void ShortenNotebookTabs(wxWindow* notebook, int maxChars)
{
    if (!ToolkitShortensTabTitles())
        return;
    GtkWidget* widget = GtkWidgetOf(notebook);
    if (!widget || !GTK_IS_NOTEBOOK(widget))
        return;
    GtkNotebook* book = GTK_NOTEBOOK(widget);
    for (int page = 0; page < gtk_notebook_get_n_pages(book); ++page) {
        GtkLabel* label =
            TabLabel(gtk_notebook_get_tab_label(book, gtk_notebook_get_nth_page(book, page)));
        if (!label)
            continue;
        // A notebook that scrolls its tabs gives each the least width it
        // asks for: a long title asks for its whole shortened width.
        const bool tooLong = g_utf8_strlen(gtk_label_get_text(label), -1) > maxChars;
        gtk_label_set_ellipsize(label, tooLong ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_NONE);
        gtk_label_set_width_chars(label, tooLong ? maxChars : -1);
        gtk_label_set_max_width_chars(label, tooLong ? maxChars : -1);
        if (!g_object_get_data(G_OBJECT(label), kShortened)) {
            g_object_set_data(G_OBJECT(label), kShortened, GINT_TO_POINTER(1));
            gtk_widget_set_has_tooltip(GTK_WIDGET(label), TRUE);
            g_signal_connect(label, "query-tooltip", G_CALLBACK(OnQueryTooltip), nullptr);
        }
    }
}

} // namespace platform
