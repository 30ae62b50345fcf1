// Whole-process timing of opening a large Ruby file: starts the built program
// on a generated 40 MB file and on an empty one, and reports wall time and CPU
// time until the window's title names the file and the process has been idle
// for 300 ms, with the peak memory then; medians of several runs, interleaved.
// Needs an X display (run it under xvfb-run).
#include "platform/window_services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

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

// CPU seconds (user + system) of the process so far; negative once it is gone.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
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
    if (fields.size() < 13)
        return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;
}

double PeakMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

bool TitleNames(pid_t pid, const std::string& name)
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

bool RunOnce(const std::string& program, const std::string& file, const std::string& config,
             Sample& sample)
{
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
        const double cpu = CpuSeconds(pid);
        if (cpu < 0)
            break;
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
            sample.peakMegabytes = PeakMegabytes(pid);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return true;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : TW_TARNWICK_BINARY;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    char folder[] = "/tmp/tw-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = folder;
    const std::string large = MakeRubyFile(dir + "/large.rb", 40u * 1000 * 1000 - 500 * 1000);
    const std::string empty = dir + "/empty.rb";
    std::ofstream(empty).close();
    const std::string config = dir + "/tarnwick.ini";
    std::ofstream(config).close(); // an existing file: no question about making one

    struct Variant
    {
        const char* label;
        std::string file;
        std::vector<Sample> samples;
    } variants[] = {{"40 MB Ruby file", large, {}}, {"empty file", empty, {}}};

    for (int run = 0; run < runs; ++run)
        for (Variant& variant : variants) {
            Sample sample;
            if (!RunOnce(program, variant.file, config, sample)) {
                std::fprintf(stderr, "%s: the program never showed the file\n", variant.label);
                return 1;
            }
            variant.samples.push_back(sample);
        }

    std::printf("median of %d runs: wall s, CPU s, peak MB (to 300 ms idle)\n", runs);
    for (const Variant& variant : variants) {
        std::vector<double> wall, cpu, peak;
        for (const Sample& sample : variant.samples) {
            wall.push_back(sample.wallSeconds);
            cpu.push_back(sample.cpuSeconds);
            peak.push_back(sample.peakMegabytes);
        }
        std::printf("%-16s %6.3f %6.3f %7.1f\n", variant.label, Median(wall), Median(cpu),
                    Median(peak));
    }
    std::remove(large.c_str());
    std::remove(empty.c_str());
    std::remove(config.c_str());
    rmdir(folder);
    return 0;
}
