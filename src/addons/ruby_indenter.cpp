// The "Ruby Beautify" command's worker: runs the re-indenting pass on an
// editor's text and writes back only the lines that changed.
#include "addons/ruby_indenter.h"

#include "addons/window_tree.h"
#include "editor/line_rewrite.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/undo_history.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"
#include "ui/long_job_freeing.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <optional>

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
    // A level is what the editor's own indent command adds.
    m_style.tabWidth = editor->GetTabWidth();
    m_style.indentWidth = editor->GetIndent() > 0 ? editor->GetIndent() : m_style.tabWidth;
    m_style.useTabs = editor->GetUseTabs();
}

wxString RubyIndenter::MakeIndent(int level) const
{
    return MakeRubyIndent(m_style, level);
}

wxString& RubyIndenter::IndentLine(wxString& line, int level) const
{
    line = IndentRubyLine(line, MakeIndent(level));
    return line;
}

namespace {

// Shares of the progress bar: reading and splitting the text, the pass, and
// writing the changed lines into the editor, which takes longest.
constexpr double READ_UNTIL = 0.02;
constexpr double SPLIT_UNTIL = 0.05;
// Bytes of the document converted between two asks of the job.
constexpr size_t READ_STRETCH = size_t(1) << 20;
constexpr double PASS_UNTIL = 0.4;

} // namespace

bool RubyIndenter::Continue(double from, double until, size_t done, size_t total)
{
    // False once the user cancelled: the work then stops.
    return !m_job ||
           m_job->Continue(from + (until - from) * (total > 0 ? double(done) / total : 0.0));
}

RubyReindentResult RubyIndenter::Reindent(const std::vector<TextLine>& lines, long long maxGrowth)
{
    RubyReindentOptions options;
    options.maxGrowth = maxGrowth;
    options.progress = [this](size_t done, size_t total) {
        return Continue(SPLIT_UNTIL, PASS_UNTIL, done, total);
    };
    return ReindentRuby(lines, m_style, options);
}

bool RubyIndenter::Accept(const RubyReindentResult& result, wxWindow* parent)
{
    switch (result.outcome) {
    case RubyReindentOutcome::Done:
        return true;
    case RubyReindentOutcome::Unbalanced:
        GenericMessageBox(
            wxString::Format(_("Error: indent/outdent mismatch of: %d."), result.level),
            _("Message"), wxOK | wxCENTRE, parent);
        return false;
    case RubyReindentOutcome::TooLarge:
        GenericMessageBox(wxString::Format(_("The re-indented text would be larger than this "
                                             "editor can open (%lld bytes); the document is "
                                             "left as it is."),
                                           static_cast<long long>(TWE_MAX_FILE_SIZE)),
                          _("Message"), wxOK | wxICON_WARNING | wxCENTRE, parent);
        return false;
    case RubyReindentOutcome::Cancelled:
        break;
    }
    return false;
}

bool RubyIndenter::BeautifyText(const wxString& text, wxArrayString& lines, wxWindow* parent)
{
    const long long bytes =
        static_cast<long long>(wxConvUTF8.FromWChar(nullptr, 0, text.wc_str(), text.length()));
    const RubyReindentResult result =
        Reindent(SplitTextLines(text), TWE_MAX_FILE_SIZE - std::max(0LL, bytes));
    const bool accepted = Accept(result, parent);
    for (const TextLine& line : result.lines)
        lines.Add(line.content + line.ending);
    return !accepted;
}

bool RubyIndenter::BeautifyEditor(TwEditor* editor)
{
    if (!editor)
        return false;
    if (editor->GetReadOnly()) {
        GenericMessageBox(_("The file is read-only!"), _("Error"), wxOK | wxICON_ERROR, editor);
        return false;
    }
    TakeStyleFrom(editor);
    m_lineCount = editor->GetLineCount();

    // Progress and Cancel after a short while, asked in every phase; a
    // cancelled Beautify leaves the document as it was.
    std::optional<LongJob> job;
    job.emplace(editor, wxT("Progress"), wxT("Progress"));
    m_job = &*job;
    wxString text;
    std::vector<TextLine> before;
    const bool split =
        ReadText(editor, text) && SplitTextLines(text, before, [this](size_t done, size_t total) {
            return Continue(READ_UNTIL, SPLIT_UNTIL, done, total);
        });
    // Whitespace is all the pass changes, one byte a character in the
    // document: the result must still fit what the editor can open.
    RubyReindentResult result =
        split ? Reindent(before, TWE_MAX_FILE_SIZE - editor->GetLength()) : RubyReindentResult();
    const bool done = split && result.outcome == RubyReindentOutcome::Done;
    const bool changed = done && Apply(editor, before, result);
    ReleaseLines(before);
    ReleaseLines(result.lines);
    m_job = nullptr;
    job.reset(); // the message stands alone
    if (split && !done)
        Accept(result, editor);
    return changed;
}

void RubyIndenter::ReleaseLines(std::vector<TextLine>& lines)
{
    // The job's window answers meanwhile; a Cancel now changes nothing, and
    // the freeing goes on.
    FreeAsking(lines, [this](double) {
        Continue(1.0, 1.0, 0, 0);
        return true;
    });
}

bool RubyIndenter::ReadText(TwEditor* editor, wxString& text)
{
    // The whole text converted at once held the window for a good part of a
    // second on 10 MB before the job was first asked.
    std::string bytes;
    if (!ReadTextAsking(*editor, 0, editor->GetLength(), bytes,
                        [this] { return Continue(0.0, READ_UNTIL, 0, 1); }))
        return false;
    const char* data = bytes.data();
    const size_t size = bytes.size();
    text.clear();
    text.reserve(size);
    for (size_t from = 0; from < size;) {
        if (!Continue(0.0, READ_UNTIL, from, size))
            return false;
        // Up to a line's end: no character is cut in two.
        size_t to = std::min(size, from + READ_STRETCH);
        if (to < size) {
            const void* lineEnd = std::memchr(data + to, '\n', size - to);
            to = lineEnd ? size_t(static_cast<const char*>(lineEnd) - data) + 1 : size;
        }
        const wxString stretch = wxString::FromUTF8(data + from, to - from);
        // Bytes that are not UTF-8 give no text, as the whole text read at
        // once gave none: nothing is re-indented then.
        if (stretch.empty()) {
            text.clear();
            return true;
        }
        text += stretch;
        from = to;
    }
    return true;
}

bool RubyIndenter::Apply(TwEditor* editor, const std::vector<TextLine>& before,
                         const RubyReindentResult& result)
{
    // Lines are changed in place, never the whole text at once, so that
    // breakpoints and bookmarks stay on their lines and folds stay folded
    // (RewriteLines). Cancelled, the edit's end takes back what was written.
    const int caret = editor->GetCurrentPos();
    const size_t n = std::min(result.lines.size(), before.size());
    CancellableEdit edit(*editor);
    if (!m_job || !RewriteLines(
                      *editor, edit, *m_job, 0, editor->GetLength(),
                      [&](int line, std::string_view, std::string& rewritten) {
                          const size_t i = size_t(line);
                          if (i >= n || result.lines[i].content == before[i].content)
                              return false;
                          rewritten = result.lines[i].content.utf8_string();
                          return true;
                      },
                      {}, PASS_UNTIL, 1.0))
        return false;
    if (!before.empty() && before.back().ending.empty() && !result.lines.back().ending.empty()) {
        const int end = editor->GetLength();
        edit.Replace(end, end, result.lines.back().ending);
    }
    if (!edit.Wrote())
        return false;
    edit.Keep();
    editor->GotoPos(std::min(caret, editor->GetLength()));
    return true;
}

bool BeautifyCurrentEditor(TwEditorFrame* frame)
{
    TwEditor* editor = CurrentEditor(frame);
    if (!editor)
        return false;
    RubyIndenter indenter(editor);
    return indenter.BeautifyEditor(editor);
}
