// The host's embedded Ruby interpreter: started once on the main thread,
// which then evaluates every console line at top level.
#pragma once

#include <string>

struct RubyResult
{
    bool ok = false;
    // What the Ruby Console shows: the result's `inspect`, or the error.
    std::string shown;
};

class RubyHost
{
public:
    // Starts the interpreter; its STDIN, STDOUT and STDERR are the process's
    // standard streams. main() must mark its stack for Ruby first
    // (RUBY_INIT_STACK) and evaluate only in frames below its own.
    static void Start(int argc, char** argv);

    // Evaluates UTF-8 source at top level. Errors never reach standard output.
    static RubyResult Evaluate(const std::string& source);

    // Waits, without holding Ruby's lock, until `wait` returns; `wake` is
    // called when Ruby needs the main thread back (it must make `wait` return).
    static void WaitOutsideRuby(void (*wait)(void*), void (*wake)(void*), void* data);
};
