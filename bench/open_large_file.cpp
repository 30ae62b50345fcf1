// Whole-process timing of opening a large Ruby file: starts the built program
// on a generated 40 MB file and on an empty one, and reports wall time and CPU
// time until the window's title names the file and the process has been idle
// for 300 ms, with the peak memory then; medians of several runs, interleaved.
// Given several programs (two builds to compare), it runs them in turn within
// each round, so that a change of the machine's load reaches them alike.
// Usage: bench_open_large_file [-r runs] [program...]
// A program may be a script that runs the build under valgrind --tool=callgrind
// (exec valgrind --tool=callgrind build/.../tarnwick "$@"): its instruction
// counts are steady where times follow the machine's load.
// Needs an X display (run it under xvfb-run).
#include "process_timing.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string MakeRubyFile(const std::string& path, size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    const std::string block = "class Counter\n"
                              "  def initialize(start)\n"
                              "    @count = start # the running total\n"
                              "  end\n\n"
                              "  def step(by = 1)\n"
                              "    @count += by\n"
                              "    puts \"count: #{@count}\"\n"
                              "  end\n"
                              "end\n\n";
    for (size_t written = 0; written < bytes; written += block.size())
        out << block;
    return path;
}

} // namespace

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
    const std::string large = MakeRubyFile(dir + "/large.rb", 40u * 1000 * 1000 - 500 * 1000);
    const std::string empty = dir + "/empty.rb";
    std::ofstream(empty).close();

    const int status = process_timing::CompareInterleaved(
        arguments, {{"40 MB Ruby file", large}, {"empty file", empty}}, dir);
    std::remove(large.c_str());
    std::remove(empty.c_str());
    rmdir(folder);
    return status;
}
