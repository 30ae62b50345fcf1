// Asks GTK for the sizes its widgets request.
#include "platform/toolkit_sizes.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace platform {

namespace {

GtkWidget* WidgetOf(wxWindow* window)
{
    return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

} // namespace

int ListNaturalHeight(wxWindow* list)
{
    GtkWidget* widget = WidgetOf(list);
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return 0;
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(widget));
    if (!content || !GTK_IS_TREE_VIEW(content))
        return 0;
    // A tree view measures its rows only once it is drawn: each row is as
    // high as its cells ask for the first row's content.
    GtkTreeView* tree = GTK_TREE_VIEW(content);
    GtkTreeModel* model = gtk_tree_view_get_model(tree);
    GtkTreeIter first;
    if (!model || !gtk_tree_model_get_iter_first(model, &first))
        return 0;
    int rowHeight = 0;
    for (int n = 0; GtkTreeViewColumn* column = gtk_tree_view_get_column(tree, n); ++n) {
        gtk_tree_view_column_cell_set_cell_data(column, model, &first, FALSE, FALSE);
        int height = 0;
        gtk_tree_view_column_cell_get_size(column, nullptr, nullptr, nullptr, nullptr, &height);
        rowHeight = std::max(rowHeight, height);
    }
    int separator = 0;
    gtk_widget_style_get(content, "vertical-separator", &separator, nullptr);
    const int rows = gtk_tree_model_iter_n_children(model, nullptr);
    // Rows are spaced by the separator, which also stands above the first.
    const int natural = rows * (rowHeight + separator) + separator;
    // Inside the view's and the frame's borders and padding.
    int frame = 0;
    for (GtkWidget* part : {content, widget}) {
        GtkStyleContext* style = gtk_widget_get_style_context(part);
        const GtkStateFlags state = gtk_style_context_get_state(style);
        GtkBorder border{}, padding{};
        gtk_style_context_get_border(style, state, &border);
        gtk_style_context_get_padding(style, state, &padding);
        frame += border.top + border.bottom + padding.top + padding.bottom;
    }
    // And no lower than GTK's own least height for the list, scroll bars and
    // frame.
    const int least = ToolkitLeastSize(list).y;
    return std::max(natural + frame, least);
}

wxSize ToolkitLeastSize(wxWindow* control)
{
    GtkWidget* widget = WidgetOf(control);
    if (!widget)
        return wxSize(0, 0);
    // The size wx asked for counts as a least size to GTK: it is set aside
    // while GTK is asked.
    int requestedWidth = -1, requestedHeight = -1;
    gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
    gtk_widget_set_size_request(widget, -1, -1);
    GtkRequisition least{};
    gtk_widget_get_preferred_size(widget, &least, nullptr);
    gtk_widget_set_size_request(widget, requestedWidth, requestedHeight);
    return wxSize(least.width, least.height);
}

} // namespace platform
