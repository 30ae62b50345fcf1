// Puts a relay between the host's standard input and Ruby's STDIN, so that
// every line Tarnwick writes there is logged before the debugger reads it.
#pragma once

// Call before Ruby starts; afterwards descriptor 0 is the relay's pipe. The
// relay ends (closing the pipe) when the real standard input ends.
void StartStdinRelay();
