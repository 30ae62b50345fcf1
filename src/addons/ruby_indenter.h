// The "Ruby Beautify" command's worker: re-indents the Ruby text of an
// editor in one undo step, or reports why it cannot.
#pragma once

#include "addons/ruby_reindent.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>

class TwEditor;
class TwEditorFrame;
class LongJob;
class wxWindow;

class RubyIndenter
{
public:
    // Takes tab width and tab use from this editor (none: one space, width 4).
    explicit RubyIndenter(TwEditor* editor);
    virtual ~RubyIndenter();
    RubyIndenter(const RubyIndenter&) = delete;
    RubyIndenter& operator=(const RubyIndenter&) = delete;

    // Re-indents the editor's whole text; true when the text was changed.
    // A read-only document, blocks that do not balance and a result too large
    // for the editor are reported in a message box and leave the document
    // alone. Markers stay on their lines.
    bool BeautifyEditor(TwEditor* editor);

    // The pass over a text: appends the re-indented lines, each with its own
    // line end, to `lines`; true (after the message, which belongs to
    // `parent`) when the levels do not balance or the result would be too
    // large (then nothing is appended).
    bool BeautifyText(const wxString& text, wxArrayString& lines, wxWindow* parent);

    wxString MakeIndent(int level) const;
    // Replaces the line's leading white space by the level's indentation;
    // a line of white space only becomes empty.
    wxString& IndentLine(wxString& line, int level) const;

    const RubyIndentStyle& Style() const { return m_style; }

private:
    void TakeStyleFrom(TwEditor* editor);
    // Asks the job, if any, with the share done of a phase from `from` to `until`.
    bool Continue(double from, double until, size_t done, size_t total);
    // The editor's text, converted a stretch of lines at a time with the job
    // asked between; false once the user cancelled.
    bool ReadText(TwEditor* editor, wxString& text);
    // Frees the lines, the job asked between.
    void ReleaseLines(std::vector<TextLine>& lines);
    // The pass, allowed to grow the text by `maxGrowth` characters.
    RubyReindentResult Reindent(const std::vector<TextLine>& lines, long long maxGrowth);
    // True for a result to apply; otherwise shows why there is none, in a
    // box that belongs to `parent`.
    static bool Accept(const RubyReindentResult& result, wxWindow* parent);
    // Writes the changed lines into the editor in one undo step; a cancel
    // meanwhile takes back what was written.
    bool Apply(TwEditor* editor, const std::vector<TextLine>& before,
               const RubyReindentResult& result);

    RubyIndentStyle m_style;
    LongJob* m_job = nullptr; // while BeautifyEditor runs
    int m_lineCount = 0;
};

// Runs the command on the frame's current editor; false when there is none
// or nothing changed.
bool BeautifyCurrentEditor(TwEditorFrame* frame);
