// The bridge's hold on SketchUp's windows: finding its main window and Ruby
// Console, typing the menu keys that open the console, placing lines in the
// console's input field, and the configuration probe.
#include "app/exec_process.h"

#include "app/host_wait.h"
#include "app/tarnwick_app.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"
#include "platform/host/window_messages.h"
#include "platform/host/window_services.h"
#include "ui/generic_message_box.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Each try may press four keys at 200 ms apiece and then pause 500 ms, about 1.3 s, so 20 tries
// give the console some 26 s to show up. Time spent waiting for a stopped SketchUp comes on top.
constexpr int CONSOLE_TRIES = 20;
// With one pause of 1000 ms per try, the probe has about 30 s to write its answer.
constexpr int PROBE_TRIES = 30;
// The console's descendants are read into a buffer of this many characters.
constexpr int CLASS_BUFFER_CHARS = 20;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The probe's private folder while a probe works in it: no other user can
// write into it, and it goes with what the probe left in it once the probe
// is done, or when the program ends during a probe, whichever way it ends.
wxString& PrivateProbeFolder()
{
    // An empty path means that no private folder exists; ProbeFolder and RemoveProbeFolder both go
    // by that.
    static wxString path;
    return path;
}

struct PrivateProbeFolderRemover
{
    ~PrivateProbeFolderRemover() { ExecProcess::RemoveProbeFolder(); }
};

} // namespace

wxString ExecProcess::ProbeFolder()
{
    wxString folder;
    // A "TEMP" taken here leaves the private path empty, so RemoveProbeFolder later finds nothing
    // to do and never touches the user's folder.
    if (wxGetEnv(wxT("TEMP"), &folder) && !folder.empty())
        return folder;
    wxString& path = PrivateProbeFolder();
    if (path.empty()) {
        // Constructed after the static path that the call above created, so it is destroyed before
        // it: the remover's destructor still finds a live string.
        static PrivateProbeFolderRemover atExit;
        // mkdtemp overwrites the six X's in place, hence the writable std::string. If it fails,
        // the path stays empty and ProbeSketchUpConfig reports the copy as failed.
        std::string made((wxFileName::GetTempDir() + wxT("/tarnwick-XXXXXX")).fn_str());
        if (mkdtemp(made.data()))
            path = wxString(made.c_str(), *wxConvFileName);
    }
    return path;
}

void ExecProcess::RemoveProbeFolder()
{
    wxString& path = PrivateProbeFolder();
    if (path.empty())
        return;
    // rmdir takes only an empty folder, so both files have to go first. No separator is added
    // between folder and name, here or in ProbeSketchUpConfig.
    for (const wxString& name : {PROBE_SCRIPT_NAME, PROBE_ANSWER_NAME})
        unlink((path + name).fn_str());
    rmdir(path.fn_str());
    // Makes a second call harmless and lets the next probe create a fresh folder.
    path.clear();
}

// A pass ends at the first window that matches, so it updates the main window or the console, not
// both. Neither handle is cleared here: the value returned may date from an earlier pass, and a
// caller that needs a fresh console handle zeroes it first, as OpenRubyConsole does.
platform::WindowHandle ExecProcess::FindSketchUpWindow()
{
    const unsigned long pid = static_cast<unsigned long>(m_pid);
    const auto ofSketchUp = [pid](platform::WindowHandle window) {
        unsigned long owner = 0;
        platform::GetWindowThreadProcessId(window, &owner);
        return owner == pid;
    };
    platform::EnumWindows([&](platform::WindowHandle window) {
        if (!ofSketchUp(window))
            return true;
        const std::string title = platform::GetWindowText(window);
        if (title.empty())
            return true;
        if (Contains(title, " - SketchUp")) {
            m_mainWindow = window;
            return false;
        }
        if (Contains(title, "Ruby Console")) {
            m_consoleWindow = window;
            // A descendant whose class name matches takes the place of the top-level window; with
            // several, the last one wins, and with none the top-level window stays.
            platform::EnumChildWindows(window, [&](platform::WindowHandle child) {
                if (ofSketchUp(child) &&
                    Contains(platform::GetClassName(child, CLASS_BUFFER_CHARS), "Ruby Console"))
                    m_consoleWindow = child;
                return true;
            });
            return false;
        }
        return true;
    });
    return m_mainWindow;
}

bool ExecProcess::SendKey(platform::WindowHandle window, uint16_t virtualKey)
{
    // The keys would otherwise land in whatever window the user is typing in.
    if (!platform::SetForegroundWindow(window))
        return false;
    // The switch of foreground window may take a moment, so it is given 200 ms and then checked
    // before a key is sent.
    platform::Sleep(200);
    if (platform::GetForegroundWindow() != window)
        return false;
    platform::Input inputs[2];
    inputs[0].keyboard.virtualKey = virtualKey;
    inputs[1].keyboard.virtualKey = virtualKey;
    inputs[1].keyboard.flags = platform::KEYEVENTF_KEYUP;
    // Success means that both events, key down and key up, were taken.
    return platform::SendInput(inputs, 2) == 2;
}

bool ExecProcess::WaitWhileStopped()
{
    if (IsAnswering())
        return true;
    if (!m_wait)
        return false;
    const wxString waitingFor = m_wait->Message();
    m_wait->SetMessage(wxString::Format(
        _("SketchUp is not answering: its process (%ld) is stopped.\nWaiting for it to go on..."),
        m_pid));
    // Pause also returns false on a cancel or when the child has ended, so leaving this loop does
    // not prove that SketchUp goes on; the return below tests all three conditions again.
    while (!IsAnswering() && Pause(250)) {
    }
    m_wait->SetMessage(waitingFor);
    return IsAnswering() && !m_cancelled && m_child;
}

long ExecProcess::SendAnswered(const std::function<long(const platform::GiveUpWaiting&)>& send)
{
    // An answer of 0 is ambiguous: only the last error tells a failed send from one given up
    // because SketchUp was stopped.
    const long answer = send([this] { return !IsAnswering(); });
    if (answer != 0 || platform::GetLastError() != platform::ERROR_CANCELLED)
        return answer;
    // The message waits in SketchUp's queue: it is taken as SketchUp goes on.
    const bool goesOn = WaitWhileStopped();
    // The wait may have changed the last error, and PlaceInConsole reads it to keep quiet after a
    // cancel. If SketchUp went on, 1 stands in for the answer, which is not seen here.
    platform::SetLastError(platform::ERROR_CANCELLED);
    return goesOn ? 1 : 0;
}

bool ExecProcess::OpenRubyConsole()
{
    // The console may have been closed since the last call, so its handles are looked up anew each
    // time.
    m_consoleWindow = 0;
    m_consoleEdit = 0;
    const platform::WindowHandle foreground = platform::GetForegroundWindow();
    FindSketchUpWindow();
    if (!m_mainWindow) {
        GenericMessageBox(_("Failed to Find SketchUp window."), _("Tarnwick Error"),
                          wxOK | wxCENTRE, GetFrame());
        return false;
    }

    for (int attempt = 0; attempt < CONSOLE_TRIES; ++attempt) {
        // Keys for a stopped SketchUp would wait in its queue, unanswered.
        if (!WaitWhileStopped())
            break;
        if (!m_consoleWindow) {
            // Escape leaves a menu that is still open, Alt enters the menu bar, and the two
            // letters choose the entries. The order matters: after a failed key the rest are
            // dropped, and the next try starts again from Escape.
            const uint16_t keys[] = {platform::VK_ESCAPE, platform::VK_MENU,
                                     uint16_t(platform::VkKeyScan(U'w')),
                                     uint16_t(platform::VkKeyScan(U'r'))};
            for (uint16_t key : keys)
                if (!SendKey(m_mainWindow, key))
                    break;
        }
        FindSketchUpWindow();
        if (m_consoleWindow) {
            m_consoleEdit = platform::FindWindowEx(m_consoleWindow, 0, "Edit");
            break;
        }
        if (!Pause(500))
            break;
    }

    if (foreground)
        platform::SetForegroundWindow(foreground);
    if (m_cancelled)
        return false;
    if (!m_consoleWindow || !m_consoleEdit)
        GenericMessageBox(_("Failed to Open Ruby Console."), _("Tarnwick Error"), wxOK | wxCENTRE,
                          GetFrame());
    return m_consoleWindow != 0;
}

bool ExecProcess::PlaceInConsole(const wxString& text, bool wait)
{
    if (!WaitWhileStopped() || !OpenRubyConsole())
        return false;
    const auto fail = [&](int step) {
        const wxString format =
            wait ? (step == 1 ? _("Error (1) Sending to SketchUp Console [%lu]")
                              : _("Error (2) Sending to SketchUp Console [%lu]"))
                 : (step == 1 ? _("Error (1) Posting to SketchUp Console [%lu]")
                              : _("Error (2) Posting to SketchUp Console [%lu]"));
        GenericMessageBox(wxString::Format(format, platform::GetLastError()), _("Tarnwick Error"),
                          wxOK | wxCENTRE, GetFrame());
        return false;
    };
    // Cancelled while SketchUp was stopped: the user was told nothing failed.
    const auto given = [] { return platform::GetLastError() == platform::ERROR_CANCELLED; };
    const std::string bytes = ToCString(text);
    // Setting the text waits for SketchUp's answer in both modes; `wait` decides only whether the
    // confirmation below is also waited for or merely posted.
    const long set = SendAnswered([&](const platform::GiveUpWaiting& giveUp) {
        return platform::SendSetTextMessage(m_consoleEdit, bytes, platform::SEND_MESSAGE_TIMEOUT_MS,
                                            giveUp);
    });
    if (set == 0)
        return given() ? false : fail(1);
    const bool confirmed =
        wait ? SendAnswered([&](const platform::GiveUpWaiting& giveUp) {
                   return platform::SendCommandMessage(m_consoleWindow, platform::IDOK,
                                                       platform::SEND_MESSAGE_TIMEOUT_MS, giveUp);
               }) != 0
             : platform::PostCommandMessage(m_consoleWindow, platform::IDOK);
    if (!confirmed)
        return given() ? false : fail(2);
    return true;
}

bool ExecProcess::PostToConsole(const wxString& text, HostWait* wait)
{
    // The caller's wait serves while the line is placed; whether it was
    // cancelled is the caller's to read there.
    HostWait* const ownWait = m_wait;
    // Without saving and restoring this flag, a cancel in the caller's wait would stick to the
    // bridge and make every later Pause fail.
    const bool ownCancelled = m_cancelled;
    if (wait) {
        m_wait = wait;
        m_cancelled = false;
    }
    const bool placed = PlaceInConsole(text, false);
    m_wait = ownWait;
    m_cancelled = ownCancelled;
    return placed;
}

bool ExecProcess::SendToConsole(const wxString& text)
{
    return PlaceInConsole(text, true);
}

bool ExecProcess::ConfirmConsoleLine()
{
    // Uses the handle from the last search and does not look for the console again.
    return m_consoleWindow && platform::PostCommandMessage(m_consoleWindow, platform::IDOK);
}

bool ExecProcess::ProbeSketchUpConfig()
{
    // Nothing of the probe's stays behind in a private folder.
    struct Done
    {
        ~Done() { RemoveProbeFolder(); }
    } done;
    const wxString folder = ProbeFolder();
    const wxString source = m_app->m_sketchUpDir + PROBE_SCRIPT_SUBPATH;
    const wxString destination = folder + PROBE_SCRIPT_NAME;

    // An older copy of the script is overwritten.
    if (folder.empty() || !wxCopyFile(source, destination, true)) {
        GenericMessageBox(wxString::Format(_("Error copying %s to %s\n"), source, destination),
                          _("Tarnwick Error"), wxOK | wxCENTRE, GetFrame());
        return false;
    }
    const wxString answerPath = folder + PROBE_ANSWER_NAME;
    // An answer left by an earlier probe would otherwise pass as complete on the first try.
    if (wxFileExists(answerPath))
        wxRemoveFile(answerPath);

    // The result is not looked at: the answer file decides whether the probe succeeded.
    SendToConsole(RubyLoadLine(destination));

    // The answer counts once it is whole: the probe finishes its last line.
    wxString text;
    bool complete = false;
    for (int attempt = 0; attempt < PROBE_TRIES && !complete; ++attempt) {
        wxFFile answer;
        if (wxFileExists(answerPath) && answer.Open(answerPath, "r")) {
            text.clear();
            if (!answer.ReadAll(&text, wxConvAuto()))
                return false;
            // Only the last character is tested: text ending in the middle of a line is read again
            // from the start on the next try, while a closing line break ends the loop.
            complete = !text.empty() && (text.Last() == '\n' || text.Last() == '\r');
        }
        if (!complete && !Pause(1000))
            break;
    }
    if (m_cancelled)
        return false;
    if (!complete) {
        GenericMessageBox(_("\nDebugger could not open ") + answerPath + wxT("\n") +
                              wxString::Format(wxT("tmpDir[%s]\n"), folder) +
                              wxString::Format(wxT("src[%s]\n"), source) +
                              wxString::Format(wxT("dst[%s]\n"), destination),
                          _("Message"), wxOK | wxCENTRE, GetFrame());
        return false;
    }
    const ProbeAnswer probed = ParseProbeAnswer(text);
    // These fields change only after a complete answer; a failed probe leaves them as they were.
    m_rubyVersion = probed.rubyVersion;
    m_probedSketchUpDir = probed.sketchUpDir;
    m_rubyDir = probed.rubyDir;
    return true;
}

wxString ExecProcess::GetRubyConsoleInput()
{
    if (IsAppExiting())
        return wxString();
    return FromCString(DozoGetRubyConsoleInputText());
}
