// The console editor used by the debugger command console.
#include "editor/tw_editor_shell.h"

#include "editor/config_settings.h"
#include "editor/tw_markers.h"
#include "platform/readers/text_for_readers.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/tokenzr.h>

namespace {
constexpr int kPromptMarker = TWE_MARKER_SHELL_PROMPT;
constexpr int kPromptMask = 1 << kPromptMarker;
const wxString kConfigGroup = wxT("/TwEditor/ShellConfig");

// Keys that move the caret or are bare modifiers: handled by the control as usual.
constexpr int kPassOnKeys[] = {
    WXK_RIGHT,       WXK_HOME,         WXK_END,           WXK_PAGEUP,
    WXK_PAGEDOWN,    WXK_SHIFT,        WXK_ALT,           WXK_CONTROL,
    WXK_NUMPAD_HOME, WXK_NUMPAD_RIGHT, WXK_NUMPAD_PAGEUP, WXK_NUMPAD_PAGEDOWN,
    WXK_NUMPAD_END,
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorShell, TwEditor);

wxBEGIN_EVENT_TABLE(TwEditorShell, TwEditor)
    EVT_KEY_DOWN(TwEditorShell::OnKeyDown)
    EVT_STC_UPDATEUI(wxID_ANY, TwEditorShell::OnSTCUpdateUI)
    EVT_CLOSE(TwEditorShell::OnClose)
wxEND_EVENT_TABLE()

void TwEditorShell::Init()
{
    // These defaults let output grow past 10000 lines by a further 2000 before SetMaxLines cuts it
    // back.
    m_consoleWindow = nullptr;
    m_savedRect = wxRect();
    m_history.Clear();
    m_maxHistoryLines = 100;
    m_historyPosition = 0;
    m_maxLines = 10000;
    m_overflowLines = 2000;
    m_writeLock = 0;
}

bool TwEditorShell::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
{
    if (!TwEditor::Create(parent, id, pos, size, style, name))
        return false;
    platform::RenameForReaders(this, _("Console"));
    platform::RoleForReaders(this, platform::ReaderTextRole::Console);
    // Only margin 1 is left with a width, and its mask admits the prompt marker alone, so other
    // markers do not appear in it.
    SetMarginWidth(0, 0);
    SetMarginWidth(2, 0);
    SetMarginWidth(1, 16);
    SetMarginType(1, wxSTC_MARGIN_SYMBOL);
    SetMarginMask(1, kPromptMask);
    MarkerDefine(kPromptMarker, wxSTC_MARK_ARROWS, *wxBLACK, wxColour(255, 255, 0));
    return true;
}

// Calls nest through a counter. While it is above zero OnSTCUpdateUI leaves the read-only state
// alone, so an update in the middle of a change cannot lock the text.
void TwEditorShell::BeginWriteable(bool makeWritable)
{
    ++m_writeLock;
    if (makeWritable && GetReadOnly())
        SetReadOnly(false);
}

void TwEditorShell::EndWriteable(bool check)
{
    if (m_writeLock > 0)
        --m_writeLock;
    // Only the outermost call works the read-only state out again; an inner one, such as that of
    // SetMaxLines within AppendText, leaves the text writable for its caller.
    if (check && m_writeLock == 0)
        CheckReadOnly(true);
}

int TwEditorShell::GetPromptLine()
{
    // Gives -1 when no line has a prompt marker. Every caret line is then at or after the prompt,
    // so the whole text counts as writable.
    return MarkerPrevious(GetLineCount() - 1, kPromptMask);
}

void TwEditorShell::CaretToEnd()
{
    GotoPos(GetLength());
}

// Bit 1 of move sends a caret above the prompt to the start of the prompt line, bit 2 to the end
// of the text, and bit 1 wins if both are set. With 0 the method only answers. The answer is
// worked out after the move.
bool TwEditorShell::CaretOnPromptLine(int move)
{
    const int promptLine = GetPromptLine();
    if (GetCurrentLine() < promptLine && move != 0) {
        if (move & 1)
            GotoPos(PositionFromLine(promptLine));
        else if (move & 2)
            CaretToEnd();
    }
    return GetCurrentLine() >= promptLine;
}

bool TwEditorShell::CheckReadOnly(bool set)
{
    const int promptLine = GetPromptLine();
    // Both ends of the selection must lie in the prompt as well as the caret; a selection reaching
    // up into the output would let typing replace that output.
    const bool writable = GetCurrentLine() >= promptLine &&
                          LineFromPosition(GetSelectionStart()) >= promptLine &&
                          LineFromPosition(GetSelectionEnd()) >= promptLine;
    const bool readOnly = !writable;
    if (set && GetReadOnly() != readOnly)
        SetReadOnly(readOnly);
    return readOnly;
}

bool TwEditorShell::CheckPrompt(bool set)
{
    // Only the last line is looked at. With set, the result is true in either case, as a missing
    // marker is added.
    const int lastLine = std::max(0, GetLineCount() - 1);
    const bool hasPrompt = (MarkerGet(lastLine) & kPromptMask) != 0;
    if (set && !hasPrompt) {
        MarkerAdd(lastLine, kPromptMarker);
        return true;
    }
    return hasPrompt;
}

wxString TwEditorShell::GetPromptText()
{
    const int promptLine = GetPromptLine();
    // Input can span several lines, so the text runs from the start of the prompt line to the end
    // of the document. Without a prompt that is everything.
    const int start = promptLine < 0 ? 0 : PositionFromLine(promptLine);
    return GetTextRange(start, GetLength());
}

void TwEditorShell::SetPromptText(const wxString& text)
{
    BeginWriteable(true);
    const int promptLine = GetPromptLine();
    const int start = promptLine < 0 ? 0 : PositionFromLine(promptLine);
    SetTargetRange(start, GetLength());
    ReplaceTarget(text);
    // The caret must move before EndWriteable, which decides from the caret and selection whether
    // the text is writable.
    CaretToEnd();
    EndWriteable(true);
}

void TwEditorShell::AppendText(const wxString& text)
{
    BeginWriteable(true);
    wxStyledTextCtrl::AppendText(text);
    // Trimming comes after the new text is in, so the limit covers it too.
    SetMaxLines(m_maxLines, m_overflowLines);
    CaretToEnd();
    // Output is not left in the undo history, where an undo would take it back out.
    EmptyUndoBuffer();
    EndWriteable(true);
}

void TwEditorShell::AddHistoryLine(const wxString& text, bool setPosition)
{
    // Only a repeat of the newest entry is dropped, and the position then stays as it was, even
    // with setPosition.
    if (!m_history.IsEmpty() && m_history.Last() == text)
        return;
    m_history.Add(text);
    if (setPosition)
        m_historyPosition = static_cast<int>(m_history.GetCount()) - 1;
    SetMaxHistoryLines(m_maxHistoryLines);
}

void TwEditorShell::SetMaxHistoryLines(int maxLines)
{
    m_maxHistoryLines = maxLines;
    // The oldest entries go first, and a negative limit keeps them all. An emptied history leaves
    // the position at -1.
    if (maxLines >= 0 && static_cast<int>(m_history.GetCount()) > maxLines)
        m_history.RemoveAt(0, m_history.GetCount() - maxLines);
    m_historyPosition = std::min(m_historyPosition, static_cast<int>(m_history.GetCount()) - 1);
}

// With entries a, b, c, the position on c and an empty prompt, the first Up gives c, since the
// prompt differs from it, and the second gives b. Down from c gives an empty prompt.
wxString TwEditorShell::GetNextHistoryLine(bool forwards, const wxString& currentText)
{
    const int count = static_cast<int>(m_history.GetCount());
    if (count == 0)
        return wxString();
    int position = m_historyPosition;
    // After editing the prompt, the first Up or Down brings back the entry at the position.
    if (position >= 0 && position < count && m_history[position] != currentText)
        return m_history[position];
    if (forwards) {
        if (position >= count - 1) {
            // Past either end the position stays on the outermost entry, so the next key brings
            // that entry back into the emptied prompt.
            m_historyPosition = count - 1;
            return wxString();
        }
        ++position;
    } else {
        if (position < 1) {
            m_historyPosition = 0;
            return wxString();
        }
        --position;
    }
    m_historyPosition = position;
    return m_history[position];
}

bool TwEditorShell::SetMaxLines(int maxLines, int overflow)
{
    m_maxLines = maxLines;
    m_overflowLines = overflow;
    if (maxLines < 0)
        return false;
    const int lastLine = std::max(0, GetLineCount() - 1);
    // The overflow spares a cut at every new line. With 10000 and 2000, nothing happens until the
    // last line is 12001; then keepFrom is 2001 and the last line becomes 10000.
    if (lastLine <= maxLines + overflow)
        return false;

    BeginWriteable(true);
    const int keepFrom = lastLine - maxLines;
    // Read before the deletion, which mixes this line's markers with those of the lines removed.
    const bool keptLineHadPrompt = (MarkerGet(keepFrom) & kPromptMask) != 0;
    SetTargetRange(0, PositionFromLine(keepFrom));
    ReplaceTarget(wxEmptyString);
    // The deleted lines' markers all land on the new first line; it keeps
    // exactly the one it had, if any.
    while (MarkerGet(0) & kPromptMask)
        MarkerDelete(0, kPromptMarker);
    if (keptLineHadPrompt)
        MarkerAdd(0, kPromptMarker);
    EndWriteable(true);
    return true;
}

void TwEditorShell::OnKeyDown(wxKeyEvent& event)
{
    OfferSelectionAsPrimary();
    // The state is brought up to date before the key is handled. In the cases below a key reaches
    // the control only through Skip; returning without it swallows the key.
    CheckReadOnly(true);
    const int promptLine = GetPromptLine();
    const int caretLine = GetCurrentLine();
    const bool beforePrompt = caretLine < promptLine;
    const int column = GetColumn(GetCurrentPos());

    switch (event.GetKeyCode()) {
    case WXK_BACK:
        if (beforePrompt)
            CaretToEnd();
        else if (column > 0)
            event.Skip();
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (beforePrompt) {
            CaretToEnd();
        } else if (event.ShiftDown()) {
            event.Skip(); // multi-line input
        } else {
            // Enter sends the whole prompt, whichever of its lines the caret is on. Empty input is
            // sent too but leaves no history entry.
            const wxString text = GetPromptText();
            LineEnd();
            if (!text.IsEmpty())
                AddHistoryLine(text, true);
            SendEvent(wxEVT_TWE_SHELL_ENTER, 0, GetState(), text);
        }
        return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        if (beforePrompt || column > 0)
            event.Skip();
        return;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        // Up recalls history only from the prompt line itself. On later lines of a longer input,
        // or up in the output, it moves the caret.
        if (caretLine != promptLine)
            event.Skip();
        else
            SetPromptText(GetNextHistoryLine(false, GetPromptText()));
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        // Down recalls history only from the last line, so it can still move through input of
        // several lines.
        if (caretLine < GetLineCount() - 1)
            event.Skip();
        else
            SetPromptText(GetNextHistoryLine(true, GetPromptText()));
        return;
    default:
        break;
    }

    for (int key : kPassOnKeys) {
        if (event.GetKeyCode() == key) {
            event.Skip();
            return;
        }
    }

    // Any key not dealt with above puts the position back on the newest entry, so the next recall
    // starts from there.
    m_historyPosition = static_cast<int>(m_history.GetCount()) - 1;
    // Copy combinations (and other shortcuts) act on the selection where it
    // is: moving the caret to the prompt first would lose the selected output.
    if (beforePrompt && !event.ControlDown() && !event.AltDown()) {
        CaretToEnd();
        // The control types the key right after this handler, before any
        // update event could make the prompt writable again.
        CheckReadOnly(true);
    }
    event.Skip();
}

void TwEditorShell::OnSTCUpdateUI(wxStyledTextEvent& event)
{
    event.Skip();
    if (m_writeLock == 0)
        CheckReadOnly(true);
}

void TwEditorShell::OnClose(wxCloseEvent& event)
{
    wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // A close that can be refused only hides the window, which keeps the console and its text for
    // the next time. The clean-up below is for a close that must go through.
    if (event.CanVeto()) {
        event.Veto();
        if (window)
            window->Hide();
        return;
    }

    // Saved first, while the console window whose place and size are read still exists.
    SaveShellConfig();
    if (m_owner)
        m_owner->OnConsoleClosed(this);
    wxWindow* console = m_consoleWindow;
    // Cleared before the window is destroyed, so the member does not keep pointing at it.
    m_consoleWindow = nullptr;
    if (console)
        console->Destroy();
}

void TwEditorShell::SaveShellConfig()
{
    // The false asks for an existing configuration only; without one nothing is stored.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    if (m_consoleWindow) {
        const wxPoint pos = m_consoleWindow->GetPosition();
        const wxSize size = m_consoleWindow->GetSize();
        // A window placed at negative coordinates or smaller than 100 by 100 is not stored, and
        // the earlier entry stays. The loading side has the same minimum size.
        if (pos.x >= 0 && pos.y >= 0 && size.x > 99 && size.y > 99)
            config->Write(kConfigGroup + wxT("/ShellSize"),
                          wxString::Format("%d,%d,%d,%d", pos.x, pos.y, size.x, size.y));
    }
    if (m_owner)
        WriteAutoOpenSetting(m_owner->GetAutoOpenConsole());
}

bool TwEditorShell::ReadAutoOpenSetting()
{
    bool autoOpen = false;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        // Read with the default held, so that storing it unchanged is no change.
        ReadSetting(*config, kConfigGroup + wxT("/DebugAutoConsole"), &autoOpen, false);
    return autoOpen;
}

void TwEditorShell::WriteAutoOpenSetting(bool open)
{
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write(kConfigGroup + wxT("/DebugAutoConsole"), open);
}

void TwEditorShell::LoadShellConfig()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    wxString text;
    if (config->Read(kConfigGroup + wxT("/ShellSize"), &text)) {
        // Empty fields are kept as parts, so "10,,300,200" still has four and its missing number
        // becomes 0.
        const wxArrayString parts = wxStringTokenize(text, wxT(","), wxTOKEN_RET_EMPTY_ALL);
        if (parts.GetCount() == 4) {
            long values[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i)
                if (!parts[i].ToLong(&values[i]))
                    values[i] = 0;
            wxRect rect(values[0], values[1], values[2], values[3]);
            // Cut to the display area: on a display 1920 wide, a window stored at 1850 keeps 70
            // columns of pixels, too few, and m_savedRect stays as it was.
            rect.Intersect(wxGetClientDisplayRect());
            if (rect.width >= 100 && rect.height >= 100)
                m_savedRect = rect;
        }
    }
    if (m_owner)
        m_owner->SetAutoOpenConsole(ReadAutoOpenSetting());
}
