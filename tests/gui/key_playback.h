// The end of a key macro's playback, as the tests that play one wait for it.
#pragma once

#include "keymacros/key_recorder.h"
#include "support/test_support.h"
#include "user_input.h"

#include <gtest/gtest.h>

namespace twtest {

// Waits until the player has ended and the window with the keyboard has had
// every key it sent: the player's keys reach the display before it ends, and
// the keyboard's sentinel comes after them.
inline void WaitForPlayback(KeyRecorder* recorder)
{
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(PumpUntil([recorder] { return !recorder->IsPlaybackRunning(); }));
    EXPECT_TRUE(SettleKeyboard());
}

} // namespace twtest
