// The keystroke synthesiser: reads a macro text and sends its keys.
#include "keymacros/key_sender.h"

#include "keymacros/key_name_table.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"

#include <algorithm>
#include <climits>
#include <iterator>

using platform::KEYEVENTF_EXTENDEDKEY;
using platform::KEYEVENTF_KEYUP;
using platform::VK_CAPITAL;
using platform::VK_CONTROL;
using platform::VK_MENU;
using platform::VK_RETURN;
using platform::VK_SHIFT;

namespace {

// How often a text looks whether the user has let go of every key.
constexpr int KEY_RELEASE_WAIT_MS = 128;
// A long WAIT sleeps in slices, so that a stop request is seen.
constexpr unsigned long WAIT_SLICE_MS = 20;
// A count or a WAIT beyond these is taken as the most: a mistyped number
// must not keep the keyboard busy for hours.
constexpr long long MAX_PRESS_COUNT = 1000;
constexpr long long MAX_WAIT_MS = 60000;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The next whitespace-delimited word from pos; empty at the end.
std::string NextWord(const std::string& text, size_t& pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// A decimal integer with optional leading blanks and sign, read up to the
// first character that is not a digit and held within int; false when no
// digit comes.
bool ReadInteger(const std::string& text, long long& value)
{
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    if (pos >= text.size() || !IsDigit(text[pos]))
        return false;
    value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        value = std::min<long long>(value * 10 + (text[pos] - '0'), INT_MAX);
    if (negative)
        value = -value;
    return true;
}

// The character starting at pos in UTF-8 text; pos moves past it. A broken
// sequence gives the replacement character for its first byte.
char32_t DecodeUtf8(const std::string& text, size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t ch = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        ch = lead & 0x07;
    } else {
        return REPLACEMENT_CHARACTER;
    }
    if (pos + size_t(length) > text.size())
        return REPLACEMENT_CHARACTER;
    for (int i = 0; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[pos + size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return REPLACEMENT_CHARACTER;
        ch = (ch << 6) | (next & 0x3F);
    }
    pos += size_t(length);
    return ch;
}

bool IsModifierKey(int virtualKey)
{
    return (virtualKey >= VK_SHIFT && virtualKey <= VK_MENU) ||
           (virtualKey >= platform::VK_LSHIFT && virtualKey <= platform::VK_RMENU);
}

enum class Mode
{
    Press, // press count times
    Up,
    Down,
    On,
    Off,
};

} // namespace

std::string WxToUtf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

wxString Utf8ToWx(const std::string& bytes)
{
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

KeySender::KeySender() : KeySender(CreatePlatformKeyOutput()) {}

KeySender::KeySender(std::unique_ptr<KeyOutput> keyOutput) : output(std::move(keyOutput))
{
    shiftScanCode = output->ScanCode(VK_SHIFT);
    ctrlScanCode = output->ScanCode(VK_CONTROL);
    altScanCode = output->ScanCode(VK_MENU);
}

KeySender::~KeySender()
{
    FinishRun();
}

void KeySender::FinishRun()
{
    ReleaseKeysDown();
    output->RestoreKeymap();
}

void KeySender::SendKeys(const wxString& text, wxWindow* /*window*/)
{
    bool capsLockWasOn = false;
    if (capsLockOff)
        capsLockWasOn = SetToggleKey(VK_CAPITAL, false);
    WaitForReleasedKeys();

    const std::string bytes = WxToUtf8(text);
    size_t pos = 0;
    typing = true;
    while (pos < bytes.size() && !ShouldStop()) {
        const char c = bytes[pos];
        if (c == '!') {
            modifierState |= altPending;
            ++pos;
            continue;
        }
        if (c == '^') {
            modifierState |= ctrlPending;
            ++pos;
            continue;
        }
        if (c == '+') {
            modifierState |= shiftPending;
            ++pos;
            continue;
        }
        if (c == '{') {
            std::string content;
            size_t after = pos + 1;
            if (ReadToken('}', bytes, content, after)) {
                SendToken(content);
                pos = after;
            } else {
                SendChar('{');
                ++pos;
            }
        } else if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
            // A line break written as CR LF is one Enter, as "\n" alone is.
            ++pos;
            continue;
        } else {
            SendChar(DecodeUtf8(bytes, pos));
        }
        modifierState &= altHeld | shiftHeld | ctrlHeld;
    }
    typing = false;

    // Nothing the text pressed stays down after it, whether it ended or was stopped.
    ReleaseKeysDown();
    if (capsLockOff)
        SetToggleKey(VK_CAPITAL, capsLockWasOn);
}

void KeySender::WaitForReleasedKeys()
{
    // The keys that chose the macro are still down as it starts: those of its
    // shortcut, or the Return that chose Play in a menu, which would otherwise
    // stand for the text's own Return. The wait has no limit, as a key held
    // is the user's to let go; a stop request ends it.
    while (output->AnyKeyDown() && !ShouldStop())
        output->Pause(KEY_RELEASE_WAIT_MS);
}

bool KeySender::ReadToken(char stop, const std::string& text, std::string& content, size_t& pos)
{
    const size_t found = text.find(stop, pos);
    if (found == std::string::npos) {
        content = pos < text.size() ? text.substr(pos) : std::string();
        pos = text.size();
        return false;
    }
    content = text.substr(pos, found - pos);
    pos = found + 1;
    return true;
}

void KeySender::SendToken(const std::string& content)
{
    size_t pos = 0;
    const std::string name = UpperAscii(NextWord(content, pos));
    const std::string argument = UpperAscii(NextWord(content, pos));

    Mode mode = Mode::Press;
    long long count = 1;
    if (argument == "UP")
        mode = Mode::Up;
    else if (argument == "DOWN" || argument == "DN")
        mode = Mode::Down;
    else if (argument == "ON")
        mode = Mode::On;
    else if (argument == "OFF")
        mode = Mode::Off;
    else if (!ReadInteger(argument, count) || count < 1)
        count = 1;
    count = std::min(count, MAX_PRESS_COUNT);

    const KeyNameTable& table = GetKeyNameTable();
    const int index = name.empty() ? -1 : table.Find(Utf8ToWx(name));
    if (index < 0) {
        // Not a key name: the content is text, every character typed with the
        // prefixes pending when the construct began.
        const uint32_t pending = modifierState & (altPending | shiftPending | ctrlPending);
        size_t at = 0;
        while (at < content.size() && !ShouldStop()) {
            modifierState = (modifierState & (altHeld | shiftHeld | ctrlHeld)) | pending;
            SendChar(DecodeUtf8(content, at));
        }
        return;
    }

    const int code = table.GetCode(index);
    if (table.GetKind(index) == KeyNameTable::VIRTUAL_KEY) {
        switch (mode) {
        case Mode::Up:
            KeyUp(code, false);
            break;
        case Mode::Down:
            KeyDown(code, false);
            break;
        case Mode::On:
        case Mode::Off:
            SetToggleKey(code, mode == Mode::On);
            break;
        case Mode::Press:
            SendModifiers(0, true);
            for (long long i = 0; i < count && !ShouldStop(); ++i)
                KeyPress(code, false);
            SendModifiers(0, false);
            break;
        }
        return;
    }

    switch (code) {
    case KeyNameTable::SPECIAL_ALT:
    case KeyNameTable::SPECIAL_NUMPADENTER: {
        if (code == KeyNameTable::SPECIAL_ALT && (modifierState & altHeld))
            break;
        const int key = code == KeyNameTable::SPECIAL_ALT ? VK_MENU : VK_RETURN;
        const bool extended = code == KeyNameTable::SPECIAL_NUMPADENTER;
        if (mode == Mode::Up)
            KeyUp(key, extended);
        else if (mode == Mode::Down)
            KeyDown(key, extended);
        else
            KeyPress(key, extended);
        break;
    }
    case KeyNameTable::SPECIAL_CTRLDOWN:
    case KeyNameTable::SPECIAL_ALTDOWN:
    case KeyNameTable::SPECIAL_SHIFTDOWN:
    case KeyNameTable::SPECIAL_CTRLUP:
    case KeyNameTable::SPECIAL_ALTUP:
    case KeyNameTable::SPECIAL_SHIFTUP: {
        const bool down = code == KeyNameTable::SPECIAL_CTRLDOWN ||
                          code == KeyNameTable::SPECIAL_ALTDOWN ||
                          code == KeyNameTable::SPECIAL_SHIFTDOWN;
        uint32_t flag = shiftHeld;
        int key = VK_SHIFT;
        uint32_t scanCode = shiftScanCode;
        if (code == KeyNameTable::SPECIAL_CTRLDOWN || code == KeyNameTable::SPECIAL_CTRLUP) {
            flag = ctrlHeld;
            key = VK_CONTROL;
            scanCode = ctrlScanCode;
        } else if (code == KeyNameTable::SPECIAL_ALTDOWN || code == KeyNameTable::SPECIAL_ALTUP) {
            flag = altHeld;
            key = VK_MENU;
            scanCode = altScanCode;
        }
        if (down && !(modifierState & flag)) {
            modifierState |= flag;
            Event(key, scanCode, 0);
        } else if (!down && (modifierState & flag)) {
            modifierState &= ~flag;
            Event(key, scanCode, KEYEVENTF_KEYUP);
        }
        break;
    }
    case KeyNameTable::SPECIAL_ASC: {
        // A decimal code and nothing else: any other character refuses the
        // whole construct rather than press some other key.
        if (argument.empty() || argument.find_first_not_of("0123456789") != std::string::npos)
            break;
        uint32_t value = 0;
        for (char digit : argument) {
            value = value * 10 + uint32_t(digit - '0');
            if (value > 0x10FFFF)
                break;
        }
        SendAscCode(value);
        break;
    }
    case KeyNameTable::SPECIAL_WAIT: {
        long long milliseconds = 0;
        if (!ReadInteger(argument, milliseconds))
            milliseconds = 0;
        milliseconds = std::min(milliseconds, MAX_WAIT_MS);
        while (milliseconds > 0 && !ShouldStop()) {
            const unsigned long slice =
                std::min<unsigned long>(WAIT_SLICE_MS, static_cast<unsigned long>(milliseconds));
            output->Pause(slice);
            milliseconds -= static_cast<long long>(slice);
        }
        break;
    }
    default:
        break;
    }
}

void KeySender::SendChar(char32_t ch)
{
    // The key that types the character at the Shift level the text asks
    // for, where the layout has it on two keys: "+<" is typed as Shift with
    // the comma key, not as Shift with the key that gives "<" alone.
    int16_t scan = output->KeyScan(ch, (modifierState & (shiftPending | shiftHeld)) != 0);
    // A character on the third or fourth level of its key takes AltGr, which
    // on X11 is a key of its own, not Ctrl with Alt: type it as a character.
    if (scan != -1 && ((scan >> 8) & 0x06) == 0x06)
        scan = -1;
    if (scan == -1) {
        SendAscCode(uint32_t(ch));
        return;
    }
    const int shiftState = (scan >> 8) & 0xFF;
    SendModifiers(shiftState, true);
    KeyPress(scan & 0xFF, false);
    SendModifiers(shiftState, false);
}

void KeySender::SendAscCode(uint32_t code)
{
    // On X11, Alt with keypad digits types nothing: the character is typed on
    // a key bound to it for the purpose. Prefixes do not apply, as to every
    // special name.
    const bool valid = code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (valid && (!typing || !beforePress || beforePress()) &&
        output->CharKeyEvent(char32_t(code), 0)) {
        Pause(keyDownDelay);
        output->CharKeyEvent(char32_t(code), KEYEVENTF_KEYUP);
        Pause(keyUpDelay);
    }
    modifierState &= altHeld | shiftHeld | ctrlHeld;
}

void KeySender::SendModifiers(int shiftState, bool press)
{
    if (press) {
        if ((shiftState & 0x02) && !(modifierState & ctrlHeld))
            modifierState |= ctrlPending;
        if ((shiftState & 0x04) && !(modifierState & altHeld))
            modifierState |= altPending;
        if ((shiftState & 0x01) && !(modifierState & shiftHeld))
            modifierState |= shiftPending;
        if ((modifierState & shiftPending) && !(modifierState & shiftHeld))
            Event(VK_SHIFT, shiftScanCode, 0);
        if ((modifierState & ctrlPending) && !(modifierState & ctrlHeld))
            Event(VK_CONTROL, ctrlScanCode, 0);
        if ((modifierState & altPending) && !(modifierState & altHeld))
            Event(VK_MENU, altScanCode, 0);
        Pause(keyDownDelay);
    } else {
        if ((modifierState & altPending) && !(modifierState & altHeld))
            Event(VK_MENU, altScanCode, KEYEVENTF_KEYUP);
        if ((modifierState & ctrlPending) && !(modifierState & ctrlHeld))
            Event(VK_CONTROL, ctrlScanCode, KEYEVENTF_KEYUP);
        if ((modifierState & shiftPending) && !(modifierState & shiftHeld))
            Event(VK_SHIFT, shiftScanCode, KEYEVENTF_KEYUP);
        Pause(keyUpDelay);
    }
}

void KeySender::KeyDown(int virtualKey, bool forceExtended)
{
    const uint32_t flags = forceExtended || IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0;
    Event(virtualKey, output->ScanCode(unsigned(virtualKey)), flags);
}

void KeySender::KeyUp(int virtualKey, bool forceExtended)
{
    const uint32_t flags = forceExtended || IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0;
    Event(virtualKey, output->ScanCode(unsigned(virtualKey)), flags | KEYEVENTF_KEYUP);
}

void KeySender::KeyPress(int virtualKey, bool forceExtended)
{
    KeyDown(virtualKey, forceExtended);
    Pause(keyDownDelay);
    KeyUp(virtualKey, forceExtended);
    Pause(keyUpDelay);
}

bool KeySender::IsExtendedKey(int virtualKey) const
{
    return GetKeyNameTable().IsExtendedKey(virtualKey);
}

bool KeySender::SetToggleKey(int virtualKey, bool on)
{
    const bool was = (output->KeyState(virtualKey) & 1) != 0;
    if (was == on)
        return was;
    const uint32_t scanCode = output->ScanCode(unsigned(virtualKey));
    Event(virtualKey, scanCode, 0);
    Pause(keyDownDelay);
    Event(virtualKey, scanCode, KEYEVENTF_KEYUP);
    Pause(keyUpDelay);
    return was;
}

void KeySender::Event(int virtualKey, uint32_t scanCode, uint32_t flags)
{
    const uint8_t key = uint8_t(virtualKey);
    const size_t slot = key + ((flags & KEYEVENTF_EXTENDEDKEY) ? 256u : 0u);
    // A key of the text kept from going down is not let up either.
    if (flags & KEYEVENTF_KEYUP) {
        if (typing && beforePress && !keysDown.test(slot))
            return;
    } else if (typing && beforePress && !beforePress()) {
        return;
    }
    output->KeyEvent(key, uint8_t(scanCode), flags);
    keysDown.set(slot, !(flags & KEYEVENTF_KEYUP));
}

void KeySender::Pause(int32_t delay)
{
    output->Pause(static_cast<unsigned long>(delay < 1 ? 1 : delay));
}

void KeySender::ReleaseKeysDown()
{
    if (keysDown.none()) {
        modifierState &= ~uint32_t(altHeld | shiftHeld | ctrlHeld);
        return;
    }
    // Other keys first, then the modifiers, so that no key comes up as a
    // different combination than it went down with.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t slot = 0; slot < keysDown.size(); ++slot) {
            const int key = int(slot & 0xFF);
            if (!keysDown.test(slot) || IsModifierKey(key) != (pass == 1))
                continue;
            const uint32_t flags = KEYEVENTF_KEYUP | (slot >= 256 ? KEYEVENTF_EXTENDEDKEY : 0);
            Event(key, output->ScanCode(unsigned(key)), flags);
        }
    }
    modifierState &= ~uint32_t(altHeld | shiftHeld | ctrlHeld);
    Pause(keyUpDelay);
}

bool KeySender::ShouldStop()
{
    if (stopCheck && stopCheck())
        return true;
    // Escape held down, and not by this sender: the user wants it to stop.
    if (!stoppedByUser && !keysDown.test(platform::VK_ESCAPE) &&
        (output->KeyState(platform::VK_ESCAPE) & 0x8000))
        stoppedByUser = true;
    return stoppedByUser;
}
