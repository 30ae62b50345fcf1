// The exporter of an editor's document: the overwrite question, the failure
// message, and the snapshot of the document that the writers read.
#include "dialogs/tw_editor_exporter.h"

#include "dialogs/export_fonts.h"
#include "dialogs/export_writers.h"
#include "editor/tw_editor.h"
#include "files/file_replacer.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// Turns an editor's document into a file of the requested format. ExportToFile asks about
// overwriting, starts a job and picks a Write method; that method hands WriteFile a callback,
// which runs once the target is open and fetches the text through Snapshot and, except for XML,
// the style looks through Looks. The writer's bytes stream through an ExportOutput into a
// FileReplacer, whose Commit puts them in place. WriteFile sets m_job before the callback runs,
// because Snapshot reports progress and gets cancelled through it. m_problem and m_replacedNote
// carry the outcome back to ExportToFile, which clears them first and shows them last.
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

wxString ExportMessage(const wxString& fileName)
{
    return wxString::Format(_("Exporting %s"), wxFileName(fileName).GetFullName());
}

} // namespace

TwEditorExporter::TwEditorExporter(TwEditor* editor) : m_editor(editor)
{
    if (!editor)
        return;
    // If the editor's styles give no usable object, the argumentless Create() supplies one, so
    // that Looks has a table to load from; the languages below follow the same rule.
    m_styles.Create(editor->GetStyles());
    if (!m_styles.IsOk())
        m_styles.Create();
    m_langs.Create(editor->GetLangs());
    if (!m_langs.IsOk())
        m_langs.Create();
}

wxString TwEditorExporter::GetExtension(int format)
{
    switch (format) {
    case TWE_EXPORT_FORMAT_HTML:
    case TWE_EXPORT_FORMAT_XHTML_CSS:
        return wxT("html");
    case TWE_EXPORT_FORMAT_PDF:
        return wxT("pdf");
    case TWE_EXPORT_FORMAT_RTF:
        return wxT("rtf");
    case TWE_EXPORT_FORMAT_TEX:
        return wxT("tex");
    case TWE_EXPORT_FORMAT_XML:
        return wxT("xml");
    default:
        return wxString();
    }
}

wxString TwEditorExporter::GetWildcards(int format)
{
    switch (format) {
    case TWE_EXPORT_FORMAT_HTML:
    case TWE_EXPORT_FORMAT_XHTML_CSS:
        return wxT("HTML (html,htm)|*.html;*.htm");
    case TWE_EXPORT_FORMAT_PDF:
        return wxT("PDF (pdf)|*.pdf");
    case TWE_EXPORT_FORMAT_RTF:
        return wxT("RTF (rtf)|*.rtf");
    case TWE_EXPORT_FORMAT_TEX:
        return wxT("LaTex (tex)|*.tex");
    case TWE_EXPORT_FORMAT_XML:
        return wxT("XML (xml)|*.xml");
    default:
        return wxT("*.*");
    }
}

int TwEditorExporter::SciToTWEStyle(int sciStyle) const
{
    if (!m_editor)
        return 0;
    // The language table answers an unmapped style with a negative number. Looks passes this
    // result on to the export style table, so it is brought to 0 here.
    const int style = m_langs.SciToTWEStyle(m_editor->GetLanguageId(), sciStyle);
    return style < 0 ? 0 : style;
}

bool TwEditorExporter::ExportToFile(int format, const wxString& fileName, bool overwritePrompt,
                                    bool messageOnError)
{
    if (!m_editor)
        return false;
    // Cleared before anything can fail, so that no text from an earlier export shows after this
    // one. WriteTeX also depends on it, as it appends to the note.
    m_problem.clear();
    m_replacedNote.clear();
    if (overwritePrompt && wxFileExists(fileName)) {
        const int answer =
            GenericMessageBox(_("Overwrite file : '") + fileName + wxT("'?\n"), _("Export error"),
                              wxOK | wxCANCEL | wxICON_QUESTION | wxCENTRE, m_editor);
        if (answer == wxCANCEL)
            return false;
    }
    // The writers' own jobs join this one; a cancelled export wrote nothing
    // and is no failure to report.
    LongJob job(m_editor, _("Export file"), ExportMessage(fileName));
    // Stays false for an unknown format, which therefore ends in the failure message with no
    // reason after it.
    bool written = false;
    switch (format) {
    case TWE_EXPORT_FORMAT_HTML:
        written = WriteHTML(fileName);
        break;
    case TWE_EXPORT_FORMAT_XHTML_CSS:
        written = WriteXHTML(fileName);
        break;
    case TWE_EXPORT_FORMAT_PDF:
        written = WritePDF(fileName);
        break;
    case TWE_EXPORT_FORMAT_RTF:
        // 0 and -1 mean the whole document: Snapshot turns an end below 0 into the length.
        written = WriteRTF(fileName, 0, -1);
        break;
    case TWE_EXPORT_FORMAT_TEX:
        written = WriteTeX(fileName);
        break;
    case TWE_EXPORT_FORMAT_XML:
        written = WriteXML(fileName);
        break;
    default:
        break;
    }
    if (written && messageOnError && !m_replacedNote.empty())
        GenericMessageBox(m_replacedNote, _("Export file"), wxOK | wxICON_WARNING | wxCENTRE,
                          m_editor);
    // WriteFile returns false for a cancel just as for a failure, so the job is asked which of the
    // two it was.
    if (!written && messageOnError && !job.WasCancelled()) {
        // The reason, as a failed save gives it.
        GenericMessageBox(_("Unable to export to file : '") + fileName + wxT("'.\n") + m_problem,
                          _("Export error"), wxOK | wxICON_ERROR | wxCENTRE, m_editor);
    }
    return written;
}

ExportSource TwEditorExporter::Snapshot(const wxString& fileName, int start, int end) const
{
    ExportSource source;
    const int length = m_editor->GetLength();
    // Styles already up to the end stay as the lexer left them: colouring the
    // whole document again would cost as much as the export itself. The rest
    // is coloured a piece at a time, so that the export can be cancelled.
    constexpr int STYLE_PIECE = 1 << 20;
    for (int styled = m_editor->GetEndStyled(); styled < length;) {
        const int next = std::min(length, styled + STYLE_PIECE);
        m_editor->Colourise(styled, next);
        // Going on from the further position skips what the lexer coloured beyond the piece, and
        // keeps the loop advancing if GetEndStyled lags behind. With 2,500,000 uncoloured bytes
        // the pieces end at 1,048,576, 2,097,152 and 2,500,000, unless the lexer runs ahead.
        styled = std::max(next, m_editor->GetEndStyled());
        // Colouring fills the first half of the progress and reading the second: 1,048,576 of
        // 2,500,000 bytes coloured gives about 0.21. A document already coloured starts at 0.5.
        Step(static_cast<double>(styled) / length / 2);
    }
    if (end < 0 || end > length)
        end = length;
    // The end must be settled first, since it is the upper bound here. With a length of 100, a
    // start of 120 and an end of -1, both become 100 and the range is empty.
    start = std::clamp(start, 0, end);
    // The bytes and their styles come interleaved, read in pieces small
    // enough to stay in the cache.
    constexpr int PIECE = 32 * 1024;
    source.text.reserve(size_t(end - start));
    source.styles.reserve(size_t(end - start));
    std::string text(PIECE, '\0');
    std::string styles(PIECE, '\0');
    for (int from = start; from < end; from += PIECE) {
        Step(0.5 + static_cast<double>(from - start) / (end - start) / 2);
        const wxMemoryBuffer styled = m_editor->GetStyledText(from, std::min(end, from + PIECE));
        // Two bytes come back for each position, hence the halving; the cap keeps the loop below
        // within the two buffers.
        const size_t count = std::min(styled.GetDataLen() / 2, size_t(PIECE));
        const char* data = static_cast<const char*>(styled.GetData());
        // Even bytes are text and odd ones styles, so source.text[i] and source.styles[i] describe
        // the same byte.
        for (size_t i = 0; i < count; ++i) {
            text[i] = data[2 * i];
            styles[i] = data[2 * i + 1];
        }
        // Just count bytes are taken: after a shorter last piece the buffers still hold the
        // previous piece's tail.
        source.text.append(text, 0, count);
        source.styles.append(styles, 0, count);
    }
    source.tabWidth = m_editor->GetTabWidth();
    source.useTabs = m_editor->GetUseTabs();
    source.documentName = Utf8(m_editor->GetFileName());
    source.outputName = Utf8(fileName);
    source.outputUrl =
        Utf8(wxFileSystem::FileNameToURL(wxFileName(wxFileName(fileName).GetFullName())));
    return source;
}

ExportStyleTable TwEditorExporter::Looks() const
{
    return ExportStyleTable::Load(m_styles, [this](int n) { return SciToTWEStyle(n); });
}

void TwEditorExporter::Step(double done) const
{
    // Without a job, as when RenderAsHTML takes its snapshot outside a file export, this does
    // nothing and the work cannot be cancelled.
    if (m_job)
        m_job->ContinueOrThrow(done);
}

// The callback runs after the file has opened, so a target that cannot be opened costs no
// colouring or reading of the document. The result is true only once Commit has succeeded.
template <class Writer>
bool TwEditorExporter::WriteFile(const wxString& fileName, bool textMode, Writer write)
{
    if (!m_editor)
        return false;
    // Progress and Cancel after a short while. A cancelled export, as a
    // failed one, leaves the target as it was and no temporary file.
    LongJob job(m_editor, _("Export file"), ExportMessage(fileName));
    // Written as saving writes: through a link to its file, and in place
    // where the folder takes no new file; never left half written.
    FileReplacer file(fileName);
    if (!file.Open()) {
        m_problem = file.GetProblem();
        return false;
    }
    // Streamed: a large document's export never sits whole in memory.
    ExportOutput out(textMode);
    bool good = true;
    out.StreamTo([&file, &good, &job](std::string_view bytes) {
        // After one failed write the short circuit keeps later bytes out of the file, while the
        // writer runs on to its end; good then bars the Commit.
        good = good && file.Write(bytes);
        job.ContinueOrThrow();
    });
    // Step reaches the job through this pointer. It must be cleared before returning, since the
    // job ends with this function.
    m_job = &job;
    try {
        write(out);
        // Bytes still held back must reach the file before Commit. This stands inside the try
        // because passing them on can throw the cancellation too.
        out.Flush();
    } catch (const LongJobCancelled&) {
        m_job = nullptr;
        return false; // the replacer removes its temporary file
    }
    m_job = nullptr;
    if (good && file.Commit())
        return true;
    m_problem = file.GetProblem();
    return false;
}

wxString TwEditorExporter::RenderAsHTML()
{
    if (!m_editor)
        return wxString();
    wxBusyCursor busy;
    // No StreamTo here: the page collects in the output and is read back whole through Bytes().
    ExportOutput out(false);
    WriteHTMLDocument(Snapshot(wxString()), Looks(), out);
    return wxString::FromUTF8(out.Bytes().data(), out.Bytes().size());
}

bool TwEditorExporter::WriteHTML(const wxString& fileName)
{
    return WriteFile(fileName, true, [&](ExportOutput& out) {
        WriteHTMLDocument(Snapshot(fileName), Looks(), out);
    });
}

bool TwEditorExporter::WriteXHTML(const wxString& fileName)
{
    return WriteFile(fileName, true, [&](ExportOutput& out) {
        WriteXHTMLDocument(Snapshot(fileName), Looks(), out);
    });
}

bool TwEditorExporter::WriteRTF(const wxString& fileName, int start, int end)
{
    return WriteFile(fileName, true, [&](ExportOutput& out) {
        WriteRTFDocument(Snapshot(fileName, start, end), Looks(), out);
    });
}

bool TwEditorExporter::WritePDF(const wxString& fileName)
{
    // Declared outside the callback because the note is composed after the file is written, and
    // only if that succeeded.
    std::vector<int> undrawable;
    const bool written = WriteFile(fileName, false, [&](ExportOutput& out) {
        undrawable =
            WritePDFDocument(Snapshot(fileName), Looks(), out, [this](double done) { Step(done); });
    });
    if (written && !undrawable.empty())
        m_replacedNote = _("No installed font has these characters: the PDF file shows each "
                           "as a box with its code.\n") +
                         wxString::FromUTF8(DescribeCharacters(undrawable));
    return written;
}

bool TwEditorExporter::WriteTeX(const wxString& fileName)
{
    TeXStandIns standIns;
    const bool written = WriteFile(fileName, true, [&](ExportOutput& out) {
        // Lives in the callback so that the lookup passed to the writer, which refers to it, stays
        // valid for the whole call.
        const InstalledFonts fonts;
        standIns = WriteTeXDocument(Snapshot(fileName), Looks(), out,
                                    [&fonts](int c) { return fonts.FamilyFor(c); });
    });
    if (written && !standIns.pdfTeXOnly.empty())
        m_replacedNote = _("pdflatex cannot set these characters: the LaTeX file shows each as "
                           "its code there, while xelatex and lualatex set them.\n") +
                         wxString::FromUTF8(DescribeCharacters(standIns.pdfTeXOnly));
    // Both lists can be filled at once, so this note is appended after a blank line instead of
    // replacing the first.
    if (written && !standIns.everywhere.empty()) {
        if (!m_replacedNote.empty())
            m_replacedNote += wxT("\n\n");
        m_replacedNote += _("No installed font has these characters: the LaTeX file shows each "
                            "as its code.\n") +
                          wxString::FromUTF8(DescribeCharacters(standIns.everywhere));
    }
    return written;
}

bool TwEditorExporter::WriteXML(const wxString& fileName)
{
    return WriteFile(fileName, true,
                     [&](ExportOutput& out) { WriteXMLDocument(Snapshot(fileName), out); });
}
