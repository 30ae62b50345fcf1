// Whole-process timing shared by the benchmarks that start the built program:
// each run starts it on a file with a fresh configuration and measures wall
// time and CPU time until the window's title names the file and the program
// and every process it started have been idle for 300 ms, with the program's
// page faults and peak memory then. The CPU time is the program's and its
// children's, those that still run and those that have ended (the benchmark
// takes in orphaned ones as their subreaper), as the user waits for all. Given
// several programs (two builds to compare), each round runs them in turn, so
// that a change of the machine's load reaches them alike.
// A program may be a script that runs the build under valgrind --tool=callgrind
// (exec valgrind --tool=callgrind build/.../tarnwick "$@"): its instruction
// counts are steady where times follow the machine's load.
// Needs an X display (run under xvfb-run).
#pragma once

#include "platform/window_services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace process_timing {

using Clock = std::chrono::steady_clock;

struct Sample
{
    double wallSeconds = 0;
    double cpuSeconds = 0;      // the program's and its children's
    double childrenSeconds = 0; // of which its children's
    double systemSeconds = 0;
    double minorFaults = 0;
    double peakMegabytes = 0;
};

// A file the programs are started on, named in the report by its label.
struct Variant
{
    const char* label;
    std::string file;
};

// What the kernel counts for a process so far.
struct ProcessCounts
{
    long parent = 0;
    double userSeconds = 0;
    double systemSeconds = 0;
    double minorFaults = 0;
    // Of the children it has waited for.
    double childrenSeconds = 0;

    double Total() const { return userSeconds + systemSeconds + childrenSeconds; }
};

// False once the process is gone.
inline bool ReadCounts(pid_t pid, ProcessCounts& counts)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // Fields after the command name, which is in parentheses and may hold blanks.
    const size_t close = line.rfind(')');
    std::vector<std::string> fields;
    size_t start = close + 2;
    while (start < line.size()) {
        const size_t blank = line.find(' ', start);
        fields.push_back(line.substr(start, blank - start));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    if (fields.size() < 15)
        return false;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    counts.parent = std::stol(fields[1]);
    counts.minorFaults = std::stod(fields[7]);
    counts.childrenSeconds = (std::stod(fields[13]) + std::stod(fields[14])) / ticks;
    counts.userSeconds = std::stod(fields[11]) / ticks;
    counts.systemSeconds = std::stod(fields[12]) / ticks;
    return true;
}

// The CPU time of every process below this one (the program and whatever it
// started, orphans included, since this process is their subreaper), each
// counted with the children it has waited for: a child's time moves into
// its parent's count as it is collected, so nothing is counted twice.
inline double TreeSeconds()
{
    std::map<long, ProcessCounts> all;
    // Every process: its parent tells whether it is below this one.
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ProcessCounts counts;
            if (pid > 0 && *end == '\0' && ReadCounts(pid_t(pid), counts))
                all[pid] = counts;
        }
        closedir(proc);
    }
    const long own = getpid();
    double seconds = 0;
    for (const auto& [pid, counts] : all) {
        long up = counts.parent;
        for (int depth = 0; up > 1 && up != own && depth < 64; ++depth) {
            const auto parent = all.find(up);
            up = parent == all.end() ? 0 : parent->second.parent;
        }
        if (up == own)
            seconds += counts.Total();
    }
    return seconds;
}

inline double PeakMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

inline bool TitleNames(pid_t pid, const std::string& name)
{
    bool found = false;
    platform::EnumWindows([&](platform::WindowHandle window) {
        unsigned long owner = 0;
        platform::GetWindowThreadProcessId(window, &owner);
        if (owner == static_cast<unsigned long>(pid) &&
            platform::GetWindowText(window).find(name) != std::string::npos)
            found = true;
        return !found;
    });
    return found;
}

// Ends the program by SIGTERM, as a session's end would, so that a wrapper such
// as valgrind's callgrind writes its counts; SIGKILL if it lingers. Then ends
// and collects whatever it left running, which this process took in.
inline void End(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (DIR* proc = opendir("/proc")) {
            while (const dirent* entry = readdir(proc)) {
                ProcessCounts counts;
                const pid_t other = pid_t(std::atol(entry->d_name));
                if (other > 0 && ReadCounts(other, counts) && counts.parent == getpid())
                    kill(other, signal);
            }
            closedir(proc);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
}

inline bool RunOnce(const std::string& program, const std::string& file, const std::string& config,
                    Sample& sample)
{
    // Orphans of the program (a daemon it started) become this process's
    // children, so that their time is counted and they are ended after.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), "-n", "-c", config.c_str(), file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string name = file.substr(file.rfind('/') + 1);
    bool titled = false;
    double lastCpu = -1;
    auto idleSince = Clock::now();
    const auto deadline = start + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ProcessCounts counts;
        if (!ReadCounts(pid, counts))
            break;
        const double cpu = TreeSeconds();
        if (!titled) {
            titled = TitleNames(pid, name);
            lastCpu = cpu;
            idleSince = Clock::now();
            continue;
        }
        if (cpu != lastCpu) {
            lastCpu = cpu;
            idleSince = Clock::now();
        } else if (Clock::now() - idleSince >= std::chrono::milliseconds(300)) {
            sample.wallSeconds = std::chrono::duration<double>(idleSince - start).count();
            sample.cpuSeconds = cpu;
            sample.childrenSeconds = cpu - counts.userSeconds - counts.systemSeconds;
            sample.systemSeconds = counts.systemSeconds;
            sample.minorFaults = counts.minorFaults;
            sample.peakMegabytes = PeakMegabytes(pid);
            End(pid);
            return true;
        }
    }
    End(pid);
    return false;
}

// The value below which the given share of the values lie (nearest rank).
inline double Quantile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

inline double Median(const std::vector<double>& values)
{
    return Quantile(values, 0.5);
}

// The programs and the number of rounds from the command line:
// [-r runs] [program...], the built program when none is named.
struct Arguments
{
    std::vector<std::string> programs;
    int runs = 9;
};

inline Arguments ParseArguments(int argc, char** argv, const std::string& builtProgram)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-r" && i + 1 < argc)
            arguments.runs = std::max(1, std::atoi(argv[++i]));
        else
            arguments.programs.push_back(argument);
    }
    if (arguments.programs.empty())
        arguments.programs.push_back(builtProgram);
    return arguments;
}

// Runs every program on every variant, interleaved, and prints the medians
// (with quartiles) and, for each program after the first, its difference from
// the first round by round. The configuration file is made afresh, empty, for
// each run in the given folder. Returns the process's exit status.
inline int CompareInterleaved(const Arguments& arguments, const std::vector<Variant>& variants,
                              const std::string& folder)
{
    const std::string config = folder + "/tarnwick.ini";
    const std::vector<std::string>& programs = arguments.programs;
    // samples[program][variant]
    std::vector<std::vector<std::vector<Sample>>> samples(
        programs.size(), std::vector<std::vector<Sample>>(variants.size()));

    for (int run = 0; run < arguments.runs; ++run)
        for (size_t p = 0; p < programs.size(); ++p)
            for (size_t v = 0; v < variants.size(); ++v) {
                // A fresh, existing file each time: no question about making one,
                // and nothing one run writes reaches the next.
                std::ofstream(config, std::ios::trunc).close();
                Sample sample;
                if (!RunOnce(programs[p], variants[v].file, config, sample)) {
                    std::fprintf(stderr, "%s: %s: the program never showed the file\n",
                                 programs[p].c_str(), variants[v].label);
                    std::remove(config.c_str());
                    return 1;
                }
                samples[p][v].push_back(sample);
            }
    std::remove(config.c_str());

    std::printf("median (quartiles) of %d interleaved runs, to 300 ms idle of the program and "
                "every process it started; CPU is user + system of all of them (children: "
                "theirs alone), system and the rest the program's own\n",
                arguments.runs);
    for (size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s\n", programs[p].c_str());
        for (size_t v = 0; v < variants.size(); ++v) {
            const auto column = [&](double Sample::*field) {
                std::vector<double> values;
                for (const Sample& sample : samples[p][v])
                    values.push_back(sample.*field);
                return values;
            };
            const std::vector<double> wall = column(&Sample::wallSeconds);
            const std::vector<double> cpu = column(&Sample::cpuSeconds);
            std::printf("  %-16s wall %6.3f s (%5.3f-%5.3f)  CPU %6.3f s (%5.3f-%5.3f)  "
                        "children %5.3f s  system %5.3f s  %4.0fk page faults  peak %6.1f MB\n",
                        variants[v].label, Median(wall), Quantile(wall, 0.25), Quantile(wall, 0.75),
                        Median(cpu), Quantile(cpu, 0.25), Quantile(cpu, 0.75),
                        Median(column(&Sample::childrenSeconds)),
                        Median(column(&Sample::systemSeconds)),
                        Median(column(&Sample::minorFaults)) / 1000,
                        Median(column(&Sample::peakMegabytes)));
            if (p == 0)
                continue;
            // Each round against the first program's run of that round: a
            // change of load between rounds then cancels out.
            std::vector<double> wallAhead, cpuAhead, wallShare;
            for (size_t round = 0; round < samples[p][v].size(); ++round) {
                const Sample& ours = samples[p][v][round];
                const Sample& first = samples[0][v][round];
                wallAhead.push_back(ours.wallSeconds - first.wallSeconds);
                cpuAhead.push_back(ours.cpuSeconds - first.cpuSeconds);
                if (first.wallSeconds > 0)
                    wallShare.push_back(ours.wallSeconds / first.wallSeconds);
            }
            std::printf("  %-16s against the first, per round: wall %+6.3f s (%+.3f to %+.3f), "
                        "%.2fx (%.2f-%.2f)  CPU %+6.3f s (%+.3f to %+.3f)\n",
                        "", Median(wallAhead), Quantile(wallAhead, 0.25), Quantile(wallAhead, 0.75),
                        Median(wallShare), Quantile(wallShare, 0.25), Quantile(wallShare, 0.75),
                        Median(cpuAhead), Quantile(cpuAhead, 0.25), Quantile(cpuAhead, 0.75));
        }
    }
    return 0;
}

} // namespace process_timing
