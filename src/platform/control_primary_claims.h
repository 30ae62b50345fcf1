// The editing control's own use of the primary selection, taken over: the
// control copies the whole of every new selection there (converted to wide
// characters) and pastes from it at a middle click; the program offers its
// selections itself instead, rendered only when a program asks.
#pragma once

class wxStyledTextCtrl;

namespace platform {

// Stops every editing control from claiming and pasting the primary
// selection, where the patch runs; true when it does. Called with each
// editing control as it is made, before any text goes through the toolkit's
// clipboard object (it is made anew) and before the control has text; the
// first call decides, with a hidden control inside that one.
bool TakeOverPrimarySelection(wxStyledTextCtrl& control);

// Whether the controls' own claims are stopped (the program must then offer
// the selection and paste it at a middle click itself).
bool PrimarySelectionTakenOver();

} // namespace platform
