// How long a test waits for the state it needs before it takes the state
// never to come: one limit for the whole suite.
#pragma once

#include <chrono>

namespace twtest {

// Far longer than any step takes on a loaded machine: only a fault runs it
// out, never the load, so no wait asks for less.
constexpr std::chrono::seconds WAIT_LIMIT{60};

} // namespace twtest
