// The macro player thread and the playback half of the recorder: starting a
// player, queueing texts while one plays, and the one recorder's accessor.
#include "keymacros/macro_thread.h"

#include "keymacros/key_recorder.h"
#include "keymacros/key_sender.h"
#include "platform/toolkit/keyboard_handover.h"
#include "ui/long_job.h"

#include <wx/app.h>

#include <algorithm>
#include <chrono>

namespace {

KeyRecorder* g_keyRecorder = nullptr;

// A copy that shares no storage with the caller's string, which the main
// thread goes on using.
wxString DeepCopy(const wxString& text)
{
    return wxString(text.wc_str(), text.length());
}

} // namespace

KeyRecorder* GetKeyRecorder()
{
    return g_keyRecorder;
}

KeyRecorder::KeyRecorder()
{
    if (!g_keyRecorder)
        g_keyRecorder = this;
    if (wxTheApp)
        wxTheApp->Bind(wxEVT_IDLE, &KeyRecorder::OnAppIdle, this);
}

KeyRecorder::~KeyRecorder()
{
    quitting = true;
    // The player shares this object's lock and lists: it must be gone before
    // they are. It stops after the key it is sending, and every wait of the
    // synthesiser is bounded, so this ends.
    StopPlaybackAndWait();
    if (wxTheApp)
        wxTheApp->Unbind(wxEVT_IDLE, &KeyRecorder::OnAppIdle, this);
    if (g_keyRecorder == this)
        g_keyRecorder = nullptr;
}

void KeyRecorder::OnAppIdle(wxIdleEvent& event)
{
    event.Skip();
    const unsigned asked = idlesAsked.load();
    if (asked == idlesAnswered)
        return;
    // Input still waiting is not handled yet: idle once it is.
    if (wxTheApp->Pending()) {
        event.RequestMore();
        return;
    }
    // A key that opened or closed a window has taken effect once the
    // keyboard is where it put it; idle time inside a clipboard wait is no
    // time for a key either, which would open the clipboard again. The
    // player wakes the program up again soon.
    if (!platform::KeyboardSettled())
        return;
    {
        std::lock_guard<std::mutex> hold(idleLock);
        idlesAnswered = asked;
    }
    idleCame.notify_all();
}

void KeyRecorder::WaitUntilHandled(const std::function<bool()>& stop)
{
    // The display has the keys sent before (the player waits for it after
    // each one); the main thread, woken up, reads them before its idle time.
    const unsigned wanted = ++idlesAsked;
    std::unique_lock<std::mutex> hold(idleLock);
    while (int(idlesAnswered - wanted) < 0 && !stop()) {
        wxWakeUpIdle();
        idleCame.wait_for(hold, std::chrono::milliseconds(20));
    }
}

bool KeyRecorder::PlayKeyMacro(const wxString& text, wxWindow* window)
{
    wxCriticalSectionLocker locker(lock);
    if (quitting)
        return false;
    if (!players.empty()) {
        auto pending = std::make_unique<PendingMacro>();
        pending->text = DeepCopy(text);
        pending->window = window;
        pending->stops = stops;
        queue.push_back(std::move(pending));
        return true;
    }
    // The previous player has left the list; it takes no lock any more, and
    // what is left of it ends at once.
    if (player) {
        player->Wait(wxTHREAD_WAIT_BLOCK);
        player.reset();
    }
    auto thread = std::make_unique<MacroThread>(this, DeepCopy(text), window, stops);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
        return false;
    // Before the lock is let go: the thread's own exit, which takes the lock,
    // always finds itself here.
    players.push_back(thread.get());
    player = std::move(thread);
    return true;
}

void KeyRecorder::StopPlayback()
{
    wxCriticalSectionLocker locker(lock);
    queue.clear();
    ++stops;
}

void KeyRecorder::StopPlaybackAndWait()
{
    StopPlayback();
    std::unique_ptr<MacroThread> ending;
    {
        wxCriticalSectionLocker locker(lock);
        ending.swap(player);
    }
    if (ending)
        ending->Wait(wxTHREAD_WAIT_BLOCK);
}

bool KeyRecorder::IsPlaybackRunning()
{
    wxCriticalSectionLocker locker(lock);
    return !players.empty();
}

MacroThread::MacroThread(KeyRecorder* recorder, const wxString& macroText, wxWindow* target,
                         unsigned stopCount)
    : wxThread(wxTHREAD_JOINABLE), window(target), text(macroText), owner(recorder),
      stops(stopCount)
{
}

bool MacroThread::ShouldStop()
{
    return owner->quitting || owner->stops != stops || TestDestroy() || JobCancelled();
}

bool MacroThread::JobCancelled() const
{
    return LongJob::CancelledCount() != cancelsAtStart;
}

bool MacroThread::TakeNext(bool leaveWhenEmpty)
{
    wxCriticalSectionLocker locker(owner->lock);
    if (!owner->quitting && !owner->queue.empty()) {
        std::unique_ptr<PendingMacro> next = std::move(owner->queue.front());
        owner->queue.pop_front();
        text = DeepCopy(next->text);
        window = next->window;
        stops = next->stops;
        return true;
    }
    if (leaveWhenEmpty) {
        // Under the same hold in which the queue was found empty: a text
        // queued after this starts a new player instead of waiting for one
        // that has ended.
        owner->players.remove(this);
        left = true;
    }
    return false;
}

wxThread::ExitCode MacroThread::Entry()
{
    KeySender sender;
    sender.SetStopCheck([this] { return ShouldStop(); });
    sender.SetBeforePress([this] {
        owner->WaitUntilHandled([this] { return ShouldStop(); });
        return !ShouldStop();
    });
    for (;;) {
        cancelsAtStart = LongJob::CancelledCount();
        sender.SendKeys(DeepCopy(text), window);
        // A long job that a key started and the user cancelled stops the
        // macro: the rest of it was meant for the document the job would
        // have left.
        if (sender.StoppedByUser() || JobCancelled()) {
            // Escape stops what was started before it, not what comes after.
            owner->StopPlayback();
            sender.ClearUserStop();
        }
        if (TakeNext(false))
            continue;
        // Given back before this thread leaves, so that the next player finds
        // the keymap as it was.
        sender.FinishRun();
        if (!TakeNext(true))
            break;
    }
    sender.SetStopCheck(nullptr);
    sender.SetBeforePress(nullptr);
    return 0;
}

void MacroThread::OnExit()
{
    // Entry has left the players already; the recorder may be gone by now.
    if (left)
        return;
    wxCriticalSectionLocker locker(owner->lock);
    owner->players.remove(this);
}
