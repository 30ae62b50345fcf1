// The key-macro recorder: turns the key events of the attached editors into
// macro text while recording, stores the result as the macro "Scratch", and
// is the one entry point of playback (the player thread takes the texts).
#pragma once

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <list>
#include <memory>
#include <vector>

class MacroThread;
struct PendingMacro;
class wxWindow;

// One recorded key event with its piece of macro text.
class twKeyEvent : public wxKeyEvent
{
public:
    twKeyEvent() = default;
    // Copies the event; `window` is the event's source window.
    explicit twKeyEvent(const wxKeyEvent& event);

    wxString text;
    wxWindow* window = nullptr;
};

using RecordedKeys = std::vector<std::unique_ptr<twKeyEvent>>;

class KeyRecorder : public wxEvtHandler
{
public:
    // The most events one recording keeps; later ones are dropped.
    static constexpr size_t MAX_EVENTS = 255;

    KeyRecorder();
    ~KeyRecorder() override;
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    // ---- Playback (built with the player thread) ----
    // Starts a player thread for the text, or queues the text behind the one
    // that runs. Never waits for the playback. False when no thread starts.
    bool PlayKeyMacro(const wxString& text, wxWindow* window);

    // ---- Recording ----
    // Connected to wxEVT_CHAR and wxEVT_KEY_DOWN of every attached editor.
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    // Describes the key, records it while recording, and always skips.
    void OnKeyEvent(wxKeyEvent& event);
    void DescribeKey(const wxKeyEvent& event);
    void RecordKey(const wxKeyEvent& event);
    // Appends the macro text of the events to `text` and returns it.
    static wxString BuildMacroText(const RecordedKeys& events, wxString text);
    // Stops recording and stores a recording that is not empty as "Scratch".
    void StoreScratch();
    // Plays "Scratch" into the window, storing a running recording first.
    void PlayScratch(wxWindow* window);
    // Forgets the previous recording and starts a new one.
    void StartRecording();

    bool IsRecording() const { return recording; }
    void SetRecording(bool on) { recording = on; }
    bool IsPlaying() const { return playing; }
    const RecordedKeys& GetEvents() const { return events; }
    const wxString& GetKeyText() const { return keyText; }

    // The piece of macro text for a key code: a key name in braces, the one
    // character of codes 28 to 255, or empty.
    static wxString KeyCodeText(int keyCode);

    // ---- Playback state, shared with the player thread under `lock` ----
    wxCriticalSection lock;
    std::list<MacroThread*> players;
    std::list<PendingMacro*> queue;

private:
    RecordedKeys events;
    bool recording = false;
    bool playing = false;
    wxString keyText;
    int keyCode = 0;
    bool ctrlDown = false;
    bool altDown = false;
    bool shiftDown = false;
    bool metaDown = false;
    // A key-down event was recorded and its character event, if one comes,
    // belongs to the same stroke.
    bool strokeRecorded = false;
};

// The one recorder, or none before the key-macro module has made it.
KeyRecorder* GetKeyRecorder();
void SetKeyRecorder(KeyRecorder* recorder);
