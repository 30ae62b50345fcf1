// The rules of the control's regular-expression syntax that make a pattern
// fail to compile: groups that do not pair up or hold nothing, more than nine
// groups, an unclosed character set, a reference to a group not yet closed,
// and a repeat with nothing repeatable before it.
#include "dialogs/find_replace_regex.h"

#include <vector>

namespace {
constexpr int kMaxGroups = 9;

// What the last element of the pattern was, for the repeat rules.
enum class Last
{
    Nothing,    // the start, a leading "^", a group's start, a word boundary
    Repeatable, // a character, a class, ".", "$", another repeat
    Fixed,      // a group's end or a back reference: the engine repeats neither
};

bool IsRepeat(wxUniChar c)
{
    return c == '*' || c == '+' || c == '?';
}
} // namespace

wxString CheckFindRegex(const wxString& pattern, bool posix)
{
    std::vector<int> open; // numbers of the groups opened and not yet closed
    std::vector<bool> closed(kMaxGroups + 1, false);
    int groups = 0;
    Last last = Last::Nothing;
    const size_t length = pattern.length();

    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = pattern[i];
        const bool escaped = c == '\\' && i + 1 < length;
        const wxUniChar next = escaped ? pattern[i + 1] : wxUniChar(0);
        const bool groupOpen = posix ? (!escaped && c == '(') : (escaped && next == '(');
        const bool groupClose = posix ? (!escaped && c == ')') : (escaped && next == ')');

        if (groupOpen) {
            if (++groups > kMaxGroups)
                return wxString::Format(_("It has more than %d groups."), kMaxGroups);
            open.push_back(groups);
            // An empty group cannot compile.
            const size_t after = posix ? i + 1 : i + 2;
            const bool emptyGroup = posix ? pattern.compare(after, 1, wxT(")")) == 0
                                          : pattern.compare(after, 2, wxT("\\)")) == 0;
            if (emptyGroup)
                return _("It has an empty group.");
            i = after - 1;
            last = Last::Nothing;
            continue;
        }
        if (groupClose) {
            if (open.empty())
                return _("It closes a group that was never opened.");
            closed[open.back()] = true;
            open.pop_back();
            i += posix ? 0 : 1;
            last = Last::Fixed;
            continue;
        }
        if (escaped) {
            ++i;
            if (next >= '1' && next <= '9') {
                const int group = static_cast<int>(next.GetValue() - '0');
                if (!closed[group])
                    return wxString::Format(
                        _("\\%d refers to a group that is not closed before it."), group);
                last = Last::Fixed;
            } else if (next == '<' || next == '>') {
                last = Last::Nothing;
            } else {
                last = Last::Repeatable;
            }
            continue;
        }
        if (c == '[') {
            size_t j = i + 1;
            if (j < length && pattern[j] == '^')
                ++j;
            // A "]" first in the set is one of its characters.
            if (j < length && pattern[j] == ']')
                ++j;
            for (; j < length && pattern[j] != ']'; ++j)
                if (pattern[j] == '\\')
                    ++j;
            if (j >= length)
                return _("A character set has no closing ']'.");
            i = j;
            last = Last::Repeatable;
            continue;
        }
        if (IsRepeat(c)) {
            if (last != Last::Repeatable)
                return wxString::Format(_("'%c' has nothing before it that it could repeat."), c);
            continue;
        }
        last = (c == '^' && i == 0) ? Last::Nothing : Last::Repeatable;
    }
    if (!open.empty())
        return _("It opens a group that is never closed.");
    return wxString();
}
