// A user's scenario run twice in copies of this test program, once with every
// toolkit patch on and once with one patch switched off (the switch is read
// once per process), and what the user got in each, compared: the two differ
// only in what the patch is for. The scenario is a test of its own that notes
// what the user got and is skipped unless a row test runs it.
#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace twtest {

// What the user got, by what it is ("title", "saved bytes").
using Outcome = std::map<std::string, std::string>;

namespace patch_rows {

constexpr char OUTCOME_VARIABLE[] = "TW_PATCH_ROW_OUTCOME";

// One line per item; the value's line breaks, tabs and backslashes escaped,
// every other byte as it is.
inline std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

inline std::string Unescaped(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        plain += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return plain;
}

inline Outcome Read(const std::string& path)
{
    Outcome outcome;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            outcome[line.substr(0, tab)] = Unescaped(line.substr(tab + 1));
    }
    return outcome;
}

// The scenario's run in a child: its outcome, or a failure with the child's
// words.
struct Run
{
    Outcome outcome;
    std::string failure;
};

inline Run RunScenario(const std::string& scenario, const std::string& switchedOff,
                       const TempDir& dir, const std::vector<std::string>& variables)
{
    const std::string tag = switchedOff.empty() ? "on" : "off";
    const std::string outcomeFile = dir.File(tag + ".outcome").utf8_string();
    const std::string log = dir.File(tag + ".log").utf8_string();
    std::vector<std::string> env;
    // The row test's switch and outcome file are the scenario's own.
    std::vector<std::string> replaced = {"TARNWICK_TOOLKIT_PATCHES_OFF", OUTCOME_VARIABLE};
    for (const std::string& variable : variables)
        replaced.push_back(variable.substr(0, variable.find('=')));
    const auto ours = [&replaced](const char* entry) {
        for (const std::string& name : replaced)
            if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=')
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!ours(*e))
            env.push_back(*e);
    for (const std::string& variable : variables)
        if (variable.find('=') != std::string::npos)
            env.push_back(variable);
    env.push_back(std::string(OUTCOME_VARIABLE) + "=" + outcomeFile);
    if (!switchedOff.empty())
        env.push_back("TARNWICK_TOOLKIT_PATCHES_OFF=" + switchedOff);
    // Its lines written as they come, so that one that has to be stopped
    // still tells how far it came.
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {{}, "this program's file is not known"};
    std::vector<std::string> argv = {"stdbuf", "-oL", "-eL", std::string(self, size_t(length)),
                                     "--gtest_filter=" + scenario};
    std::vector<char*> argp, envp;
    for (std::string& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    Run run;
    if (child < 0) {
        run.failure = "could not start the scenario";
        return run;
    }
    // The scenario's own waits each have the suite's limit; a few of them
    // end it.
    int status = 0;
    bool ended = false;
    for (int round = 0; round < 4 && !ended; ++round)
        ended = PumpUntil([&] { return waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const std::string said = ReadBytes(wxString::FromUTF8(log));
    if (!ended)
        run.failure = "the scenario did not end with " + tag + ":\n" + said;
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.failure = "the scenario failed with " + tag + ":\n" + said;
    else if (said.find("[  PASSED  ] 1 test") == std::string::npos ||
             said.find("[  SKIPPED ]") != std::string::npos)
        run.failure = "the scenario did not run with " + tag + ":\n" + said;
    run.outcome = Read(outcomeFile);
    return run;
}

} // namespace patch_rows

// In a scenario: notes what the user got, and writes it all for the row test
// as the scenario ends. A scenario that is not run by a row test skips.
class ScenarioOutcome
{
public:
    static bool Wanted() { return std::getenv(patch_rows::OUTCOME_VARIABLE) != nullptr; }

    ScenarioOutcome() = default;
    ~ScenarioOutcome()
    {
        const char* path = std::getenv(patch_rows::OUTCOME_VARIABLE);
        if (!path)
            return;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        for (auto [what, got] : m_outcome) {
            for (const auto& [text, as] : m_hidden)
                for (size_t at = got.find(text); at != std::string::npos; at = got.find(text, at))
                    got.replace(at, text.size(), as);
            file << what << '\t' << patch_rows::Escaped(got) << '\n';
        }
    }
    ScenarioOutcome(const ScenarioOutcome&) = delete;
    ScenarioOutcome& operator=(const ScenarioOutcome&) = delete;

    // Writes the text as `as` wherever it stands in what is noted: a
    // folder of the run's own, say.
    void Hide(const std::string& text, const std::string& as)
    {
        if (!text.empty())
            m_hidden.emplace_back(text, as);
    }

    void Note(const std::string& what, const std::string& got) { m_outcome[what] = got; }
    void Note(const std::string& what, const wxString& got) { Note(what, got.utf8_string()); }
    void Note(const std::string& what, const char* got) { Note(what, std::string(got)); }
    void Note(const std::string& what, long long got) { Note(what, std::to_string(got)); }
    void Note(const std::string& what, bool got) { Note(what, std::string(got ? "yes" : "no")); }

private:
    Outcome m_outcome;
    std::vector<std::pair<std::string, std::string>> m_hidden;
};

#define SKIP_UNLESS_RUN_FOR_A_PATCH_ROW()                                                          \
    if (!twtest::ScenarioOutcome::Wanted())                                                        \
    GTEST_SKIP() << "a scenario of ToolkitPatchRows.*, which runs it with a patch on and off"

// The scenario (a test's full name) with every patch on and with `row` off,
// in that order, the child's environment the test's with `variables` over it
// ("NAME=value" sets one, "NAME" removes it). Fails the test, and returns
// false, when either run failed or did not run.
inline bool RunWithRowOnAndOff(const std::string& scenario, const std::string& row, Outcome& on,
                               Outcome& off, const std::vector<std::string>& variables = {})
{
    const TempDir dir;
    patch_rows::Run withOn = patch_rows::RunScenario(scenario, "", dir, variables);
    patch_rows::Run withOff = patch_rows::RunScenario(scenario, row, dir, variables);
    if (!withOn.failure.empty())
        ADD_FAILURE() << withOn.failure;
    if (!withOff.failure.empty())
        ADD_FAILURE() << withOff.failure;
    on = std::move(withOn.outcome);
    off = std::move(withOff.outcome);
    return withOn.failure.empty() && withOff.failure.empty();
}

// Every item the two runs got is the same but those named, which differ; the
// items noted are the same in both.
inline void ExpectAlikeButFor(const Outcome& on, const Outcome& off,
                              const std::set<std::string>& differing)
{
    std::set<std::string> items;
    for (const auto& [what, got] : on)
        items.insert(what);
    for (const auto& [what, got] : off)
        items.insert(what);
    EXPECT_FALSE(items.empty()) << "the scenario noted nothing";
    for (const std::string& what : items) {
        SCOPED_TRACE(what);
        const auto inOn = on.find(what);
        const auto inOff = off.find(what);
        if (inOn == on.end() || inOff == off.end()) {
            ADD_FAILURE() << "noted with the patch " << (inOn == on.end() ? "off" : "on")
                          << " only";
            continue;
        }
        if (differing.count(what))
            EXPECT_NE(inOn->second, inOff->second) << "the patch made no difference here";
        else
            EXPECT_EQ(inOn->second, inOff->second) << "the patch changed what it is not for";
    }
    for (const std::string& what : differing)
        EXPECT_TRUE(items.count(what)) << what << " was not noted";
}

} // namespace twtest
