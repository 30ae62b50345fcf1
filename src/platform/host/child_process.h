// A child program's life beside this one: writing to its standard input
// without ever blocking, whether it is stopped, and its end together with
// this program however this program ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Writes to a pipe as much as it takes now, never waiting and never raising
// SIGPIPE: the count written (0 when the pipe is full), or -1 when the
// reading end has gone or the descriptor is unusable.
long WriteToPipe(int fd, const char* bytes, size_t count);

// Makes writes to the descriptor return at once instead of waiting.
bool MakeNonBlocking(int fd);

// Whether the process is stopped (SIGSTOP, SIGTSTP, or held by a tracer) in
// every thread it has: it runs none of its code, and answers nothing, until
// it is continued.
bool IsProcessStopped(long pid);

// The words to put before a program's own command line so that the program
// gets SIGKILL when this program ends in any way (its parent-death signal);
// empty when the system offers no way to ask for it.
std::vector<std::string> EndWithParentPrefix();

// The children that end with this program when it ends at once (a second
// termination signal: see termination_signals.h), where their parent-death
// signal may be missing. Up to a few children are kept; Unguard forgets one
// that has ended; KillGuardedChildren sends each one SIGKILL.
void GuardChild(long pid);
void UnguardChild(long pid);
void KillGuardedChildren();

} // namespace platform
