// Whole-process timing of opening a large Ruby file: starts the built program
// on generated files of 40 MB and 10 MB and on an empty one, and reports wall
// time and CPU time until the window's title names the file and the process
// has been idle for 300 ms, with the peak memory then; medians of several
// runs, interleaved.
// Given several programs (two builds to compare), it runs them in turn within
// each round, so that a change of the machine's load reaches them alike.
// Usage: bench_open_large_file [-r runs] [-w seconds] [program...]
// A program may be a script that runs the build under valgrind --tool=callgrind
// (exec valgrind --tool=callgrind build/.../tarnwick "$@"): its instruction
// counts are steady where times follow the machine's load.
// Needs an X display (run it under xvfb-run).
#include "process_timing.h"
#include "scratch_files.h"

int main(int argc, char** argv)
{
    const process_timing::Arguments arguments =
        process_timing::ParseArguments(argc, argv, TW_TARNWICK_BINARY);

    const bench::ScratchFolder scratch("tw-bench");
    if (!scratch.Made())
        return 1;
    const std::string& dir = scratch.Path();
    const std::string large = bench::WriteBytes(
        dir + "/large.rb", bench::Repeated(bench::RUBY_BLOCK, 40u * 1000 * 1000 - 500 * 1000));
    const std::string ten =
        bench::WriteBytes(dir + "/ten.rb", bench::Repeated(bench::RUBY_BLOCK, 10u * 1000 * 1000));
    const std::string empty = bench::WriteBytes(dir + "/empty.rb", "");
    return process_timing::CompareInterleaved(
        arguments, {{"40 MB Ruby file", large}, {"10 MB Ruby file", ten}, {"empty file", empty}},
        dir);
}
