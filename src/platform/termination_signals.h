// The termination signals (terminate, interrupt, hang-up, quit) for the whole
// process: held back in every thread from the first line of main(), so that
// none of them ends the program part way through a write, and received in one
// place, the main loop, which ends the program in order. A child starts with
// the signal mask the program itself was started with.
#pragma once

#include <functional>

namespace platform {

// Blocks the termination signals in the calling thread, which must be the
// process's only one: every thread made later inherits the mask, so that the
// kernel has no thread to hand one of them to. A signal the program was
// started ignoring (nohup) stays ignored. From then on every forked child
// gets back the mask the program started with before it runs anything else.
void HoldTerminationSignals();

// Hands each held signal that comes from now on to `received`, on the main
// context's loop, a nested loop's too (also while `received` itself runs
// one). Once only.
void ReceiveTerminationSignals(std::function<void(int signal)> received);

// The first termination signal received; 0 when none came.
int FirstTerminationSignal();

// Whether the main context is being dispatched at its outermost level: no
// loop runs inside another one (a dialog, a progress window, a wait).
bool AtOutermostDispatch();

// Ends the process as the signal ends a program that does not handle it. A
// quit leaves no core dump (the program ended in order, there is nothing to
// look into): it ends with the status 128 + SIGQUIT.
[[noreturn]] void EndBySignal(int signal);

} // namespace platform
