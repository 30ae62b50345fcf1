// Document files of the editor window: loading within the size limit, the
// Unicode modes, line ends, saving safely, and noticing changes on disk.
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/tw_lang_table.h"
#include "files/text_codec.h"
#include "gui/user_input.h"
#include "support/environment_locale.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "ui/message_box_styles.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stream.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// Returns the document's bytes as the control holds them, in UTF-8. The length comes from the
// buffer and not from a terminating zero, so text with zero bytes in it, such as a UTF-16 file
// read byte by byte, arrives whole.
std::string Raw(TwEditor* editor)
{
    const wxCharBuffer text = editor->GetTextRaw();
    return std::string(text.data(), text.length());
}

// "Grüße" and a line end, in UTF-16 little endian with the byte-order mark.
const std::string UTF16_FILE = "\xff\xfe"
                               "G\0r\0\xfc\0\xdf\0"
                               "e\0\n\0"s;
// The same text in UTF-8: the unit fc 00 becomes c3 bc and df 00 becomes c3 9f, and the mark is
// gone. The literal is split before the "e" because a hex escape takes in the hex digits that
// follow it, and "\x9fe" would be one number.
const std::string UTF16_TEXT = "Gr\xc3\xbc\xc3\x9f"
                               "e\n";

// Gives the bytes and cannot go back to their start, as a pipe.
class OneWayStream : public wxInputStream
{
public:
    explicit OneWayStream(std::string bytes) : m_bytes(std::move(bytes)) {}
    // Tells the reader that it cannot rewind, so a loader that has to change its mind about the
    // encoding must work from what it has already read.
    bool IsSeekable() const override { return false; }
    // The size is known although the stream cannot seek; the two answers are independent.
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(m_bytes.size()); }

protected:
    // Hands out at most the bytes that remain and moves m_at on. The end is reported by a read
    // that gives nothing, not by the one that gives the last bytes: five bytes read four at a time
    // give 4, then 1, then 0 with wxSTREAM_EOF.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // m_at grows by no more than what is left, so it stays at or below the size and this
        // unsigned subtraction cannot wrap.
        const size_t count = std::min(size, m_bytes.size() - m_at);
        if (count == 0)
            m_lasterror = wxSTREAM_EOF;
        std::memcpy(buffer, m_bytes.data() + m_at, count);
        m_at += count;
        return count;
    }

private:
    std::string m_bytes;
    // Index of the next byte to hand out, from 0 up to the size of m_bytes, where the stream is at
    // its end.
    size_t m_at = 0;
};

// What a failed operation must leave alone.
struct DocumentState
{
    // Taken through Raw, so the comparison is by bytes and sees a changed line end or a lost zero
    // byte.
    std::string text;
    wxString fileName;
    // Invalid while the document has no file time, as after NewFile; ExpectSameState allows for
    // that.
    wxDateTime time;
    bool modified;

    // Copies the state at the moment of the call. Take it after the last deliberate change to the
    // document or its name and before the operation that is expected to fail.
    explicit DocumentState(TwEditor* editor)
        : text(Raw(editor)), fileName(editor->GetFileName()),
          time(editor->GetFileModificationTime()), modified(editor->GetModify())
    {
    }
};

// Compares the editor with an earlier snapshot. The checks do not stop at the first difference, so
// one run shows everything that a failed operation disturbed.
void ExpectSameState(const DocumentState& before, TwEditor* editor)
{
    EXPECT_EQ(Raw(editor), before.text);
    EXPECT_EQ(editor->GetFileName(), before.fileName);
    // Validity is compared first: two documents without a time count as equal, one with and one
    // without differ, and the times themselves are compared just when both exist.
    EXPECT_TRUE(editor->GetFileModificationTime().IsValid() == before.time.IsValid() &&
                (!before.time.IsValid() || editor->GetFileModificationTime() == before.time));
    EXPECT_EQ(editor->GetModify(), before.modified);
}

// Sets the access and modification times; the null pointer leaves the creation time out. The
// assertion ends this helper alone, so a caller carries on after a failure here.
void SetModificationTime(const wxString& path, const wxDateTime& time)
{
    ASSERT_TRUE(wxFileName(path).SetTimes(&time, &time, nullptr));
}

// Gives each test its own folder, frame, editor and preferences. Focus is simulated by sending the
// editor the event itself, so most tests need neither a visible window nor a real focus change.
class EditorFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "files");
        // The frame is the parent and so owns the editor; m_editor is a plain pointer that must
        // not be deleted or used once the frame is gone.
        m_editor = new TwEditor(m_frame, wxID_ANY);
        // The preferences are created first and then registered, so the editor is given a set that
        // already has its values.
        m_prefs.Create();
        m_editor->RegisterPrefs(m_prefs);
    }

    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window. The events are pumped
        // afterwards so that it can happen while the preferences and the folder, which are members
        // here, still exist.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // Passes false as the last argument. A test that wants a changed setting to reach the open
    // editors at once calls SetPrefInt itself with true, as the line end test does.
    void SetPref(int index, int value) { m_prefs.SetPrefInt(index, value, false); }

    // A loaded, then modified document: the state failures must keep.
    wxString LoadModified(const std::string& content = "line one\nline two\n")
    {
        // The name is the same on each call, so a second call writes current.txt anew. The checks
        // are EXPECT because an ASSERT cannot be used in a function that returns a value.
        const wxString path = m_dir.Write("current.txt", content);
        EXPECT_TRUE(m_editor->LoadFile(path));
        // Appended to the document but not to the file: with the default content the text has
        // three lines while the disk has two, and a save that happened by mistake shows in the
        // file's bytes.
        m_editor->AppendText(wxS("more\n"));
        EXPECT_TRUE(m_editor->GetModify());
        return path;
    }

    // The focus leaving the editor, as the user going to another window
    // takes it.
    void TakeFocus()
    {
        // The event goes straight to the editor's handler. No window loses the real focus, so the
        // result does not depend on a window manager.
        wxFocusEvent focus(wxEVT_KILL_FOCUS, m_editor->GetId());
        focus.SetEventObject(m_editor);
        m_editor->GetEventHandler()->ProcessEvent(focus);
    }

    void GiveFocus()
    {
        // This event is what makes the editor compare its file with the disk, and so what can
        // bring up the questions about changed and removed files.
        wxFocusEvent focus(wxEVT_SET_FOCUS, m_editor->GetId());
        focus.SetEventObject(m_editor);
        m_editor->GetEventHandler()->ProcessEvent(focus);
    }

    twtest::TempDir m_dir;
    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
    TwEditorPrefs m_prefs;
};

} // namespace

TEST_F(EditorFiles, StartupConstants)
{
    EXPECT_EQ(TWE_UntitledFileName, wxS("untitled.txt"));
    EXPECT_TRUE(TWE_DefaultFileFilters.StartsWith(wxS("Any file (*.*)|*.*|Text file (*.txt)|")));
    EXPECT_TRUE(TWE_DefaultFileFilters.EndsWith(wxS("|Python file (*.py)|*.py")));
    // The positions are the values of the line end modes: 0 is wxSTC_EOL_CRLF, 1 is wxSTC_EOL_CR
    // and 2 is wxSTC_EOL_LF. Reordering the names would label the modes wrongly.
    EXPECT_EQ(TWE_EOLModeNames[0], wxS("CRLF (Dos/MS Windows)"));
    EXPECT_EQ(TWE_EOLModeNames[1], wxS("CR (Mac)"));
    EXPECT_EQ(TWE_EOLModeNames[2], wxS("LF (Unix)"));
}

TEST_F(EditorFiles, LoadsUpToFortyMillionBytes)
{
    const wxString big = m_dir.File("big.txt");
    {
        // 79 letters and a line feed make 80 bytes; 12,500 such lines make a block of 1,000,000,
        // and 40 blocks make a file of exactly 40,000,000 bytes.
        const std::string line(79, 'x');
        std::string block;
        for (int i = 0; i < 12500; ++i)
            block += line + "\n";
        std::ofstream out(big.fn_str(), std::ios::binary);
        for (int i = 0; i < 40; ++i) // 40 blocks of 1,000,000 bytes
            out << block;
    }
    // A modified document is open before the refused load, so that there is something for it to
    // lose.
    LoadModified();
    const DocumentState before(m_editor);

    // Here truncate lengthens the file: it adds one zero byte and makes it the smallest size that
    // must be refused.
    ASSERT_EQ(truncate(big.fn_str(), TWE_MAX_FILE_SIZE + 1), 0);
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        EXPECT_FALSE(m_editor->LoadFile(big));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message,
                  wxS("'") + big + wxS("'\nThis file is too large for this editor, sorry."));
        EXPECT_EQ(boxes.Shown()[0].caption, wxS("Error loading file"));
        EXPECT_EQ(boxes.Shown()[0].style & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);
    }
    ExpectSameState(before, m_editor);

    // Cuts the added byte off again, which leaves the file at the limit with its original content.
    ASSERT_EQ(truncate(big.fn_str(), TWE_MAX_FILE_SIZE), 0);
    ASSERT_TRUE(m_editor->LoadFile(big));
    EXPECT_EQ(m_editor->GetTextLength(), TWE_MAX_FILE_SIZE);
    // 40,000,000 bytes at 80 a line are 500,000 line ends, and the empty line after the last one
    // counts too.
    EXPECT_EQ(m_editor->GetLineCount(), 500001);
    EXPECT_FALSE(m_editor->GetModify());
    EXPECT_EQ(m_editor->GetFileName(), big);
}

// A file at the limit: three more characters, or its line ends turned into
// CR LF as it is written, would make a file no load opens, and Save refuses
// it, the file keeping its bytes and the document its text and changes.
// Within the limit it saves, and the file opens again.
TEST_F(EditorFiles, SaveNeverWritesAFileTooLargeToOpenAgain)
{
    const std::string line = std::string(79, 'x') + "\n";
    std::string content;
    content.reserve(static_cast<size_t>(TWE_MAX_FILE_SIZE));
    // The loop ends exactly at the limit only because the limit is a multiple of the 80-byte line;
    // the assertion below stops the test if that ever ceases to hold.
    while (content.size() < static_cast<size_t>(TWE_MAX_FILE_SIZE))
        content += line;
    ASSERT_EQ(content.size(), static_cast<size_t>(TWE_MAX_FILE_SIZE));
    const wxString path = m_dir.Write("limit.txt", content);
    ASSERT_TRUE(m_editor->LoadFile(path));

    const struct
    {
        const char* name;
        // One makes the save exceed the limit, the other returns the document or the setting to a
        // state that fits, so that the next case starts at the limit again.
        std::function<void()> grow, back;
        // The size the message must name. Three typed characters give 40,000,000 + 3; converting
        // 500,000 line feeds to CR LF adds one byte for each and gives 40,500,000.
        const char* size;
    } cases[] = {
        {"three characters typed", [this] { m_editor->AppendText(wxS("abc")); },
         [this] { m_editor->Undo(); }, "40000003"},
        {"line ends converted as the file is written",
         [this] {
             // This case leaves the document as it is and changes only what the save would write,
             // so a check of the document's own length would not catch it.
             SetPref(TWE_PREF_SAVE_CONVERT_EOL, 1);
             SetPref(TWE_PREF_EOL_MODE, wxSTC_EOL_CRLF);
         },
         [this] { SetPref(TWE_PREF_SAVE_CONVERT_EOL, 0); }, "40500000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.grow();
        // Taken after the growth, because the refused save must keep the typed text and its
        // modified state, not bring back the earlier document.
        const DocumentState before(m_editor);
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        EXPECT_FALSE(m_editor->SaveFile(false));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message,
                  wxS("The file '") + path + wxS("' was not saved: it would be ") + c.size +
                      wxS(" bytes, larger than this editor can open (40000000 bytes)."));
        EXPECT_EQ(boxes.Shown()[0].caption, wxS("Save file error"));
        // Compared inside EXPECT_TRUE so that a failure prints the short text and not two strings
        // of 40 million bytes.
        EXPECT_TRUE(twtest::ReadBytes(path) == content) << "the file was written";
        ExpectSameState(before, m_editor);
        c.back();
    }

    const int end = m_editor->GetLength();
    // Swaps the last four bytes for four others, so the document is changed but still exactly at
    // the limit, the largest size that must save and load.
    m_editor->Replace(end - 4, end, wxS("abc\n")); // "xxx\n"
    ASSERT_EQ(m_editor->GetLength(), TWE_MAX_FILE_SIZE);
    EXPECT_TRUE(m_editor->SaveFile(false));
    const std::string saved = twtest::ReadBytes(path);
    EXPECT_EQ(saved.size(), content.size());
    EXPECT_EQ(saved.substr(saved.size() - 8), "xxxxabc\n");
    EXPECT_TRUE(m_editor->LoadFile(path));
    EXPECT_EQ(m_editor->GetLength(), TWE_MAX_FILE_SIZE);
}

TEST_F(EditorFiles, UnicodeModesDecideHowAMarkedFileIsRead)
{
    enum Read
    {
        AS_UTF16,
        // The bytes are taken as they are, with the mark and the zero bytes left in the text.
        AS_ANSI,
        REFUSED
    };
    const struct
    {
        const char* name;
        // The value stored in TWE_PREF_LOAD_UNICODE. The answers in this table settle what 0 to 4
        // mean for a file that begins with the UTF-16 mark.
        int mode;
        int answer; // 0: no question expected
        Read read;
    } cases[] = {
        {"default reads UTF-16", 0, 0, AS_UTF16},
        {"ask, Yes reads UTF-16", 1, wxYES, AS_UTF16},
        {"ask, No reads the bytes", 1, wxNO, AS_ANSI},
        {"ask, Cancel loads nothing", 1, wxCANCEL, REFUSED},
        {"ASCII always", 2, 0, AS_ANSI},
        {"Unicode always reads UTF-16 with the mark", 3, 0, AS_UTF16},
        {"mode 4 never reads UTF-16", 4, 0, AS_ANSI},
    };
    const wxString marked = m_dir.Write("marked.txt", UTF16_FILE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case because the case before may have left the marked file open; a
        // refusal must find a modified document to keep.
        LoadModified();
        const DocumentState before(m_editor);
        SetPref(TWE_PREF_LOAD_UNICODE, c.mode);
        twtest::ScriptedMessageBox boxes;
        if (c.answer)
            boxes.Answer(c.answer);

        const bool loaded = m_editor->LoadFile(marked);

        EXPECT_EQ(boxes.Shown().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            // Despite the wording, Yes leads to the UTF-16 reading and No to the plain bytes, as
            // the table above expects.
            EXPECT_EQ(boxes.Shown()[0].message, wxS("Unicode text file. Convert to Ansi text?"));
            EXPECT_EQ(boxes.Shown()[0].caption, wxS("Load Unicode?"));
            EXPECT_EQ(boxes.Shown()[0].style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        }
        if (c.read == REFUSED) {
            EXPECT_FALSE(loaded);
            ExpectSameState(before, m_editor);
            continue;
        }
        ASSERT_TRUE(loaded);
        if (c.read == AS_UTF16) {
            EXPECT_EQ(Raw(m_editor), UTF16_TEXT);
        } else {
            // A zero after each letter shows that the two-byte units were not decoded.
            EXPECT_NE(Raw(m_editor).find("G\0r\0"s), std::string::npos);
            // The mark and every byte are kept: saving writes the file back as it was.
            ASSERT_TRUE(m_editor->SaveFile(false));
            // This also keeps the loop sound: the cases share one file, and a save that altered it
            // would change the input of those that follow.
            EXPECT_EQ(twtest::ReadBytes(marked), UTF16_FILE);
        }
    }
}

TEST_F(EditorFiles, UnmarkedFilesAreReadInTheLocaleInEveryMode)
{
    // The expectations below are UTF-8 bytes, so in another locale they would fail for a reason
    // that has nothing to do with the editor.
    ASSERT_EQ(LocaleEncoding(), TextEncoding::Utf8) << "tests run in a UTF-8 locale";
    const std::string content = "Gr\xc3\xbc\xc3\x9f"
                                "e \xe2\x82\xac\r\n";
    const wxString path = m_dir.Write("plain.txt", content);
    for (int mode = 0; mode <= 4; ++mode) {
        SetPref(TWE_PREF_LOAD_UNICODE, mode);
        twtest::ScriptedMessageBox boxes;
        ASSERT_TRUE(m_editor->LoadFile(path)) << mode;
        // The range counts bytes, not characters: five letters, two of which take two bytes, are
        // 7.
        EXPECT_EQ(m_editor->GetTextRange(0, 7), wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f"
                                                                   "e"));
        EXPECT_EQ(m_editor->GetFileEncoding(), TextEncoding::Utf8);
        EXPECT_TRUE(boxes.Shown().empty());
    }
    m_editor->AppendText(wxS("!"));
    ASSERT_TRUE(m_editor->SaveFile(false));
    // The CR LF and the three bytes of the euro sign come back unchanged, with just the typed
    // character added.
    EXPECT_EQ(twtest::ReadBytes(path), content + "!");
}

// Every file is shown as the text its bytes mean and saved back as the same
// bytes: in the locale's encoding (UTF-8 here) when they are valid in it,
// else in Windows-1252, whose every byte is a character, and this however
// the file is read, by a stream that can go back to its start or one that
// cannot. A file with the UTF-16 mark is read as UTF-16 and written in the
// locale's encoding.
TEST_F(EditorFiles, EveryFileIsShownAsItsTextAndSavedAsItsBytes)
{
    // One hundred bytes longer than a read chunk. The Latin-1 byte put after it arrives in a later
    // chunk, when the first one has already passed as valid UTF-8, so the choice of encoding has
    // to be revised for the text already read.
    const std::string past = std::string(TWE_READ_CHUNK_SIZE + 100, 'x');
    // Bytes 1 to 255 in order; zero is left out.
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    // One byte that is not valid UTF-8 turns the whole file into Windows-1252, letters that were
    // valid included: c3 a9 before a lone e9 is shown as two characters, c3 83 and c2 a9 in UTF-8.
    // Likewise the cut sequence e2 82 at the end is shown as c3 a2 and e2 80 9a.
    const struct
    {
        const char* name;
        std::string bytes;
        std::string shown; // UTF-8; empty: not checked
        // The encoding the editor must remember for the save. For the UTF-16 file it is the one it
        // will be written in, not the one it was read in.
        TextEncoding encoding;
        std::string saved;
    } cases[] = {
        {"Latin-1", "caf\xe9 na\xefve \xa3\n", "caf\xc3\xa9 na\xc3\xafve \xc2\xa3\n",
         TextEncoding::Windows1252, "caf\xe9 na\xefve \xa3\n"},
        {"Windows-1252 and its undefined bytes", "\x80 \x81\x8d\x8f\x90\x9d \x93q\x94",
         "\xe2\x82\xac \xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d \xe2\x80\x9cq\xe2\x80\x9d",
         TextEncoding::Windows1252, "\x80 \x81\x8d\x8f\x90\x9d \x93q\x94"},
        {"UTF-8",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac \xf0\x9f\x98\x80\n",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac \xf0\x9f\x98\x80\n",
         TextEncoding::Utf8,
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac \xf0\x9f\x98\x80\n"},
        {"UTF-16 with its mark", UTF16_FILE, UTF16_TEXT, TextEncoding::Utf8, UTF16_TEXT},
        {"UTF-8 letters, then a Latin-1 one", "\xc3\xa9t\xc3\xa9 \xe9t\xe9",
         "\xc3\x83\xc2\xa9t\xc3\x83\xc2\xa9 \xc3\xa9t\xc3\xa9", TextEncoding::Windows1252,
         "\xc3\xa9t\xc3\xa9 \xe9t\xe9"},
        {"UTF-8 letters, then a Latin-1 one beyond the first chunk", "\xc3\xa9" + past + "\xe9", "",
         TextEncoding::Windows1252, "\xc3\xa9" + past + "\xe9"},
        {"a cut sequence at the very end", "ok\xe2\x82", "ok\xc3\xa2\xe2\x80\x9a",
         TextEncoding::Windows1252, "ok\xe2\x82"},
        {"every byte", everyByte, "", TextEncoding::Windows1252, everyByte},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = m_dir.Write("bytes.txt", c.bytes);
        ASSERT_TRUE(m_editor->LoadFile(path));
        // Kept for the second reading below, so the cases with no listed text are still checked:
        // both ways of reading must show the same.
        const std::string shown = Raw(m_editor);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_EQ(m_editor->GetFileEncoding(), c.encoding);
        ASSERT_TRUE(m_editor->SaveFile(false));
        EXPECT_EQ(twtest::ReadBytes(path), c.saved);

        // Built from the original bytes and not from the file, which the save above has rewritten;
        // for the UTF-16 case the two differ.
        OneWayStream stream(c.bytes);
        ASSERT_TRUE(m_editor->LoadFromStream(stream, path, 0));
        EXPECT_EQ(Raw(m_editor), shown) << "read by a stream that cannot go back";
        EXPECT_EQ(m_editor->GetFileEncoding(), c.encoding);
    }
}

// A character the file's encoding cannot hold is refused with a message that
// names it, its code and the encoding; the file keeps its bytes and the
// document stays modified.
TEST_F(EditorFiles, ACharacterTheFilesEncodingCannotHoldIsRefusedByName)
{
    // The lone e9 is not valid UTF-8, so this file is opened as Windows-1252.
    const wxString path = m_dir.Write("latin1.txt", "caf\xe9\n");
    ASSERT_TRUE(m_editor->LoadFile(path));
    m_editor->AppendText(wxString::FromUTF8("\xc3\xbc \xe2\x98\x83"));
    const DocumentState before(m_editor);
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    EXPECT_FALSE(m_editor->SaveFile(false));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, wxS("Save file error"));
    EXPECT_EQ(boxes.Shown()[0].message,
              wxString::FromUTF8("The file '") + path +
                  wxString::FromUTF8("' was not saved: the character '\xe2\x98\x83' (U+2603) at "
                                     "line 2, column 3 cannot be written in Windows-1252, the "
                                     "file's encoding."));
    EXPECT_EQ(twtest::ReadBytes(path), "caf\xe9\n");
    ExpectSameState(before, m_editor);

    // A new document is in the locale's encoding, whatever the last file was.
    ASSERT_TRUE(m_editor->NewFile(wxS("new.txt")));
    EXPECT_EQ(m_editor->GetFileEncoding(), TextEncoding::Utf8);
}

// In an ASCII locale a file beyond ASCII is read as UTF-8 when it is valid
// UTF-8, else in Windows-1252, and a UTF-16 one is written as UTF-8; either
// way a letter typed into it is saved in the file's own encoding, never
// mixed into it in another.
TEST_F(EditorFiles, AnAsciiLocaleKeepsEachFileInItsOwnEncoding)
{
    const twtest::EnvironmentLocale ascii("C");
    const struct
    {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        // Empty stands for a save that must be refused, with one message and the file left as it
        // was.
        std::string saved; // after "\u00fc" is typed at the end
    } cases[] = {
        {"UTF-8", "caf\xc3\xa9\n", TextEncoding::Utf8, "caf\xc3\xa9\n\xc3\xbc"},
        {"Latin-1", "caf\xe9\n", TextEncoding::Windows1252, "caf\xe9\n\xfc"},
        {"ASCII", "cafe\n", TextEncoding::Ascii, ""},
        // Written without the mark, and in UTF-8 where ASCII cannot hold it.
        {"UTF-16 beyond ASCII",
         "\xff\xfe"
         "c\0a\0f\0\xe9\0\n\0"s,
         TextEncoding::Utf8, "caf\xc3\xa9\n\xc3\xbc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = m_dir.Write("ascii_locale.txt", c.bytes);
        ASSERT_TRUE(m_editor->LoadFile(path));
        EXPECT_EQ(m_editor->GetFileEncoding(), c.encoding);
        EXPECT_EQ(m_editor->GetLineText(0).Left(3), wxS("caf"));
        // Typed after the final line end. It must be written as c3 bc in a UTF-8 file and as the
        // single byte fc in a Windows-1252 one.
        m_editor->AppendText(wxString::FromUTF8("\xc3\xbc"));
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        // An ASCII file is in the locale's encoding, which holds no \u00fc.
        EXPECT_EQ(m_editor->SaveFile(false), !c.saved.empty());
        // With a refused save the original bytes are expected, so a file emptied or half written
        // before the refusal would fail here.
        EXPECT_EQ(twtest::ReadBytes(path), c.saved.empty() ? c.bytes : c.saved);
        EXPECT_EQ(boxes.Shown().size(), c.saved.empty() ? 1u : 0u);
    }
}

TEST_F(EditorFiles, Utf16FileIsSavedInTheLocaleWithoutMark)
{
    const wxString path = m_dir.Write("wide.txt", UTF16_FILE);
    ASSERT_TRUE(m_editor->LoadFile(path));
    // The mark is gone from the saved file, so opening it again does not depend on the Unicode
    // mode any more.
    m_editor->AppendText(wxS("x"));
    ASSERT_TRUE(m_editor->SaveFile(false));
    EXPECT_EQ(twtest::ReadBytes(path), UTF16_TEXT + "x");
}

TEST_F(EditorFiles, LineEndsStayOnLoadAndAreConvertedOnSave)
{
    // In the order of the mode values 0, 1 and 2, so the index of a line end is also what
    // TWE_PREF_EOL_MODE takes.
    const char* ends[] = {"\r\n", "\r", "\n"};
    for (int source = 0; source < 3; ++source) {
        const std::string eol = ends[source];
        // The middle line is a two-byte letter, so a conversion that mixed up byte and character
        // positions would damage it or the line ends beside it.
        const std::string content = "a" + eol + "\xc3\xa9" + eol + "c" + eol;
        for (int target = 0; target < 3; ++target) {
            SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target));
            const wxString path = m_dir.Write("ends.txt", content);
            // Switched off again here because the pass before left the conversion on, and the
            // first half of this pass expects the bytes unchanged.
            SetPref(TWE_PREF_SAVE_CONVERT_EOL, 0);
            ASSERT_TRUE(m_editor->LoadFile(path));
            EXPECT_EQ(Raw(m_editor), content);
            int crlf = 0, cr = 0, lf = 0;
            m_editor->GetEOLCount(&crlf, &cr, &lf, nullptr);
            EXPECT_EQ((source == 0 ? crlf : source == 1 ? cr : lf), 3);

            // Without the preference the line ends are written as they are.
            m_editor->AppendText(wxS("d"));
            ASSERT_TRUE(m_editor->SaveFile(false));
            EXPECT_EQ(twtest::ReadBytes(path), content + "d");

            SetPref(TWE_PREF_SAVE_CONVERT_EOL, 1);
            SetPref(TWE_PREF_EOL_MODE, target);
            m_editor->AppendText(wxS("!"));
            ASSERT_TRUE(m_editor->SaveFile(false));
            const std::string to = ends[target];
            // Three line ends are converted. The last line, "d" from the first save and "!" from
            // this one, has none and gains none.
            const std::string expected = "a" + to + "\xc3\xa9" + to + "c" + to + "d!";
            EXPECT_EQ(twtest::ReadBytes(path), expected);
            // The conversion changes the open document as well as the file, so the two agree after
            // the save.
            EXPECT_EQ(Raw(m_editor), expected);
            EXPECT_FALSE(m_editor->GetModify());
        }
    }
}

TEST_F(EditorFiles, NewLinesTakeTheLineEndTheFileAlreadyUses)
{
    // A real key press goes to the window that has the focus, so the frame must be visible and the
    // editor focused before any key is sent.
    m_frame->Show();
    m_editor->SetFocus();
    twtest::PumpUntil([this] { return wxWindow::FindFocus() == m_editor; });
    // The wait may end without the focus having arrived; going on would send the keys elsewhere.
    ASSERT_EQ(wxWindow::FindFocus(), m_editor);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EOL_MODE), wxSTC_EOL_LF) << "this platform's line end";

    const struct
    {
        const char* name;
        // The cases pair each stored mode with both kinds of file, so following the preference
        // instead of the file would fail in two of the four.
        int stored; // the preference "EOL Mode"
        std::string eol;
    } cases[] = {
        {"LF file", wxSTC_EOL_LF, "\n"},
        {"CR LF file", wxSTC_EOL_LF, "\r\n"},
        {"LF file, CR LF stored", wxSTC_EOL_CRLF, "\n"},
        {"CR LF file, CR LF stored", wxSTC_EOL_CRLF, "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prefs.SetPrefInt(TWE_PREF_EOL_MODE, c.stored, true);
        const wxString path = m_dir.Write("ends.txt", "one" + c.eol + "two");
        ASSERT_TRUE(m_editor->LoadFile(path));
        // Another preference applied to every editor leaves the line end alone.
        m_prefs.SetPrefInt(TWE_PREF_VIEW_EOL, 1, true);

        // Enter, a real key, at the end of "two"; then Line Duplicate on "one".
        m_editor->GotoPos(m_editor->GetLength());
        twtest::PressAndSettle(WXK_RETURN);
        m_editor->GotoPos(0);
        wxCommandEvent duplicate(wxEVT_MENU, ID_TWE_LINE_DUPLICATE);
        EXPECT_TRUE(m_editor->HandleEvent(duplicate));
        ASSERT_TRUE(m_editor->SaveFile(false));
        EXPECT_EQ(twtest::ReadBytes(path), "one" + c.eol + "one" + c.eol + "two" + c.eol);
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EOL_MODE), c.stored) << "the setting keeps its value";
    }

    // A new document, and a file without a line end, type the preference's.
    for (const int stored : {wxSTC_EOL_CRLF, wxSTC_EOL_LF}) {
        m_prefs.SetPrefInt(TWE_PREF_EOL_MODE, stored, true);
        ASSERT_TRUE(m_editor->NewFile(wxS("new.txt")));
        EXPECT_EQ(m_editor->GetEOLMode(), stored);
        ASSERT_TRUE(m_editor->LoadFile(m_dir.Write("oneline.txt", "one")));
        EXPECT_EQ(m_editor->GetEOLMode(), stored);
    }
    m_prefs.SetPrefInt(TWE_PREF_VIEW_EOL, 0, true);
}

TEST_F(EditorFiles, TrailingBlanksAreRemovedOnSaveWhenAsked)
{
    // Blanks and tabs at the end of a line go, also on the last line, which has no line end. The
    // blank before the two-byte letter is not trailing and stays.
    const std::string content = "a  \nb\t\n \xc3\xa9 \t\nend ";
    for (int remove = 0; remove <= 1; ++remove) {
        const wxString path = m_dir.Write("blanks.txt", content);
        SetPref(TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE, remove);
        ASSERT_TRUE(m_editor->LoadFile(path));
        // Marks the document as unchanged. SaveFile must write all the same, since with the
        // preference on the bytes in the file have to change.
        m_editor->SetSavePoint();
        ASSERT_TRUE(m_editor->SaveFile(false));
        const std::string expected = remove ? "a\nb\n \xc3\xa9\nend" : content;
        EXPECT_EQ(twtest::ReadBytes(path), expected);
        EXPECT_EQ(Raw(m_editor), expected);
    }
}

TEST_F(EditorFiles, FailedLoadsLeaveTheDocumentAlone)
{
    const wxString marked = m_dir.Write("marked.txt", UTF16_FILE);
    wxFileName::Mkdir(m_dir.File("folder"));
    const struct
    {
        const char* name;
        wxString path;
        int unicodeMode;
        // The button for the one box the case is to show; 0 scripts no answer.
        int answer;
    } cases[] = {
        {"missing file", m_dir.File("missing.txt"), 0, 0},
        {"a folder, with a message", m_dir.File("folder"), 0, wxOK},
        {"Unicode question cancelled", marked, 1, wxCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadModified();
        const DocumentState before(m_editor);
        SetPref(TWE_PREF_LOAD_UNICODE, c.unicodeMode);
        twtest::ScriptedMessageBox boxes;
        if (c.answer)
            boxes.Answer(c.answer);
        EXPECT_FALSE(m_editor->LoadFile(c.path));
        ExpectSameState(before, m_editor);
        // An answer still pending would mean that the expected box did not come up and the load
        // failed for some other reason.
        EXPECT_EQ(boxes.Pending(), 0u);
    }
}

TEST_F(EditorFiles, UnreadableFileLeavesTheDocumentAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser from reading";
    const wxString locked = m_dir.Write("locked.txt", "secret");
    // Takes all permissions from the file, so its presence can still be seen but its content
    // cannot be read.
    ASSERT_EQ(chmod(locked.fn_str(), 0), 0);
    LoadModified();
    const DocumentState before(m_editor);
    EXPECT_FALSE(m_editor->LoadFile(locked));
    ExpectSameState(before, m_editor);
}

TEST_F(EditorFiles, SaveIntoAFolderThatIsAFileFails)
{
    LoadModified();
    const wxString notAFolder = m_dir.Write("plain.txt", "x");
    // A path that goes through a regular file as if it were a folder. The system refuses it with
    // ENOTDIR, for the superuser too, so this test needs no skip.
    const wxString target = notAFolder + "/inside.txt";
    m_editor->SetFileName(target);
    // Taken after the renaming: the failed save must keep the new name, not go back to the old
    // one.
    const DocumentState before(m_editor);

    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    EXPECT_FALSE(m_editor->SaveFile(false));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The system's reason follows the name.
    EXPECT_EQ(boxes.Shown()[0].message, wxS("Error opening file :'") + target + wxS("'\n") +
                                            wxString(std::strerror(ENOTDIR), wxConvLibc));
    EXPECT_EQ(boxes.Shown()[0].caption, wxS("Save file error"));
    EXPECT_EQ(boxes.Shown()[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    ExpectSameState(before, m_editor);
    EXPECT_EQ(twtest::ReadBytes(notAFolder), "x");
}

TEST_F(EditorFiles, SaveIntoAReadOnlyFolderKeepsTheOriginal)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser from writing";
    const wxString path = LoadModified("original\n");
    const DocumentState before(m_editor);
    // The folder can be read and entered but takes no new entries, while the file's own
    // permissions are untouched. That the save must fail shows that it needs the folder and does
    // not simply overwrite the file.
    ASSERT_EQ(chmod(m_dir.Path().fn_str(), 0555), 0);
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    EXPECT_FALSE(m_editor->SaveFile(false));
    // Restored before the checks, and with no assertion in between that could leave the test
    // early, because the folder could not be emptied while it is read-only.
    chmod(m_dir.Path().fn_str(), 0755);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(twtest::ReadBytes(path), "original\n");
    ExpectSameState(before, m_editor);
}

TEST_F(EditorFiles, TextTheLocaleCannotHoldIsNotSaved)
{
    // Both clean-ups are on, trailing blanks and CR LF. The save is refused, so neither may remain
    // in the document: its trailing blanks and line feeds have to be there afterwards.
    SetPref(TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE, 1);
    SetPref(TWE_PREF_SAVE_CONVERT_EOL, 1);
    SetPref(TWE_PREF_EOL_MODE, 0);
    const wxString path = LoadModified("original  \n");
    m_editor->AppendText(wxString::FromUTF8("caf\xc3\xa9  \n"));
    const DocumentState before(m_editor);

    // Set after the load and the typing, so the text was fine when entered and becomes impossible
    // to write only at the save.
    twtest::EnvironmentLocale ascii("C");
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    EXPECT_FALSE(m_editor->SaveFile(false));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, wxS("Save file error"));
    EXPECT_NE(boxes.Shown()[0].message.Find(wxS("line 3, column 4")), wxNOT_FOUND);
    EXPECT_EQ(twtest::ReadBytes(path), "original  \n");
    ExpectSameState(before, m_editor);
}

TEST_F(EditorFiles, SaveKeepsThePermissionBits)
{
    const wxString path = LoadModified();
    // An unusual mode, with nothing for the group, so that permissions newly made for a replaced
    // file would hardly match it by chance.
    ASSERT_EQ(chmod(path.fn_str(), 0604), 0);
    ASSERT_TRUE(m_editor->SaveFile(false));
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    // The mask leaves out the file type, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(twtest::ReadBytes(path), "line one\nline two\nmore\n");
    EXPECT_FALSE(m_editor->GetModify());
    EXPECT_TRUE(m_editor->GetFileModificationTime().IsValid());
}

TEST_F(EditorFiles, QuerySaveAsksOnlyAboutModifiedDocuments)
{
    const wxString path = m_dir.Write("q.txt", "text\n");
    ASSERT_TRUE(m_editor->LoadFile(path));
    {
        twtest::ScriptedMessageBox boxes;
        // An unmodified document answers wxNO without a box: there is nothing to save and the
        // caller may go on.
        EXPECT_EQ(m_editor->QuerySaveIfModified(true, wxYES_NO | wxCANCEL), wxNO);
        EXPECT_TRUE(boxes.Shown().empty());
    }
    m_editor->AppendText(wxS("added\n"));
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxNO);
        EXPECT_EQ(m_editor->QuerySaveIfModified(true, wxYES_NO | wxCANCEL), wxNO);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message,
                  path + wxS("\nHas unsaved changes.\nWould you like to save your file before "
                             "closing?"));
        EXPECT_EQ(boxes.Shown()[0].caption, wxS("Unsaved changes"));
        EXPECT_EQ(boxes.Shown()[0].style & (wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE),
                  wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE);
        EXPECT_EQ(twtest::ReadBytes(path), "text\n");
        // Asking must leave the editor's own events switched on, or whoever listens for them would
        // hear nothing more after the first question.
        EXPECT_TRUE(m_editor->GetSendTWEEvents());
    }
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxYES);
        EXPECT_EQ(m_editor->QuerySaveIfModified(true, wxYES_NO | wxCANCEL), wxYES);
        EXPECT_EQ(twtest::ReadBytes(path), "text\nadded\n");
        EXPECT_FALSE(m_editor->GetModify());
    }
}

TEST_F(EditorFiles, YesWhoseSaveFailsKeepsTheDocumentOpen)
{
    LoadModified();
    const wxString notAFolder = m_dir.Write("plain.txt", "x");
    m_editor->SetFileName(notAFolder + "/inside.txt");
    const DocumentState before(m_editor);
    twtest::ScriptedMessageBox boxes;
    // Yes goes to the question about saving, OK to the error message of the save that then fails.
    boxes.Answer(wxYES).Answer(wxOK);
    // The failed save is reported as wxCANCEL, not as wxYES: a caller that closes after Yes would
    // otherwise throw the unsaved text away.
    EXPECT_EQ(m_editor->QuerySaveIfModified(true, wxYES_NO | wxCANCEL), wxCANCEL);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    ExpectSameState(before, m_editor);
}

TEST_F(EditorFiles, NewFileStartsAnEmptyUnsavedDocument)
{
    LoadModified();
    ASSERT_TRUE(m_editor->NewFile(wxS("fresh.rb")));
    EXPECT_EQ(m_editor->GetFileName(), wxS("fresh.rb"));
    EXPECT_EQ(m_editor->GetTextLength(), 0);
    // A new document has no file time, which is why the check at the end finds no change on disk
    // although no such file exists.
    EXPECT_FALSE(m_editor->GetFileModificationTime().IsValid());
    EXPECT_FALSE(m_editor->CanUndo());
    EXPECT_FALSE(m_editor->GetModify());
    EXPECT_FALSE(m_editor->IsAlteredOnDisk(true));
}

TEST_F(EditorFiles, RelativeNamesBecomeFullPaths)
{
    m_dir.Write("rel.txt", "r");
    // The working directory belongs to the whole process. It is put back before the first
    // assertion, so a failed load does not leave the later tests in a folder that is about to
    // vanish.
    const wxString previous = wxGetCwd();
    wxSetWorkingDirectory(m_dir.Path());
    const bool loaded = m_editor->LoadFile(wxS("./rel.txt"));
    wxSetWorkingDirectory(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(wxFileName(m_editor->GetFileName()).GetFullPath(),
              wxFileName(m_dir.File("rel.txt")).GetFullPath());
    EXPECT_TRUE(wxFileName(m_editor->GetFileName()).IsAbsolute());
    // A load also moves the default folder to that of the file, as a full path.
    EXPECT_EQ(m_editor->GetOptions().GetOption(TWE_OPTION_DEFAULT_FILEPATH),
              wxFileName(m_editor->GetFileName()).GetPath());
}

TEST_F(EditorFiles, FocusNoticesAChangedFile)
{
    const wxString path = m_dir.Write("watched.txt", "one\ntwo\nthree\n");
    ASSERT_TRUE(m_editor->LoadFile(path));
    m_editor->GotoPos(5);
    {
        twtest::ScriptedMessageBox boxes;
        GiveFocus();
        EXPECT_TRUE(boxes.Shown().empty()) << "unchanged file";
    }

    m_dir.Write("watched.txt", "ONE\nTWO\nTHREE\nFOUR\n");
    // An hour ahead, so the new time differs from the loaded one however fast the test runs.
    SetModificationTime(path, wxDateTime::Now() + wxTimeSpan::Hours(1));
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxYES);
        GiveFocus();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message,
                  wxS("The file '") + path +
                      wxS("' has been modified externally.\nWould you like to reload the file?"));
        EXPECT_EQ(boxes.Shown()[0].caption, wxS("File changed on disk"));
        // Not reloading leaves all as it was: Escape says so.
        EXPECT_TRUE(boxes.Shown()[0].style & MESSAGE_ESCAPE_ANSWERS_NO);
        EXPECT_EQ(Raw(m_editor), "ONE\nTWO\nTHREE\nFOUR\n");
        EXPECT_EQ(m_editor->GetCurrentPos(), 5) << "caret kept";
        GiveFocus(); // the reload took the new time: no second question
    }

    // This time nothing but the time changes; the same bytes with a new time still bring the
    // question.
    SetModificationTime(path, wxDateTime::Now() + wxTimeSpan::Hours(2));
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxNO);
        GiveFocus();
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // Declining drops the remembered time. With nothing left to compare, later focus events
        // stay silent.
        EXPECT_FALSE(m_editor->GetFileModificationTime().IsValid());
        GiveFocus(); // declined: no more questions
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    EXPECT_EQ(Raw(m_editor), "ONE\nTWO\nTHREE\nFOUR\n");
}

// Cancel on the reload of a file changed on both sides leaves the reload for
// now: the focus the closing box gives back asks nothing (a window manager
// gives it back, and each answer brought the question straight back); leaving
// the document and coming back, or another change of the file, asks again.
TEST_F(EditorFiles, ACancelledReloadIsAskedAgainOnlyOnComingBack)
{
    // Set before LoadModified, whose load finds an unmodified document and therefore asks nothing.
    m_editor->GetOptions().SetOption(TWE_OPTION_EDITOR,
                                     wxString::Format("%d", TWE_EDITOR_QUERY_SAVE));
    const wxString path = LoadModified();
    const std::string edited = Raw(m_editor);
    // Rewrites the file that LoadModified opened. Each use passes a larger number of hours, so the
    // second change is newer than the first.
    const auto changeOnDisk = [&](const char* text, int hours) {
        m_dir.Write("current.txt", text);
        SetModificationTime(path, wxDateTime::Now() + wxTimeSpan::Hours(hours));
    };
    changeOnDisk("changed\n", 1);

    // One script serves the whole test and its count only grows: 1 after the first return, still 1
    // when the closed box gives the focus back, 2 after the user really returns, 3 after the
    // second change, and still 3 after No. Answers are added just before the question they are
    // for.
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxCANCEL);
    TakeFocus();
    GiveFocus();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, wxS("File changed on disk"));
    EXPECT_EQ(boxes.Shown()[0].style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
    // The box took the focus and gives it back.
    TakeFocus();
    GiveFocus();
    GiveFocus();
    EXPECT_EQ(boxes.Shown().size(), 1u) << "asked again at once";
    EXPECT_EQ(Raw(m_editor), edited);
    EXPECT_TRUE(m_editor->GetModify());

    // The user goes elsewhere and comes back.
    boxes.Answer(wxCANCEL);
    TakeFocus();
    GiveFocus();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].caption, wxS("File changed on disk"));

    // The file changes again: the next focus asks, and No (keep the
    // document's text) leaves this change for good.
    GiveFocus();
    EXPECT_EQ(boxes.Shown().size(), 2u);
    changeOnDisk("changed again\n", 2);
    boxes.Answer(wxNO);
    GiveFocus();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[2].caption, wxS("File changed on disk"));
    TakeFocus();
    GiveFocus();
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(Raw(m_editor), edited);
    EXPECT_EQ(twtest::ReadBytes(path), "changed again\n");
}

TEST_F(EditorFiles, FocusNoticesARemovedFileOnce)
{
    const wxString path = LoadModified();
    ASSERT_TRUE(wxRemoveFile(path));
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    GiveFocus();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].message, path + wxS("\nDoesn't exist on disk anymore."));
    EXPECT_EQ(boxes.Shown()[0].caption, wxS("File removed from disk"));
    EXPECT_EQ(boxes.Shown()[0].style & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);
    // The text is now in the editor alone, so the document has to count as unsaved.
    EXPECT_TRUE(m_editor->GetModify());
    GiveFocus();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // After the one warning the missing file is no longer reported as a change.
    EXPECT_FALSE(m_editor->IsAlteredOnDisk(false));
}

TEST_F(EditorFiles, ReloadPutsTheCaretAtMostAtTheEnd)
{
    const wxString path = m_dir.Write("shrinks.txt", "a long first line\nsecond\n");
    ASSERT_TRUE(m_editor->LoadFile(path));
    // The caret is at 25, after 18 and 7 bytes of text. The new content has two bytes, so the old
    // position cannot be kept and 2 is the nearest.
    m_editor->GotoPos(m_editor->GetTextLength());
    m_dir.Write("shrinks.txt", "ab");
    SetModificationTime(path, wxDateTime::Now() + wxTimeSpan::Hours(1));
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxYES);
    EXPECT_TRUE(m_editor->IsAlteredOnDisk(true));
    EXPECT_EQ(m_editor->GetCurrentPos(), 2);
}

TEST_F(EditorFiles, LoadSizesTheLineNumberMarginForTheDocument)
{
    std::string lines;
    for (int i = 0; i < 57; ++i)
        lines += "line\n";
    const wxString path = m_dir.Write("lines.txt", lines);
    // 57 line ends make 58 lines, and the margin is sized for that number with one more digit.
    const int expected = m_editor->TextWidth(wxSTC_STYLE_LINENUMBER, wxS("580"));

    const int hiddenWidth = m_editor->GetMarginWidth(0);
    SetPref(TWE_PREF_VIEW_LINE_MARGIN, 0);
    ASSERT_TRUE(m_editor->LoadFile(path));
    // The width is worked out and stored even while the margin is hidden, so it is ready when the
    // margin is shown.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_MARGIN0_WIDTH), expected);
    EXPECT_EQ(m_editor->GetMarginWidth(0), hiddenWidth) << "a hidden margin stays hidden";

    SetPref(TWE_PREF_VIEW_LINE_MARGIN, 1);
    ASSERT_TRUE(m_editor->LoadFile(path));
    EXPECT_EQ(m_editor->GetMarginWidth(0), expected);
}

TEST_F(EditorFiles, OptionToQuerySaveGuardsNewAndLoad)
{
    m_editor->GetOptions().SetOption(TWE_OPTION_EDITOR,
                                     wxString::Format("%d", TWE_EDITOR_QUERY_SAVE));
    const wxString other = m_dir.Write("other.txt", "other\n");
    const wxString path = LoadModified();
    const DocumentState before(m_editor);
    {
        twtest::ScriptedMessageBox boxes;
        // One Cancel for the load and one for the new file; each must ask by itself and leave the
        // document open.
        boxes.Answer(wxCANCEL).Answer(wxCANCEL);
        EXPECT_FALSE(m_editor->LoadFile(other));
        EXPECT_FALSE(m_editor->NewFile(wxS("new.txt")));
        EXPECT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].caption, wxS("Unsaved changes"));
    }
    ExpectSameState(before, m_editor);
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxYES);
        EXPECT_TRUE(m_editor->LoadFile(other));
        // Yes writes the old document to its own file before the other one takes its place.
        EXPECT_EQ(twtest::ReadBytes(path), "line one\nline two\nmore\n") << "saved first";
        EXPECT_EQ(Raw(m_editor), "other\n");
    }
    {
        twtest::ScriptedMessageBox boxes; // unmodified: no question
        EXPECT_TRUE(m_editor->NewFile(wxS("new.txt")));
    }
}

TEST_F(EditorFiles, LanguageFollowsTheFileName)
{
    // Without a language table of its own the editor asks the built-in one.
    EXPECT_TRUE(m_editor->SetLanguage(wxS("C:\\scripts\\tool.RB")));
    EXPECT_EQ(m_editor->GetLanguageId(), TWE_LANG_RUBY);

    TwEditorLangs langs;
    langs.Create();
    m_editor->RegisterLangs(langs);
    SetPref(TWE_PREF_LOAD_INIT_LANGUAGE, 1);
    ASSERT_TRUE(m_editor->LoadFile(m_dir.Write("script.py", "x = 1\n")));
    EXPECT_EQ(m_editor->GetLanguageId(), TWE_LANG_PYTHON);

    // Saving under a new name takes the new name's language.
    m_editor->SetFileName(m_dir.File("script.rb"));
    ASSERT_TRUE(m_editor->SaveFile(false));
    EXPECT_EQ(m_editor->GetLanguageId(), TWE_LANG_RUBY);
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("script.rb")), "x = 1\n");

    ASSERT_TRUE(m_editor->NewFile(wxS("notes.txt")));
    EXPECT_EQ(m_editor->GetLanguageId(), TWE_LANG_TEXT);
}

namespace {
// Returns the time with its nanoseconds, which the cases below need to move a file within one
// second.
struct timespec MtimeOf(const wxString& path)
{
    struct stat info;
    EXPECT_EQ(::stat(path.fn_str(), &info), 0);
    return info.st_mtim;
}

void SetMtime(const wxString& path, const struct timespec& time)
{
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    const struct timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
}
} // namespace

// Another program rewriting the file within the same second as our load (or
// keeping its time) must still be noticed, or our next save clobbers it.
TEST_F(EditorFiles, RewritesThatKeepTheSecondAreNoticed)
{
    const struct
    {
        const char* name;
        // Changes the file behind the editor's back, given its path and the folder to write in.
        std::function<void(const wxString&, twtest::TempDir&)> rewrite;
    } cases[] = {
        {"same second, later nanoseconds",
         [](const wxString& path, twtest::TempDir& dir) {
             // Read before the rewrite, which sets a new time of its own.
             struct timespec time = MtimeOf(path);
             dir.Write("same.txt", "abcd\n");
             // Moves the time by one nanosecond within the same second: back by one, or from 0 to
             // 1, since -1 would be out of range. The new text has five bytes like the old, so the
             // size gives no hint.
             time.tv_nsec = time.tv_nsec == 0 ? 1 : time.tv_nsec - 1;
             SetMtime(path, time);
         }},
        {"time kept, size changed",
         [](const wxString& path, twtest::TempDir& dir) {
             // The old time is put back, so the size alone, 14 bytes instead of 5, can give the
             // change away.
             const struct timespec time = MtimeOf(path);
             dir.Write("same.txt", "a longer text\n");
             SetMtime(path, time);
         }},
        {"replaced by another file with the same time and size",
         [](const wxString& path, twtest::TempDir& dir) {
             // Time and size both match here. Something else has to be compared, such as the
             // inode, which differs because the rename puts another file at the path.
             const struct timespec time = MtimeOf(path);
             const wxString other = dir.Write("other.txt", "ORIG\n");
             SetMtime(other, time);
             ASSERT_EQ(::rename(other.fn_str(), path.fn_str()), 0);
         }},
    };
    for (const auto& c : cases) {
        const wxString path = m_dir.Write("same.txt", "orig\n");
        ASSERT_TRUE(m_editor->LoadFile(path));
        // Checked before the rewrite, so that a check which reports a change every time does not
        // pass.
        EXPECT_FALSE(m_editor->IsAlteredOnDisk(false)) << c.name;
        c.rewrite(path, m_dir);
        EXPECT_TRUE(m_editor->IsAlteredOnDisk(false)) << c.name;
    }
}

// A file that cannot be written opens read-only, which the Edit menu's "Read
// only" shows, and refuses typing; one that can be written opens to edit.
TEST_F(EditorFiles, AFileThatCannotBeWrittenOpensReadOnly)
{
    const struct
    {
        const char* name;
        mode_t mode;
        bool readOnly;
    } files[] = {
        {"writable", 0644, false},
        {"read-only for all", 0444, true},
        {"read-only for its owner alone", 0400, true},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The pass before may have left the editor read-only; without this a writable file might
        // seem to open read-only.
        m_editor->SetReadOnly(false);
        const wxString path = m_dir.Write(wxString(file.name) + ".rb", "puts 1\n");
        ASSERT_EQ(chmod(path.fn_str(), file.mode), 0);
        ASSERT_TRUE(m_editor->LoadFile(path));
        EXPECT_EQ(m_editor->GetReadOnly(), file.readOnly);
        // The caret is at the start after a load, so accepted text comes before "puts"; a
        // read-only document ignores the call.
        m_editor->AddText(wxS("x"));
        EXPECT_EQ(Raw(m_editor), file.readOnly ? "puts 1\n" : "xputs 1\n");
        // Clears the modified state left by the typed letter, so the next load does not start from
        // a changed document.
        m_editor->SetSavePoint();
        chmod(path.fn_str(), 0644);
    }
}
