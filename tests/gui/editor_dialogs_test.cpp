// The dialogs an editor's commands open come from the set its builder handed
// it: each frame's own, in every page and view; an editor handed none opens
// nothing, and its commands answer that nothing was done.
#include "editor/editor_dialogs.h"
#include "editor/tw_editor.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Notes which dialog was asked for, over which editor; opens none.
class RecordingDialogs : public TwEditorDialogs
{
public:
    void CloseFindReplace() override {}
    void OpenFindReplace(TwEditor& editor, TwEditorFindReplaceData&, bool find) override
    {
        Note(find ? "find" : "replace", editor);
    }
    void InsertText(TwEditor& editor) override { Note("insert text", editor); }
    bool Columnize(TwEditor& editor) override { return Note("columnize", editor); }
    void ShowProperties(TwEditor& editor) override { Note("properties", editor); }
    void EditPreferences(TwEditor& editor) override { Note("preferences", editor); }
    bool EditPrintOptions(TwEditor& editor) override { return Note("print options", editor); }
    bool Export(TwEditor& editor) override { return Note("export", editor); }
    bool Print(TwEditor& editor) override { return Note("print", editor); }
    bool PreviewPrint(TwEditor& editor) override { return Note("preview", editor); }
    bool SetupPrinter(TwEditor& editor) override { return Note("printer setup", editor); }
    bool SetupPrintPage(TwEditor& editor) override { return Note("page setup", editor); }

    std::vector<std::pair<std::string, TwEditor*>> asked;

private:
    bool Note(const std::string& dialog, TwEditor& editor)
    {
        asked.emplace_back(dialog, &editor);
        return true;
    }
};

// Every command of an editor that opens a dialog, with the dialog it opens.
const std::vector<std::pair<int, std::string>> kDialogCommands = {
    {wxID_FIND, "find"},
    {ID_TWE_REPLACE, "replace"},
    {ID_TWE_INSERT_TEXT, "insert text"},
    {ID_TWE_COLUMNIZE, "columnize"},
    {ID_TWE_PROPERTIES, "properties"},
    {ID_TWE_PREFERENCES, "preferences"},
    {ID_TWE_PRINT_OPTIONS, "print options"},
    {ID_TWE_EXPORT, "export"},
    {wxID_PRINT, "print"},
    {wxID_PREVIEW, "preview"},
    {wxID_PRINT_SETUP, "printer setup"},
    {ID_TWE_PRINT_PAGE_SETUP, "page setup"},
};

// Sends the command to the editor as its shortcut or pop-up menu would.
bool Command(wxWindow* target, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(target);
    return target->GetEventHandler()->ProcessEvent(command);
}

// Counts the modal dialogs asked for while alive; each is cancelled unshown.
class ModalDialogCount : public wxModalDialogHook
{
public:
    ModalDialogCount() { Register(); }
    ~ModalDialogCount() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// A frame with a notebook whose editors open their dialogs through `dialogs`
// and whose list of pages opens through `opener`.
TwEditorFrame* MakeFrame(TwEditorDialogs* dialogs, std::function<void(TwEditorNotebook&)> opener)
{
    TwEditorOptions options(0, 0, 0, TWE_FRAME_NOTEBOOK, 0, "untitled.txt", "", "");
    options.SetEditorDialogs(dialogs);
    auto* frame = new TwEditorFrame(nullptr, wxID_ANY, "P", wxPoint(0, 0), wxSize(500, 400));
    frame->SetWindowsListOpener(std::move(opener));
    frame->CreateOptions(options);
    frame->Show();
    twtest::PumpEvents();
    return frame;
}

} // namespace

TEST(EditorDialogs, EachFramesEditorsInEveryPageAndViewOpenTheDialogsOfTheirFrame)
{
    RecordingDialogs dialogs[2];
    std::vector<TwEditorNotebook*> listed[2];
    TwEditorFrame* frames[2];
    for (int i = 0; i < 2; ++i)
        frames[i] = MakeFrame(&dialogs[i], [&listed, i](TwEditorNotebook& notebook) {
            listed[i].push_back(&notebook);
        });

    // The first page, a page made later, and the second view of a split.
    std::vector<TwEditor*> editors[2];
    for (int i = 0; i < 2; ++i) {
        TwEditorNotebook* notebook = frames[i]->GetEditorNotebook();
        ASSERT_TRUE(notebook);
        editors[i].push_back(notebook->GetEditor(0));
        ASSERT_TRUE(notebook->NewPage());
        editors[i].push_back(notebook->GetEditor(1));
        TwEditorSplitter* splitter = frames[i]->GetEditorSplitter(1);
        ASSERT_TRUE(splitter && splitter->SplitVertically(0));
        editors[i].push_back(wxDynamicCast(splitter->GetWindow2(), TwEditor));
        for (TwEditor* editor : editors[i]) {
            ASSERT_TRUE(editor);
            editor->SetText("one two\n");
            editor->SetSelection(0, 3);
        }
    }

    for (int i = 0; i < 2; ++i)
        for (TwEditor* editor : editors[i])
            for (const auto& [id, dialog] : kDialogCommands) {
                dialogs[0].asked.clear();
                dialogs[1].asked.clear();
                EXPECT_TRUE(Command(editor, id)) << dialog;
                const std::vector<std::pair<std::string, TwEditor*>> expected = {{dialog, editor}};
                EXPECT_EQ(dialogs[i].asked, expected) << "frame " << i << ": " << dialog;
                EXPECT_TRUE(dialogs[1 - i].asked.empty()) << "frame " << i << ": " << dialog;
            }

    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Command(editors[i].back(), ID_TWE_WINDOWS));
        const std::vector<TwEditorNotebook*> expected = {frames[i]->GetEditorNotebook()};
        EXPECT_EQ(listed[i], expected) << "frame " << i;
    }

    for (TwEditorFrame* frame : frames)
        frame->Destroy();
    twtest::PumpEvents();
}

TEST(EditorDialogs, AnEditorHandedNoDialogsDoesNothingForTheCommandsThatNeedThem)
{
    // A frame of its own and a bare notebook: neither was handed a dialog
    // set or a list of pages.
    ModalDialogCount modal;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(500, 400));
    auto* notebook = new TwEditorNotebook(frame, wxID_ANY);
    notebook->CreateOptions(TwEditorOptions(0, 0, 0, 0, 0, "untitled.txt", "", ""));
    ASSERT_TRUE(notebook->NewPage());
    frame->Show();
    twtest::PumpEvents();
    const size_t windowsBefore = wxTopLevelWindows.size();

    TwEditor* editor = notebook->GetEditor(0);
    ASSERT_TRUE(editor);
    ASSERT_FALSE(editor->GetOptions().GetEditorDialogs());
    editor->SetText("one two\nthree\n");
    editor->SetSelection(0, 9);
    for (const auto& [id, dialog] : kDialogCommands)
        EXPECT_TRUE(Command(editor, id)) << dialog;
    EXPECT_TRUE(Command(editor, ID_TWE_WINDOWS));
    // What waits for a dialog says that nothing was done.
    EXPECT_FALSE(editor->ShowColumnizeDialog());
    EXPECT_FALSE(editor->EditPrintOptions());
    EXPECT_FALSE(editor->ExportDocument());
    EXPECT_FALSE(editor->PrintDocument());
    EXPECT_FALSE(editor->PreviewPrint());
    EXPECT_FALSE(editor->SetupPrinter());
    EXPECT_FALSE(editor->SetupPrintPage());

    twtest::PumpEvents();
    EXPECT_EQ(modal.shown, 0);
    EXPECT_EQ(wxTopLevelWindows.size(), windowsBefore);
    EXPECT_EQ(editor->GetText(), "one two\nthree\n");
    frame->Destroy();
    twtest::PumpEvents();
}
