// What the toolkit's accessible objects tell a screen reader, through the
// accessibility bridge, of widgets and notebook pages that are gone.
#pragma once

namespace platform {

// Patches GTK's own accessible classes, for the whole process: replaces the
// ref_state_set of fifteen of them (buttons of every kind, check and radio
// menu items, entries, spin buttons, labels, expanders, windows, notebook
// pages) and the notebook page's get_name, so that the accessible of a
// destroyed widget, or of a page taken out of its notebook, answers that it
// is defunct, and a page the name it last had. It answers for GTK 3.24's
// gtk/a11y/gtk*accessible.c, whose ref_state_set returns no state set at all
// once gtk_accessible_get_widget() is null, and gtknotebookpageaccessible.c,
// which asks the notebook for the page's tab (gtk_notebook_get_tab_label)
// after the page has left it. The bridge asks such objects as they go, and
// keeps them for some seconds after an event named them: a reader that asks
// for the whole program meanwhile (one starting up) has GTK, ATK and the
// bridge log a critical for each; nothing worse was seen (no crash, and no
// access to freed memory under valgrind). Installed only where it was
// checked: on GTK 3.24, with the accessibility bridge on (it is off when
// NO_AT_BRIDGE is 1). Once for the program, before any window is made.
void AnswerForGoneAccessibles();

} // namespace platform
