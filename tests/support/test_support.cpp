// Test helpers: message boxes answered, temporary folders and configurations.
#include "support/test_support.h"

#include "app/config_file.h"
#include "files/in_place_journal.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace twtest {

namespace {

// The sizer of the message's lines: the one that holds labels itself.
wxSizer* TextSizer(wxSizer* sizer)
{
    // Searches depth first and returns the first sizer with a label directly in it, so a sizer
    // that only nests others is passed through. Null when there is no label at all.
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (wxDynamicCast(item->GetWindow(), wxStaticText))
            return sizer;
        if (wxSizer* inner = item->GetSizer() ? TextSizer(item->GetSizer()) : nullptr)
            return inner;
    }
    return nullptr;
}

// The message as the dialog shows it: one label a line, an empty line a
// spacer.
MessageBoxRequest ShownBox(GenericMessageDialog& dialog)
{
    wxArrayString lines;
    if (wxSizer* text = dialog.GetSizer() ? TextSizer(dialog.GetSizer()) : nullptr)
        for (wxSizerItem* item : text->GetChildren()) {
            if (auto* label = wxDynamicCast(item->GetWindow(), wxStaticText))
                lines.Add(label->GetLabelText());
            else if (item->IsSpacer())
                lines.Add(wxString());
        }
    // The '\0' turns off wxJoin's escaping; otherwise a backslash in a message, say, would come
    // back altered.
    return MessageBoxRequest{wxJoin(lines, '\n', '\0'), dialog.GetTitle(), dialog.GetMessageStyle(),
                             dialog.GetParent()};
}

} // namespace

AnsweredMessageBoxes::AnsweredMessageBoxes(Answerer answer) : m_answer(std::move(answer))
{
    Register();
}

// Called by the toolkit before a dialog is shown modally. wxID_NONE lets the dialog open as usual;
// any other value becomes the result of ShowModal and the dialog never appears.
int AnsweredMessageBoxes::Enter(wxDialog* dialog)
{
    auto* box = wxDynamicCast(dialog, GenericMessageDialog);
    if (!box)
        return wxID_NONE;
    // The answers are style flags (wxOK, wxYES), while ShowModal's callers expect window ids,
    // hence the translation. Whatever is not listed counts as Cancel.
    switch (m_answer(ShownBox(*box))) {
    case wxOK:
        return wxID_OK;
    case wxYES:
        return wxID_YES;
    case wxNO:
        return wxID_NO;
    default:
        return wxID_CANCEL;
    }
}

// The lambda uses m_shown and m_answers through `this`. Both are declared before m_boxes, so they
// exist before the hook is registered and outlive it. A box is recorded before the script is
// looked at, so Shown() includes an unexpected one too.
ScriptedMessageBox::ScriptedMessageBox()
    : m_boxes([this](const MessageBoxRequest& request) {
          m_shown.push_back(request);
          if (m_answers.empty()) {
              ADD_FAILURE() << "unexpected message box: " << request.message.utf8_string();
              return static_cast<int>(wxCANCEL);
          }
          const int answer = m_answers.front();
          m_answers.pop_front();
          return answer;
      })
{
}

ScriptedMessageBox& ScriptedMessageBox::Answer(int answer)
{
    m_answers.push_back(answer);
    return *this;
}

// The first call makes the folder and later ones change nothing. The TempDir is never deleted, so
// its destructor, which starts a chmod process through the toolkit, does not run as the program
// exits; the exit handler removes the files with the standard library and ignores errors.
void UseCacheFolderOfTheRun()
{
    static TempDir* folder = nullptr;
    if (folder)
        return;
    folder = new TempDir;
    wxSetEnv("XDG_CACHE_HOME", folder->Path());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder->Path().utf8_string(), ignored);
    });
}

TempDir::TempDir()
{
    // CreateTempFileName reserves a unique name by creating an empty file. The file is removed and
    // the folder takes that name with "_d" added, open to its owner alone.
    wxString base = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/twtest");
    wxRemoveFile(base);
    m_path = base + "_d";
    wxFileName::Mkdir(m_path, 0700, wxPATH_MKDIR_FULL);
}

TempDir::~TempDir()
{
    // Make read-only folders made by a test removable again.
    wxExecute("chmod -R u+rwx \"" + m_path + "\"", wxEXEC_SYNC | wxEXEC_NOEVENTS);
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const
{
    return m_path + "/" + name;
}

wxString TempDir::Write(const wxString& name, const std::string& bytes) const
{
    const wxString path = File(name);
    // The stream is closed when it goes out of scope, so the file is complete once the caller has
    // the path.
    std::ofstream out(path.fn_str(), std::ios::binary);
    out << bytes;
    return path;
}

bool ProcessRuns(long pid)
{
    const std::string text = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    // The state follows the command name, which is in parentheses.
    const size_t close = text.rfind(')');
    // In "42 (a) b) S 1" the last parenthesis ends the name, and the state is two characters
    // behind it. 'Z' is a process that has ended but is not yet reaped. A process that is gone
    // gives an empty text and so false.
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

bool ProcessCollected(long pid)
{
    // A process that waits to be reaped still has its folder in /proc, so this turns true only
    // after its parent has collected it.
    return access(("/proc/" + std::to_string(pid)).c_str(), F_OK) != 0;
}

std::vector<long> RunningChildren(long parent, const std::string& program)
{
    std::vector<long> found;
    wxDir proc("/proc");
    wxString name;
    for (bool more = proc.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
         more = proc.GetNext(&name)) {
        // Folders in /proc that are not named by a number belong to no process.
        long pid = 0;
        if (!name.ToLong(&pid) || !ProcessRuns(pid))
            continue;
        // Read again after ProcessRuns, so the process may have ended in between; the check below
        // keeps substr from throwing on a short text.
        const std::string text = ReadBytes("/proc/" + name + "/stat");
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 2 > text.size())
            continue; // ended meanwhile
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        char exe[4096] = {};
        // readlink adds no terminating zero, so the text is built from the length it returns. It
        // fails where this user may not look at the process, which then is left out.
        const ssize_t length =
            readlink(("/proc/" + name.utf8_string() + "/exe").c_str(), exe, sizeof exe - 1);
        if (ppid == parent && length > 0 &&
            std::string(exe, size_t(length)).find(program) != std::string::npos)
            found.push_back(pid);
    }
    return found;
}

std::string ReadBytes(const wxString& path)
{
    // Plain reads: a file of a process that ends while it is read (in /proc)
    // fails its read, which the standard streams would throw for.
    std::string bytes;
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // Both the end of the file and a read error stop here; what was read before an error is
        // kept.
        if (count <= 0)
            break;
        bytes.append(buffer, size_t(count));
    }
    ::close(fd);
    return bytes;
}

wxString QuotedPathAfter(const wxString& message, const wxString& before)
{
    const size_t start = message.find(before + "'");
    if (start == wxString::npos)
        return wxString();
    // With "kept in " as `before` and the message "kept in '/a/b'", `from` is 9 and the closing
    // quote is at 13, which gives the four characters /a/b. A path that contains a quote ends at
    // that quote.
    const size_t from = start + before.length() + 1;
    return message.Mid(from, message.find('\'', from) - from);
}

TempConfig::TempConfig()
{
    m_file = m_dir.File("tarnwick.cfg");
    // The program's own configuration, so that what tests store goes through
    // its reader and writer.
    m_config = OpenConfigFile(m_file, false).config.release();
    m_previous = wxConfigBase::Set(m_config);
}

TempConfig::~TempConfig()
{
    // The previous configuration goes back first, so the global one never points to a deleted
    // object. m_dir is destroyed after this body, so the folder still exists while the
    // configuration is deleted.
    wxConfigBase::Set(m_previous);
    delete m_config;
}

std::string TempConfig::FlushAndRead()
{
    m_config->Flush();
    return ReadBytes(m_file);
}

// Mounting usually takes the superuser; a failure is silent and only shows in Mounted(), which a
// test has to ask. The options reach the shell unquoted. An object of this class must go before
// the TempDir that holds its folder, since a mounted folder cannot be removed.
SmallMount::SmallMount(const wxString& folder, const std::string& options)
    : m_folder(folder.utf8_string())
{
    wxMkdir(folder);
    m_mounted =
        std::system(
            ("mount -t tmpfs -o " + options + " tmpfs '" + m_folder + "' 2>/dev/null").c_str()) ==
        0;
}

SmallMount::~SmallMount()
{
    if (m_mounted)
        std::system(("umount '" + m_folder + "'").c_str());
}

ScopedEnvironment::ScopedEnvironment(const wxString& name, const wxString& value) : m_name(name)
{
    // Remembers whether the variable was set at all, so that one set to an empty value comes back
    // empty rather than unset.
    m_had = wxGetEnv(name, &m_previous);
    wxSetEnv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_had)
        wxSetEnv(m_name, m_previous);
    else
        wxUnsetEnv(m_name);
}

namespace {
// Serves as both the user id and the group id of the child.
constexpr uid_t NOBODY = 65534;
} // namespace

// The order matters: the file is created while its folder still takes new files, and the folder is
// made read-only last. The file can then be opened and written, but nothing can be created beside
// it or renamed over it.
InPlaceOnlyFile::InPlaceOnlyFile(const TempDir& dir, const std::string& bytes)
    : m_folder(dir.File("takes-no-file")), m_path(m_folder + "/file.txt"),
      m_cache(dir.File("cache"))
{
    wxMkdir(m_folder, 0755);
    wxMkdir(m_cache, 0700);
    {
        std::ofstream out(m_path.fn_str(), std::ios::binary);
        out << bytes;
    }
    // Set explicitly because the mode of a newly created file is reduced by the umask.
    chmod(m_path.fn_str(), 0666);
    // The child must reach its files through the test's own folder.
    chmod(dir.Path().fn_str(), 0755);
    // The cache folder is open to its owner alone, so the child can use it only if it belongs to
    // the user the child becomes.
    if (geteuid() == 0 && chown(m_cache.fn_str(), NOBODY, NOBODY) != 0)
        ADD_FAILURE() << "cannot give the cache folder to nobody";
    chmod(m_folder.fn_str(), 0555);
}

InPlaceOnlyFile::~InPlaceOnlyFile()
{
    chmod(m_folder.fn_str(), 0755);
}

int InPlaceOnlyFile::RunInChild(const std::function<int()>& body) const
{
    const std::string cache = m_cache.utf8_string();
    const pid_t child = fork();
    if (child == 0) {
        // The groups go first and the user last: after setuid the process no longer has the right
        // to change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(99);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        // _exit skips exit handlers and static destructors. With a plain exit the child would run
        // the handlers copied from the parent, among them the one that removes the run's cache
        // folder.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool InPlaceOnlyFile::WriteAndKillPartWay(const std::string& bytes, double part,
                                          const std::function<void()>& whileStopped) const
{
    const TempDir work;
    // A TempDir is closed to other users, but the child must reach the source file and the pipes
    // in it.
    chmod(work.Path().fn_str(), 0755);
    const wxString source = work.Write("bytes", bytes);
    chmod(source.fn_str(), 0644);
    // For 1000 bytes, a part of 0.5 stops at "500", and 1 stops at "truncate", after all bytes but
    // before the cut. A part that rounds down to 0 stops before the first byte.
    PausedWrite stop(work, m_path,
                     part >= 1.0 ? std::string("truncate")
                                 : std::to_string(size_t(part * double(bytes.size()))));
    std::vector<std::string> variables = stop.Environment();
    variables.push_back("XDG_CACHE_HOME=" + m_cache.utf8_string());
    const std::string program = TW_WRITE_IN_PLACE_BINARY;
    const std::string target = m_path.utf8_string();
    const std::string from = source.utf8_string();
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(99);
        for (const std::string& variable : variables) {
            // Split at the first equals sign only, since a value may contain more of them, as
            // ASAN_OPTIONS does.
            const size_t equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        execl(program.c_str(), program.c_str(), target.c_str(), from.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when the program could not be started.
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    // waitpid collects the child once, so the result is kept: afterwards the process id may belong
    // to another process and must be neither waited for nor killed.
    const auto hasEnded = [&] {
        ended = ended || waitpid(child, &status, WNOHANG) == child;
        return ended;
    };
    const bool stopped = stop.WaitUntilStopped(hasEnded);
    if (stopped && whileStopped)
        whileStopped();
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // A child that ended by itself, before the stop or during `whileStopped`, was not ended by
    // SIGKILL and gives false.
    return stopped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

PausedWrite::PausedWrite(const TempDir& dir, const wxString& file, const std::string& at)
    : m_file(file), m_at(at)
{
    // The counter gives each object its own pipe names, so several can share one folder.
    static int made = 0;
    const std::string stem = dir.File("pause-" + std::to_string(++made)).utf8_string();
    m_said = stem + "-said";
    m_goOn = stem + "-go-on";
    // The writer may be another user (see InPlaceOnlyFile).
    for (const std::string& pipe : {m_said, m_goOn})
        if (mkfifo(pipe.c_str(), 0666) != 0 || chmod(pipe.c_str(), 0666) != 0)
            ADD_FAILURE() << "cannot make the named pipe " << pipe;
    // Open from now on: the writer's open to say it stopped never waits.
    m_saidFd = open(m_said.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

PausedWrite::~PausedWrite()
{
    if (m_saidFd >= 0)
        close(m_saidFd);
    unlink(m_said.c_str());
    unlink(m_goOn.c_str());
}

std::vector<std::string> PausedWrite::Environment() const
{
    // Options already set are kept, and the one added below follows them.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return {"LD_PRELOAD=" TW_PAUSED_WRITES_LIBRARY, "TW_PAUSE_FILE=" + m_file.utf8_string(),
            "TW_PAUSE_AT=" + m_at, "TW_PAUSE_SAID=" + m_said, "TW_PAUSE_GO_ON=" + m_goOn,
            // In a sanitizer build the library comes before the sanitizer's.
            "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") +
                ":verify_asan_link_order=0"};
}

bool PausedWrite::WaitUntilStopped(const std::function<bool()>& ended)
{
    bool stopped = false;
    PumpUntil([&] {
        char word = 0;
        // The pipe does not block: until the writer has opened it read returns 0, and while it is
        // open but empty -1. Both mean that the writer has not stopped yet.
        stopped = read(m_saidFd, &word, 1) == 1;
        return stopped || ended();
    });
    return stopped;
}

bool PausedWrite::GoOn(const std::function<bool()>& ended)
{
    int fd = -1;
    // Opened only once the writer listens: opening first would wait.
    PumpUntil([&] {
        // Without blocking, opening a named pipe for writing fails until someone has it open for
        // reading. The writer opens it only after it has said that it stopped, so success means
        // that it is waiting there.
        fd = open(m_goOn.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0 || ended();
    });
    if (fd < 0)
        return false;
    const char word = 'g';
    const bool said = ::write(fd, &word, 1) == 1;
    close(fd);
    return said;
}

// The handler refers to the local `painted`, so it must be unbound before the function returns,
// also when no paint came. Unbind finds it by the same named object that Bind was given; a second,
// equal lambda would not match.
bool Redrawn(wxWindow* window)
{
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, onPaint);
    window->Refresh();
    const bool drawn = PumpUntil([&painted] { return painted; });
    window->Unbind(wxEVT_PAINT, onPaint);
    PumpEvents();
    return drawn;
}

} // namespace twtest

std::vector<wxString>
twtest::RepairAsAStartDoes(const std::function<bool(const wxString& question)>& ask)
{
    // Both steps work on the same object, the one without questions first. Calling an empty
    // std::function would throw, so a lambda that answers No takes its place.
    UnfinishedWrites found;
    std::vector<wxString> messages = found.RepairFound();
    for (const wxString& message :
         found.RepairAsked(ask ? ask : [](const wxString&) { return false; }))
        messages.push_back(message);
    return messages;
}
