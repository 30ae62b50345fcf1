// Helpers shared by the tests: message boxes answered, temporary folders
// and configuration files, and event pumping for window tests.
#pragma once

#include "support/event_pump.h"
#include "support/wait_limit.h"
#include "ui/generic_message_box.h"

#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxWindow;

namespace twtest {

// What a message box the program showed says, read from its dialog: the
// text of its lines, its title, its style (buttons and icon) and the window
// it opens over.
struct MessageBoxRequest
{
    wxString message;
    wxString caption;
    long style = 0;
    wxWindow* parent = nullptr;
};

// Answers every message box the program shows while alive, as the user
// would (wxOK, wxYES, wxNO or wxCANCEL), without showing it: it sees the
// box's dialog as the toolkit is about to show it modally. Another modal
// dialog is shown as usual. The one made last answers.
class AnsweredMessageBoxes : private wxModalDialogHook
{
public:
    using Answerer = std::function<int(const MessageBoxRequest&)>;
    explicit AnsweredMessageBoxes(Answerer answer);
    AnsweredMessageBoxes(const AnsweredMessageBoxes&) = delete;
    AnsweredMessageBoxes& operator=(const AnsweredMessageBoxes&) = delete;

private:
    int Enter(wxDialog* dialog) override;

    Answerer m_answer;
};

// Answers message boxes from a script while alive and records every box.
// A box that arrives with no scripted answer left fails the test and answers wxCANCEL.
class ScriptedMessageBox
{
public:
    ScriptedMessageBox();
    ScriptedMessageBox(const ScriptedMessageBox&) = delete;
    ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

    // Queue the answer (wxOK, wxYES, wxNO, wxCANCEL) for the next box.
    ScriptedMessageBox& Answer(int answer);
    const std::vector<MessageBoxRequest>& Shown() const { return m_shown; }
    size_t Pending() const { return m_answers.size(); }

private:
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_shown;
    AnsweredMessageBoxes m_boxes;
};

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    // Full path of a name inside the folder.
    wxString File(const wxString& name) const;
    // Writes bytes to a file inside the folder and returns its full path.
    wxString Write(const wxString& name, const std::string& bytes) const;

private:
    wxString m_path;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const wxString& path);

// The path a message quotes right after `before` ("... kept in '<path>'");
// empty when the message has no such words.
wxString QuotedPathAfter(const wxString& message, const wxString& before);

// Points the user's cache folder ($XDG_CACHE_HOME) at a folder of this run,
// removed when the run ends: what the program keeps there (copies of files
// written in place) never reaches the real one, nor another run.
void UseCacheFolderOfTheRun();

// Whether the process runs: one that has ended, or only waits to be reaped,
// does not.
bool ProcessRuns(long pid);
// Whether the process is gone altogether: ended and collected by its parent
// (a child of this program, once the program has handled its end).
bool ProcessCollected(long pid);
// The running children of the process whose program file's path contains
// `program`.
std::vector<long> RunningChildren(long parent, const std::string& program);

// A text configuration file in a temporary folder, made the toolkit's global
// configuration while alive (the previous one is restored afterwards).
class TempConfig
{
public:
    TempConfig();
    ~TempConfig();
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    wxFileConfig& Config() { return *m_config; }
    const wxString& FilePath() const { return m_file; }
    // Writes the configuration to its file and returns the file's text.
    std::string FlushAndRead();

private:
    TempDir m_dir;
    wxString m_file;
    wxFileConfig* m_config = nullptr;
    wxConfigBase* m_previous = nullptr;
};

// A small file system (tmpfs with the mount options given, as "size=64k")
// mounted on a new folder for as long as it lives, when this process may mount
// one.
class SmallMount
{
public:
    SmallMount(const wxString& folder, const std::string& options);
    ~SmallMount();
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Sets an environment variable while alive; the previous value (or none)
// comes back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const wxString& name, const wxString& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    wxString m_name;
    wxString m_previous;
    bool m_had = false;
};

// A file that a child process can write only in place: its folder takes no
// new file, the file itself is writable. The child runs as the user
// "nobody" when this process is the superuser, whom folder permissions do
// not stop, with its cache folder ($XDG_CACHE_HOME) at CacheFolder().
class InPlaceOnlyFile
{
public:
    InPlaceOnlyFile(const TempDir& dir, const std::string& bytes);
    ~InPlaceOnlyFile();
    InPlaceOnlyFile(const InPlaceOnlyFile&) = delete;
    InPlaceOnlyFile& operator=(const InPlaceOnlyFile&) = delete;

    const wxString& Path() const { return m_path; }
    const wxString& CacheFolder() const { return m_cache; }

    // Runs body in the child; its exit status as waitpid gives it (99:
    // the child could not become that user).
    int RunInChild(const std::function<int()>& body) const;

    // Writes the bytes over the file in a child program through
    // FileReplacer, stopped (PausedWrite) once `part` of them is written, or
    // for 1 once all of them are, before the file is cut to their length;
    // then `whileStopped` runs, and the child is killed. True when the child
    // stopped there and was killed.
    bool WriteAndKillPartWay(const std::string& bytes, double part,
                             const std::function<void()>& whileStopped = {}) const;

private:
    wxString m_folder;
    wxString m_path;
    wxString m_cache;
};

// What a start of the program does about the writes in place cut short:
// mends those it need not ask about, then asks about the rest (no answer
// given: each question answered No). The messages of both, in that order.
std::vector<wxString>
RepairAsAStartDoes(const std::function<bool(const wxString& question)>& ask = {});

// Where the writes to a file of a program started with Environment() stop
// (tests/support/paused_writes.cpp): once `at` bytes (a number) have been
// written to it, or ("truncate") when it is about to be cut to its length.
// The program waits there until GoOn, or until it is killed.
class PausedWrite
{
public:
    PausedWrite(const TempDir& dir, const wxString& file, const std::string& at);
    ~PausedWrite();
    PausedWrite(const PausedWrite&) = delete;
    PausedWrite& operator=(const PausedWrite&) = delete;

    // The variables that load the stop into a program, as "NAME=value".
    std::vector<std::string> Environment() const;
    // Waits until the writer has stopped there; false when `ended` holds
    // first, or the suite's wait runs out.
    bool WaitUntilStopped(const std::function<bool()>& ended);
    // Lets the stopped writer go on; false when `ended` holds first.
    bool GoOn(const std::function<bool()>& ended);

private:
    wxString m_file;
    std::string m_at;
    std::string m_said;
    std::string m_goOn;
    int m_saidFd = -1;
};

// Asks the window to draw itself again and waits until it has, and until the
// work its drawing queued has run; false when it did not draw.
bool Redrawn(wxWindow* window);

} // namespace twtest
