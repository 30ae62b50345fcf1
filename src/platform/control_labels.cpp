// Pairs labels with the controls they label, for the accessibility interface,
// through GTK's own interface.
#include "platform/control_labels.h"

#include <wx/control.h>
#include <wx/window.h>

#include "platform/gtk_widget_of.h"
#include "platform/toolkit_patches.h"

namespace platform {

namespace {

const char kLabelPairing[] = "tarnwick-label-pairing";

// The control a label labels, as the program paired them; none for a label
// that labels no control. Cleared when the control goes.
struct LabelPairing
{
    GtkWidget* control = nullptr;
};

void ForgetControl(LabelPairing* pairing)
{
    if (pairing->control)
        g_object_remove_weak_pointer(G_OBJECT(pairing->control),
                                     reinterpret_cast<gpointer*>(&pairing->control));
    pairing->control = nullptr;
}

// The toolkit pairs each label, and each static box's title, with the control
// that follows it in the window's tab order when the window is first shown,
// over the pairing made before; a label placed after its control, or one that
// labels no control, then labels its neighbour. The program's pairing is put
// back. A label that GTK unpairs because its control went stays unpaired.
void KeepPairing(GObject* label, GParamSpec*, gpointer data)
{
    auto* pairing = static_cast<LabelPairing*>(data);
    GtkWidget* now = gtk_label_get_mnemonic_widget(GTK_LABEL(label));
    if (now && now != pairing->control)
        gtk_label_set_mnemonic_widget(GTK_LABEL(label), pairing->control);
}

void PairLabel(GtkWidget* label, GtkWidget* control)
{
    auto* pairing = static_cast<LabelPairing*>(g_object_get_data(G_OBJECT(label), kLabelPairing));
    if (!pairing) {
        pairing = new LabelPairing;
        g_object_set_data_full(G_OBJECT(label), kLabelPairing, pairing, [](gpointer data) {
            auto* gone = static_cast<LabelPairing*>(data);
            ForgetControl(gone);
            delete gone;
        });
        g_signal_connect(label, "notify::mnemonic-widget", G_CALLBACK(KeepPairing), pairing);
    }
    ForgetControl(pairing);
    pairing->control = control;
    if (control)
        g_object_add_weak_pointer(G_OBJECT(control),
                                  reinterpret_cast<gpointer*>(&pairing->control));
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), control);
}

// The label of a static text, or the title of a static box; null for other
// windows.
GtkWidget* LabelWidgetOf(const wxWindow* window)
{
    GtkWidget* widget = GtkWidgetOf(window);
    if (widget && GTK_IS_FRAME(widget))
        widget = gtk_frame_get_label_widget(GTK_FRAME(widget));
    return widget && GTK_IS_LABEL(widget) ? widget : nullptr;
}

// The first widget inside that takes the keyboard, or null.
GtkWidget* FocusableInside(GtkWidget* widget)
{
    if (gtk_widget_get_can_focus(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = FocusableInside(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

void NameFor(GtkWidget* widget, const wxString& name)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(widget))
        atk_object_set_name(accessible, name.utf8_str());
}

} // namespace

void LabelControl(wxWindow* label, wxWindow* control)
{
    if (!ToolkitPatchOn(ToolkitPatch::PairedLabels))
        return;
    GtkWidget* labelWidget = LabelWidgetOf(label);
    // The part that takes the keyboard, which a reader announces (a list's
    // rows, not the frame round them).
    GtkWidget* controlWidget = control ? control->GetConnectWidget() : nullptr;
    // GTK labels no box (a slider with its value beside it is one): the part
    // inside that takes the keyboard is labelled instead.
    if (controlWidget && GTK_IS_BOX(controlWidget))
        if (GtkWidget* inside = FocusableInside(controlWidget))
            controlWidget = inside;
    if (!labelWidget || !controlWidget)
        return;
    PairLabel(labelWidget, controlWidget);
    // A label that shows a value is named by that value, and labels nothing.
    if (GTK_IS_LABEL(controlWidget)) {
        PairLabel(controlWidget, nullptr);
        return;
    }
    wxString name = wxControl::RemoveMnemonics(label->GetLabel());
    name.Trim(true).Trim(false);
    if (name.EndsWith(wxS(":")))
        name.RemoveLast().Trim(true);
    NameFor(controlWidget, name);
    if (GtkWidgetOf(control) != controlWidget)
        NameFor(GtkWidgetOf(control), name);
}

void LabelNoControl(wxWindow* label)
{
    if (!ToolkitPatchOn(ToolkitPatch::PairedLabels))
        return;
    if (GtkWidget* labelWidget = LabelWidgetOf(label))
        PairLabel(labelWidget, nullptr);
}

void NameControl(wxWindow* control, const wxString& name)
{
    GtkWidget* focused = control ? control->GetConnectWidget() : nullptr;
    if (!focused || !ToolkitPatchOn(ToolkitPatch::PairedLabels))
        return;
    NameFor(focused, name);
    if (GtkWidgetOf(control) != focused)
        NameFor(GtkWidgetOf(control), name);
}

void ReadAsAlert(wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget)
        return;
    // GTK's own message dialogs are alerts: a reader reads an alert's message
    // as it opens, while of any other window only its title and focus.
    if (AtkObject* accessible = gtk_widget_get_accessible(widget))
        atk_object_set_role(accessible, ATK_ROLE_ALERT);
}

} // namespace platform
