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

#include "platform/host/window_services.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <optional>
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

// The processes started by the given one, read from each of its threads'
// list of children (a child is listed under the thread that forked it).
inline std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* folder = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream list(tasks + "/" + entry->d_name + "/children");
            long child = 0;
            while (list >> child)
                children.push_back(pid_t(child));
        }
        closedir(folder);
    }
    return children;
}

// Every process below this one: the program and whatever it started, and
// the orphans this process took in as their subreaper. Walked down from this
// process rather than by reading every process of the machine, whose cost on
// a busy machine would be the benchmark's own load.
inline std::vector<pid_t> Descendants()
{
    std::vector<pid_t> all = ChildrenOf(getpid());
    for (size_t next = 0; next < all.size() && all.size() < 4096; ++next)
        for (const pid_t child : ChildrenOf(all[next]))
            all.push_back(child);
    return all;
}

// The CPU time of the tree below this process, each process counted with the
// children it has waited for: a child's time moves into its parent's count
// as it is collected, so nothing is counted twice (nor lost).
struct TreeTimes
{
    double totalSeconds = 0;
    // All but the program's own user and system time.
    double childrenSeconds = 0;
};

inline TreeTimes ReadTree(pid_t program)
{
    TreeTimes tree;
    for (const pid_t pid : Descendants()) {
        ProcessCounts counts;
        if (!ReadCounts(pid, counts))
            continue;
        tree.totalSeconds += counts.Total();
        tree.childrenSeconds += pid == program ? counts.childrenSeconds : counts.Total();
    }
    return tree;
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

// Collects every child that has ended; true once no child is left.
inline bool CollectEnded()
{
    for (;;) {
        const pid_t ended = waitpid(-1, nullptr, WNOHANG);
        if (ended > 0)
            continue;
        return ended < 0 && errno == ECHILD;
    }
}

// Ends the program by SIGTERM, as a session's end would, so that a wrapper such
// as valgrind's callgrind writes its counts; SIGKILL if it lingers. A program
// already collected (given as 0) is not signalled: its id may be another
// process's by now. Then ends and collects whatever is left below this process
// (orphans it took in, and their children as they become orphans in turn),
// within a bounded time: a process that cannot be ended is reported, not
// waited for.
inline void End(pid_t program)
{
    if (program > 0) {
        kill(program, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        bool killed = false;
        // Not collected yet while waitpid answers 0; an error means it is gone.
        while (waitpid(program, nullptr, WNOHANG) == 0) {
            if (!killed && Clock::now() > deadline) {
                std::fprintf(stderr, "the program outlived SIGTERM by 60 s: SIGKILL\n");
                kill(program, SIGKILL);
                killed = true;
            } else if (killed && Clock::now() > deadline + std::chrono::seconds(10)) {
                std::fprintf(stderr, "the program outlived SIGKILL by 10 s\n");
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Leftovers get a moment to end as asked before they are killed.
    for (const pid_t other : Descendants())
        kill(other, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    const auto termGrace = Clock::now() + std::chrono::milliseconds(100);
    while (!CollectEnded()) {
        if (Clock::now() > termGrace)
            for (const pid_t other : Descendants())
                kill(other, SIGKILL);
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "processes the program left could not be ended\n");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Starts the program on the file and waits for its title and for the tree to
// be idle. False, with the reason on stderr, when it ends before that or does
// not get there within the time given.
inline bool RunOnce(const std::string& program, const std::string& file, const std::string& config,
                    int waitSeconds, Sample& sample)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), "-n", "-c", config.c_str(), file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string name = file.substr(file.rfind('/') + 1);
    bool titled = false;
    double lastCpu = -1;
    auto idleSince = Clock::now();
    const auto deadline = start + std::chrono::seconds(waitSeconds);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // An ended program stays readable as a zombie until collected: ask
        // for its end, not for its entry in /proc.
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended (%s %d) before it was idle with the file shown\n",
                         program.c_str(), WIFSIGNALED(status) ? "signal" : "status",
                         WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
            End(0);
            return false;
        }
        ProcessCounts counts;
        if (!ReadCounts(pid, counts))
            continue;
        const TreeTimes tree = ReadTree(pid);
        if (!titled) {
            titled = TitleNames(pid, name);
            lastCpu = tree.totalSeconds;
            idleSince = Clock::now();
            continue;
        }
        if (tree.totalSeconds != lastCpu) {
            lastCpu = tree.totalSeconds;
            idleSince = Clock::now();
        } else if (Clock::now() - idleSince >= std::chrono::milliseconds(300)) {
            sample.wallSeconds = std::chrono::duration<double>(idleSince - start).count();
            sample.cpuSeconds = tree.totalSeconds;
            sample.childrenSeconds = tree.childrenSeconds;
            sample.systemSeconds = counts.systemSeconds;
            sample.minorFaults = counts.minorFaults;
            sample.peakMegabytes = PeakMegabytes(pid);
            End(pid);
            return true;
        }
    }
    std::fprintf(stderr, "%s: %s within %d s\n", program.c_str(),
                 titled ? "the program and its children were never idle"
                        : "no window of the program named the file",
                 waitSeconds);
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
// [-r runs] [-w seconds] [program...], the built program when none is named.
struct Arguments
{
    std::vector<std::string> programs;
    int runs = 9;
    // How long a run may take to be idle with the file shown (longer under
    // valgrind on a busy machine).
    int waitSeconds = 60;
};

inline Arguments ParseArguments(int argc, char** argv, const std::string& builtProgram)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-r" && i + 1 < argc)
            arguments.runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "-w" && i + 1 < argc)
            arguments.waitSeconds = std::max(1, std::atoi(argv[++i]));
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
// each run in the given folder. Each round's times go to stderr as they come;
// a run that fails is reported and left out (with its round's comparison),
// and the others still count. Returns the process's exit status: 1 when any
// run failed.
inline int CompareInterleaved(const Arguments& arguments, const std::vector<Variant>& variants,
                              const std::string& folder)
{
    // Orphans of the program (a daemon it started) become this process's
    // children, so that their time is counted and they are ended after.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const std::string config = folder + "/tarnwick.ini";
    const std::vector<std::string>& programs = arguments.programs;
    // samples[program][variant][round]; a failed run has none.
    std::vector<std::vector<std::vector<std::optional<Sample>>>> samples(
        programs.size(), std::vector<std::vector<std::optional<Sample>>>(variants.size()));
    int failed = 0;

    for (int run = 0; run < arguments.runs; ++run) {
        std::string times;
        for (size_t p = 0; p < programs.size(); ++p)
            for (size_t v = 0; v < variants.size(); ++v) {
                // A fresh, existing file each time: no question about making one,
                // and nothing one run writes reaches the next.
                std::ofstream(config, std::ios::trunc).close();
                Sample sample;
                if (RunOnce(programs[p], variants[v].file, config, arguments.waitSeconds, sample)) {
                    samples[p][v].push_back(sample);
                    char time[32];
                    std::snprintf(time, sizeof time, " %.3f", sample.wallSeconds);
                    times += time;
                } else {
                    samples[p][v].push_back(std::nullopt);
                    times += " failed";
                    ++failed;
                }
            }
        std::fprintf(stderr, "round %d of %d, wall s:%s\n", run + 1, arguments.runs, times.c_str());
    }
    std::remove(config.c_str());

    std::printf("median (quartiles) of %d interleaved runs, to 300 ms idle of the program and "
                "every process it started; CPU is user + system of all of them (children: "
                "theirs alone), system and the rest the program's own\n",
                arguments.runs);
    if (failed > 0)
        std::printf("%d runs failed and are left out, with their rounds' comparisons\n", failed);
    for (size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s\n", programs[p].c_str());
        for (size_t v = 0; v < variants.size(); ++v) {
            const auto column = [&](double Sample::*field) {
                std::vector<double> values;
                for (const std::optional<Sample>& sample : samples[p][v])
                    if (sample)
                        values.push_back((*sample).*field);
                return values;
            };
            const std::vector<double> wall = column(&Sample::wallSeconds);
            if (wall.empty()) {
                std::printf("  %-16s no run succeeded\n", variants[v].label);
                continue;
            }
            const std::vector<double> cpu = column(&Sample::cpuSeconds);
            const std::vector<double> children = column(&Sample::childrenSeconds);
            std::printf("  %-16s wall %6.3f s (%5.3f-%5.3f)  CPU %6.3f s (%5.3f-%5.3f)  "
                        "children %5.3f s (%5.3f-%5.3f)  system %5.3f s  %4.0fk page faults  "
                        "peak %6.1f MB\n",
                        variants[v].label, Median(wall), Quantile(wall, 0.25), Quantile(wall, 0.75),
                        Median(cpu), Quantile(cpu, 0.25), Quantile(cpu, 0.75), Median(children),
                        Quantile(children, 0.25), Quantile(children, 0.75),
                        Median(column(&Sample::systemSeconds)),
                        Median(column(&Sample::minorFaults)) / 1000,
                        Median(column(&Sample::peakMegabytes)));
            if (p == 0)
                continue;
            // Each round against the first program's run of that round: a
            // change of load between rounds then cancels out.
            std::vector<double> wallAhead, cpuAhead, wallShare;
            for (size_t round = 0; round < samples[p][v].size(); ++round) {
                const std::optional<Sample>& ours = samples[p][v][round];
                const std::optional<Sample>& first = samples[0][v][round];
                if (!ours || !first)
                    continue;
                wallAhead.push_back(ours->wallSeconds - first->wallSeconds);
                cpuAhead.push_back(ours->cpuSeconds - first->cpuSeconds);
                if (first->wallSeconds > 0)
                    wallShare.push_back(ours->wallSeconds / first->wallSeconds);
            }
            std::printf("  %-16s against the first, per round: wall %+6.3f s (%+.3f to %+.3f), "
                        "%.2fx (%.2f-%.2f)  CPU %+6.3f s (%+.3f to %+.3f)\n",
                        "", Median(wallAhead), Quantile(wallAhead, 0.25), Quantile(wallAhead, 0.75),
                        Median(wallShare), Quantile(wallShare, 0.25), Quantile(wallShare, 0.75),
                        Median(cpuAhead), Quantile(cpuAhead, 0.25), Quantile(cpuAhead, 0.75));
        }
    }
    return failed > 0 ? 1 : 0;
}

} // namespace process_timing
