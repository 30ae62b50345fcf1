// A test that stands its own macro manager in for the program's one, with a
// temporary configuration and an empty macro list, and puts everything back.
#pragma once

#include "keymacros/key_macro.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

class KeyMacroManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = GetKeyMacroManager();
        SetKeyMacroManager(&manager);
        ClearMacroList();
    }
    void TearDown() override
    {
        ClearMacroList();
        SetKeyMacroManager(previous);
    }

    twtest::TempConfig config;
    KeyMacro manager;
    KeyMacro* previous = nullptr;
};
