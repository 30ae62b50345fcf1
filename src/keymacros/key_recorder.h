// The key-macro recorder: it watches the key events of the attached editors
// and records them as macro text, and it is the one entry point of playback,
// which it hands to the macro player thread or queues while one plays.
#pragma once

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

class MacroThread;
class wxWindow;

// One recorded key event: the key and its modifiers, the piece of macro text
// it gave, and the editor that received it.
class twKeyEvent : public wxKeyEvent
{
public:
    twKeyEvent() = default;
    explicit twKeyEvent(const wxKeyEvent& event);

    wxString text;
    wxWindow* window = nullptr;
};

// A macro text waiting for the running player thread.
struct PendingMacro
{
    wxString text;
    wxWindow* window = nullptr; // where it was started; not owned
    unsigned stops = 0;         // the recorder's stop count when it was started
};

class KeyRecorder : public wxEvtHandler
{
public:
    // The first recorder made becomes the one GetKeyRecorder returns.
    KeyRecorder();
    // Stops a playback that still runs (after the key being sent) and waits
    // for the player thread to end.
    ~KeyRecorder() override;
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    // Playback. Starts a player thread for the text, or queues the text when
    // one runs; false only when the thread cannot start. Never waits for the
    // playback.
    bool PlayKeyMacro(const wxString& text, wxWindow* window);
    // Whether a player thread runs now.
    bool IsPlaybackRunning();
    // Stops the text being played after the key being sent, releasing every
    // key it holds, and drops the texts waiting; texts started afterwards
    // play. Any thread may ask.
    void StopPlayback();
    // The same, and returns once the player thread has ended (main thread).
    void StopPlaybackAndWait();
    // For the player thread: returns once the program has handled every key
    // sent to it before the call (its main thread has been idle since), or
    // once `stop` says so. A key that starts a long job thus holds the keys
    // after it until the job has ended, instead of their reaching the job's
    // progress window; one that opens or closes a window, until the keyboard
    // is where it put it (platform::KeyboardSettled).
    void WaitUntilHandled(const std::function<bool()>& stop);

    // Recording. OnKeyDown takes a key as the window first gets it
    // (wxEVT_CHAR_HOOK), before the key binder or the editor may take it as a
    // command; OnChar takes the character the key then typed, if any.
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyEvent(wxKeyEvent& event);
    void DescribeKey(wxKeyEvent& event);
    void RecordKey(wxKeyEvent& event);
    // Forgets the key being pressed when it runs a command of recording or
    // playback itself (the Record toggle, Play, a macro's command key): the
    // recording is not to hold it.
    void ForgetPendingKey();
    // Appends the macro text of the events to `text` and returns it.
    static wxString BuildMacroText(const std::vector<std::unique_ptr<twKeyEvent>>& recorded,
                                   wxString text);
    // Stops recording and stores a recording that is not empty as "Scratch".
    void StoreScratch();
    // Plays "Scratch" into the window, storing a running recording first.
    void PlayScratch(wxWindow* window);
    // Forgets the previous recording and starts a new one.
    void StartRecording();
    // The piece of macro text for a key code: a key name in braces, the one
    // character of codes 28 to 255, or empty.
    static wxString KeyCodeText(int keyCode);

    // The most events one recording keeps; later ones are dropped.
    static constexpr size_t MAX_EVENTS = 255;

    bool IsRecording() const { return recording; }
    void SetRecording(bool on) { recording = on; }
    bool IsPlaying() const { return playing; }
    const std::vector<std::unique_ptr<twKeyEvent>>& GetEvents() const { return events; }
    const wxString& GetKeyText() const { return keyText; }

private:
    friend class MacroThread;

    // Playback state, shared with the player thread under lock.
    wxCriticalSection lock;
    std::list<MacroThread*> players;                 // running ones; never more than one
    std::deque<std::unique_ptr<PendingMacro>> queue; // oldest first
    // The last player started, owned so that it is joined before the next
    // one starts and before the recorder goes.
    std::unique_ptr<MacroThread> player;
    // Set when the recorder goes: the player stops after the key being sent.
    std::atomic<bool> quitting{false};
    // Counts the stop requests: a text plays while the count is the one it
    // was started with.
    std::atomic<unsigned> stops{0};
    // The waits of WaitUntilHandled asked for and answered by the main
    // thread's idle time.
    void OnAppIdle(wxIdleEvent& event);
    std::mutex idleLock;
    std::condition_variable idleCame;
    std::atomic<unsigned> idlesAsked{0};
    unsigned idlesAnswered = 0; // under idleLock

    // Recording state, main thread only.
    std::vector<std::unique_ptr<twKeyEvent>> events;
    bool recording = false;
    bool playing = false;
    wxString keyText;
    int keyCode = 0;
    int downKeyCode = 0; // the key of the last key-down event: the key pressed
    bool ctrlDown = false;
    bool altDown = false;
    bool shiftDown = false;
    bool metaDown = false;
    // A key-down event was recorded; the character event of the same stroke,
    // if one follows, is not recorded again.
    bool strokeRecorded = false;
    // A key that may type a character, waiting for its character event,
    // which says what it typed. When none comes (the key binder or the
    // editor took the key as a command), it is recorded as the key itself
    // once the key's events are over.
    std::unique_ptr<twKeyEvent> pendingKey;
    unsigned pendingStroke = 0; // counts the keys pressed, to tell them apart
    void CommitPendingKey();
    void HoldModifiersAroundClosingBrace();
    void Append(std::unique_ptr<twKeyEvent> recorded);
    std::unique_ptr<twKeyEvent> MakeRecord(const wxKeyEvent& event) const;
};

// The one recorder; null before the key-macro module has made it.
KeyRecorder* GetKeyRecorder();
