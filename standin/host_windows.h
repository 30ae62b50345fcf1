// The host's X11 windows: the main window "Untitled - SketchUp", the Ruby
// Console it opens on the menu keys, and the console's "Edit" input field.
// All of it runs on one thread of its own (Run), so that the windows keep
// answering while Ruby is busy or waits for the debugger's input.
#pragma once

#include "console_menu_keys.h"
#include "host_switches.h"
#include "platform/host/host_messages.h"

#include <X11/Xlib.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>

class HostWindows
{
public:
    // Called on the window thread with the text of a confirmed console line;
    // the receiver evaluates it and answers the request with Acknowledge.
    using LineHandler = std::function<void(const std::string& text, const HostRequest& request)>;

    HostWindows(const HostSwitches& switches, LineHandler onLine);
    ~HostWindows();
    HostWindows(const HostWindows&) = delete;
    HostWindows& operator=(const HostWindows&) = delete;

    // Connects to the display; false when there is none.
    bool Open();
    // The window thread's loop; never returns.
    void Run();

    // Safe from any thread: the work is done on the window thread.
    void ShowInConsole(const std::string& text);
    void Acknowledge(const HostRequest& request, long result);

private:
    struct Pending
    {
        std::deque<std::string> shown;
        std::deque<std::pair<HostRequest, long>> acknowledgements;
    };

    void CreateMainWindow();
    void OpenConsole();
    Window CreateTopLevel(const char* className, int width, int height);
    void ShowWithTitle(Window window, const char* title);
    void SetProcessAndClass(Window window, const char* className);
    void HandleEvent(XEvent& event);
    void HandleKey(XKeyEvent& key);
    void HandleRequest(const HostRequest& request);
    void DoPending();
    void AppendOutput(const std::string& text);
    void Draw(Window window);
    void SetEditText(const std::string& text);

    HostSwitches m_switches;
    LineHandler m_onLine;
    Display* m_display = nullptr;
    GC m_gc = nullptr;
    Atom m_protocols = 0;
    Atom m_deleteWindow = 0;
    Window m_main = 0;
    Window m_console = 0;
    Window m_edit = 0;
    std::string m_editText;
    std::deque<std::string> m_output;
    ConsoleMenuKeys m_menuKeys;

    std::mutex m_lock;
    Pending m_pending;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
};
