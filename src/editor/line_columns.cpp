// Columns of a line on screen.
#include "editor/line_columns.h"

namespace {
// The names of codes 0-31: NUL SOH STX ETX EOT ENQ ACK BEL BS HT LF VT FF CR
// SO SI DLE DC1 DC2 DC3 DC4 NAK SYN ETB CAN EM SUB ESC FS GS RS US.
constexpr unsigned char kMnemonicLengths[32] = {
    3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 2, 2, 2, 2,
};
} // namespace

int ControlMnemonicLength(int code)
{
    return code >= 0 && code < 32 ? kMnemonicLengths[code] : 0;
}

int ExpandedLineColumns(const char* bytes, size_t length, int tabWidth, bool mnemonics)
{
    int extra = 0;
    if (tabWidth > 1) {
        for (size_t j = 0; j < length; ++j) {
            const int c = static_cast<unsigned char>(bytes[j]);
            if (c == '\t')
                extra += tabWidth - static_cast<int>((j + static_cast<size_t>(extra)) %
                                                     static_cast<size_t>(tabWidth));
            else if (c < 32 && mnemonics)
                extra += ControlMnemonicLength(c) - 1;
        }
    }
    return static_cast<int>(length) + extra;
}
