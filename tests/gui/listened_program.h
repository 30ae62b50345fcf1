// The program as a managed start builds it (managed_program.h), with a
// stand-in screen reader listening from the start (listening_reader.h) that
// hears the program before the test goes on. Skipped unless the
// accessibility bridge is on (the Bridge.* tests).
#pragma once

#include "listening_reader.h"
#include "managed_program.h"

#include <memory>

namespace twtest {

class ListenedProgram : public ManagedProgram
{
protected:
    void SetUp() override
    {
        if (!AccessibilityBridgeOn())
            GTEST_SKIP() << "runs with the accessibility bridge on, as Bridge.*";
        ManagedProgram::SetUp();
        m_reader = std::make_unique<ListeningReader>(m_dir.File("reader.txt"));
        ASSERT_TRUE(HearsTheProgram(*m_reader, wxGetApp().m_frame));
    }

    void TearDown() override
    {
        m_reader.reset();
        ManagedProgram::TearDown();
    }

    std::unique_ptr<ListeningReader> m_reader;
};

} // namespace twtest
