// Building a tagged replacement from a match's groups.
#include "editor/tagged_replacement.h"

namespace {
// The control character an escape names, or 0 for none.
char EscapedControl(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return 0;
    }
}
} // namespace

std::string ExpandTaggedReplacement(std::string_view replacement,
                                    const std::function<std::string(int)>& group)
{
    std::string out;
    out.reserve(replacement.size());
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        // A backslash in last place is copied here, which also keeps the read of the next
        // character inside the text.
        if (c != '\\' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next >= '0' && next <= '9') {
            // The group's bytes go in as they are and are not scanned again: a backslash in the
            // matched text starts no escape.
            out += group(next - '0');
            ++i;
        } else if (next == '\\') {
            out += '\\';
            ++i;
        } else if (const char control = EscapedControl(next)) {
            out += control;
            ++i;
        } else {
            // Only the backslash is written and the index stays on it, so the next turn copies the
            // character after it: "\q" comes out as "\q".
            out += c;
        }
    }
    return out;
}
