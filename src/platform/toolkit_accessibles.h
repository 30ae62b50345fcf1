// What the toolkit's accessible objects tell a screen reader, through the
// accessibility bridge, of widgets and notebook pages that are gone.
#pragma once

namespace platform {

// Has the toolkit's accessible of a destroyed widget, and of a notebook page
// taken out of its notebook, answer that it is defunct, and nothing to keep,
// when asked for its states (and a page its own name only). GTK answers no
// states at all for text fields, labels, buttons, windows and a few more
// kinds once their widget is destroyed, and a page asks its notebook about
// the page's tab after the page has left, and after the page has forgotten
// its notebook. The accessibility bridge asks as the page leaves, when a
// screen reader listens, and keeps such objects for some seconds after an
// event named them: a reader that asks for the whole program meanwhile (one
// starting up) makes GTK, ATK and GLib complain for each. Once for the
// program, before any window is made.
void AnswerForGoneAccessibles();

} // namespace platform
