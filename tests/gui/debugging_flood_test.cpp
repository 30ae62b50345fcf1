// A script that floods its output with lines the host wants echoed, far more
// than a pipe holds while the debugger is not reading: every echoed byte and
// the user's next command still reach the host, in order.
#include "debug_road_fixture.h"

#include <cstdio>

namespace {

constexpr int FLOOD_LINES = 5000;

// The echoed line number i: "__", five digits and a tail, 64 bytes in all.
std::string FloodLine(int i)
{
    char head[16];
    std::snprintf(head, sizeof head, "__%05d", i);
    return head + std::string(57, '-');
}

} // namespace

using DebuggingFlood = DebugRoadFixture;

TEST_F(DebuggingFlood, EveryEchoedLineAndTheNextCommandReachTheHostInOrder)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    const wxString script =
        m_dir.Write("flood.rb", "5000.times { |i| puts format(\"__%05d\", i) + \"-\" * 57 }\n"
                                "debugger\n"
                                "a = 1\n"
                                "b = a + 1\n"
                                "puts \"b=#{b}\"\n");
    Editor()->LoadFile(script);
    Pump();

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(script, 2)) << "stopped after the flood";

    // A breakpoint set now waits behind the echoed lines; the debugger reads
    // them all before it.
    m_app.ToggleBreakpoint(3);
    ASSERT_TRUE(StoppedAt(script, 2));
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(script, 3)) << "the breakpoint holds";
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << "the run ends";
    EXPECT_EQ(m_app.m_process->PendingInputBytes(), 0u);

    std::vector<std::string> expected{"Set AutoEval on", "cont"};
    for (int i = 0; i < FLOOD_LINES; ++i)
        expected.push_back(FloodLine(i));
    const std::string folder = std::string(m_dir.Path().utf8_str());
    for (const std::string& line :
         {"Dir.chdir(\"" + folder + "\")", std::string("break ./flood.rb:4"), std::string("cont"),
          std::string("cont")})
        expected.push_back(line);
    const std::vector<std::string> read = StdinLines();
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected) << "the host read the lines out of order or changed";
}
