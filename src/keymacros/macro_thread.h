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
    // Stores them; only KeyRecorder::PlayKeyMacro makes and starts one. A
    // joinable thread: the recorder waits for it.
    MacroThread(KeyRecorder* owner, const wxString& text, wxWindow* window, unsigned stops);

protected:
    void OnExit() override;
    ExitCode Entry() override;

private:
    // Takes the oldest queued text into text and window; true when there was
    // one. With leaveWhenEmpty, an empty queue takes this thread out of the
    // recorder's players in the same hold of its lock.
    bool TakeNext(bool leaveWhenEmpty);
    // The recorder goes, or a stop was asked after the text was started, or
    // the user cancelled a long job since.
    bool ShouldStop();
    bool JobCancelled() const;

    wxWindow* window = nullptr;
    wxString text;
    KeyRecorder* owner = nullptr;
    unsigned stops = 0;          // the recorder's stop count when text was started
    unsigned cancelsAtStart = 0; // the long jobs cancelled when it was started
    bool left = false;
};
