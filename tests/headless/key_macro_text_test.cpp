// The macro-text notation as the synthesiser plays it, on a recording
// keyboard with a US layout: key names, modes and counts, prefixes, escapes,
// malformed braces, ASC and WAIT, characters without a key, and the keys a
// text leaves down. Also the key-name table the notation reads.
#include "keymacros/key_name_table.h"
#include "keymacros/key_sender.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <set>

using namespace platform;

namespace {

// A keyboard that writes down what it is sent: "Ctrl+" a press, "Ctrl-" a
// release, "*" after a key name sent as an extended key, 'é' a key bound
// for a character, and ~N the pauses longer than the pacing pauses (merged).
struct KeyboardLog
{
    // One entry for each press or release, and one for each run of long pauses, so a test can use
    // the size of the list as a clock.
    std::vector<std::string> list;
    // Each pause exactly as it was asked for, short ones included and nothing merged, in contrast
    // to the "~N" entries in the list.
    std::vector<unsigned long> pauses;
    // Virtual-key codes held at the moment. A test may insert a code directly to stand for a key
    // the user holds; that leaves no entry in the list.
    std::set<int> down;
    // Lock keys whose state is on. A test may fill it beforehand to start with a lock already on.
    std::set<int> toggled;
    int restores = 0;
    // Called after an entry for a key event has been added, but before "down" and "toggled" take
    // that event in. Pauses do not call it.
    std::function<void()> onEvent;

    std::string Events() const
    {
        std::string text;
        for (const std::string& event : list)
            text += (text.empty() ? "" : " ") + event;
        return text;
    }
};

// Digits and letters have virtual-key codes equal to their ASCII codes, so they name themselves. A
// code in neither group nor the table comes out in hex, so 0x70 reads "x70" and an unexpected key
// still shows up in a failure.
std::string KeyName(int key)
{
    static const std::map<int, std::string> NAMES = {
        {VK_SHIFT, "Shift"},
        {VK_CONTROL, "Ctrl"},
        {VK_MENU, "Alt"},
        {VK_RETURN, "Enter"},
        {VK_TAB, "Tab"},
        {VK_LEFT, "Left"},
        {VK_DELETE, "Delete"},
        {VK_ESCAPE, "Esc"},
        {VK_CAPITAL, "Caps"},
        {VK_NUMLOCK, "NumLock"},
        {VK_SPACE, "Space"},
        {VK_BACK, "Back"},
        {VK_END, "End"},
        {VK_APPS, "Apps"},
        {VK_DIVIDE, "Divide"},
        {VK_LWIN, "LWin"},
        {VK_RCONTROL, "RCtrl"},
        {VK_F1 + 3, "F4"},
        {0xBA, ";"},
        {0xBB, "="},
        {0xBC, ","},
        {0xBD, "-"},
        {0xBE, "."},
        {0xBF, "/"},
        {0xC0, "`"},
        {0xDB, "["},
        {0xDC, "\\"},
        {0xDD, "]"},
        {0xDE, "'"},
        {0xE2, "<>"},
    };
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, char(key));
    const auto found = NAMES.find(key);
    if (found != NAMES.end())
        return found->second;
    char hex[8];
    std::snprintf(hex, sizeof hex, "x%02X", key);
    return hex;
}

class RecordingKeyboard : public KeyOutput
{
public:
    explicit RecordingKeyboard(KeyboardLog& log) : m_log(log) {}

    // The scan code is ignored; only the virtual key and the flags reach the log. The entry is
    // written before the key state changes, so the onEvent hook still sees the state from before
    // this event.
    bool KeyEvent(uint8_t virtualKey, uint8_t, uint32_t flags) override
    {
        const bool up = flags & KEYEVENTF_KEYUP;
        Write(KeyName(virtualKey) + ((flags & KEYEVENTF_EXTENDEDKEY) ? "*" : "") +
              (up ? "-" : "+"));
        if (up) {
            m_log.down.erase(virtualKey);
        } else {
            m_log.down.insert(virtualKey);
            if (virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK) {
                // A press flips the lock and a release leaves it alone: erase returns 0 when the
                // lock was off, and then the key is inserted. Two full strokes therefore bring
                // back the first state.
                if (!m_log.toggled.erase(virtualKey))
                    m_log.toggled.insert(virtualKey);
            }
        }
        return true;
    }
    // Writes the character in quotes, which tells it apart from a key found through KeyScan. It
    // leaves "down" untouched, so such a key never counts as held.
    bool CharKeyEvent(char32_t ch, uint32_t flags) override
    {
        Write("'" + WxToUtf8(wxString(wxUniChar(ch))) + "'" +
              ((flags & KEYEVENTF_KEYUP) ? "-" : "+"));
        return true;
    }
    void RestoreKeymap() override { ++m_log.restores; }
    void Pause(unsigned long milliseconds) override
    {
        // Recorded before the short pauses are sorted out, since the pacing test needs those too.
        m_log.pauses.push_back(milliseconds);
        // Returning here also leaves m_merging as it is, so a short pause between two long ones
        // does not split them: 500, 5 and 300 give "~800".
        if (milliseconds <= 5)
            return;
        // The last entry is certain to be a "~N" here, because a key event clears the flag.
        // substr(1) drops the "~" before the number is read: "~500" and 300 more become "~800".
        if (m_merging)
            m_log.list.back() =
                "~" + std::to_string(std::stoul(m_log.list.back().substr(1)) + milliseconds);
        else
            m_log.list.push_back("~" + std::to_string(milliseconds));
        m_merging = true;
    }
    // A US keyboard with the key beside Left Shift that types "<" alone and
    // ">" with Shift, so that "<" and ">" are on two keys each.
    int16_t KeyScan(char32_t ch, bool shifted) override
    {
        if (ch == '<' && !shifted)
            return 0xE2;
        if (ch == '>' && shifted)
            return 0x1E2;
        // The position in the string is the digit on the same key: "!" stands at 1 and gives
        // 0x131, the key "1" with Shift.
        static const std::string SHIFTED_DIGITS = ")!@#$%^&*(";
        static const std::string PUNCTUATION = ";=,-./`[\\]'";
        static const std::string SHIFTED_PUNCTUATION = ":+<_>?~{|}\"";
        // Runs parallel to the two punctuation strings, eleven entries each. Adding a character to
        // one means adding to all three at the same position, or the later ones land on the wrong
        // keys.
        static const uint8_t PUNCTUATION_KEYS[] = {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
                                                   0xC0, 0xDB, 0xDC, 0xDD, 0xDE};
        if (ch >= 'a' && ch <= 'z')
            return int16_t(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z')
            return int16_t(0x100 | ch);
        if (ch >= '0' && ch <= '9')
            return int16_t(ch);
        if (ch == ' ')
            return VK_SPACE;
        if (ch == '\r' || ch == '\n')
            return VK_RETURN;
        // Has to come before the searches below, which cut the character down to a char: U+0121
        // would become 0x21 and be found as "!".
        if (ch > 0x7F)
            return -1;
        size_t at = SHIFTED_DIGITS.find(char(ch));
        if (at != std::string::npos)
            return int16_t(0x100 | ('0' + at));
        if ((at = PUNCTUATION.find(char(ch))) != std::string::npos)
            return PUNCTUATION_KEYS[at];
        if ((at = SHIFTED_PUNCTUATION.find(char(ch))) != std::string::npos)
            return int16_t(0x100 | PUNCTUATION_KEYS[at]);
        return -1;
    }
    unsigned ScanCode(unsigned virtualKey) override { return virtualKey; }
    int16_t KeyState(int virtualKey) override
    {
        // The high bit tells that the key is down and the lowest bit that its lock is on, so a
        // Caps Lock both held and on gives 0x8001, which is negative as an int16_t.
        return int16_t((m_log.down.count(virtualKey) ? 0x8000 : 0) |
                       (m_log.toggled.count(virtualKey) ? 1 : 0));
    }
    // Bits are only added, never cleared, so the array has to arrive zeroed if it is to match the
    // log.
    bool KeyboardState(uint8_t state[256]) override
    {
        for (int key : m_log.down)
            state[key] |= 0x80;
        for (int key : m_log.toggled)
            state[key] |= 0x01;
        return true;
    }
    // Keys pressed through KeyEvent count here as well as those a test put in "down" by hand.
    bool AnyKeyDown() override { return !m_log.down.empty(); }

private:
    // Both kinds of key event pass through here. Clearing m_merging makes the next long pause
    // start an entry of its own, and the hook runs last so that it finds the new entry in the
    // list.
    void Write(const std::string& event)
    {
        m_log.list.push_back(event);
        m_merging = false;
        if (m_log.onEvent)
            m_log.onEvent();
    }

    // Only a reference, and the sender still calls RestoreKeymap when it is destroyed, so the log
    // has to outlive the sender.
    KeyboardLog& m_log;
    // True only while the last entry in the list is a pause that can still grow.
    bool m_merging = false;
};

// The sender owns the keyboard, while the log stays with the caller, who declares it before the
// sender so that it is destroyed after it.
std::unique_ptr<KeySender> SenderFor(KeyboardLog& log)
{
    return std::make_unique<KeySender>(std::make_unique<RecordingKeyboard>(log));
}

// Each call has its own log and sender, so held keys, locks and pending prefixes cannot leak from
// one text into the next. The sender is gone before the log is read, so whatever it sends on its
// way out would show too.
std::string Play(const wxString& text)
{
    KeyboardLog log;
    SenderFor(log)->SendKeys(text, nullptr);
    return log.Events();
}

// The behaviour is printed when the case fails; keys is the whole expected log, so an extra event
// fails a case just as a missing one does.
struct TextCase
{
    const char* behaviour;
    const wchar_t* text;
    const char* keys;
};

void ExpectPlays(const std::vector<TextCase>& cases)
{
    // A failed EXPECT_EQ does not end the loop, so one run reports all the cases that differ.
    for (const TextCase& c : cases)
        EXPECT_EQ(Play(c.text), c.keys) << c.behaviour << ": " << wxString(c.text);
}

} // namespace

// Shift can come from a "+" prefix or from the 0x100 in the KeyScan result. For "^A" KeyScan gives
// 0x141, and that Shift is pressed before the Ctrl of the prefix, in the same order as for "!^+x".
TEST(KeyMacroText, PlainCharactersAndPrefixes)
{
    ExpectPlays({
        {"an empty text types nothing", L"", ""},
        {"letters", L"ab", "A+ A- B+ B-"},
        {"a capital takes the Shift the layout asks for", L"aB", "A+ A- Shift+ B+ B- Shift-"},
        {"Ctrl prefix", L"^a", "Ctrl+ A+ A- Ctrl-"},
        {"Alt prefix", L"!{F4}", "Alt+ F4+ F4- Alt-"},
        {"prefixes accumulate, pressed Shift Ctrl Alt, released the other way", L"!^+x",
         "Shift+ Ctrl+ Alt+ X+ X- Alt- Ctrl- Shift-"},
        {"a prefix is used up by one key", L"^ab", "Ctrl+ A+ A- Ctrl- B+ B-"},
        {"a shifted character's Shift joins a Ctrl prefix", L"^A",
         "Shift+ Ctrl+ A+ A- Ctrl- Shift-"},
        {"a closing brace alone is a character", L"}", "Shift+ ]+ ]- Shift-"},
        {"a prefix at the very end types nothing", L"a^", "A+ A-"},
    });
}

// Rests on the two keys KeyScan has for each of "<" and ">". With Shift held, "<" gives 0x1BC and
// goes to the comma key, while ">" gives 0x1E2 and goes to the key beside Left Shift; neither
// presses Shift again.
TEST(KeyMacroText, ACharacterIsTypedOnTheKeyThatAgreesWithItsShift)
{
    ExpectPlays({
        {"alone, on the key that types it without Shift", L"<>", "<>+ <>- Shift+ .+ .- Shift-"},
        {"with a Shift prefix, on the key that takes Shift for it", L"+<", "Shift+ ,+ ,- Shift-"},
        {"with Shift held, likewise", L"{SHIFTDOWN}<>{SHIFTUP}", "Shift+ ,+ ,- <>+ <>- Shift-"},
        {"a Shift prefix on a character no key shifts still comes with Shift", L"+1",
         "Shift+ 1+ 1- Shift-"},
    });
}

// KeyScan maps both "\r" and "\n" to Enter, so typing the pair character by character would press
// Enter twice. Making it one stroke is up to the sender.
TEST(KeyMacroText, ALineBreakIsEnter)
{
    ExpectPlays({
        {"a line feed", L"a\nb", "A+ A- Enter+ Enter- B+ B-"},
        {"a carriage return with a line feed is one Enter", L"a\r\nb", "A+ A- Enter+ Enter- B+ B-"},
        {"a carriage return alone", L"a\rb", "A+ A- Enter+ Enter- B+ B-"},
    });
}

TEST(KeyMacroText, CountsAndWaitsHaveAnUpperBound)
{
    KeyboardLog log;
    SenderFor(log)->SendKeys("{TAB 100000000}", nullptr);
    // Only presses are counted, as each release is an entry of its own. The count of 100000000 is
    // cut to 1000.
    EXPECT_EQ(std::count(log.list.begin(), log.list.end(), "Tab+"), 1000);
    // The log merges long pauses that follow each other, so this checks the total of 60000 ms and
    // not how the sender divides the wait.
    EXPECT_EQ(Play(L"{WAIT 999999999}"), "~60000");
}

TEST(KeyMacroText, EscapeHeldByTheUserStopsTheText)
{
    KeyboardLog log;
    log.onEvent = [&] {
        // The five entries are A+, A-, Shift+, B+ and B-. Escape goes down right after the last of
        // them, so the Shift for "B" must still be released, while "c" and "d" must not be typed.
        if (log.list.size() == 5) // after "a", with Shift down for "B"
            log.down.insert(VK_ESCAPE);
    };
    auto sender = SenderFor(log);
    sender->SendKeys("aBcd", nullptr);
    EXPECT_EQ(log.Events(), "A+ A- Shift+ B+ B- Shift-");
    EXPECT_TRUE(sender->StoppedByUser());

    // Its own Escape, pressed and held, does not stop it.
    ExpectPlays({{"Escape sent by the text", L"{ESC}a{ESC DOWN}b{ESC UP}c",
                  "Esc+ Esc- A+ A- Esc+ B+ B- Esc- C+ C-"}});
}

// Enter and NUMPADENTER share one virtual-key code and differ in the log only by the "*" of the
// extended flag. Like ALT, NUMPADENTER takes no count: "{numpadenter 3}" adds a single stroke.
TEST(KeyMacroText, KeyNamesModesAndCounts)
{
    ExpectPlays({
        {"a name in braces", L"{ENTER}", "Enter+ Enter-"},
        {"names are case-insensitive", L"{enter}", "Enter+ Enter-"},
        {"a count presses the key n times", L"{Enter 2}", "Enter+ Enter- Enter+ Enter-"},
        {"a zero count presses once", L"{ENTER 0}", "Enter+ Enter-"},
        {"a negative count presses once", L"{ENTER -3}", "Enter+ Enter-"},
        {"an argument that is no number presses once", L"{ENTER x}", "Enter+ Enter-"},
        {"a count is read up to the first non-digit", L"{TAB 2x}", "Tab+ Tab- Tab+ Tab-"},
        {"blanks around the name are skipped", L"{ ENTER }", "Enter+ Enter-"},
        {"only the second word is the argument", L"{TAB 2 3}", "Tab+ Tab- Tab+ Tab-"},
        {"prefixes apply to all n presses, with one press of the modifiers", L"^+{LEFT 3}",
         "Shift+ Ctrl+ Left*+ Left*- Left*+ Left*- Left*+ Left*- Ctrl- Shift-"},
        {"DOWN and UP send one event each, without prefixes", L"^{TAB DOWN}{TAB UP}", "Tab+ Tab-"},
        {"DN is DOWN", L"{TAB DN}{TAB up}", "Tab+ Tab-"},
        {"aliases name one key", L"{DEL}{DELETE}{BS}{ESCAPE}",
         "Delete*+ Delete*- Delete*+ Delete*- Back+ Back- Esc+ Esc-"},
        {"MENU is the Applications key, an extended key", L"{MENU}", "Apps*+ Apps*-"},
        {"keypad Divide and right Ctrl are extended", L"{NUMPADDIV}{RCTRL}",
         "Divide*+ Divide*- RCtrl*+ RCtrl*-"},
        {"the Windows keys are not extended", L"{LWIN}", "LWin+ LWin-"},
        {"NUMPADENTER is Enter sent as an extended key", L"{NUMPADENTER}{numpadenter 3}",
         "Enter*+ Enter*- Enter*+ Enter*-"},
        {"ALT presses Alt once, whatever the count", L"{ALT}{ALT 3}", "Alt+ Alt- Alt+ Alt-"},
        {"ALT DOWN and UP", L"{ALT DOWN}{ALT UP}", "Alt+ Alt-"},
    });
}

// A construct ends at the first closing brace after it opens. In "{a{b}c}" the content is thus
// "a{b", typed as text, and "c" and "}" follow as plain characters; in "{}}" the content is empty
// and the second brace is left over.
TEST(KeyMacroText, BracesThatNameNoKeyAreText)
{
    ExpectPlays({
        {"an unknown name is typed as written", L"{Hi}", "Shift+ H+ H- Shift- I+ I-"},
        {"blanks and argument are typed too", L"{a b}", "A+ A- Space+ Space- B+ B-"},
        {"a name not in the table", L"{F13}", "Shift+ F+ F- Shift- 1+ 1- 3+ 3-"},
        {"prefixes apply to every character of the content", L"^{ab}",
         "Ctrl+ A+ A- Ctrl- Ctrl+ B+ B- Ctrl-"},
        {"{{} types an opening brace", L"{{}", "Shift+ [+ [- Shift-"},
        {"{^} {!} {+} type their characters", L"{^}{!}{+}",
         "Shift+ 6+ 6- Shift- Shift+ 1+ 1- Shift- Shift+ =+ =- Shift-"},
        {"{}} is an empty construct and a closing brace", L"{}}", "Shift+ ]+ ]- Shift-"},
        {"the empty construct uses up the prefix", L"^{}}", "Shift+ ]+ ]- Shift-"},
        {"a brace without a closing one is a character", L"a{b", "A+ A- Shift+ [+ [- Shift- B+ B-"},
        {"the unclosed brace's Shift does not carry over", L"^{b",
         "Shift+ Ctrl+ [+ [- Ctrl- Shift- B+ B-"},
        {"braces do not nest", L"{a{b}c}",
         "A+ A- Shift+ [+ [- Shift- B+ B- C+ C- Shift+ ]+ ]- Shift-"},
    });
}

// Modifiers held by a DOWN construct last across characters, while prefixes last for one key. In
// "{SHIFTDOWN}aB+c" neither the capital nor the prefix presses Shift again, and neither lets go of
// it afterwards.
TEST(KeyMacroText, HeldModifiersAndKeysLeftDown)
{
    ExpectPlays({
        {"a held Shift is pressed once and not again for shifted characters",
         L"{SHIFTDOWN}aB+c{SHIFTUP}", "Shift+ A+ A- B+ B- C+ C- Shift-"},
        {"a second SHIFTDOWN does nothing", L"{SHIFTDOWN}{SHIFTDOWN}x{SHIFTUP}",
         "Shift+ X+ X- Shift-"},
        {"an UP without a DOWN does nothing", L"{CTRLUP}{ALTUP}{SHIFTUP}", ""},
        {"a held Ctrl is not pressed again by a prefix", L"{CTRLDOWN}^s{CTRLUP}",
         "Ctrl+ S+ S- Ctrl-"},
        {"ALT does nothing while Alt is held", L"{ALTDOWN}{ALT}{ALTUP}", "Alt+ Alt-"},
        {"a held modifier is released when the text ends", L"{CTRLDOWN}s", "Ctrl+ S+ S- Ctrl-"},
        {"a key pressed DOWN is released when the text ends, before the modifiers",
         L"{ALTDOWN}{TAB DOWN}", "Alt+ Tab+ Tab- Alt-"},
        {"an extended key comes up as the key that went down", L"{NUMPADENTER DOWN}",
         "Enter*+ Enter*-"},
    });
}

// Quotes in the expected text show which way a character went. "{ASC 65}" gives 'A' in quotes
// although the layout has a key for it, so ASC does not go through the layout. The code 55296 is
// 0xD800, a surrogate and no character by itself.
TEST(KeyMacroText, CharactersByCodeAndBeyondAscii)
{
    ExpectPlays({
        {"a character without a key is typed whole on a bound key", L"\u00e9",
         "'\u00e9'+ '\u00e9'-"},
        {"characters beyond the basic plane too", L"a\U0001F600",
         "A+ A- '\U0001F600'+ '\U0001F600'-"},
        {"unknown names type their characters whole", L"{\u00fcber}",
         "'\u00fc'+ '\u00fc'- B+ B- E+ E- R+ R-"},
        {"ASC types the character of a decimal code", L"{ASC 0233}", "'\u00e9'+ '\u00e9'-"},
        {"ASC without a leading zero", L"{ASC 8364}", "'\u20ac'+ '\u20ac'-"},
        {"ASC ignores the prefixes", L"^{ASC 65}", "'A'+ 'A'-"},
        {"ASC refuses a letter rather than press another key", L"{ASC C}", ""},
        {"ASC refuses a code with anything but digits in it", L"{ASC 12a}{ASC -5}{ASC +65}", ""},
        {"ASC without a code types nothing", L"{ASC}", ""},
        {"ASC of no character types nothing", L"{ASC 0}{ASC 55296}{ASC 99999999999}", ""},
        {"a held modifier stays held around ASC", L"{SHIFTDOWN}{ASC 233}{SHIFTUP}",
         "Shift+ '\u00e9'+ '\u00e9'- Shift-"},
    });
}

// The waits used here are longer than 5 ms, as shorter ones would not appear among the events at
// all, only in "pauses".
TEST(KeyMacroText, Waits)
{
    ExpectPlays({
        {"WAIT pauses the given milliseconds", L"a{WAIT 500}b", "A+ A- ~500 B+ B-"},
        {"WAIT reads up to the first non-digit", L"{wait 20ms}", "~20"},
        {"WAIT without a number does not pause", L"{WAIT}{WAIT x}", ""},
        {"a negative WAIT does not pause", L"{WAIT -500}", ""},
    });
}

TEST(KeyMacroText, PacingOfOneKey)
{
    KeyboardLog log;
    auto sender = SenderFor(log);
    sender->SendKeys("^a", nullptr);
    // Modifiers down, key down, key up, modifiers up.
    EXPECT_EQ(log.pauses, (std::vector<unsigned long>{1, 1, 5, 5}));

    // The sender is kept for the second text, so the first text's pauses have to go before the new
    // ones are compared.
    log.pauses.clear();
    sender->keyDownDelay = 0;
    // Zero and negative delays are both raised to 1 ms. The text has no prefix this time and still
    // makes four pauses, so the modifier steps are paced even with no modifier to press.
    sender->keyUpDelay = -4;
    sender->SendKeys("a", nullptr);
    EXPECT_EQ(log.pauses, (std::vector<unsigned long>{1, 1, 1, 1}));
}

TEST(KeyMacroText, CapsLockIsOffWhilePlayingAndRestoredAfter)
{
    KeyboardLog log;
    log.toggled.insert(VK_CAPITAL);
    SenderFor(log)->SendKeys("a", nullptr);
    EXPECT_EQ(log.Events(), "Caps+ Caps- A+ A- Caps+ Caps-");
    // The lock was flipped off before the text and on again after it, so it ends as it began.
    EXPECT_EQ(log.toggled.count(VK_CAPITAL), 1u);

    // Switched on by the text, off again after it: the state before the text wins.
    EXPECT_EQ(Play(L"{CAPSLOCK ON}"), "Caps+ Caps- Caps+ Caps-");
}

// Both texts go to one log, which is why the events compared later are the sum of both. The second
// "{NUMLOCK ON}" finds the state bit set by the first and sends nothing. Unlike Caps Lock, Num
// Lock keeps the state the text gave it.
TEST(KeyMacroText, ToggleModesPressOnlyWhenTheStateDiffers)
{
    KeyboardLog log;
    auto sender = SenderFor(log);
    sender->SendKeys("{NUMLOCK OFF}", nullptr);
    EXPECT_EQ(log.Events(), "");
    sender->SendKeys("{NUMLOCK ON}{NUMLOCK ON}", nullptr);
    EXPECT_EQ(log.Events(), "NumLock+ NumLock-");
    EXPECT_EQ(log.toggled.count(VK_NUMLOCK), 1u);
}

// The keys that chose the macro are let go before it plays: the Ctrl of its
// shortcut, or the Return that chose Play in a menu, however long they are held.
TEST(KeyMacroText, WaitsUntilTheUserHasLetGoOfEveryKey)
{
    class ReleasingKeyboard : public RecordingKeyboard
    {
    public:
        ReleasingKeyboard(KeyboardLog& keyLog, int releaseAt)
            : RecordingKeyboard(keyLog), m_keyLog(keyLog), m_releaseAt(releaseAt)
        {
        }
        bool AnyKeyDown() override
        {
            // Lets go of all keys at the given look, before that look is answered. The count
            // starts at 0 and only grows, so a releaseAt of -1 is never reached and the key stays
            // down.
            if (++looks == m_releaseAt)
                m_keyLog.down.clear();
            return RecordingKeyboard::AnyKeyDown();
        }
        int looks = 0;

    private:
        KeyboardLog& m_keyLog;
        int m_releaseAt;
    };
    for (const int held : {int(VK_CONTROL), int(VK_RETURN), 0xE2}) {
        SCOPED_TRACE(KeyName(held));
        KeyboardLog log;
        log.down.insert(held);
        KeySender(std::make_unique<ReleasingKeyboard>(log, 40)).SendKeys("{ENTER}a", nullptr);
        // Looks 1 to 39 find the key down and look 40 does not. 4992 / 39 = 128, which fits a
        // pause of 128 ms after each look that failed, merged into one entry.
        EXPECT_EQ(log.Events(), "~4992 Enter+ Enter- A+ A-");
    }

    // Never let go: a stop request ends the wait, and nothing is typed.
    KeyboardLog log;
    log.down.insert(VK_RETURN);
    auto keyboard = std::make_unique<ReleasingKeyboard>(log, -1);
    // Taken before the move, since the sender owns the keyboard afterwards. The pointer stays good
    // for the stop check because the sender lives to the end of the test.
    ReleasingKeyboard* looking = keyboard.get();
    KeySender sender(std::move(keyboard));
    sender.SetStopCheck([looking] { return looking->looks > 100; });
    sender.SendKeys("a", nullptr);
    // The wait itself is in the log as a "~N" entry, so the test looks for the key press instead
    // of expecting an empty log.
    EXPECT_EQ(log.Events().find("A+"), std::string::npos) << log.Events();
}

// Needs one sender for both texts, as the pending Ctrl is kept there; Play would start the second
// text with a new sender and lose it.
TEST(KeyMacroText, PendingPrefixesCarryToTheNextTextOfARun)
{
    KeyboardLog log;
    auto sender = SenderFor(log);
    sender->SendKeys("x^", nullptr);
    sender->SendKeys("a", nullptr);
    EXPECT_EQ(log.Events(), "X+ X- Ctrl+ A+ A- Ctrl-");
}

TEST(KeyMacroText, AStopRequestEndsTheTextAndReleasesItsKeys)
{
    KeyboardLog log;
    std::atomic<bool> stop{false};
    // The third entry is A-, so the stop comes after one whole stroke. "b", "c" and the long wait
    // are dropped, but the held Ctrl is still released.
    log.onEvent = [&] {
        if (log.list.size() >= 3)
            stop = true;
    };
    auto sender = SenderFor(log);
    sender->SetStopCheck([&] { return stop.load(); });
    sender->SendKeys("{CTRLDOWN}abc{WAIT 100000}", nullptr);
    EXPECT_EQ(log.Events(), "Ctrl+ A+ A- Ctrl-");
}

TEST(KeyMacroText, TheRunGivesBackTheKeymapWhenItEnds)
{
    KeyboardLog log;
    {
        auto sender = SenderFor(log);
        sender->SendKeys(L"\u00e9", nullptr);
        sender->FinishRun();
        EXPECT_EQ(log.restores, 1);
    }
    EXPECT_EQ(log.restores, 2); // again when the sender goes; nothing left to give back then
}

// The position goes in just past the opening brace and comes out just past the closing one: in
// "{TAB 2}x" from 1 to 7, the index of "x". With no closing brace the rest of the text becomes the
// content, the position ends at the length, 4 for "a{bc", and the result is false.
TEST(KeyMacroText, ReadTokenFindsTheClosingCharacter)
{
    std::string content;
    size_t pos = 1;
    EXPECT_TRUE(KeySender::ReadToken('}', "{TAB 2}x", content, pos));
    EXPECT_EQ(content, "TAB 2");
    EXPECT_EQ(pos, 7u);

    pos = 2;
    EXPECT_FALSE(KeySender::ReadToken('}', "a{bc", content, pos));
    EXPECT_EQ(content, "bc");
    EXPECT_EQ(pos, 4u);
}

// Pins positions as well as codes, so inserting a name moves the indices after it and fails here.
// Aliases such as ESC and ESCAPE have entries of their own with one code. Find does not fold case,
// so for "{enter}" to work the name must be in capitals before it is looked up.
TEST(KeyNameTable, NamesKindsAndCodes)
{
    const KeyNameTable& table = GetKeyNameTable();
    ASSERT_EQ(table.GetCount(), 72);
    EXPECT_EQ(table.GetName(0), "ALT");
    EXPECT_EQ(table.GetName(71), "WAIT");

    struct Case
    {
        const char* name;
        int index;
        int kind;
        int code;
    };
    const Case cases[] = {
        {"ENTER", 7, KeyNameTable::VIRTUAL_KEY, 0x0D},
        {"ESC", 8, KeyNameTable::VIRTUAL_KEY, 0x1B},
        {"ESCAPE", 9, KeyNameTable::VIRTUAL_KEY, 0x1B},
        {"MENU", 55, KeyNameTable::VIRTUAL_KEY, 0x5D},
        {"SLEEP", 62, KeyNameTable::VIRTUAL_KEY, 0x5F},
        {"ALT", 0, KeyNameTable::SPECIAL, KeyNameTable::SPECIAL_ALT},
        {"NUMPADENTER", 63, KeyNameTable::SPECIAL, KeyNameTable::SPECIAL_NUMPADENTER},
        {"ASC", 70, KeyNameTable::SPECIAL, KeyNameTable::SPECIAL_ASC},
    };
    for (const Case& c : cases) {
        const int index = table.Find(c.name);
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(table.GetKind(index), c.kind) << c.name;
        EXPECT_EQ(table.GetCode(index), c.code) << c.name;
    }
    // Exact and whole: no case folding, no prefixes.
    EXPECT_EQ(table.Find("enter"), -1);
    EXPECT_EQ(table.Find("ENT"), -1);
    EXPECT_EQ(table.Find(""), -1);
}

// 0x0D, the code of ENTER, is not extended in the table. NUMPADENTER sends the same code with the
// extended flag, which is why it is listed as a special kind and not as a virtual key.
TEST(KeyNameTable, ExtendedKeys)
{
    const KeyNameTable& table = GetKeyNameTable();
    for (int key :
         {0x22, 0x25, 0x27, 0x24, 0x2D, 0x2E, 0x23, 0x28, 0x26, 0x21, 0x6F, 0x5D, 0xA5, 0xA3})
        EXPECT_TRUE(table.IsExtendedKey(key)) << key;
    for (int key : {0x5B, 0x5C, 0x0D, 0xA2, 0xA4, 0x6A})
        EXPECT_FALSE(table.IsExtendedKey(key)) << key;
}
