// The "Ruby Beautify" command's worker: runs the re-indenting pass on an
// editor's text and writes back only the lines that changed.
#include "addons/ruby_indenter.h"

#include "app/tarnwick_app.h"
#include "editor/generic_message_box.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "windows/tw_editor_frame.h"

#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {
TwEditor* CurrentEditor()
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    return frame ? frame->GetEditor(-1) : nullptr;
}
} // namespace

RubyIndenter::RubyIndenter() : RubyIndenter(CurrentEditor()) {}

RubyIndenter::RubyIndenter(TwEditor* editor)
{
    TakeStyleFrom(editor);
}

RubyIndenter::~RubyIndenter() = default;

void RubyIndenter::TakeStyleFrom(TwEditor* editor)
{
    m_style = RubyIndentStyle();
    if (!editor)
        return;
    m_style.width = editor->GetTabWidth();
    if (editor->GetUseTabs())
        m_style.unit = wxT("\t");
}

wxString RubyIndenter::MakeIndent(int level) const
{
    return MakeRubyIndent(m_style, level);
}

wxString& RubyIndenter::IndentLine(wxString& line, int level) const
{
    line.Trim(false);
    if (!line.empty())
        line.Prepend(MakeIndent(level));
    return line;
}

bool RubyIndenter::Reindent(const wxString& text, RubyReindentResult& result)
{
    wxStopWatch sinceUpdate;
    auto progress = [this, &sinceUpdate](int line) {
        // Showing every tenth line of a long text would cost more than the pass.
        if (m_progress && sinceUpdate.Time() >= 50) {
            m_progress->Update(line / 10);
            sinceUpdate.Start();
        }
    };
    result = ReindentRuby(SplitTextLines(text), m_style, progress);
    if (result.level == 0)
        return false;
    GenericMessageBox(wxString::Format(wxT("Error: indent/outdent mismatch of: %d."), result.level),
                      wxT("Message"), wxOK | wxCENTRE, wxGetActiveWindow(), -1, -1);
    return true;
}

bool RubyIndenter::BeautifyText(const wxString& text, wxArrayString& lines)
{
    RubyReindentResult result;
    const bool mismatch = Reindent(text, result);
    for (const TextLine& line : result.lines)
        lines.Add(line.content + line.ending);
    return mismatch;
}

bool RubyIndenter::BeautifyEditor(TwEditor* editor)
{
    if (!editor)
        return false;
    if (editor->GetReadOnly()) {
        GenericMessageBox(_("The file is read-only!"), _("Error"), wxOK | wxICON_ERROR,
                          wxGetActiveWindow(), -1, -1);
        return false;
    }
    TakeStyleFrom(editor);
    const wxString text = editor->GetText();
    m_lineCount = editor->GetLineCount();

    std::unique_ptr<wxProgressDialog> progress;
    if (m_lineCount / 10 > 1) {
        progress =
            std::make_unique<wxProgressDialog>(wxT("Progress"), wxT("Progress"), m_lineCount / 10,
                                               editor, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress->SetWindowStyle(progress->GetWindowStyle() & ~wxCAPTION);
        progress->Refresh();
    }
    m_progress = progress.get();
    RubyReindentResult result;
    bool mismatch = false;
    {
        wxBusyCursor hourglass;
        mismatch = Reindent(text, result);
    }
    m_progress = nullptr;
    progress.reset();
    if (mismatch)
        return false;

    // Whole lines are replaced one by one, never the whole text, so that
    // breakpoints and bookmarks stay on their lines.
    const std::vector<TextLine> before = SplitTextLines(text);
    const int caret = editor->GetCurrentPos();
    bool changed = false;
    {
        UndoGroup undo(*editor);
        for (size_t i = 0; i < result.lines.size() && i < before.size(); ++i) {
            if (result.lines[i].content == before[i].content)
                continue;
            const int line = int(i);
            editor->SetTargetStart(editor->PositionFromLine(line));
            editor->SetTargetEnd(editor->GetLineEndPosition(line));
            editor->ReplaceTarget(result.lines[i].content);
            changed = true;
        }
        if (!before.empty() && before.back().ending.empty() &&
            !result.lines.back().ending.empty()) {
            editor->InsertText(editor->GetLength(), result.lines.back().ending);
            changed = true;
        }
    }
    if (changed)
        editor->GotoPos(std::min(caret, editor->GetLength()));
    return changed;
}

bool BeautifyCurrentEditor()
{
    TwEditor* editor = CurrentEditor();
    if (!editor)
        return false;
    RubyIndenter indenter(editor);
    return indenter.BeautifyEditor(editor);
}
