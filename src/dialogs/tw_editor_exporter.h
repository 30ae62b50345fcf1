// Export of one editor's document to a file in one of six formats, keeping
// the colours and font attributes of its highlighting. The formats themselves
// are written by the pure writers of export_writers.h.
#pragma once

#include "dialogs/export_document.h"
#include "dialogs/export_style.h"
#include "editor/tw_langs.h"
#include "editor/tw_styles.h"

#include <wx/string.h>

class LongJob;
class TwEditor;

// Also the index of the format in the export dialog's choice.
enum TWE_ExportFormat
{
    TWE_EXPORT_FORMAT_HTML = 0,
    TWE_EXPORT_FORMAT_XHTML_CSS,
    TWE_EXPORT_FORMAT_PDF,
    TWE_EXPORT_FORMAT_RTF,
    TWE_EXPORT_FORMAT_TEX,
    TWE_EXPORT_FORMAT_XML,
};

class TwEditorExporter
{
public:
    // Without an editor every export fails quietly.
    explicit TwEditorExporter(TwEditor* editor);

    // Asks before replacing an existing file when overwritePrompt is set and
    // reports a failure, with the system's reason, when messageOnError is
    // set. True when the file was written.
    bool ExportToFile(int format, const wxString& fileName, bool overwritePrompt,
                      bool messageOnError);

    // "html", "pdf", ... ; empty for an unknown format.
    static wxString GetExtension(int format);
    // The file-dialog filter of the format; "*.*" for an unknown one.
    static wxString GetWildcards(int format);

    // The editor style that the editor's language shows a lexer style with; 0
    // for a style the language does not map.
    int SciToTWEStyle(int sciStyle) const;

    // The HTML page as text; empty without an editor.
    wxString RenderAsHTML();
    bool WriteHTML(const wxString& fileName);
    bool WriteXHTML(const wxString& fileName);
    // Bytes from start up to end; an end below 0 is the document's end.
    bool WriteRTF(const wxString& fileName, int start, int end);
    bool WritePDF(const wxString& fileName);
    bool WriteTeX(const wxString& fileName);
    bool WriteXML(const wxString& fileName);

private:
    // The coloured document (or its range) with the editor's settings.
    ExportSource Snapshot(const wxString& fileName, int start = 0, int end = -1) const;
    ExportStyleTable Looks() const;
    // Lets the export's job show progress; throws LongJobCancelled once it is cancelled.
    void Step(double done) const;
    // Writes the writer's output to the file, replacing it only when complete.
    template <class Writer> bool WriteFile(const wxString& fileName, bool textMode, Writer write);

    TwEditor* m_editor = nullptr;
    wxString m_problem;       // why the last write failed
    wxString m_replacedNote;  // which characters the last export could not keep, if any
    LongJob* m_job = nullptr; // while a file is written
    TwEditorStyles m_styles;
    TwEditorLangs m_langs;
};
