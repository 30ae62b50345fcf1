// The program as start-up builds it (see started_program.h), on a display
// that Debian's openbox manages from before the program starts until after
// it has ended.
#pragma once

#include "started_program.h"
#include "window_manager.h"

#include <memory>

namespace twtest {

class ManagedProgram : public StartedProgram
{
protected:
    void SetUp() override
    {
        m_windowManager = std::make_unique<WindowManager>();
        ASSERT_TRUE(WindowManager::IsManaged());
        StartedProgram::SetUp();
    }

    void TearDown() override
    {
        StartedProgram::TearDown();
        m_windowManager.reset();
    }

    std::unique_ptr<WindowManager> m_windowManager;
};

} // namespace twtest
