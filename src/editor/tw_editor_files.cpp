// Document files of the editor: new documents, loading, saving, the on-disk
// check and the question about unsaved changes.
#include "editor/tw_editor_files.h"

#include "editor/display_styling.h"
#include "editor/new_editor_notice.h"
#include "editor/scope_guards.h"
#include "editor/text_transform.h"
#include "editor/tw_editor.h"
#include "editor/undo_history.h"
#include "files/document_loader.h"
#include "files/file_replacer.h"
#include "files/text_characters.h"
#include "files/text_codec.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/long_layout_ticks.h"
#include "ui/file_name_prompt.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"
#include "ui/message_box_styles.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textdlg.h>
#include <wx/wfstream.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

const wxString TWE_UntitledFileName = wxS("untitled.txt");
const wxString TWE_DefaultFileFilters =
    wxS("Any file (*.*)|*.*|Text file (*.txt)|*.txt|C/C++ file (*.c;*.cpp;*.cxx)|*.c;*.cpp;*.cxx|"
        "H file (*.h)|*.h|Html file (*.htm;*.html)|*.htm;*.html|Lua file (*.lua)|*.lua|"
        "Python file (*.py)|*.py");
const wxString TWE_EOLModeNames[3] = {wxS("CRLF (Dos/MS Windows)"), wxS("CR (Mac)"),
                                      wxS("LF (Unix)")};

namespace {

const wxString TOO_LARGE_MESSAGE = wxS("This file is too large for this editor, sorry.");
const wxString TOO_LARGE_CAPTION = wxS("Error loading file");

// The refusal names the file when there is one.
wxString TooLargeMessage(const wxString& fileName)
{
    return fileName.empty() ? TOO_LARGE_MESSAGE
                            : wxS("'") + fileName + wxS("'\n") + TOO_LARGE_MESSAGE;
}

// The system's words for why the file cannot be opened for reading.
wxString ReadFailureReason(const wxString& fileName)
{
    const wxScopedCharBuffer name = fileName.fn_str();
    errno = 0;
    const int fd = name ? ::open(name, O_RDONLY) : -1;
    if (fd >= 0) {
        ::close(fd);
        return wxString();
    }
    return wxString(std::strerror(errno ? errno : EIO), wxConvLibc);
}
const wxString SAVE_ERROR_CAPTION = wxS("Save file error");

// A character as a message names it: itself in quotes, where it shows, and
// its code.
wxString CharacterNamed(char32_t ch)
{
    const wxString code = wxString::Format(wxS("U+%04X"), static_cast<unsigned>(ch));
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0))
        return code;
    return wxS("'") + wxString(wxUniChar(ch)) + wxS("' (") + code + wxS(")");
}
// Lines converted between two asks of the job.
constexpr int CONVERT_ASK_EVERY = 1024;
// Reading and decoding a file's share of its load's progress; styling what
// shows first takes the rest.
constexpr double READ_SHARE = 0.8;

// Keeps an editor's own events off while a question is open.
class EventsOff
{
public:
    explicit EventsOff(TwEditor* editor) : m_editor(editor), m_send(editor->GetSendTWEEvents())
    {
        m_editor->SetSendTWEEvents(false);
    }
    ~EventsOff() { m_editor->SetSendTWEEvents(m_send); }
    EventsOff(const EventsOff&) = delete;
    EventsOff& operator=(const EventsOff&) = delete;

private:
    TwEditor* m_editor;
    bool m_send;
};

// A file no one may write by its permissions, or that this process may not
// write: the superuser may write anything, but a file without write
// permission is read-only all the same by its owner's wish.
bool IsReadOnlyFile(const wxString& name)
{
    wxStructStat info;
    if (wxStat(name, &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return !wxFileName::IsFileWritable(name);
}

// Lets the document be replaced even when it is shown read-only.
class WritableWhile
{
public:
    explicit WritableWhile(wxStyledTextCtrl* control)
        : m_control(control), m_readOnly(control->GetReadOnly())
    {
        if (m_readOnly)
            m_control->SetReadOnly(false);
    }
    ~WritableWhile()
    {
        if (m_readOnly)
            m_control->SetReadOnly(true);
    }
    WritableWhile(const WritableWhile&) = delete;
    WritableWhile& operator=(const WritableWhile&) = delete;

private:
    wxStyledTextCtrl* m_control;
    bool m_readOnly;
};

// Leaves the styling of a language change to the display for its lifetime.
class ColouringDeferred
{
public:
    explicit ColouringDeferred(TwEditorRefData* data)
        : m_data(data), m_deferred(data->m_colouringDeferred)
    {
        m_data->m_colouringDeferred = true;
    }
    ~ColouringDeferred() { m_data->m_colouringDeferred = m_deferred; }
    ColouringDeferred(const ColouringDeferred&) = delete;
    ColouringDeferred& operator=(const ColouringDeferred&) = delete;

private:
    TwEditorRefData* m_data;
    bool m_deferred;
};

wxDateTime ModificationTimeOf(const wxString& fileName)
{
    wxLogNull noLog;
    wxFileName file(fileName);
    return file.FileExists() ? file.GetModificationTime() : wxDateTime();
}

} // namespace

TextEncoding TwEditor::GetFileEncoding() const
{
    return GetRefData()->m_fileEncoding.value_or(LocaleEncoding());
}

void TwEditor::SetFileEncoding(TextEncoding encoding)
{
    if (encoding == LocaleEncoding())
        GetRefData()->m_fileEncoding.reset();
    else
        GetRefData()->m_fileEncoding = encoding;
}

bool TwEditor::SetLanguage(const wxString& fileName)
{
    int id;
    if (GetLangs().IsOk()) {
        id = GetLangs().FindLanguageByFilename(fileName);
    } else {
        TwEditorLangs builtIn;
        builtIn.Create();
        id = builtIn.FindLanguageByFilename(fileName);
    }
    if (id < 0)
        return false;
    return SetLanguage(id);
}

wxWindow* TwEditor::GetMessageParent()
{
    for (wxWindow* window = this; window; window = window->GetParent())
        if (window->IsShown())
            return window;
    // Not shown yet (a file loaded before its window shows): the window the
    // editor was put in owns its messages all the same.
    return wxGetTopLevelParent(this);
}

int TwEditor::QuerySaveIfModified(bool saveFile, int style)
{
    if (!GetModify())
        return wxNO;
    int answer;
    {
        EventsOff quiet(this);
        answer = GenericMessageBox(
            GetFileName() +
                wxS("\nHas unsaved changes.\nWould you like to save your file before closing?"),
            wxS("Unsaved changes"), style | wxCENTRE | wxICON_QUESTION, this);
    }
    // A save that did not happen must not let the caller close the document.
    if (saveFile && answer == wxYES && !SaveFile(!GetFileModificationTime().IsValid()))
        return wxCANCEL;
    return answer;
}

namespace {
// The line end that ends the text's first line; -1 for a text without one.
int FirstLineEnd(TwEditor& editor)
{
    const int lineEnd = editor.GetLineEndPosition(0);
    if (lineEnd >= editor.GetLength())
        return -1;
    if (editor.GetCharAt(lineEnd) != '\r')
        return wxSTC_EOL_LF;
    return editor.GetCharAt(lineEnd + 1) == '\n' ? wxSTC_EOL_CRLF : wxSTC_EOL_CR;
}

// A file's document types the line end its text already uses, that of its
// first line, whatever the preference becomes; one without a line end yet
// types the preference's.
void TypeTextsLineEnd(TwEditor& editor)
{
    const int found = FirstLineEnd(editor);
    if (found >= 0)
        editor.TypeLineEnd(found, true);
    else
        editor.TypeLineEnd(editor.PreferredLineEnd(), false);
}
} // namespace

void TwEditor::TypeLineEnd(int mode, bool own)
{
    GetRefData()->m_keepsOwnLineEnd = own;
    if (GetEOLMode() != mode)
        SetEOLMode(mode);
}

int TwEditor::PreferredLineEnd() const
{
    return GetPrefs().IsOk() ? GetPrefs().GetPrefInt(TWE_PREF_EOL_MODE) : GetEOLMode();
}

void TwEditor::FollowLineEndPreference()
{
    if (!KeepsOwnLineEnd())
        TypeLineEnd(PreferredLineEnd(), false);
}

bool TwEditor::ConvertDocumentLineEnds(int mode)
{
    // Line by line, each line end a character at a time, so that no line
    // comes or goes and marks stay on their lines; Undo and Redo walk it in
    // pieces.
    const TypedLineEnd before{GetEOLMode(), KeepsOwnLineEnd()};
    const std::string wanted = EolString(mode).utf8_string();
    LongJob job(this, wxS("Convert End of Line chars"), TWE_EOLModeNames[std::clamp(mode, 0, 2)]);
    {
        CancellableEdit edit(*this);
        const int lines = GetLineCount();
        for (int line = 0; line < lines; ++line) {
            if (line % CONVERT_ASK_EVERY == 0 && !job.Continue(double(line) / lines))
                return false;
            edit.ChangeLineEnd(line, wanted);
        }
        edit.MarkLineEndChange(before, TypedLineEnd{mode, true});
        edit.Keep();
    }
    TypeLineEnd(mode, true);
    StyleUpToView(*this, job);
    return true;
}

bool TwEditor::NewFile(const wxString& title)
{
    TwEditorOptions& options = GetOptions();
    if ((options.GetOptionInt(TWE_OPTION_EDITOR) & TWE_EDITOR_QUERY_SAVE) &&
        QuerySaveIfModified(true, wxYES_NO | wxCANCEL) == wxCANCEL)
        return false;

    wxString name = title;
    if (name.empty()) {
        wxTextEntryDialog ask(this, wxS("New file name"), wxS("New file"),
                              options.GetOption(TWE_OPTION_DEFAULT_FILENAME));
        if (platform::ShowModalDialog(ask) == wxID_OK)
            name = ask.GetValue();
        if (name.empty())
            return false;
        if (wxIsWild(name) &&
            GenericMessageBox(wxS("The filename contains wildcard characters."),
                              wxS("Invalid filename"), wxOK | wxCANCEL | wxICON_ERROR | wxCENTRE,
                              this) == wxCANCEL)
            return false;
    }

    SetFileModificationTime(wxDateTime());
    {
        WritableWhile writable(this);
        ClearAll();
    }
    GetRefData()->m_charactersBeyondAscii.clear();
    SetFileEncoding(LocaleEncoding());
    for (TwEditor* view : GetEditors())
        view->FitLineHeightToText();
    EmptyUndoBuffer();
    // An empty new document has nothing to save yet.
    SetSavePoint();
    TypeLineEnd(PreferredLineEnd(), false);
    if (GetPrefs().IsOk() && GetPrefs().GetPrefInt(TWE_PREF_LOAD_INIT_LANGUAGE))
        SetLanguage(name);
    SetFileName(name, true);
    UpdateStateFlags(true);
    return true;
}

bool TwEditor::LoadFile(const wxString& fileName, const wxString& extensions)
{
    TwEditorOptions& options = GetOptions();
    if ((options.GetOptionInt(TWE_OPTION_EDITOR) & TWE_EDITOR_QUERY_SAVE) &&
        QuerySaveIfModified(true, wxYES_NO | wxCANCEL) == wxCANCEL)
        return false;

    wxString name = fileName;
    if (name.empty()) {
        wxString folder = options.GetOption(TWE_OPTION_DEFAULT_FILEPATH);
        wxString file;
        if (!GetFileName().empty()) {
            const wxFileName current(GetFileName());
            folder = current.GetPath(wxPATH_GET_VOLUME);
            file = current.GetFullName();
        }
        const wxString filter =
            extensions.empty() ? options.GetOption(TWE_OPTION_DEFAULT_FILEEXTS) : extensions;
        name = PromptForFileName({wxS("Open file"), folder, file, wxEmptyString, filter,
                                  wxFD_OPEN | wxFD_FILE_MUST_EXIST, false, this});
        if (name.empty())
            return false;
    }
    return LoadNamedFile(name);
}

bool TwEditor::LoadNamedFile(wxString name)
{
    TwEditorOptions& options = GetOptions();
    wxFileName file(name);
    if (wxDirExists(name)) {
        GenericMessageBox(wxS("'") + name + wxS("' is a folder, not a file."), TOO_LARGE_CAPTION,
                          wxOK | wxICON_ERROR, this);
        return false;
    }
    if (!file.FileExists())
        return false;
    if (!file.IsAbsolute())
        file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    name = file.GetFullPath();
    options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, file.GetPath(wxPATH_GET_VOLUME));

    const wxULongLong size = file.GetSize();
    if (size != wxInvalidSize && size > wxULongLong(TWE_MAX_FILE_SIZE)) {
        GenericMessageBox(TooLargeMessage(name), TOO_LARGE_CAPTION, wxOK | wxICON_WARNING, this);
        return false;
    }

    wxLogNull noLog; // our own message says why, once
    wxFileInputStream stream(name);
    if (!stream.IsOk()) {
        GenericMessageBox(wxS("Unable to read file '") + name + wxS("'.\n") +
                              ReadFailureReason(name),
                          TOO_LARGE_CAPTION, wxOK | wxICON_ERROR, this);
        return false;
    }
    const int flags = GetPrefs().IsOk() ? GetPrefs().GetPrefInt(TWE_PREF_LOAD_UNICODE) : 0;
    {
        // The load's progress window goes only once the file's time is known:
        // the keyboard coming back to the page has the file on disk checked.
        LongJob job(this, _("Loading file"), name);
        if (!LoadFromStream(stream, name, flags))
            return false;
        RememberFileOnDisk(name);
    }
    SetFileName(name, true);
    // A file that cannot be written opens read-only (Edit > Read only ticked,
    // typing refused): the user learns it now, not at the first save after
    // an hour's edits; the menu item lets them edit it all the same.
    if (IsReadOnlyFile(name))
        SetReadOnly(true);
    UpdateStateFlags(true);
    SizeLineNumberMargin();
    return true;
}

void TwEditor::SizeLineNumberMargin()
{
    const int number = std::max(10, GetLineCount() * 10);
    const int width = TextWidth(wxSTC_STYLE_LINENUMBER, wxString::Format(wxS("%d"), number));
    if (!GetPrefs().IsOk()) {
        SetMarginWidth(0, width);
        return;
    }
    GetPrefs().SetPrefInt(TWE_PREF_MARGIN0_WIDTH, width, false);
    // A hidden line-number margin stays hidden; the width waits for it.
    if (GetPrefs().GetPrefInt(TWE_PREF_VIEW_LINE_MARGIN))
        SetMarginWidth(0, width);
}

bool TwEditor::LoadFromStream(wxInputStream& stream, const wxString& fileName, int flags)
{
    const bool quiet = (flags & TWE_LOAD_QUIET) != 0;
    const int mode = flags & ~TWE_LOAD_QUIET;
    wxWindow* parent = GetMessageParent();
    auto tooLarge = [&]() {
        if (!quiet)
            GenericMessageBox(TooLargeMessage(fileName), TOO_LARGE_CAPTION, wxOK | wxICON_WARNING,
                              parent);
        return false;
    };

    const wxFileOffset length = stream.GetLength();
    if (length != wxInvalidOffset && length > TWE_MAX_FILE_SIZE)
        return tooLarge();
    // Progress and Cancel after a short while; a cancelled load, as a failed
    // one, leaves the document as it was.
    LongJob job(this, _("Loading file"), fileName);

    // The text goes into a document of its own, read, decoded and added a
    // chunk at a time; only a complete load replaces the views' document, so
    // that a refusal or a read error leaves it as it was.
    size_t chunkSize = TWE_READ_CHUNK_SIZE;
    if (length != wxInvalidOffset)
        chunkSize = std::max<size_t>(1, std::min<size_t>(chunkSize, static_cast<size_t>(length)));
    const size_t expected = length != wxInvalidOffset ? static_cast<size_t>(length) : 0;
    const bool seekable = stream.IsSeekable();
    auto loader = std::make_unique<DocumentLoader>(*this, TWE_LoadReserve(expected));
    if (!loader->IsOk())
        return false;
    std::vector<char> buffer(chunkSize);
    std::string text; // one chunk's text
    std::unique_ptr<TextDecoder> decoder;
    bool utf16 = false;
    // A file found not to be in the locale's encoding after all is read
    // again from its start in Windows-1252 (TextDecoder::Feed): a stream
    // that cannot go back keeps what it gave until that is decided.
    std::string given;
    wxFileOffset total = 0;
    enum class Read
    {
        Whole,
        Failed,
        AgainInWindows1252,
    };
    // Reads the rest of the stream into the document.
    auto readRest = [&]() {
        while (true) {
            stream.Read(buffer.data(), buffer.size());
            const size_t read = stream.LastRead();
            total += static_cast<wxFileOffset>(read);
            if (total > TWE_MAX_FILE_SIZE) // a stream that grew or did not know its length
            {
                tooLarge();
                return Read::Failed;
            }
            size_t skip = 0;
            if (!decoder && read > 0) {
                const bool mark = HasUtf16LEMark(buffer.data(), read);
                utf16 = mark;
                if (mode == TWE_LOAD_UNICODE_ASK && mark) {
                    const int answer = GenericMessageBox(
                        wxS("Unicode text file. Convert to Ansi text?"), wxS("Load Unicode?"),
                        wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE, parent);
                    if (answer == wxCANCEL)
                        return Read::Failed;
                    utf16 = answer == wxYES;
                } else if (mode == TWE_LOAD_UNICODE_ANSI || mode == TWE_LOAD_UNICODE_ANSI_TOO) {
                    utf16 = false;
                }
                decoder = std::make_unique<TextDecoder>(utf16 ? TextDecoder::Source::Utf16LE
                                                              : TextDecoder::Source::Ansi,
                                                        LocaleEncoding());
                if (utf16)
                    skip = 2;
            }
            if (!seekable && !utf16 && decoder && decoder->Encoding() != TextEncoding::Windows1252)
                given.append(buffer.data(), read);
            const bool atEnd = read == 0 || stream.Eof();
            text.clear();
            if ((read > 0 && !decoder->Feed(buffer.data() + skip, read - skip, text)) ||
                (atEnd && decoder && !decoder->Finish(text)))
                return Read::AgainInWindows1252;
            if (!loader->Add(text.data(), text.size()))
                return Read::Failed;
            if (atEnd)
                return stream.GetLastError() == wxSTREAM_READ_ERROR ? Read::Failed : Read::Whole;
            if (!job.Continue(length > 0 ? READ_SHARE * double(total) / double(length) : -1.0))
                return Read::Failed;
        }
    };
    Read result = readRest();
    if (result == Read::AgainInWindows1252) {
        decoder =
            std::make_unique<TextDecoder>(TextDecoder::Source::Ansi, TextEncoding::Windows1252);
        loader = std::make_unique<DocumentLoader>(*this, TWE_LoadReserve(expected));
        if (!loader->IsOk())
            return false;
        if (seekable) {
            if (stream.SeekI(0) != 0)
                return false;
            total = 0;
        } else {
            text.clear();
            decoder->Feed(given.data(), given.size(), text);
            if (!loader->Add(text.data(), text.size()))
                return false;
        }
        result = readRest();
    }
    if (result != Read::Whole)
        return false;
    buffer = std::vector<char>();
    text = std::string();
    given = std::string();

    // The views show the new text once it is laid out: one painting it
    // before would lay out a very long line itself, with no progress.
    std::vector<std::unique_ptr<wxWindowUpdateLocker>> unpainted;
    for (TwEditor* view : GetEditors())
        unpainted.push_back(std::make_unique<wxWindowUpdateLocker>(view));
    // What the load changes of the views and their document, put back when
    // the user cancels after the new text went in.
    class Kept
    {
    public:
        explicit Kept(TwEditor& editor)
            : m_editor(editor), m_document(editor.GetDocPointer()),
              m_language(editor.GetLanguageId()), m_eolMode(editor.GetEOLMode()),
              m_ownLineEnd(editor.KeepsOwnLineEnd()),
              m_encoding(editor.GetRefData()->m_fileEncoding),
              m_characters(editor.GetRefData()->m_charactersBeyondAscii)
        {
            m_editor.AddRefDocument(m_document);
            for (TwEditor* view : editor.GetEditors())
                m_views.push_back({view, view->GetAnchor(), view->GetCurrentPos(),
                                   view->GetFirstVisibleLine(), view->GetXOffset()});
        }
        ~Kept()
        {
            if (m_document)
                m_editor.ReleaseDocument(m_document);
        }
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;

        void PutBack()
        {
            m_editor.ReplaceDocument(std::exchange(m_document, nullptr));
            {
                const ColouringDeferred deferred(m_editor.GetRefData());
                m_editor.SetLanguage(m_language);
            }
            m_editor.TypeLineEnd(m_eolMode, m_ownLineEnd);
            m_editor.GetRefData()->m_fileEncoding = m_encoding;
            m_editor.GetRefData()->m_charactersBeyondAscii = m_characters;
            for (const View& kept : m_views) {
                kept.view->FitLineHeightToText();
                // Without asking the control to show the caret, which would
                // lay its line out there and then.
                kept.view->SetCurrentPos(kept.caret);
                kept.view->SetAnchor(kept.anchor);
                kept.view->SetFirstVisibleLine(kept.firstLine);
                kept.view->SetXOffset(kept.xOffset);
            }
        }

    private:
        struct View
        {
            TwEditor* view;
            int anchor, caret, firstLine, xOffset;
        };
        TwEditor& m_editor;
        void* m_document;
        int m_language;
        int m_eolMode;
        bool m_ownLineEnd;
        std::optional<TextEncoding> m_encoding;
        std::set<char32_t> m_characters;
        std::vector<View> m_views;
    } kept(*this);

    // The new document has no undo history and no modification events went
    // out while it was built: nothing copies the text.
    ReplaceDocument(loader->TakeDocument());
    {
        // The display styles what it shows; colouring the whole document
        // here would cost seconds on a large file.
        const ColouringDeferred deferred(GetRefData());
        // The swap brought a fresh lexer; the current language's keywords
        // go with it, when the name gives no other.
        const bool named = GetPrefs().IsOk() &&
                           GetPrefs().GetPrefInt(TWE_PREF_LOAD_INIT_LANGUAGE) &&
                           SetLanguage(fileName);
        if (!named)
            SetLanguage(GetLanguageId());
    }
    TypeTextsLineEnd(*this);
    EmptyUndoBuffer();
    SetSavePoint();
    SetFileEncoding(decoder ? decoder->Encoding() : LocaleEncoding());
    // The new text's characters, noted as it was decoded, decide the line
    // height afresh.
    GetRefData()->m_charactersBeyondAscii.clear();
    if (decoder)
        GetRefData()->m_charactersBeyondAscii.swap(decoder->CharactersBeyondAscii());
    for (TwEditor* view : GetEditors())
        view->FitLineHeightToText();
    // At the top, without asking the control to show the caret, which would
    // lay out the first line whole before it is even styled.
    SetEmptySelection(0);
    SetFirstVisibleLine(0);
    SetXOffset(0);
    // What shows first is styled here, with progress: one very long line is
    // styled whole, and then laid out whole in each view that shows it.
    bool whole = StyleUpToView(*this, job, READ_SHARE, 1.0);
    for (TwEditor* view : GetEditors())
        whole = whole && view->LayOutLongLinesShown(job);
    if (!whole) {
        kept.PutBack();
        return false;
    }
    // The title names the file once the page shows it. The new document has
    // none of the old one's marks: a file loaded again under its own name is
    // announced as a renamed one is.
    const bool sameName = GetFileName() == fileName;
    SetFileName(fileName, true);
    if (sameName)
        AnnounceDocumentFile(*this);
    UpdateStateFlags(true);
    return true;
}

void TwEditor::LayOutLongLinesSoon()
{
    // A running job (a load) lays out what it shows itself.
    if (m_longLayoutSoon || LongJob::Running() || LongLinesShown(*this).empty())
        return;
    m_longLayoutSoon = true;
    Freeze();
    CallAfter([this] {
        m_longLayoutSoon = false;
        if (!LongJob::Running()) {
            // Nothing to take back: the control needs the layout to paint.
            LongJob job(this, _("Laying out"), wxEmptyString, LongJob::NO_CANCEL);
            LayOutLongLinesShown(job);
        }
        Thaw();
    });
}

bool TwEditor::LayOutLongLinesShown(LongJob& job)
{
    const std::vector<int> longLines = LongLinesShown(*this);
    if (longLines.empty())
        return !job.WasCancelled();
    int longest = 0;
    for (int line : longLines)
        longest =
            std::max(longest, CountCharacters(PositionFromLine(line), GetLineEndPosition(line)));
    const wxString message = wxString::Format(_("Laying out a line of %d characters..."), longest);
    {
        // The control lays out a line whole, in one call, measuring its text
        // a piece at a time: the measuring keeps the progress window going,
        // and keeps every view from painting and every command out
        // meanwhile; nothing posted and no timer reaches it either.
        const auto tick = [&job, &message] { job.Continue(-1.0, message); };
        platform::LongLayoutTicks ticks(tick);
        // Told before the call, which may not tick.
        tick();
        if (job.WasCancelled())
            return false;
        for (int line : longLines)
            PointFromPosition(PositionFromLine(line));
    }
    return !job.WasCancelled();
}

bool TwEditor::SaveFile(bool useDialog, const wxString& extensions)
{
    TwEditorOptions& options = GetOptions();
    wxString name = GetFileName();
    const wxString filter =
        extensions.empty() ? options.GetOption(TWE_OPTION_DEFAULT_FILEEXTS) : extensions;

    if (!name.empty() && (!wxFileName(name).IsOk() || !GetFileModificationTime().IsValid()))
        useDialog = true;
    if (name.empty() || useDialog) {
        useDialog = true;
        const wxFileName current(name);
        wxString folder = current.GetPath(wxPATH_GET_VOLUME);
        if (folder.empty())
            folder = options.GetOption(TWE_OPTION_DEFAULT_FILEPATH);
        name = PromptForFileName({wxS("Save file"), folder, current.GetFullName(), wxEmptyString,
                                  filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, false, this});
        if (name.empty())
            return false;
    }

    if (!useDialog && !MayReplaceFileOnDisk(name))
        return false;

    // The file gets the text as it will be after the save's clean-ups; the
    // document itself changes only once the file is safely written, so that
    // a failed save leaves both as they were.
    TwEditorPrefs& prefs = GetPrefs();
    const bool trimBlanks =
        prefs.IsOk() && prefs.GetPrefInt(TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE) != 0;
    const bool convertEols = prefs.IsOk() && prefs.GetPrefInt(TWE_PREF_SAVE_CONVERT_EOL) != 0;
    const int eolMode = PreferredLineEnd();
    const wxCharBuffer raw = GetTextRaw();
    std::string utf8(raw.data(), raw.length());
    if (trimBlanks)
        utf8 = RemoveTrailingBlanks(utf8);
    const size_t trimmedLength = utf8.size();
    if (convertEols)
        utf8 = ConvertLineEnds(utf8, eolMode);

    std::string bytes;
    size_t badOffset = 0;
    const TextEncoding encoding = GetFileEncoding();
    if (!EncodeText(utf8, encoding, bytes, &badOffset)) {
        const wxString before = wxString::FromUTF8(utf8.data(), badOffset);
        const size_t lineStart = before.find_last_of(wxS("\r\n"));
        const size_t column =
            lineStart == wxString::npos ? before.length() : before.length() - lineStart - 1;
        const EolCounts ends = CountEols(std::string_view(utf8).substr(0, badOffset));
        const int line = ends.crlf + ends.cr + ends.lf + 1;
        GenericMessageBox(
            wxString::Format(_("The file '%s' was not saved: the character %s at line %d, "
                               "column %d cannot be written in %s, the file's encoding."),
                             name,
                             CharacterNamed(Utf8CharacterAt(utf8.data(), utf8.size(), badOffset)),
                             line, static_cast<int>(column) + 1, wxString(EncodingName(encoding))),
            SAVE_ERROR_CAPTION, wxOK | wxICON_ERROR, this);
        return false;
    }
    // A file written here opens here again: one beyond the limit every load
    // keeps is refused as a character the encoding cannot hold is, the
    // document keeping its text and its changes.
    if (bytes.size() > static_cast<size_t>(TWE_MAX_FILE_SIZE)) {
        GenericMessageBox(
            wxString::Format(_("The file '%s' was not saved: it would be %llu bytes, larger than "
                               "this editor can open (%lld bytes)."),
                             name, static_cast<unsigned long long>(bytes.size()),
                             static_cast<long long>(TWE_MAX_FILE_SIZE)),
            SAVE_ERROR_CAPTION, wxOK | wxICON_ERROR, this);
        return false;
    }
    // Opened only once the text is known to be writable: a refusal leaves
    // nothing beside the file, not even while its message is up.
    FileReplacer file(name);
    if (!file.Open()) {
        GenericMessageBox(wxS("Error opening file :'") + name + wxS("'\n") + file.GetProblem(),
                          SAVE_ERROR_CAPTION, wxOK | wxICON_ERROR, this);
        return false;
    }
    if (!file.Write(bytes) || !file.Commit()) {
        GenericMessageBox(wxS("Error writing file :'") + name + wxS("'\n") + file.GetProblem(),
                          SAVE_ERROR_CAPTION, wxOK | wxICON_ERROR, this);
        return false;
    }

    // A clean-up the user cancelled leaves the document's blanks or line
    // ends as they were, unlike the file's: it stays modified.
    if (trimBlanks)
        RemoveTrailingWhitespace(0, -1);
    bool asWritten = !trimBlanks || size_t(GetLength()) == trimmedLength;
    if (convertEols)
        asWritten = asWritten && ConvertDocumentLineEnds(eolMode);
    else
        TypeTextsLineEnd(*this); // a file's document now
    if (prefs.IsOk() && prefs.GetPrefInt(TWE_PREF_LOAD_INIT_LANGUAGE)) {
        const int zoom = GetZoom();
        SetLanguage(name);
        Cancel();
        SetZoom(zoom);
    }
    RememberFileOnDisk(name);
    if (useDialog)
        options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, wxFileName(name).GetPath(wxPATH_GET_VOLUME));
    if (asWritten)
        SetSavePoint();
    SetFileName(name, true);
    UpdateStateFlags(true);
    return true;
}

bool TwEditor::MayReplaceFileOnDisk(const wxString& name)
{
    const FileStamp& known = GetRefData()->m_fileStamp;
    const FileStamp onDisk = FileStamp::Of(name);
    // A file that is gone, or that was never read, holds nothing newer; what
    // is no regular file now (a pipe, a device, a folder) the write itself
    // names and leaves alone.
    if (!known.valid || !onDisk.valid || known == onDisk || !wxFileName::FileExists(name))
        return true;
    EventsOff quiet(this);
    return GenericMessageBox(
               wxString::Format(_("The file '%s' has been changed on disk since it was opened or "
                                  "last saved here.\nSaving replaces that newer version with this "
                                  "document's text.\nDo you want to replace it?"),
                                name),
               _("File changed on disk"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) == wxYES;
}

void TwEditor::RememberFileOnDisk(const wxString& name)
{
    GetRefData()->m_keptOverStamp = FileStamp();
    GetRefData()->m_reloadPutOff = TwEditorRefData::ReloadPutOff::No;
    GetRefData()->m_modificationTime = ModificationTimeOf(name);
    GetRefData()->m_fileStamp = FileStamp::Of(name);
}

void TwEditor::SetFileModificationTime(const wxDateTime& time)
{
    GetRefData()->m_modificationTime = time;
    GetRefData()->m_fileStamp =
        time.IsValid() && !GetFileName().empty() ? FileStamp::Of(GetFileName()) : FileStamp();
}

bool TwEditor::ReloadIsPutOff(const FileStamp& onDisk)
{
    using PutOff = TwEditorRefData::ReloadPutOff;
    TwEditorRefData* data = GetRefData();
    if (data->m_reloadPutOff == PutOff::No)
        return false;
    if (data->m_reloadPutOffStamp == onDisk && data->m_reloadPutOff != PutOff::Left) {
        data->m_reloadPutOff = PutOff::UntilLeft;
        return true;
    }
    data->m_reloadPutOff = PutOff::No;
    return false;
}

bool TwEditor::ReloadKeepingView(const wxString& name, const FileStamp& onDisk)
{
    const int firstVisible = GetFirstVisibleLine();
    const int onScreen = LinesOnScreen();
    const int caret = GetCurrentPos();
    // Whatever was unsaved has been dealt with by the question that led here:
    // the load asks nothing more (its question could only save the document
    // over the newer file).
    if (!LoadNamedFile(name)) {
        // Cancelled for now (or the load failed): asked again once the user
        // comes back, or the file changes again.
        GetRefData()->m_reloadPutOff = TwEditorRefData::ReloadPutOff::UntilFocusReturns;
        GetRefData()->m_reloadPutOffStamp = onDisk;
        return false;
    }
    GotoLine(std::min(firstVisible + onScreen, GetLineCount()));
    LineScroll(0, -2);
    GotoPos(std::min(caret, GetTextLength()));
    return true;
}

bool TwEditor::KeepTextInNewPage(bool probe)
{
    wxCommandEvent keep(wxEVT_TWE_KEEP_IN_NEW_PAGE, GetId());
    keep.SetEventObject(this);
    keep.SetExtraLong(probe ? 1 : 0);
    keep.SetInt(GetLanguageId());
    if (!probe)
        keep.SetString(GetText());
    return ProcessWindowEvent(keep);
}

void TwEditor::AskAboutChangesOnBothSides(const wxString& name, const FileStamp& onDisk)
{
    const bool canKeep = KeepTextInNewPage(true);
    const wxString message =
        wxString::Format(_("The file '%s' has been changed by another program, and this "
                           "document has changes that are not saved."),
                         name) +
        wxS("\n\n") +
        (canKeep ? _("Yes reloads the file; your changes are kept in a new untitled page.")
                 : _("Yes reloads the file; your changes are lost.")) +
        wxS("\n") + _("No keeps your changes here; saving them will replace the newer file.") +
        wxS("\n") + _("Cancel asks again when you come back to this document.");
    int answer;
    {
        EventsOff quiet(this);
        answer = GenericMessageBox(message, wxS("File changed on disk"),
                                   wxYES_NO | wxCANCEL | wxICON_WARNING, this);
    }
    if (answer == wxYES && (!canKeep || KeepTextInNewPage(false))) {
        ReloadKeepingView(name, onDisk);
    } else if (answer == wxNO) {
        GetRefData()->m_keptOverStamp = onDisk;
    } else {
        GetRefData()->m_reloadPutOff = TwEditorRefData::ReloadPutOff::UntilFocusReturns;
        GetRefData()->m_reloadPutOffStamp = onDisk;
    }
}

bool TwEditor::IsAlteredOnDisk(bool showDialog)
{
    const wxString name = GetFileName();
    if (name.empty() || !GetFileModificationTime().IsValid())
        return false;

    wxLogNull noLog;
    wxFileName file(name);
    wxDateTime time;
    if (file.FileExists())
        time = file.GetModificationTime();

    if (time.IsValid()) {
        const FileStamp onDisk = FileStamp::Of(name);
        const FileStamp& known = GetRefData()->m_fileStamp;
        if (time == GetFileModificationTime() && (!known.valid || known == onDisk))
            return false;
        // The user already chose the document's text over this very file.
        if (onDisk.valid && onDisk == GetRefData()->m_keptOverStamp)
            return true;
        if (!showDialog || ReloadIsPutOff(onDisk))
            return true;
        if (GetModify()) {
            AskAboutChangesOnBothSides(name, onDisk);
            return true;
        }
        const int answer = GenericMessageBox(
            wxS("The file '") + name +
                wxS("' has been modified externally.\nWould you like to reload the file?"),
            wxS("File changed on disk"), wxYES_NO | wxICON_QUESTION | MESSAGE_ESCAPE_ANSWERS_NO,
            this);
        if (answer == wxYES)
            ReloadKeepingView(name, onDisk);
        else // declined: no more questions about this file until it is loaded or saved
            SetFileModificationTime(wxDateTime());
        return true;
    }

    if (showDialog)
        GenericMessageBox(name + wxS("\nDoesn't exist on disk anymore."),
                          wxS("File removed from disk"), wxOK | wxICON_WARNING, this);
    SetFileModificationTime(wxDateTime());
    return true;
}
