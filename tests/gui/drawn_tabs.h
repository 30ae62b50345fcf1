// A notebook tab as GTK draws it: where, its label and the text the label
// draws, and the tooltip GTK shows over it; asked of GTK itself.
#pragma once

#include "support/test_support.h"

#include <gtk/gtk.h>
#include <wx/notebook.h>

#include <string>
#include <vector>

namespace twtest {

// The tab's widget as GTK holds it (wx's box round its label).
inline GtkWidget* TabWidget(wxNotebook* notebook, int page)
{
    GtkNotebook* book = GTK_NOTEBOOK(notebook->GetHandle());
    return gtk_notebook_get_tab_label(book, gtk_notebook_get_nth_page(book, page));
}

// Where GTK drew the tab, in the notebook's coordinates, asked of GTK itself:
// the program's own answer is turned off with the toolkit patches
// (PatchesOff.*). Empty for a tab not drawn.
inline wxRect DrawnTabRect(wxNotebook* notebook, int page)
{
    GtkWidget* tab = TabWidget(notebook, page);
    int x = 0, y = 0;
    if (!tab || !gtk_widget_get_mapped(tab) ||
        !gtk_widget_translate_coordinates(tab, notebook->GetHandle(), 0, 0, &x, &y))
        return wxRect();
    return wxRect(x, y, gtk_widget_get_allocated_width(tab), gtk_widget_get_allocated_height(tab));
}

// The tab's label widget as GTK holds it (wx puts it in a box).
inline GtkLabel* TabLabel(wxNotebook* notebook, int page)
{
    GtkWidget* tab = TabWidget(notebook, page);
    GtkLabel* label = nullptr;
    GList* children =
        GTK_IS_CONTAINER(tab) ? gtk_container_get_children(GTK_CONTAINER(tab)) : nullptr;
    for (GList* child = children; child && !label; child = child->next)
        if (GTK_IS_LABEL(child->data))
            label = GTK_LABEL(child->data);
    g_list_free(children);
    return label;
}

// The text the label draws: its layout's runs, an ellipsis where one stands
// for part of the text.
inline std::string DrawnText(GtkLabel* label)
{
    PangoLayout* layout = gtk_label_get_layout(label);
    const char* text = pango_layout_get_text(layout);
    std::string drawn;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue;
        if (run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)
            drawn += "\u2026";
        else
            drawn.append(text + run->item->offset, size_t(run->item->length));
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return drawn;
}

// The text of the tooltip GTK shows, once one shows.
inline std::string ShownTooltip()
{
    std::string shown;
    twtest::PumpUntil([&shown] {
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window; window = window->next) {
            GtkWidget* widget = GTK_WIDGET(window->data);
            if (std::string(G_OBJECT_TYPE_NAME(widget)) != "GtkTooltipWindow" ||
                !gtk_widget_get_mapped(widget))
                continue;
            std::vector<GtkWidget*> pending{widget};
            while (!pending.empty()) {
                GtkWidget* next = pending.back();
                pending.pop_back();
                if (GTK_IS_LABEL(next) && gtk_widget_get_visible(next))
                    shown = gtk_label_get_text(GTK_LABEL(next));
                if (GTK_IS_CONTAINER(next)) {
                    GList* children = gtk_container_get_children(GTK_CONTAINER(next));
                    for (GList* child = children; child; child = child->next)
                        pending.push_back(GTK_WIDGET(child->data));
                    g_list_free(children);
                }
            }
        }
        g_list_free(windows);
        return !shown.empty();
    });
    return shown;
}

} // namespace twtest
