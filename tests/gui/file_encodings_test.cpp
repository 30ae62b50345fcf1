// Files in the program's own window. One not in the locale's encoding:
// letters typed on the keyboard are saved in the file's encoding, and a
// character that encoding cannot hold is refused by every way of saving,
// with the file left as it was and the text kept. One whose name is not
// UTF-8: opened, saved and remembered by its exact bytes.
#include "app/config_file.h"
#include "editor/tw_editor.h"
#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "gui/window_manager.h"
#include "platform/toolkit/toolkit_patches.h"
#include "started_program.h"
#include "support/file_choosers.h"
#include "ui/command_ids.h"
#include "ui/recent_files.h"
#include "windows/tw_editor_notebook.h"

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// After gtest's headers and the toolkit's, whose names X11's macros would take.
#include "real_keyboard.h"

namespace {

// The file of the report: Latin-1 letters on two lines.
const std::string LATIN1 = "line one: caf\xe9 na\xefve \xa3\nline two: \xfc\xf6\xe4\n";

class FileEncodings : public twtest::StartedProgram
{
protected:
    TwEditor* Editor() const { return wxGetApp().m_frame->GetEditor(-1); }

    // File > Open, the chooser answered with the file.
    void Open(const wxString& path)
    {
        twtest::ScriptedFileNames chooser;
        chooser.Answer(path);
        RunAndSettle([this] { ChooseMenuItem(wxID_OPEN); });
    }

    // Types each character on a key of its own, as a keyboard that has it.
    void Type(std::initializer_list<KeySym> keysyms)
    {
        for (const KeySym keysym : keysyms) {
            const KeyCode keycode = m_keyboard.Bind(keysym);
            ASSERT_NE(keycode, 0) << "no free key";
            // The toolkit has read the new keymap once a key after it has come.
            ASSERT_TRUE(twtest::SettleKeyboard());
            m_keyboard.Press(keycode, false);
        }
        ASSERT_TRUE(twtest::SettleKeyboard(Editor()));
    }

    // The Latin-1 file open, the caret at the end of its first line, typed
    // to from the keyboard.
    wxString OpenAtEndOfFirstLine()
    {
        const wxString path = m_dir.Write("l.txt", LATIN1);
        Open(path);
        TwEditor* editor = Editor();
        EXPECT_EQ(editor->GetFileName(), path);
        EXPECT_EQ(editor->GetLineText(0),
                  wxString::FromUTF8("line one: caf\u00e9 na\u00efve \u00a3"));
        EXPECT_TRUE(twtest::GiveKeyboard(editor, wxPoint(60, 30)));
        twtest::PressAndSettle(WXK_HOME, wxMOD_CONTROL, editor);
        twtest::PressAndSettle(WXK_END, wxMOD_NONE, editor);
        return path;
    }

    twtest::RealKeyboard m_keyboard;
};

} // namespace

TEST_F(FileEncodings, LettersTypedIntoALatin1FileAreSavedInLatin1)
{
    ASSERT_TRUE(m_keyboard.IsOpen());
    const wxString path = OpenAtEndOfFirstLine();
    Type({XK_udiaeresis, XK_eacute});
    twtest::PressAndSettle('S', wxMOD_CONTROL, Editor());
    EXPECT_EQ(twtest::ReadBytes(path),
              "line one: caf\xe9 na\xefve \xa3\xfc\xe9\nline two: \xfc\xf6\xe4\n");
    EXPECT_FALSE(Editor()->GetModify());
}

// Save, Save As, Save All, and the saves offered when closing the page and
// quitting: each says which character and which encoding, writes nothing,
// and keeps the document open with its changes.
TEST_F(FileEncodings, ACharacterTheFileCannotHoldIsRefusedByEverySave)
{
    ASSERT_TRUE(m_keyboard.IsOpen());
    const wxString path = OpenAtEndOfFirstLine();
    Type({XK_eacute, 0x1002603}); // a snowman
    TwEditor* editor = Editor();
    ASSERT_TRUE(editor->GetModify());
    const wxString text = editor->GetText();
    const wxString said = wxString::FromUTF8(
        "was not saved: the character '\u2603' (U+2603) at line 1, column 24 cannot be "
        "written in Windows-1252, the file's encoding.");
    const wxString otherName = m_dir.File("other.txt");

    const struct
    {
        const char* name;
        std::function<void(twtest::ScriptedMessageBox&)> save;
    } saves[] = {
        {"Ctrl+S",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxOK);
             twtest::PressAndSettle('S', wxMOD_CONTROL, editor);
         }},
        {"Save As",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxOK);
             twtest::ScriptedFileNames chooser;
             chooser.Answer(otherName);
             ChooseMenuItem(wxID_SAVEAS);
         }},
        {"Save All",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxOK);
             ChooseMenuItem(ID_TWE_SAVE_ALL);
         }},
        {"Yes to saving when closing the page",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxYES).Answer(wxOK);
             ChooseMenuItem(ID_TWE_CLOSE_PAGE);
         }},
        {"Yes to saving when quitting",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxYES).Answer(wxOK);
             ChooseMenuItem(wxID_EXIT);
         }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        twtest::ScriptedMessageBox boxes;
        RunAndSettle([&] { save.save(boxes); });
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_TRUE(boxes.Shown().back().message.Contains(said))
            << boxes.Shown().back().message.utf8_string();
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(twtest::ReadBytes(path), LATIN1);
        EXPECT_FALSE(wxFileExists(otherName));
        ASSERT_NE(wxGetApp().m_frame, nullptr);
        ASSERT_EQ(Editor(), editor) << "the page was closed";
        EXPECT_EQ(editor->GetText(), text);
        EXPECT_TRUE(editor->GetModify());
    }
    editor->SetSavePoint();
}

// While the refusal is on the screen, and after it, nothing of the save's
// stands beside the file: a program killed meanwhile leaves nothing either.
TEST_F(FileEncodings, ARefusedSaveLeavesNoFileBesideTheDocument)
{
    ASSERT_TRUE(m_keyboard.IsOpen());
    const wxString path = OpenAtEndOfFirstLine();
    Type({XK_odoubleacute});
    const auto entries = [this] {
        wxArrayString names;
        wxDir::GetAllFiles(m_dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        names.Sort();
        return names;
    };
    const wxArrayString before = entries();
    wxArrayString whileShown;
    wxString said;
    {
        twtest::ModalScript boxes({twtest::Inspect(
            [&](wxDialog& box) {
                whileShown = entries();
                said = box.GetTitle();
            },
            [](wxDialog& box) { box.EndModal(wxID_OK); })});
        twtest::PressAndSettle('S', wxMOD_CONTROL, Editor());
        ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Played() == 1; }));
    }
    EXPECT_EQ(said, "Save file error");
    EXPECT_EQ(whileShown, before);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(twtest::ReadBytes(path), LATIN1);
    // The typed text stays unsaved: closing would ask about it.
    Editor()->SetSavePoint();
}

namespace {

// The chooser widget inside GTK's file chooser dialog.
GtkWidget* ChooserWidgetIn(GtkWidget* widget)
{
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && !found; child = child->next)
            found = ChooserWidgetIn(GTK_WIDGET(child->data));
        g_list_free(children);
    }
    return found;
}

// How GTK's chooser lists a file: GIO's name for showing it.
std::string ShownName(const std::string& path)
{
    GFile* file = g_file_new_for_path(path.c_str());
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME,
                                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    std::string shown = info ? g_file_info_get_display_name(info) : "";
    if (info)
        g_object_unref(info);
    g_object_unref(file);
    return shown;
}

// GTK's own file chooser, shown by the command under test: the file chosen
// in it by its bytes (none: the name the chooser proposes), and OK pressed
// once the chooser holds it. A typed choice is a path put in the name field
// of a save chooser or the location field of an open one, as the user
// types it or a click in the list puts it there.
class ChooserAnswer
{
public:
    explicit ChooserAnswer(const std::string& file = std::string(), bool typed = false)
        : m_ticker([this, file, typed] {
              GList* all = gtk_window_list_toplevels();
              GtkFileChooser* chooser = nullptr;
              for (GList* item = all; item; item = item->next)
                  if (GTK_IS_FILE_CHOOSER(item->data) &&
                      gtk_widget_get_mapped(GTK_WIDGET(item->data)))
                      chooser = GTK_FILE_CHOOSER(item->data);
              g_list_free(all);
              if (!chooser)
                  return false;
              gchar* chosen = gtk_file_chooser_get_filename(chooser);
              const bool holds = chosen && (file.empty() || file == chosen);
              g_free(chosen);
              if (!holds && typed && !m_typed) {
                  m_typed = true;
                  const size_t slash = file.rfind('/');
                  if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
                      gtk_file_chooser_set_current_folder(chooser, file.substr(0, slash).c_str());
                      gtk_file_chooser_set_current_name(chooser, file.c_str() + slash + 1);
                  } else if (GtkWidget* widget = ChooserWidgetIn(GTK_WIDGET(chooser))) {
                      g_signal_emit_by_name(widget, "location-popup", file.c_str());
                  }
                  return false;
              }
              if (!holds) {
                  if (!typed)
                      gtk_file_chooser_select_filename(chooser, file.c_str());
                  return false;
              }
              if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
                  gchar* name = gtk_file_chooser_get_current_name(chooser);
                  m_proposed = name ? name : "";
                  g_free(name);
              }
              gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
              return true;
          })
    {
    }
    // OK was pressed, and no other window asked anything meanwhile.
    bool Taken() const { return m_ticker.Done() && m_others.asked == 0; }
    // The name a save chooser showed in its name field.
    const std::string& Proposed() const { return m_proposed; }

private:
    // Cancels every other modal window: a command that took no name may ask
    // for one some other way.
    class OthersCancelled : public wxModalDialogHook
    {
    public:
        OthersCancelled() { Register(); }
        ~OthersCancelled() override { Unregister(); }
        int asked = 0;

    protected:
        int Enter(wxDialog* dialog) override
        {
            if (wxDynamicCast(dialog, wxFileDialog))
                return wxID_NONE;
            ++asked;
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
    };

    std::string m_proposed;
    bool m_typed = false;
    OthersCancelled m_others;
    twtest::ModalTicker m_ticker;
};

} // namespace

// File names are bytes: a name that is not UTF-8 is opened through GTK's own
// chooser, saved to, given to Save As, kept in the recent files through the
// configuration file and opened from there, always as the exact bytes; the
// title and the tab show it with U+FFFD for each byte that is not text. Run
// again with the toolkit patches off (PatchesOff.*).
TEST_F(FileEncodings, ANameThatIsNotUtf8IsOpenedSavedAndRemembered)
{
    const std::string folder = m_dir.Path().utf8_string();
    const std::string bytes = folder + "/bad\xff"
                                       "byte.rb";
    const wxString name(bytes.c_str(), *wxConvFileName);
    ASSERT_FALSE(name.empty());
    m_dir.Write(name.AfterLast('/'), "puts 1\n");
    ASSERT_EQ(twtest::ReadBytes(name), "puts 1\n");

    const wxString before = Editor()->GetFileName();
    {
        ChooserAnswer chooser(bytes);
        RunAndSettle([this] { ChooseMenuItem(wxID_OPEN); });
        EXPECT_TRUE(chooser.Taken()) << "no chooser took the file";
    }
    // With the toolkit patch off (PatchesOff.*) wx's answer drops the name:
    // nothing opens, and a UTF-8 name still opens through GTK's chooser.
    if (!platform::ToolkitPatchOn(platform::ToolkitPatch::ChooserFileNames)) {
        EXPECT_EQ(Editor()->GetFileName(), before);
        const wxString plain = m_dir.Write(wxString::FromUTF8("plain é.rb"), "puts 5\n");
        {
            ChooserAnswer chooser(plain.utf8_string());
            RunAndSettle([this] { ChooseMenuItem(wxID_OPEN); });
            EXPECT_TRUE(chooser.Taken()) << "no chooser took the file";
        }
        EXPECT_EQ(Editor()->GetFileName(), plain);
        EXPECT_EQ(Editor()->GetText(), "puts 5\n");
        return;
    }
    TwEditor* editor = Editor();
    ASSERT_EQ(editor->GetFileName(), name);
    EXPECT_EQ(editor->GetText(), "puts 1\n");
    TwEditorFrame* frame = wxGetApp().m_frame;
    EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(frame->GetHandle()))),
              "Tarnwick - " + folder + "/bad\xef\xbf\xbd" + "byte.rb");
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    ASSERT_TRUE(notebook);
    EXPECT_EQ(notebook->GetPageText(size_t(notebook->GetSelection())).utf8_string(),
              "bad\xef\xbf\xbd"
              "byte.rb");

    editor->AppendText("puts 2\n");
    RunAndSettle([this] { ChooseMenuItem(wxID_SAVE); });
    EXPECT_EQ(twtest::ReadBytes(name), "puts 1\nputs 2\n");
    EXPECT_FALSE(editor->GetModify());

    // Save As, GTK's chooser showing the document's own name readably and
    // taking it as proposed: the file is the document's own, which is there,
    // and replacing it is asked as for any other name.
    editor->AppendText("puts 3\n");
    {
        ChooserAnswer chooser;
        twtest::ScriptedMessageBox boxes; // made last, asked first
        boxes.Answer(wxYES);
        RunAndSettle([this] { ChooseMenuItem(wxID_SAVEAS); });
        EXPECT_TRUE(chooser.Taken()) << "no chooser took the name it proposed";
        // GTK may have completed it to the file as it lists it, once it had
        // read the folder.
        EXPECT_EQ(chooser.Proposed().rfind("bad\xef\xbf\xbd"
                                           "byte.rb",
                                           0),
                  0u)
            << chooser.Proposed();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].caption, "File exists");
    }
    EXPECT_EQ(twtest::ReadBytes(name), "puts 1\nputs 2\nputs 3\n");
    EXPECT_EQ(Editor()->GetFileName(), name);
    editor->DeleteRange(editor->PositionFromLine(2), 7);
    RunAndSettle([this] { ChooseMenuItem(wxID_SAVE); });

    // A name that is not text cannot be typed: the file is there to be
    // chosen in the chooser's list.
    const wxString copy(std::string(folder + "/copy\xfe\xc3.rb").c_str(), *wxConvFileName);
    m_dir.Write(copy.AfterLast('/'), "");
    {
        twtest::ScriptedFileNames chooser;
        chooser.Answer(copy);
        RunAndSettle([this] { ChooseMenuItem(wxID_SAVEAS); });
    }
    EXPECT_EQ(twtest::ReadBytes(copy), "puts 1\nputs 2\n");

    // Through the configuration file into a list of the next start's.
    wxFileHistory* history = frame->GetOptions().GetFileHistory();
    ASSERT_TRUE(history);
    ASSERT_GE(history->GetCount(), 2u);
    EXPECT_EQ(history->GetHistoryFile(0), copy);
    EXPECT_EQ(history->GetHistoryFile(1), name);
    frame->GetOptions().SaveFileConfig(*wxConfigBase::Get());
    wxConfigBase::Get()->Flush();
    EXPECT_NE(twtest::ReadBytes(m_dir.File("walk.ini"))
                  .find("bad\xff"
                        "byte.rb"),
              std::string::npos)
        << "the configuration file names the file by its bytes";
    std::unique_ptr<wxConfigBase> reread = OpenConfigFile(m_dir.File("walk.ini"), false).config;
    TwEditorOptions next = wxGetApp().CreateStartupOptions();
    wxFileHistory* restored = next.SetFileHistory(new TwRecentFiles(9), false);
    next.LoadFileConfig(*reread);
    ASSERT_GE(restored->GetCount(), 2u);
    EXPECT_EQ(restored->GetHistoryFile(0), copy);
    EXPECT_EQ(restored->GetHistoryFile(1), name);

    // Opened from the recent files: the File menu shows the name readably.
    RunAndSettle([&] { notebook->ClosePage(notebook->FindEditorPageByFileName(name), true); });
    ASSERT_EQ(notebook->FindEditorPageByFileName(name), -1);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(wxID_FILE2);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->GetItemLabelText().utf8_string().find("bad\xef\xbf\xbd"
                                                            "byte.rb") != std::string::npos)
        << item->GetItemLabelText().utf8_string();
    RunAndSettle([this] { ChooseMenuItem(wxID_FILE2); });
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetFileName(), name);
    EXPECT_EQ(Editor()->GetText(), "puts 1\nputs 2\n");
}

// A file whose name is not UTF-8, taken as GTK's chooser lists it ("bad\uFFFD
// byte.rb (invalid encoding)"): clicked in Save As's list, which puts that
// name in the name field, or completed as typed in File > Open. Either is
// the file itself, and no file of the shown name is made or opened.
TEST_F(FileEncodings, AFileChosenByTheNameTheChooserShowsIsThatFile)
{
    const std::string folder = m_dir.Path().utf8_string();
    const std::string bytes = folder + "/bad\xff"
                                       "byte.rb";
    const wxString name(bytes.c_str(), *wxConvFileName);
    m_dir.Write(name.AfterLast('/'), "puts 4\n");
    const std::string shown = folder + "/" + ShownName(bytes);
    ASSERT_NE(shown.find("\xef\xbf\xbd"), std::string::npos) << shown;
    const wxString invented = wxString::FromUTF8(shown.c_str());

    const wxString text = Editor()->GetText();
    {
        ChooserAnswer chooser(shown, true);
        twtest::ScriptedMessageBox boxes; // made last, asked first
        boxes.Answer(wxYES);
        RunAndSettle([this] { ChooseMenuItem(wxID_SAVEAS); });
        EXPECT_TRUE(chooser.Taken()) << "no chooser took the name";
        EXPECT_EQ(boxes.Shown().size(), 1u) << "replacing the file was not asked";
    }
    EXPECT_EQ(twtest::ReadBytes(name), text.utf8_string());
    EXPECT_FALSE(wxFileExists(invented));
    EXPECT_EQ(Editor()->GetFileName(), name);

    RunAndSettle([&] {
        wxGetApp().m_frame->GetEditorNotebook()->ClosePage(
            wxGetApp().m_frame->GetEditorNotebook()->FindEditorPageByFileName(name), true);
    });
    {
        ChooserAnswer chooser(shown, true);
        RunAndSettle([this] { ChooseMenuItem(wxID_OPEN); });
        EXPECT_TRUE(chooser.Taken()) << "no chooser took the name";
    }
    EXPECT_EQ(Editor()->GetFileName(), name);
    EXPECT_EQ(Editor()->GetText(), text);
    EXPECT_FALSE(wxFileExists(invented));
}

namespace {

// Plays one step on each showing of GTK's file chooser while alive, in order,
// given the chooser's window once GTK has mapped it. A step ends the chooser;
// one left open, or a showing more than the steps, is cancelled and fails the
// test, so that nothing hangs. (The toolkit's native chooser is no top-level
// window of wx's list, where ModalScript looks.)
class ChooserSteps : private wxModalDialogHook
{
public:
    using Step = std::function<void(GtkWindow*)>;
    explicit ChooserSteps(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_ticker([this] { return Tick(); })
    {
        Register();
    }
    ~ChooserSteps() override { Unregister(); }
    ChooserSteps(const ChooserSteps&) = delete;
    ChooserSteps& operator=(const ChooserSteps&) = delete;

    size_t Played() const { return m_played; }

private:
    // The toolkit's chooser goes through the hooks twice a showing.
    int Enter(wxDialog* dialog) override
    {
        if (wxDynamicCast(dialog, wxFileDialog) && dialog != m_showing) {
            m_showing = dialog;
            m_played_this = false;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_showing)
            m_showing = nullptr;
    }
    bool Tick()
    {
        if (!m_showing || m_played_this)
            return false;
        auto* chooser = static_cast<GtkWidget*>(m_showing->GetHandle());
        if (!chooser || !gtk_widget_get_mapped(chooser))
            return false;
        m_played_this = true;
        if (m_played < m_steps.size())
            m_steps[m_played++](GTK_WINDOW(chooser));
        else
            ADD_FAILURE() << "the chooser showed once more than the steps";
        if (m_showing && gtk_widget_get_mapped(chooser)) {
            ADD_FAILURE() << "the chooser was left open";
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        }
        return false;
    }

    std::vector<Step> m_steps;
    size_t m_played = 0;
    wxDialog* m_showing = nullptr;
    bool m_played_this = false;
    twtest::ModalTicker m_ticker;
};

// The chooser given the keyboard as a user gives it: the pointer over it
// (without a window manager the keyboard follows the pointer); false when
// the keyboard did not come.
bool KeyboardInChooser(GtkWindow* chooser)
{
    gtk_window_present(chooser);
    twtest::WindowManager::KeyboardFollowsPointer();
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(chooser)), &x, &y);
    wxUIActionSimulator().MouseMove(x + gtk_widget_get_allocated_width(GTK_WIDGET(chooser)) / 2,
                                    y + 4);
    return twtest::PumpUntil([chooser] { return gtk_window_has_toplevel_focus(chooser); });
}

// Answered from the real keyboard as a user answers it: all of Name selected,
// the text typed over it and Tab, which takes the name the chooser completes
// it to (at once, or once it has read the folder); once Name holds
// `completedTo`, Enter. Waits until the chooser has closed.
ChooserSteps::Step TypeIntoName(twtest::RealKeyboard& keyboard, const std::string& text,
                                const std::string& completedTo)
{
    return [&keyboard, text, completedTo](GtkWindow* chooser) {
        ASSERT_TRUE(KeyboardInChooser(chooser));
        ASSERT_TRUE(GTK_IS_ENTRY(gtk_window_get_focus(chooser)))
            << "the keyboard is not in the chooser's Name";
        GtkEntry* name = GTK_ENTRY(gtk_window_get_focus(chooser));
        std::vector<twtest::BurstKey> keys = {{XK_a, true}};
        for (const char ch : text)
            keys.push_back({KeySym(static_cast<unsigned char>(ch)), false});
        keys.push_back({XK_Tab, false});
        ASSERT_TRUE(keyboard.Burst(keys));
        // A Tab that came before the chooser had read the folder can go
        // unanswered on a loaded machine: the user presses it again, which
        // the chooser takes as a completion asked again, never as a move.
        int rounds = 0;
        bool typed = true;
        ASSERT_TRUE(twtest::PumpUntil([&] {
            if (std::string(gtk_entry_get_text(name)).find(completedTo) != std::string::npos)
                return true;
            if (typed && ++rounds % 100 == 0)
                typed = keyboard.Burst({{XK_Tab, false}});
            return false;
        })) << "Name shows "
            << gtk_entry_get_text(name);
        ASSERT_TRUE(keyboard.Burst({{XK_Return, false}}));
        ASSERT_TRUE(twtest::PumpUntil([chooser] {
            return !gtk_widget_get_mapped(GTK_WIDGET(chooser));
        })) << "Enter did not answer the chooser";
    };
}

// Escape pressed in the chooser.
ChooserSteps::Step PressEscape(twtest::RealKeyboard& keyboard)
{
    return [&keyboard](GtkWindow* chooser) {
        ASSERT_TRUE(KeyboardInChooser(chooser));
        ASSERT_TRUE(keyboard.Burst({{XK_Escape, false}}));
        ASSERT_TRUE(
            twtest::PumpUntil([chooser] { return !gtk_widget_get_mapped(GTK_WIDGET(chooser)); }));
    };
}

} // namespace

// Save As over a file whose name is not UTF-8, chosen as a user chooses it:
// its folder typed into Name, which the chooser completes to the file as it
// lists it ("bad\uFFFDbyte.rb (invalid encoding)"), and Enter. The file is
// there, so the user is asked before it is replaced, as for any name: No
// leaves its bytes alone and the user in the chooser, Yes writes the page's
// text over them.
TEST_F(FileEncodings, SaveAsAsksBeforeReplacingAFileWhoseNameIsNotUtf8)
{
    ASSERT_TRUE(m_keyboard.IsOpen());
    const wxString folder = m_dir.File("d");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const std::string bytes = folder.utf8_string() + "/bad\xff"
                                                     "byte.rb";
    const wxString name(bytes.c_str(), *wxConvFileName);
    m_dir.Write("d/" + name.AfterLast('/'), "puts 4\n");
    TwEditor* editor = Editor();
    editor->SetText("puts 5\n");
    const wxString before = editor->GetFileName();
    const std::string typed = folder.utf8_string() + "/";
    const std::string completed = "bad\xef\xbf\xbd"
                                  "byte.rb (invalid encoding)";
    const wxString asked = wxString::FromUTF8("A file named 'bad\xef\xbf\xbd"
                                              "byte.rb' already exists in '") +
                           folder + "'.\nDo you want to replace it?";
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxNO);
        ChooserSteps user({TypeIntoName(m_keyboard, typed, completed), PressEscape(m_keyboard)});
        RunAndSettle([this] { ChooseMenuItem(wxID_SAVEAS); });
        EXPECT_EQ(user.Played(), 2u) << "No did not leave the user in the chooser";
        ASSERT_EQ(boxes.Shown().size(), 1u) << "replacing the file was not asked";
        EXPECT_EQ(boxes.Shown()[0].message, asked);
        EXPECT_EQ(boxes.Shown()[0].caption, "File exists");
        EXPECT_TRUE(boxes.Shown()[0].style & wxNO_DEFAULT);
    }
    EXPECT_EQ(twtest::ReadBytes(name), "puts 4\n");
    EXPECT_EQ(Editor(), editor) << "a page was opened";
    EXPECT_EQ(editor->GetFileName(), before);
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxYES);
        ChooserSteps user({TypeIntoName(m_keyboard, typed, completed)});
        RunAndSettle([this] { ChooseMenuItem(wxID_SAVEAS); });
        EXPECT_EQ(user.Played(), 1u);
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    // The copy saved is the page shown now.
    EXPECT_EQ(twtest::ReadBytes(name), "puts 5\n");
    EXPECT_EQ(Editor()->GetFileName(), name);
    EXPECT_FALSE(Editor()->GetModify());
    editor->SetSavePoint();
    wxArrayString made;
    wxDir::GetAllFiles(folder, &made);
    EXPECT_EQ(made.size(), 1u) << "a file of the name the chooser shows was made";
}

// The recent files go through the configuration file's text and come back as
// the same names, whatever bytes and characters the names hold.
TEST(RecentFileNames, HostileNamesComeBackFromTheConfigurationFile)
{
    const char* const names[] = {
        "bad\xff"
        "byte.rb",
        "caf\xc3\xa9.rb",
        "\xc3( no character.rb",
        "cut \xe2\x82.rb",
        "\xe9\xe8 Latin-1.rb",
        "tab\tname.rb",
        "line\r\nend.rb",
        "ctrl\x01\x1f\x7f.rb",
        "$HOME and ${X} and %s.rb",
        "back\\slash\\n.rb",
        " blank at both ends ",
        "\"quoted\".rb",
        "semi;colon #hash =equals [group].rb",
        "Case.rb",
        "case.rb",
    };
    twtest::TempDir dir;
    wxArrayString files;
    for (const char* name : names) {
        const wxString file = dir.Write(wxString(name, *wxConvFileName), "x");
        ASSERT_EQ(twtest::ReadBytes(file), "x") << name;
        files.Add(file);
    }
    const wxString path = dir.File("recent.ini");
    {
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        wxFileHistory* history = options.SetFileHistory(new TwRecentFiles(20), false);
        for (size_t i = files.size(); i-- > 0;)
            history->AddFileToHistory(files[i]);
        std::unique_ptr<wxConfigBase> config = OpenConfigFile(path, false).config;
        options.SaveFileConfig(*config);
        config->Flush();
    }
    TwEditorOptions options = wxGetApp().CreateStartupOptions();
    wxFileHistory* history = options.SetFileHistory(new TwRecentFiles(20), false);
    options.LoadFileConfig(*OpenConfigFile(path, false).config);
    ASSERT_EQ(history->GetCount(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(history->GetHistoryFile(i), files[i]) << names[i];
}
