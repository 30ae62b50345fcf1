// Asks GTK for the sizes its widgets request and the places of notebook tabs.
#include "platform/toolkit/toolkit_sizes.h"

#include <wx/settings.h>
#include <wx/window.h>

#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"

#include <algorithm>

namespace platform {

namespace {

bool SizesOn()
{
    return ToolkitPatchOn(ToolkitPatch::ToolkitSizes);
}

// The window's widget, to be asked for its sizes; null with the patch off,
// when every answer is that the toolkit cannot say.
GtkWidget* SizedWidgetOf(const wxWindow* window)
{
    return SizesOn() ? GtkWidgetOf(window) : nullptr;
}

wxSize MinimumSizeOf(GtkWidget* widget)
{
    int width = 0, height = 0;
    if (widget) {
        gtk_widget_get_preferred_width(widget, &width, nullptr);
        gtk_widget_get_preferred_height(widget, &height, nullptr);
    }
    return wxSize(width, height);
}

} // namespace

int ListNaturalHeight(wxWindow* list)
{
    GtkWidget* widget = SizedWidgetOf(list);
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
    GtkWidget* widget = SizedWidgetOf(control);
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

wxSize ScrollBarsMinimumSize(const wxWindow* window)
{
    if (!SizesOn()) {
        // wx tells only how thick scroll bars are; four times that is more
        // than GTK's default theme needs along a bar for its slider.
        const int vertical = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window));
        const int horizontal = std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, window));
        return wxSize(4 * horizontal + vertical, 4 * vertical + horizontal);
    }
    GtkScrolledWindow* scrolled = ScrolledWidgetOf(window);
    if (!scrolled)
        return wxSize(0, 0);
    // The horizontal bar runs beside the vertical one, and the other way round.
    const wxSize vertical = MinimumSizeOf(gtk_scrolled_window_get_vscrollbar(scrolled));
    const wxSize horizontal = MinimumSizeOf(gtk_scrolled_window_get_hscrollbar(scrolled));
    return wxSize(horizontal.x + vertical.x, vertical.y + horizontal.y);
}

int ShowAllNotebookTabs(wxWindow* notebook, int maxWidth)
{
    GtkWidget* widget = SizedWidgetOf(notebook);
    if (!widget || !GTK_IS_NOTEBOOK(widget))
        return 0;
    GtkNotebook* book = GTK_NOTEBOOK(widget);
    gtk_notebook_set_scrollable(book, FALSE);
    const int width = MinimumSizeOf(widget).x;
    if (width <= maxWidth)
        return width;
    gtk_notebook_set_scrollable(book, TRUE);
    return 0;
}

wxRect NotebookTabRect(const wxWindow* notebook, int page)
{
    GtkWidget* widget = SizedWidgetOf(notebook);
    if (!widget || !GTK_IS_NOTEBOOK(widget) || page < 0)
        return wxRect();
    GtkNotebook* book = GTK_NOTEBOOK(widget);
    GtkWidget* child = gtk_notebook_get_nth_page(book, page);
    GtkWidget* label = child ? gtk_notebook_get_tab_label(book, child) : nullptr;
    int x = 0, y = 0;
    if (!label || !gtk_widget_get_mapped(label) ||
        !gtk_widget_translate_coordinates(label, widget, 0, 0, &x, &y))
        return wxRect();
    return wxRect(x, y, gtk_widget_get_allocated_width(label),
                  gtk_widget_get_allocated_height(label));
}

} // namespace platform
