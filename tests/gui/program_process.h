// The real program started as a process of its own, with its own home
// folder, and driven from outside with xdotool; what it logs is checked for
// GTK's complaints when it is done.
#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace twtest {

// Runs a shell command and returns its standard output without the last line feed.
inline std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[512];
        size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, count);
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// The lines of the program's log in which GTK complains ("Gtk-CRITICAL **",
// and "WARNING **" for a message without a domain), each with its line feed.
inline std::string ToolkitComplaints(const std::string& log)
{
    std::string complaints;
    wxStringTokenizer lines(wxString::FromUTF8(log), "\n");
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (line.Contains("CRITICAL **") || line.Contains("WARNING **"))
            complaints += line.utf8_string() + "\n";
    }
    return complaints;
}

// The program started in a folder with its own home folder (which holds the
// desktop's data folder too), with the environment's variables and
// `variables` over them ("NAME=value" sets one, "NAME" removes it); killed if
// still running when the test ends. Given `runThrough` (a tracer and its
// options), that program is started with the program's command line after
// it, and the program is its child.
class Program
{
public:
    Program(const wxString& folder, const std::vector<std::string>& args,
            const std::vector<std::string>& variables = {},
            const std::vector<std::string>& runThrough = {})
        : m_wrapped(!runThrough.empty())
    {
        const auto overridden = [&](const char* entry) {
            for (const char* own : {"HOME=", "LSAN_OPTIONS=", "XDG_DATA_HOME="})
                if (std::strncmp(entry, own, std::strlen(own)) == 0)
                    return true;
            for (const std::string& variable : variables) {
                const std::string name = variable.substr(0, variable.find('=')) + "=";
                if (std::strncmp(entry, name.c_str(), name.size()) == 0)
                    return true;
            }
            return false;
        };
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!overridden(*e))
                env.push_back(*e);
        for (const std::string& variable : variables)
            if (variable.find('=') != std::string::npos)
                env.push_back(variable);
        env.push_back("HOME=" + folder.utf8_string());
        // In a sanitizer build the toolkit's caches would be reported at exit
        // and change the exit code; this test is about the program's behaviour.
        env.push_back("LSAN_OPTIONS=detect_leaks=0");
        std::vector<std::string> argv = runThrough;
        argv.push_back(TW_TARNWICK_BINARY);
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp, envp;
        for (std::string& a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string dir = folder.utf8_string();
        // The program's messages go to a file, where the toolkit's complaints are
        // looked for when it is done.
        m_errorLog = dir + "/program-stderr-" + std::to_string(++s_started) + ".log";
        m_pid = fork();
        if (m_pid == 0) {
            const int log = open(m_errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0)
                dup2(log, 2);
            if (chdir(dir.c_str()) == 0)
                execvpe(argp[0], argp.data(), envp.data());
            _exit(127);
        }
    }
    ~Program()
    {
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        // No window of the program is ever asked to do what GTK cannot.
        wxStringTokenizer complaints(wxString::FromUTF8(ToolkitComplaints(Logged())), "\n");
        while (complaints.HasMoreTokens())
            ADD_FAILURE() << "the program logged: " << complaints.GetNextToken().utf8_string();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Exited()
    {
        if (!m_exited && m_pid > 0) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exited = true;
                m_status = status;
            }
        }
        return m_exited;
    }
    int ExitCode() const { return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1; }
    // The signal that ended it; 0 when it exited.
    int EndingSignal() const { return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0; }
    pid_t Pid() const { return m_pid; }
    // The program itself: the process started, or its first child when it
    // runs through another program; -1 while that has not started it yet.
    pid_t ProgramPid() const
    {
        if (!m_wrapped)
            return m_pid;
        std::ifstream children("/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) +
                               "/children");
        long child = -1;
        return children >> child ? pid_t(child) : -1;
    }
    // What the program has written to its standard error so far.
    std::string Logged() const { return twtest::ReadBytes(wxString::FromUTF8(m_errorLog)); }

    // The main window: the visible window of this process (other instances
    // may run) titled "Tarnwick - " and a document. The search also matches windows by their class,
    // such as the progress dialog of loading, so each candidate's title is read again.
    std::string FindWindow()
    {
        std::string found;
        PumpUntil([&] {
            wxStringTokenizer windows(
                wxString::FromUTF8(Shell("xdotool search --all --onlyvisible --pid " +
                                         std::to_string(ProgramPid()) + " --name '^Tarnwick - '")));
            while (windows.HasMoreTokens() && found.empty()) {
                const std::string window = windows.GetNextToken().utf8_string();
                if (Shell("xdotool getwindowname " + window).rfind("Tarnwick - ", 0) == 0)
                    found = window;
            }
            return !found.empty() || Exited();
        });
        return found;
    }

private:
    static inline int s_started = 0;
    bool m_wrapped = false;
    std::string m_errorLog;
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_status = 0;
};

inline std::string WindowName(const std::string& window)
{
    return Shell("xdotool getwindowname " + window);
}

// Types with the keyboard of the display into the focused window.
inline void Keys(const std::string& window, const std::string& command)
{
    Shell("xdotool windowfocus --sync " + window);
    Shell("xdotool " + command);
}

} // namespace twtest
