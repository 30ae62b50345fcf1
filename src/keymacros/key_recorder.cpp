// The recording half of the key-macro recorder: key events to macro text, and
// the macro "Scratch".
#include "keymacros/key_recorder.h"

#include "keymacros/key_macro.h"

#include <wx/window.h>

namespace {

struct RecordedKeyName
{
    int keyCode;
    const char* text;
};

// Every name here is one the synthesiser knows, so a recorded key plays back
// as the same key.
const RecordedKeyName RECORDED_KEYS[] = {
    {WXK_BACK, "{BACKSPACE}"},
    {WXK_TAB, "{TAB}"},
    {WXK_RETURN, "{ENTER}"},
    {WXK_ESCAPE, "{ESC}"},
    {WXK_SPACE, "{SPACE}"},
    {WXK_DELETE, "{DELETE}"},
    {WXK_MENU, "{MENU}"},
    {WXK_PAUSE, "{PAUSE}"},
    {WXK_CAPITAL, "{CAPSLOCK}"},
    {WXK_END, "{END}"},
    {WXK_HOME, "{HOME}"},
    {WXK_LEFT, "{LEFT}"},
    {WXK_UP, "{UP}"},
    {WXK_RIGHT, "{RIGHT}"},
    {WXK_DOWN, "{DOWN}"},
    {WXK_INSERT, "{INSERT}"},
    {WXK_MULTIPLY, "{NUMPADMULT}"},
    {WXK_NUMLOCK, "{NUMLOCK}"},
    {WXK_SCROLL, "{SCROLLLOCK}"},
    {WXK_PAGEUP, "{PGUP}"},
    {WXK_PAGEDOWN, "{PGDN}"},
    {WXK_NUMPAD_ENTER, "{NUMPADENTER}"},
    {WXK_NUMPAD_MULTIPLY, "{NUMPADMULT}"},
    {WXK_NUMPAD_ADD, "{NUMPADADD}"},
    {WXK_NUMPAD_SUBTRACT, "{NUMPADSUB}"},
    {WXK_NUMPAD_DECIMAL, "{NUMPADDOT}"},
    {WXK_NUMPAD_DIVIDE, "{NUMPADDIV}"},
    // With NumLock off the keypad's keys are the navigation and editing keys
    // printed on them, which the notation names once for both places.
    {WXK_NUMPAD_HOME, "{HOME}"},
    {WXK_NUMPAD_LEFT, "{LEFT}"},
    {WXK_NUMPAD_UP, "{UP}"},
    {WXK_NUMPAD_RIGHT, "{RIGHT}"},
    {WXK_NUMPAD_DOWN, "{DOWN}"},
    {WXK_NUMPAD_PAGEUP, "{PGUP}"},
    {WXK_NUMPAD_PAGEDOWN, "{PGDN}"},
    {WXK_NUMPAD_END, "{END}"},
    {WXK_NUMPAD_INSERT, "{INSERT}"},
    {WXK_NUMPAD_DELETE, "{DELETE}"},
};

// Characters of the notation itself, and how they are written as text.
struct EscapedChar
{
    const char* character;
    const char* escaped;
};
const EscapedChar ESCAPED_CHARS[] = {
    {"{", "{{}"}, {"}", "{}}"}, {"!", "{!}"}, {"^", "{^}"}, {"+", "{+}"},
};

// The key-down of a key, as the window first gets it or as it comes next.
bool IsKeyDown(const wxKeyEvent& event)
{
    return event.GetEventType() == wxEVT_KEY_DOWN || event.GetEventType() == wxEVT_CHAR_HOOK;
}

bool HasBraceName(int keyCode)
{
    return KeyRecorder::KeyCodeText(keyCode).StartsWith("{");
}

} // namespace

twKeyEvent::twKeyEvent(const wxKeyEvent& event)
    : wxKeyEvent(event), window(wxDynamicCast(event.GetEventObject(), wxWindow))
{
}

wxString KeyRecorder::KeyCodeText(int code)
{
    for (const RecordedKeyName& key : RECORDED_KEYS)
        if (key.keyCode == code)
            return key.text;
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return wxString::Format("{NUMPAD%d}", code - WXK_NUMPAD0);
    if (code >= WXK_F1 && code <= WXK_F12)
        return wxString::Format("{F%d}", code - WXK_F1 + 1);
    if (code >= 28 && code <= 255)
        return wxString(wxUniChar(code));
    return wxString();
}

void KeyRecorder::OnChar(wxKeyEvent& event)
{
    OnKeyEvent(event);
}

void KeyRecorder::OnKeyDown(wxKeyEvent& event)
{
    OnKeyEvent(event);
}

void KeyRecorder::OnKeyEvent(wxKeyEvent& event)
{
    DescribeKey(event);
    if (recording)
        RecordKey(event);
    event.Skip();
}

void KeyRecorder::DescribeKey(wxKeyEvent& event)
{
    keyCode = event.GetKeyCode();
    ctrlDown = event.ControlDown();
    altDown = event.AltDown();
    shiftDown = event.ShiftDown();
    metaDown = event.MetaDown();
    if (IsKeyDown(event)) {
        keyText = KeyCodeText(keyCode);
        downKeyCode = keyCode;
        // A letter key comes as its capital whatever the Shift; the key
        // itself is the small letter, with Shift as its prefix.
        if (keyCode >= 'A' && keyCode <= 'Z')
            keyText = wxString(wxUniChar(keyCode - 'A' + 'a'));
        return;
    }
    keyText = KeyCodeText(keyCode);
    // Ctrl with a letter gives the control character, which for H, I and M
    // is also the code of Backspace, Tab and Enter: the key pressed tells
    // them apart. Written as the letter with the Ctrl prefix, it plays back
    // as the same keys.
    const bool controlLetter = keyCode >= 1 && keyCode <= 26 && ctrlDown;
    if (controlLetter && (keyText.empty() || downKeyCode == 'A' + keyCode - 1)) {
        keyText = wxString(wxUniChar('a' + keyCode - 1));
        return;
    }
    if (!keyText.empty())
        return;
    // Characters beyond Latin-1 come with their Unicode value only.
    const wxChar unicode = event.GetUnicodeKey();
    if (unicode != WXK_NONE && unicode >= 32 && unicode != 127) {
        keyText = wxString(unicode);
        return;
    }
}

std::unique_ptr<twKeyEvent> KeyRecorder::MakeRecord(const wxKeyEvent& event) const
{
    auto recorded = std::make_unique<twKeyEvent>(event);
    recorded->m_keyCode = keyCode;
    recorded->SetControlDown(ctrlDown);
    recorded->SetAltDown(altDown);
    recorded->SetShiftDown(shiftDown);
    recorded->SetMetaDown(metaDown);
    recorded->text = keyText;
    return recorded;
}

void KeyRecorder::RecordKey(wxKeyEvent& event)
{
    if (IsKeyDown(event)) {
        CommitPendingKey();
        strokeRecorded = false;
        if (keyText.empty())
            return;
        for (const EscapedChar& escape : ESCAPED_CHARS)
            if (keyText == escape.character)
                keyText = escape.escaped; // the key's Shift stays: it is part of the key pressed
        HoldModifiersAroundClosingBrace();
        if (!HasBraceName(keyCode) || keyCode == WXK_SPACE) {
            pendingKey = MakeRecord(event);
            const unsigned stroke = ++pendingStroke;
            // After every handler of this key press has run: if no character
            // came, the key was a command and is recorded as itself.
            CallAfter([this, stroke] {
                if (stroke == pendingStroke)
                    CommitPendingKey();
            });
            return;
        }
        strokeRecorded = true;
        Append(MakeRecord(event));
        return;
    }
    if (strokeRecorded) {
        // The character event of a key already recorded from its key-down.
        strokeRecorded = false;
        return;
    }
    // The character says what the pending key typed.
    pendingKey.reset();
    if (keyText.empty())
        return;
    for (const EscapedChar& escape : ESCAPED_CHARS)
        if (keyText == escape.character) {
            keyText = escape.escaped;
            shiftDown = false;
        }
    HoldModifiersAroundClosingBrace();
    Append(MakeRecord(event));
}

void KeyRecorder::HoldModifiersAroundClosingBrace()
{
    // "}" is written "{}}", whose empty construct uses up the prefixes before
    // it: the modifiers are held down around it instead.
    if (keyText != "{}}")
        return;
    wxString before;
    wxString after;
    const auto hold = [&](bool& down, const char* name) {
        if (!down)
            return;
        before += wxString::Format("{%sDOWN}", name);
        after = wxString::Format("{%sUP}", name) + after;
        down = false;
    };
    hold(altDown, "ALT");
    hold(ctrlDown, "CTRL");
    hold(shiftDown, "SHIFT");
    keyText = before + keyText + after;
}

void KeyRecorder::CommitPendingKey()
{
    if (pendingKey)
        Append(std::move(pendingKey));
}

void KeyRecorder::ForgetPendingKey()
{
    pendingKey.reset();
}

void KeyRecorder::Append(std::unique_ptr<twKeyEvent> recorded)
{
    if (recording && events.size() < MAX_EVENTS)
        events.push_back(std::move(recorded));
}

wxString KeyRecorder::BuildMacroText(const std::vector<std::unique_ptr<twKeyEvent>>& recorded,
                                     wxString text)
{
    for (const auto& event : recorded) {
        if (event->AltDown())
            text += "!";
        if (event->ControlDown())
            text += "^";
        if (event->ShiftDown())
            text += "+";
        text += event->text;
    }
    return text;
}

void KeyRecorder::StartRecording()
{
    events.clear();
    strokeRecorded = false;
    pendingKey.reset();
    recording = true;
}

void KeyRecorder::StoreScratch()
{
    // A key still waiting for its character is the one that stopped the
    // recording.
    ForgetPendingKey();
    recording = false;
    const wxString text = BuildMacroText(events, wxString());
    if (text.empty())
        return;
    KeyMacro* manager = GetKeyMacroManager();
    if (!manager)
        return;
    KeyMacro* scratch = manager->Find("Scratch");
    if (scratch != manager)
        manager->RemoveFromList(scratch);
    manager->Add(new KeyMacro("Scratch", text, false, wxString()));
}

void KeyRecorder::PlayScratch(wxWindow* window)
{
    if (recording)
        StoreScratch();
    playing = true;
    KeyMacro* manager = GetKeyMacroManager();
    KeyMacro* scratch = manager ? manager->Find("Scratch") : nullptr;
    if (scratch && scratch != manager && !scratch->text.empty())
        PlayKeyMacro(scratch->text, window);
    playing = false;
}
