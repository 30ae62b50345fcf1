// The key-macro recorder without windows: key events as they arrive from an
// editor, the macro text they give, and the macro "Scratch" in the store.
#include "key_macro_manager_fixture.h"
#include "keymacros/key_macro.h"
#include "keymacros/key_recorder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Key
{
    wxEventType type;
    int code;
    int modifiers; // wxMOD_* bits
    // Zero means that MakeEvent works the character out from the code. It is set only for a
    // character that the code does not carry.
    wxChar unicode = 0;
};

wxKeyEvent MakeEvent(const Key& key)
{
    wxKeyEvent event(key.type);
    event.m_keyCode = key.code;
    // Codes below WXK_START are characters themselves, so 'A' gives 'A', while a named key such as
    // WXK_END gives 0. A character set in the Key comes first: WXK_NONE with 0x3B1 yields 0x3B1.
    event.m_uniChar = key.unicode ? key.unicode : (key.code < WXK_START ? wxChar(key.code) : 0);
    event.SetControlDown(key.modifiers & wxMOD_CONTROL);
    event.SetAltDown(key.modifiers & wxMOD_ALT);
    event.SetShiftDown(key.modifiers & wxMOD_SHIFT);
    return event;
}

// The recorder is a member, so each test starts with a new one, next to the manager and the
// configuration the base fixture provides.
class KeyRecorderTest : public KeyMacroManagerTest
{
protected:
    // Feeds the events to the recorder as an attached editor would and
    // returns the macro text of the recording once the keys' events are over.
    wxString Record(const std::vector<Key>& keys)
    {
        recorder.StartRecording();
        Feed(keys);
        // Runs whatever was queued for after the keys before the recording is read. A key-down
        // without a character, like Ctrl+D taken as a command, has to be in the events by then.
        wxTheApp->ProcessPendingEvents();
        return KeyRecorder::BuildMacroText(recorder.GetEvents(), wxString());
    }
    void Feed(const std::vector<Key>& keys)
    {
        for (const Key& key : keys) {
            wxKeyEvent event = MakeEvent(key);
            recorder.OnKeyEvent(event);
        }
    }

    KeyRecorder recorder;
};

// A key as the editor first gets it.
const wxEventType DOWN = wxEVT_CHAR_HOOK;
const wxEventType CHAR = wxEVT_CHAR;

// DOWN events carry the key and CHAR events the character it gave, and a stroke may bring either
// or both. For Ctrl+A the character is the control code 1, yet the text must be "^a". Shift is
// written as "+" before "#" but dropped before "!", which is written "{!}" instead.
TEST_F(KeyRecorderTest, KeyStrokesBecomeMacroTextInTheNotation)
{
    struct Case
    {
        const char* behaviour;
        std::vector<Key> keys;
        wxString text;
    };
    const std::vector<Case> cases = {
        {"letters, Shift and named keys with their prefixes",
         {{DOWN, 'A', wxMOD_SHIFT},
          {CHAR, 'A', wxMOD_SHIFT},
          {DOWN, 'B', 0},
          {CHAR, 'b', 0},
          {DOWN, WXK_END, wxMOD_CONTROL},
          {DOWN, WXK_F5, wxMOD_ALT | wxMOD_SHIFT}},
         "+Ab^{END}!+{F5}"},
        {"a key whose key-down and character both arrive is one stroke",
         {{DOWN, WXK_RETURN, 0}, {CHAR, WXK_RETURN, 0}, {DOWN, WXK_TAB, 0}, {CHAR, WXK_TAB, 0}},
         "{ENTER}{TAB}"},
        {"Space comes from its character event only",
         {{DOWN, WXK_SPACE, 0}, {CHAR, WXK_SPACE, 0}},
         "{SPACE}"},
        {"modifier keys alone record nothing",
         {{DOWN, WXK_SHIFT, wxMOD_SHIFT}, {DOWN, WXK_CONTROL, wxMOD_CONTROL}},
         ""},
        {"the notation's own characters are escaped without Shift",
         {{CHAR, '{', wxMOD_SHIFT},
          {CHAR, '}', wxMOD_SHIFT},
          {CHAR, '!', wxMOD_SHIFT},
          {CHAR, '^', wxMOD_SHIFT},
          {CHAR, '+', wxMOD_SHIFT},
          {CHAR, '#', wxMOD_SHIFT}},
         "{{}{}}{!}{^}{+}+#"},
        {"page and keypad keys",
         {{DOWN, WXK_PAGEUP, 0},
          {DOWN, WXK_PAGEDOWN, 0},
          {DOWN, WXK_NUMPAD_DIVIDE, 0},
          {DOWN, WXK_NUMPAD3, 0}},
         "{PGUP}{PGDN}{NUMPADDIV}{NUMPAD3}"},
        {"Ctrl with a letter plays back as the same keys",
         {{DOWN, 'A', wxMOD_CONTROL}, {CHAR, 1, wxMOD_CONTROL}},
         "^a"},
        {"a key taken as a command, with no character after it, is the key itself",
         {{DOWN, 'D', wxMOD_CONTROL},
          {DOWN, 'U', wxMOD_CONTROL | wxMOD_SHIFT},
          {DOWN, 'X', 0},
          {CHAR, 'x', 0}},
         "^d^+ux"},
        {"a shifted character keeps its Shift, to be typed on the key that takes it",
         {{DOWN, '<', wxMOD_SHIFT}, {CHAR, '<', wxMOD_SHIFT}, {DOWN, '<', 0}, {CHAR, '<', 0}},
         "+<<"},
        {"characters beyond ASCII are written whole",
         {{CHAR, 0xE9, 0}, {CHAR, WXK_NONE, 0, wxChar(0x3B1)}},
         wxString::FromUTF8("\xC3\xA9\xCE\xB1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Record(c.keys), c.text) << c.behaviour;
}

TEST_F(KeyRecorderTest, KeysBeyondTheLimitAreDroppedAndTheRestIsStored)
{
    std::vector<Key> keys;
    // Each stroke is an unshifted letter that takes one character in the text, so the length of
    // the text equals the number of events kept.
    for (int i = 0; i < 300; ++i)
        keys.push_back({CHAR, 'a' + i % 26, 0});
    const wxString text = Record(keys);
    EXPECT_EQ(text.length(), KeyRecorder::MAX_EVENTS);
    // Storing also ends the recording; there is no separate call to stop it.
    recorder.StoreScratch();
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(config.Config().Read("/TwEditor/KeyMacros/Scratch", wxString()), text);
}

TEST_F(KeyRecorderTest, AnEmptyRecordingLeavesScratchAsItWas)
{
    Record({{CHAR, 'x', 0}});
    recorder.StoreScratch();
    KeyMacro* first = manager.Find("Scratch");
    // Ends the test before the text is read if Find returned the manager itself instead of a macro
    // in it.
    ASSERT_NE(first, &manager);
    EXPECT_EQ(first->text, "x");

    // Shift alone gives an empty text, and storing that must not wipe the "x" from before.
    Record({{DOWN, WXK_SHIFT, wxMOD_SHIFT}});
    recorder.StoreScratch();
    // Looked up anew instead of read through "first", so the check does not depend on the macro
    // object having been kept.
    EXPECT_EQ(manager.Find("Scratch")->text, "x");

    // A new recording replaces the listed macro and its stored text.
    Record({{CHAR, 'y', 0}});
    recorder.StoreScratch();
    EXPECT_EQ(manager.Find("Scratch")->text, "y");
    // Three recordings were stored under one name, and the list must still hold a single macro.
    EXPECT_EQ(MacroList().size(), 1u);
    EXPECT_EQ(config.Config().Read("/TwEditor/KeyMacros/Scratch", wxString()), "y");
}

TEST_F(KeyRecorderTest, TheKeyThatStopsTheRecordingIsNotInIt)
{
    recorder.StartRecording();
    // The last key has a DOWN but no CHAR, just like a key taken as a command, which would
    // normally be recorded as itself.
    Feed({{CHAR, 'a', 0}, {DOWN, 'R', wxMOD_ALT | wxMOD_SHIFT}});
    // Its command runs while the key is being handled.
    recorder.StoreScratch();
    // Record is not used here because the order matters: storing comes before the queue is run,
    // and running it afterwards must not bring the stopping key into the macro.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(manager.Find("Scratch")->text, "a");
}

TEST_F(KeyRecorderTest, NothingIsRecordedWhileRecordingIsOff)
{
    // StartRecording is not called, so the recorder is in the state it has when created.
    wxKeyEvent event = MakeEvent({CHAR, 'q', 0});
    recorder.OnKeyEvent(event);
    EXPECT_TRUE(recorder.GetEvents().empty());
    // The key is always passed on to the editor.
    EXPECT_TRUE(event.GetSkipped());
    // The text of the last key is available even though nothing was recorded.
    EXPECT_EQ(recorder.GetKeyText(), "q");
}

} // namespace
