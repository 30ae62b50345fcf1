// Whole-process timing of a start: the built program started on a one-line
// Ruby file, from exec until its window's title names the file and the
// process has been idle for 300 ms; medians of several runs, interleaved
// between the programs given (two builds to compare).
// Usage: bench_start_to_idle [-r runs] [program...]
// A program may be a script that runs the build under valgrind --tool=callgrind
// (exec valgrind --tool=callgrind build/.../tarnwick "$@"): its instruction
// counts are steady where times follow the machine's load.
// Needs an X display (run it under xvfb-run).
#include "process_timing.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    const process_timing::Arguments arguments =
        process_timing::ParseArguments(argc, argv, TW_TARNWICK_BINARY);

    char folder[] = "/tmp/tw-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = folder;
    const std::string script = dir + "/hello.rb";
    std::ofstream(script) << "puts \"Hello\"\n";

    const int status =
        process_timing::CompareInterleaved(arguments, {{"one-line file", script}}, dir);
    std::remove(script.c_str());
    rmdir(folder);
    return status;
}
