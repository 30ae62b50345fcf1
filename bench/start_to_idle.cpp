// Whole-process timing of a start: the built program started on a one-line
// Ruby file, from exec until its window's title names the file and the
// process has been idle for 300 ms; medians of several runs, interleaved
// between the programs given (two builds to compare).
// Usage: bench_start_to_idle [-r runs] [-w seconds] [program...]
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
    const std::string script = bench::WriteBytes(scratch.Path() + "/hello.rb", "puts \"Hello\"\n");
    return process_timing::CompareInterleaved(arguments, {{"one-line file", script}},
                                              scratch.Path());
}
