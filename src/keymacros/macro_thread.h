// The macro player thread: plays macro texts as synthesised keystrokes away
// from the main thread, the first text and then every text queued meanwhile.
#pragma once

#include <wx/string.h>
#include <wx/thread.h>

class KeyRecorder;
class wxWindow;

class MacroThread : public wxThread
{
public:
    // Stores the three; only KeyRecorder::PlayKeyMacro makes and starts one.
    MacroThread(KeyRecorder* owner, const wxString& text, wxWindow* window);

protected:
    void OnExit() override;
    ExitCode Entry() override;

private:
    // Takes the oldest queued text into text and window; true when there was
    // one. With leaveWhenEmpty, an empty queue takes this thread out of the
    // recorder's players in the same hold of its lock.
    bool TakeNext(bool leaveWhenEmpty);

    wxWindow* window = nullptr;
    wxString text;
    KeyRecorder* owner = nullptr;
    bool left = false;
};
