// The macro-text notation and the keystroke synthesiser that plays it: plain
// characters, the prefixes "^" (Ctrl), "!" (Alt) and "+" (Shift), and brace
// constructs "{NAME ARG}" with the names of the key-name table.
#pragma once

#include "keymacros/key_output.h"

#include <wx/string.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class wxWindow;

std::string WxToUtf8(const wxString& text);
wxString Utf8ToWx(const std::string& bytes);

class KeySender
{
public:
    // Flags of modifierState.
    enum : uint32_t
    {
        altPending = 0x01,
        shiftPending = 0x02,
        ctrlPending = 0x04,
        altHeld = 0x08,
        shiftHeld = 0x10,
        ctrlHeld = 0x20,
    };

    // Plays through the platform's keyboard of the calling thread.
    KeySender();
    // Plays through the given output (tests).
    explicit KeySender(std::unique_ptr<KeyOutput> output);
    // Releases what is still down and gives back any keycode bound for
    // characters without a key.
    ~KeySender();
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    // Plays one macro text as key presses to the window with the keyboard
    // focus. The window is where the macro was started; on X11 every thread
    // sees the one keyboard, so it is not needed to read the keyboard state.
    // Keys the text leaves down are released at its end.
    void SendKeys(const wxString& text, wxWindow* window);

    // Ends a run: releases every key still down and gives back the keycodes
    // bound for characters without a key (after the focused window has had
    // the time to read them). Playing on after it is allowed.
    void FinishRun();

    // Asked between keys: when it says so, the text being played stops (its
    // keys are released all the same). None: only the user's Escape stops.
    void SetStopCheck(std::function<bool()> check) { stopCheck = std::move(check); }
    // Asked before each key goes down, and waited for (the player waits
    // there until the program has handled the keys before); once it answers
    // false no key goes down any more. None: no wait.
    void SetBeforePress(std::function<bool()> wait) { beforePress = std::move(wait); }
    // The user held Escape down (a key this sender had not pressed) while a
    // text played: it stopped, and so does every text after it until
    // ClearUserStop.
    bool StoppedByUser() const { return stoppedByUser; }
    void ClearUserStop() { stoppedByUser = false; }

    // Types one ordinary character: a whole character, not a byte.
    void SendChar(char32_t ch);
    // Performs one brace construct.
    void SendToken(const std::string& content);
    // Types a character by its code (the "ASC" construct).
    void SendAscCode(uint32_t code);
    // From pos (just after "{"), copies the bytes up to the stop character
    // into content; true and pos after the stop character when it is found,
    // else false with the rest of the text copied and pos at its end.
    static bool ReadToken(char stop, const std::string& text, std::string& content, size_t& pos);
    void SendModifiers(int shiftState, bool press);
    void KeyDown(int virtualKey, bool forceExtended);
    void KeyUp(int virtualKey, bool forceExtended);
    void KeyPress(int virtualKey, bool forceExtended);
    bool IsExtendedKey(int virtualKey) const;
    // Brings a lock key to the wanted toggle state; returns the state before.
    bool SetToggleKey(int virtualKey, bool on);

    int32_t keyUpDelay = 5;
    int32_t keyDownDelay = 1;
    bool capsLockOff = true;

private:
    // Every key event goes through here, so that the keys down are known.
    void Event(int virtualKey, uint32_t scanCode, uint32_t flags);
    void Pause(int32_t delay);
    void WaitForReleasedKeys();
    // Releases every key this object pressed and has not released.
    void ReleaseKeysDown();
    bool ShouldStop();

    std::unique_ptr<KeyOutput> output;
    uint32_t modifierState = 0;
    uint32_t shiftScanCode = 0;
    uint32_t ctrlScanCode = 0;
    uint32_t altScanCode = 0;
    // Keys pressed and not yet released: virtual key, plus 256 when sent as
    // an extended key.
    std::bitset<512> keysDown;
    std::function<bool()> stopCheck;
    std::function<bool()> beforePress;
    bool typing = false; // the keys of a text are being sent
    bool stoppedByUser = false;
};
