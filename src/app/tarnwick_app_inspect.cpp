// Value inspection under the mouse: the pointer rests on a word while the
// debugger is stopped, the program asks for its value, and the answer comes
// back in the value tip. Also the two pointer helpers of a run's start.
#include "app/dbg_tip_window.h"
#include "app/tarnwick_app.h"
#include "app/value_inspection.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "platform/host/input_services.h"

#include <wx/stc/stc.h>

namespace {
// Widths of the margins 0, 1 and 2 together.
int MarginsWidth(const wxStyledTextCtrl* editor)
{
    return editor->GetMarginWidth(0) + editor->GetMarginWidth(1) + editor->GetMarginWidth(2);
}

bool IsWordPrefix(int ch)
{
    return ch == '@' || ch == '$';
}

} // namespace

void TarnwickApp::OnDwellStart(wxStyledTextEvent& event)
{
    event.Skip();
    if (!IsDebuggerListening() || !m_frame)
        return;
    TwEditor* editor = m_frame->GetEditor(-1);
    if (!editor || wxWindow::FindFocus() != editor)
        return;
    const wxPoint client(event.GetX(), event.GetY());
    if (editor->PositionFromPointClose(client.x, client.y) == -1)
        return;

    // Right of the margins and inside the editor.
    const wxPoint origin = editor->GetScreenPosition();
    const wxSize size = editor->GetSize();
    const int left = origin.x + MarginsWidth(editor);
    const wxPoint screen = editor->ClientToScreen(client);
    if (!(left < screen.x && screen.x <= left + size.x && origin.y < screen.y &&
          screen.y <= origin.y + size.y))
        return;

    const int pos = editor->PositionFromPoint(client);
    const int line0 = editor->LineFromPosition(pos);
    const int selectionStart = editor->GetSelectionStart();
    const int selectionEnd = editor->GetSelectionEnd();
    if (m_inspectSelectedOnly && selectionStart == selectionEnd)
        return;

    int start = editor->WordStartPosition(pos, true);
    const int end = editor->WordEndPosition(pos, true);
    while (start > 0 && IsWordPrefix(editor->GetCharAt(start - 1)))
        --start;

    // A selection goes as the user chose it; a word only when it is code.
    wxString expression;
    if (selectionStart <= start && selectionEnd >= end)
        expression = editor->GetSelectedText();
    else if (m_inspectSelectedOnly || !IsCodeAt(editor, start, pos))
        return;
    else
        expression = editor->GetTextRange(start, end);
    if (!IsInspectableExpression(expression))
        return;

    const wxPoint first = editor->ClientToScreen(editor->PointFromPosition(start));
    const wxPoint last = editor->ClientToScreen(editor->PointFromPosition(end));
    m_hoverRect =
        wxRect(first.x, first.y, last.x - first.x, editor->TextHeight(line0) + last.y - first.y);

    HandToConsole(InspectionRequestLine(expression));
}

bool TarnwickApp::IsCodeAt(TwEditor* editor, int start, int pos)
{
    const int line0 = editor->LineFromPosition(pos);
    const int lineStart = editor->PositionFromLine(line0);
    const size_t column = editor->GetTextRange(lineStart, pos).length();
    if (IsInLineComment(editor->GetLine(line0), column))
        return false;
    if (editor->GetLexer() != wxSTC_LEX_RUBY)
        return true;
    // Both the lexer and a scan of the text must agree: the lexer draws some
    // here-documents as code. The control styles lazily: the text under the
    // pointer may be unstyled.
    if (editor->GetEndStyled() <= start)
        editor->Colourise(editor->GetEndStyled(), start + 1);
    if (!IsRubyCodeStyle(editor->GetStyleAt(start)))
        return false;
    void* document = editor->GetDocPointer();
    if (document != m_hoverDocument) {
        DropHoverScan();
        editor->AddRefDocument(document);
        m_hoverDocument = document;
        m_hoverDocumentHolder = editor;
    }
    const size_t wordColumn = editor->GetTextRange(lineStart, start).length();
    return m_hoverScan.IsCodeWord(line0, wordColumn, [editor](int line) {
        wxString text = editor->GetLine(line);
        while (text.EndsWith(wxT("\n")) || text.EndsWith(wxT("\r")))
            text.RemoveLast();
        return text;
    });
}

void TarnwickApp::ForgetHoverScan(TwEditor* editor, int line0)
{
    if (m_hoverDocument && editor->GetDocPointer() == m_hoverDocument)
        m_hoverScan.Forget(line0);
}

void TarnwickApp::DropHoverScan()
{
    // Any view can give a document back; without one (the program is
    // ending) the document goes with the control library.
    TwEditor* holder = m_hoverDocumentHolder ? m_hoverDocumentHolder.get()
                                             : (m_frame ? m_frame->GetEditor(-1) : nullptr);
    if (m_hoverDocument && holder)
        holder->ReleaseDocument(m_hoverDocument);
    m_hoverDocument = nullptr;
    m_hoverDocumentHolder = nullptr;
    m_hoverScan = RubyCodeScan();
}

void TarnwickApp::OnDwellEnd(wxStyledTextEvent& event)
{
    event.Skip();
}

void TarnwickApp::MoveMouseTo(int x, int y)
{
    const AbsoluteMousePoint point =
        ToAbsoluteMousePoint(x, y, platform::GetSystemMetrics(platform::SM_CXSCREEN),
                             platform::GetSystemMetrics(platform::SM_CYSCREEN));
    platform::Input input;
    input.type = platform::Input::Type::Mouse;
    input.mouse.dx = point.dx;
    input.mouse.dy = point.dy;
    input.mouse.flags = platform::MOUSEEVENTF_MOVE | platform::MOUSEEVENTF_ABSOLUTE;
    platform::SendInput(&input, 1);
}

bool TarnwickApp::IsMouseOverEditorText()
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    if (!editor)
        return false;
    // Relative to the frame, not to the editor's own place in it.
    const wxPoint relative = wxGetMousePosition() - m_frame->GetPosition();
    if (relative.x < 0 || relative.y < 0)
        return false;
    wxPoint origin = m_frame->GetClientAreaOrigin();
    origin.x += MarginsWidth(editor);
    const wxSize size = editor->GetClientSize();
    return origin.x <= relative.x && relative.x <= origin.x + size.x && origin.y <= relative.y &&
           relative.y <= origin.y + size.y;
}

void TarnwickApp::CloseValueTip()
{
    // The tip clears m_tipWindow as it closes.
    if (m_tipWindow)
        m_tipWindow->Close();
}

void TarnwickApp::ShowValueTip(const wxString& symbol, const wxString& value)
{
    // At most one tip.
    CloseValueTip();
    m_tipRect = m_hoverRect;
    if (!m_frame)
        return;
    // The tip puts itself into m_tipWindow and takes itself out again.
    new DBGTipWindow(m_frame, symbol, wxEmptyString, wxEmptyString, value, 640, &m_tipWindow,
                     &m_tipRect);
}
