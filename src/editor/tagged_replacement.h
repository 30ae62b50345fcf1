// The text that replaces a regular-expression match, built as the styled-text
// control's own tagged replace builds it, so that a replacement worked out
// away from the control gives the control's result.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// \0 is the whole match, \1 to \9 the text of the groups (empty when a group
// took no part), \\ a backslash, and \a \b \f \n \r \t \v the control
// characters they name; a backslash before anything else, or at the end,
// stays as it is. group(n) answers the bytes of group n (0: the match).
std::string ExpandTaggedReplacement(std::string_view replacement,
                                    const std::function<std::string(int)>& group);
