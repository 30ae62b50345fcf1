// Labels paired with the controls they name, for screen readers. The toolkit
// (wx 3.2.2 on GTK 3.24.38, Debian 12) pairs each label with the control after
// it in the tab order when the window is first shown, over any pairing made
// before, and names a control without a pairing by its value. With the
// toolkit patch off (see toolkit_patches.h) these do nothing, and the
// toolkit's pairing and names stand.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace platform {

// Makes the label the control's own for the accessibility interface: a
// screen reader announces the control by the label's text (less its
// mnemonic, and a closing colon or blank), and hears which label labels it;
// a mnemonic of the label goes to the control. Without it a reader names a
// field by its value, or by whatever text stands nearest. The pairing holds
// wherever the label stands: the toolkit otherwise pairs each label with the
// control after it in the tab order. A label that shows a value (the
// control is a static text) keeps its own text as its name and labels
// nothing itself.
void LabelControl(wxWindow* label, wxWindow* control);
// Has the static text, or the static box's title, label no control: a
// heading, a message or a group's title, which the toolkit would otherwise
// pair with the control after it in the tab order.
void LabelNoControl(wxWindow* label);
// Names a control that no label stands beside (a field under a heading, a
// button that shows a symbol) for a screen reader, which would otherwise
// announce it by its value or as nothing.
void NameControl(wxWindow* control, const wxString& name);
// Has a screen reader take the top-level window for a message box, as it
// takes the desktop's own, and read its message (the labels that label
// nothing) as it opens, not only its title and the button with the keyboard.
void ReadAsAlert(wxWindow* window);

} // namespace platform
