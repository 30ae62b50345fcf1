// Whether the styled-text control's own regular-expression engine can compile
// a find text. The control answers a pattern it cannot compile with "not
// found", exactly as a pattern that matches nothing, so we check first.
#pragma once

#include <wx/string.h>

// Empty when the pattern compiles; otherwise what is wrong with it, for the
// user. posix: groups are "(" and ")" rather than "\(" and "\)".
wxString CheckFindRegex(const wxString& pattern, bool posix);
