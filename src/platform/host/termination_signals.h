// The termination signals (terminate, interrupt, hang-up, quit) for the whole
// process: caught from the first line of main() by a handler that only notes
// the signal, so that none of them ends the program part way through a write,
// and received in one place, the main loop, which ends the program in order.
// Nothing is blocked and an exec undoes the handler, so every program started
// from here, by the toolkit and its libraries too, gets the signals as usual.
#pragma once

#include <functional>

namespace platform {

// Installs the handler for each termination signal, in every thread at once;
// a signal that comes before the main loop runs is kept for it. A signal the
// program was started ignoring (nohup) stays ignored. A forked copy of the
// program that runs on without starting another program ends on the signal
// as it would without the handler.
void CatchTerminationSignals();

// Hands each signal caught, from the start on, to `received`, on the main
// context's loop, a nested loop's too (also while `received` itself runs
// one). Once only. Where a nested loop must not act on a signal (one the
// toolkit runs while it lays out text), `received` itself puts the work off.
void ReceiveTerminationSignals(std::function<void(int signal)> received);

// The first termination signal caught; 0 when none came.
int FirstTerminationSignal();

// Whether the main context is being dispatched at its outermost level: no
// loop runs inside another one (a dialog, a progress window, a wait).
bool AtOutermostDispatch();

// Ends the process as the signal ends a program that does not handle it. A
// quit leaves no core dump (the program ended in order, there is nothing to
// look into): it ends with the status 128 + SIGQUIT.
[[noreturn]] void EndBySignal(int signal);

} // namespace platform
