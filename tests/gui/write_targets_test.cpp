// Every command that writes a user's file, pointed at a named pipe or a
// device: the node stays what it is, the user is told what stands there, and
// the document keeps its unsaved changes. One check in the file writer
// decides this for all of them.
#include "dialogs/export_layout.h"
#include "dialogs/tw_editor_export_dialog.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/tw_editor.h"
#include "gui/modal_dialog_script.h"
#include "keymacros/key_macro.h"
#include "started_program.h"
#include "support/file_choosers.h"
#include "ui/command_ids.h"

#include <wx/checkbox.h>

#include <ostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Node
{
    const char* name;
    const char* testName;
    mode_t type;
    const char* said; // what the message names it
    std::function<bool(const wxString& path)> make;
};

const Node NODES[] = {
    {"a named pipe", "NamedPipe", S_IFIFO, "It is a named pipe (FIFO), not a file.",
     [](const wxString& p) { return ::mkfifo(p.fn_str(), 0644) == 0; }},
    {"a device", "Device", S_IFCHR, "It is a device, not a file.",
     [](const wxString& p) { return ::mknod(p.fn_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
};

// Names the case in the test's name and its report.
void PrintTo(const Node& node, std::ostream* out)
{
    *out << node.name;
}

mode_t TypeAt(const wxString& path)
{
    struct stat info;
    return ::lstat(path.fn_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

class WriteTargets : public twtest::StartedProgram, public testing::WithParamInterface<Node>
{
protected:
    TwEditor* Editor() const { return wxGetApp().m_frame->GetEditor(-1); }
    wxString Document() const { return m_dir.File("a.rb"); }
    wxString Configuration() const { return m_dir.File("walk.ini"); }

    // The export dialog, answered with the format and the target itself
    // (no extension added to it), then the exporter's own questions.
    void Export(int format, const wxString& target)
    {
        twtest::ModalScript script({[&](wxDialog& dialog) {
            auto* exportDialog = dynamic_cast<TwEditorExportDialog*>(&dialog);
            ASSERT_NE(exportDialog, nullptr) << dialog.GetTitle();
            wxDynamicCast(dialog.FindWindow(ID_TWE_EXPORT_EXTENSION_CHECKBOX), wxCheckBox)
                ->SetValue(false);
            exportDialog->SetFileFormat(format);
            exportDialog->SetFileName(target);
            twtest::PressButton(dialog, wxID_OK);
        }});
        ChooseMenuItem(ID_TWE_EXPORT);
    }

    // Save As, the chooser answered with the target.
    void SaveAs(const wxString& target)
    {
        twtest::ScriptedFileNames chooser;
        chooser.Answer(target);
        ChooseMenuItem(wxID_SAVEAS);
        EXPECT_EQ(chooser.Pending(), 0u);
    }
};

struct Command
{
    const char* name;
    // Where the node goes: the document's own file, the configuration, or a
    // new name that the command is given.
    enum Where
    {
        DocumentFile,
        ConfigurationFile,
        NewName
    } where;
    std::function<void(const wxString& target)> run;
};

} // namespace

TEST_P(WriteTargets, NoCommandReplacesTheNodeWithAFile)
{
    const Node& node = GetParam();
    // Making a device needs a privilege (CAP_MKNOD) the run may lack.
    const wxString probe = m_dir.File("probe");
    if (!node.make(probe))
        GTEST_SKIP() << "this process cannot make " << node.name;
    ASSERT_EQ(::unlink(probe.fn_str()), 0);

    std::vector<Command> commands = {
        {"Save As", Command::NewName, [this](const wxString& t) { SaveAs(t); }},
        {"Save", Command::DocumentFile, [this](const wxString&) { ChooseMenuItem(wxID_SAVE); }},
        {"Save All", Command::DocumentFile,
         [this](const wxString&) { ChooseMenuItem(ID_TWE_SAVE_ALL); }},
        {"a key macro", Command::ConfigurationFile,
         [](const wxString&) {
             // A text of its own each time, so that there is always a change to write.
             static int saved = 0;
             KeyMacro macro("m1", wxString::Format("precious %d", ++saved), false, wxString());
             GetKeyMacroManager()->Save(&macro);
         }},
        {"Save preferences", Command::ConfigurationFile,
         [this](const wxString&) { ChooseMenuItem(ID_TWE_SAVE_PREFERENCES); }},
    };
    const char* formats[] = {"HTML", "XHTML", "PDF", "RTF", "LaTeX", "XML"};
    for (int format = TWE_EXPORT_FORMAT_HTML; format <= TWE_EXPORT_FORMAT_XML; ++format)
        commands.push_back({formats[format], Command::NewName,
                            [this, format](const wxString& t) { Export(format, t); }});

    Editor()->AppendText("# unsaved\n");
    for (const Command& command : commands) {
        SCOPED_TRACE(std::string(command.name) + " onto " + node.name);
        const wxString target = command.where == Command::DocumentFile        ? Document()
                                : command.where == Command::ConfigurationFile ? Configuration()
                                                                              : m_dir.File("node");
        const wxString moved = m_dir.File("moved");
        if (command.where != Command::NewName) {
            ASSERT_EQ(::rename(target.fn_str(), moved.fn_str()), 0);
        }
        ASSERT_TRUE(node.make(target)) << "cannot make the node";

        twtest::ScriptedMessageBox boxes;
        for (int i = 0; i < 4; ++i)
            boxes.Answer(wxOK);
        RunAndSettle([&] { command.run(target); });
        EXPECT_EQ(TypeAt(target), node.type) << "the node was replaced";
        bool told = false;
        for (const twtest::MessageBoxRequest& box : boxes.Shown())
            told = told || (box.message.Contains("'" + target + "'") &&
                            box.message.Contains(node.said) && (box.style & wxICON_ERROR));
        EXPECT_TRUE(told) << "no message names the file and what it is";
        EXPECT_TRUE(Editor()->GetModify()) << "the document lost its unsaved mark";
        EXPECT_EQ(Editor()->GetFileName(), Document());

        ASSERT_EQ(::unlink(target.fn_str()), 0);
        if (command.where != Command::NewName) {
            ASSERT_EQ(::rename(moved.fn_str(), target.fn_str()), 0);
        }
    }
    Editor()->SetSavePoint();
}

INSTANTIATE_TEST_SUITE_P(Nodes, WriteTargets, testing::ValuesIn(NODES),
                         [](const testing::TestParamInfo<Node>& node) {
                             return std::string(node.param.testName);
                         });
