// The toolbar: its tools come in fixed groups chosen by the toolbar word,
// separators only after tools, the debugger tools always last.
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace {

// Stands for a separator in the expected lists. Ids writes it wherever the toolbar holds one, and
// the tests compare that list whole with one put together by Cat, so a missing, extra or misplaced
// separator fails just as a wrong tool does. It has to differ from the id of each tool listed.
constexpr int SEP = -1;
// The toolbar word InitForNotebook leaves in toolbarOptions. The table of cases sets it by hand
// with menuFlags 0, to get the same groups without Save all.
constexpr int PRESET = 6000;

// In toolbar order, since vectors compare element by element. Every expected list ends with these
// five, even the one for word 0.
const std::vector<int> DEBUG_TOOLS = {ID_TWE_DEBUG_RUN, ID_TWE_DEBUG_NEXT, ID_TWE_DEBUG_STEP_INTO,
                                      ID_TWE_DEBUG_STEP_OUT, ID_TWE_DEBUG_QUIT};
const std::vector<int> BOOKMARK_TOOLS = {ID_TWE_BOOKMARK_TOGGLE,   ID_TWE_BOOKMARK_FIRST,
                                         ID_TWE_BOOKMARK_PREVIOUS, ID_TWE_BOOKMARK_NEXT,
                                         ID_TWE_BOOKMARK_LAST,     ID_TWE_BOOKMARK_CLEAR};

// Joins the lists in the order given, so named groups and ids written in place can be mixed. A
// lone {SEP} is a list of one element: Cat({{SEP}, DEBUG_TOOLS}) gives six ints, SEP first.
std::vector<int> Cat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Walks the toolbar by position, so the result is in the order the tools stand. A control such as
// the find box is no separator and appears under its own id.
std::vector<int> Ids(const wxToolBar& toolBar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < toolBar.GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolBar.GetToolByPos(static_cast<int>(i));
        ids.push_back(tool->IsSeparator() ? SEP : tool->GetId());
    }
    return ids;
}

// Each test gets a new frame with an empty toolbar. The toolbar is the frame's child and goes with
// it, so TearDown destroys the frame alone.
class ToolbarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "toolbar");
        toolBar = frame->CreateToolBar();
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxToolBar* toolBar = nullptr;
};

} // namespace

TEST_F(ToolbarTest, PresetWithNotebookHoldsEveryGroupButTheFindBox)
{
    TwEditorMenuManager manager;
    manager.InitForNotebook();
    EXPECT_EQ(manager.toolbarOptions, PRESET);
    ASSERT_TRUE(manager.CreateToolBar(toolBar));
    // Thirty entries: 25 tools and 5 separators, one after each group but the last.
    EXPECT_EQ(Ids(*toolBar),
              Cat({{wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, ID_TWE_SAVE_ALL, SEP, wxID_CUT,
                    wxID_COPY, wxID_PASTE, SEP, wxID_UNDO, wxID_REDO, SEP, ID_TWE_FIND_PREV,
                    wxID_FIND, ID_TWE_FIND_NEXT, ID_TWE_REPLACE, SEP},
                   BOOKMARK_TOOLS,
                   {SEP},
                   DEBUG_TOOLS}));

    // Labels, tooltips and status texts, tool by tool.
    struct Texts
    {
        int id;
        const char* label;
        const char* shortHelp;
        const char* longHelp;
    };
    // One row for each of the 25 tools above. Label and tooltip have their own columns because
    // they can differ: "Clear all bookmarks" has the tooltip "Clear bookmarks", and "Step Out" has
    // "Step out". The match is exact, case included.
    const Texts texts[] = {
        {wxID_NEW, "New", "New", "Clear editor for new file"},
        {wxID_OPEN, "Open...", "Open...", "Open a file to edit"},
        {wxID_SAVE, "Save", "Save", "Save current file"},
        {wxID_SAVEAS, "Save as...", "Save as...", "Save to a specific filename..."},
        {ID_TWE_SAVE_ALL, "Save all files", "Save all files", "Save all open files"},
        {wxID_CUT, "Cut", "Cut", "Cut selected text"},
        {wxID_COPY, "Copy", "Copy", "Copy selected text"},
        {wxID_PASTE, "Paste", "Paste", "Paste text at cursor"},
        {wxID_UNDO, "Undo", "Undo", "Undo last editing"},
        {wxID_REDO, "Redo", "Redo", "Redo last undo"},
        {ID_TWE_FIND_PREV, "Find Prior", "Find Prior",
         "Search backward for next occurance in document"},
        {wxID_FIND, "Find...", "Find...", "Find text in document..."},
        {ID_TWE_FIND_NEXT, "Find next", "Find next", "Find next occurance in document"},
        {ID_TWE_REPLACE, "Replace...", "Replace...", "Replace text in document"},
        {ID_TWE_BOOKMARK_TOGGLE, "Toggle bookmark", "Toggle bookmark",
         "Toggle a bookmark on cursor line"},
        {ID_TWE_BOOKMARK_FIRST, "First bookmark", "First bookmark", "Goto first bookmark"},
        {ID_TWE_BOOKMARK_PREVIOUS, "Previous bookmark", "Previous bookmark",
         "Goto previous bookmark"},
        {ID_TWE_BOOKMARK_NEXT, "Next bookmark", "Next bookmark", "Goto next bookmark"},
        {ID_TWE_BOOKMARK_LAST, "Last bookmark", "Last bookmark", "Goto last bookmark"},
        {ID_TWE_BOOKMARK_CLEAR, "Clear all bookmarks", "Clear bookmarks", "Clear all bookmarks"},
        {ID_TWE_DEBUG_RUN, "Run/Cont Debugger", "Run/Cont Debugger", "Run/Continue Debugger"},
        {ID_TWE_DEBUG_NEXT, "Next Line", "Next Line", "Next Line"},
        {ID_TWE_DEBUG_STEP_INTO, "Step Into", "Step Into", "Step into function"},
        {ID_TWE_DEBUG_STEP_OUT, "Step Out", "Step out", "Step out of function"},
        {ID_TWE_DEBUG_QUIT, "Quit Debugger", "Quit Debugger", "Quit Debugger"},
    };
    for (const Texts& t : texts) {
        const wxToolBarToolBase* tool = toolBar->FindById(t.id);
        // Stops here when a tool is missing, as the checks below read through the pointer.
        ASSERT_TRUE(tool) << t.id;
        EXPECT_EQ(tool->GetLabel(), t.label) << t.id;
        EXPECT_EQ(tool->GetShortHelp(), t.shortHelp) << t.id;
        EXPECT_EQ(tool->GetLongHelp(), t.longHelp) << t.id;
        EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL) << t.id;
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << t.id;
        // Only Save and Save all start disabled.
        EXPECT_EQ(tool->IsEnabled(), t.id != wxID_SAVE && t.id != ID_TWE_SAVE_ALL) << t.id;
    }
}

TEST_F(ToolbarTest, GroupsFollowTheToolbarWord)
{
    struct Case
    {
        const char* name;
        int word;
        // Save all needs more than the notebook flag: the row with word 0 sets TWE_MENU_NOTEBOOK
        // and still expects the debugger tools alone.
        int menuFlags;
        bool toolFirst; // the toolbar already holds a tool
        std::vector<int> expected;
    };
    // The row with the find box has to stay last: the checks after the loop read the toolbar as
    // that row left it.
    const std::vector<Case> cases = {
        {"preset without notebook has no save all", PRESET, 0, false,
         Cat({{wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, SEP, wxID_CUT, wxID_COPY, wxID_PASTE,
               SEP, wxID_UNDO, wxID_REDO, SEP, ID_TWE_FIND_PREV, wxID_FIND, ID_TWE_FIND_NEXT,
               ID_TWE_REPLACE, SEP},
              BOOKMARK_TOOLS,
              {SEP},
              DEBUG_TOOLS})},
        {"word 0 gives the debugger tools alone", 0, TWE_MENU_NOTEBOOK, false, DEBUG_TOOLS},
        {"undo first without a separator", TWE_TOOLBAR_EDIT_UNDOREDO, 0, false,
         Cat({{wxID_UNDO, wxID_REDO, SEP}, DEBUG_TOOLS})},
        {"file groups take no separators", TWE_TOOLBAR_FILE_OPEN | TWE_TOOLBAR_FILE_SAVE, 0, false,
         Cat({{wxID_OPEN, wxID_SAVE, wxID_SAVEAS, SEP}, DEBUG_TOOLS})},
        {"a tool already there brings a separator", TWE_TOOLBAR_EDIT_CUTCOPYPASTE, 0, true,
         Cat({{4242, SEP, wxID_CUT, wxID_COPY, wxID_PASTE, SEP}, DEBUG_TOOLS})},
        {"find box between find and bookmarks",
         TWE_TOOLBAR_EDIT_FINDREPLACE | TWE_TOOLBAR_EDIT_FINDCOMBO | TWE_TOOLBAR_BOOKMARK, 0, false,
         Cat({{ID_TWE_FIND_PREV, wxID_FIND, ID_TWE_FIND_NEXT, ID_TWE_REPLACE, SEP,
               ID_TWE_TOOLBAR_FIND_COMBO, SEP},
              BOOKMARK_TOOLS,
              {SEP},
              DEBUG_TOOLS})},
    };
    for (const Case& c : cases) {
        // All rows share one toolbar. Tools left from the row before would show up in Ids and
        // could bring a leading separator, as the row with toolFirst expects.
        toolBar->ClearTools();
        if (c.toolFirst)
            toolBar->AddTool(4242, "mine", wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TOOLBAR));
        // A new manager for each row, so that no setting carries over.
        TwEditorMenuManager manager;
        manager.toolbarOptions = c.word;
        manager.menuFlags = c.menuFlags;
        // Expected to be true for word 0 as well, since the debugger tools are still added.
        EXPECT_TRUE(manager.CreateToolBar(toolBar)) << c.name;
        EXPECT_EQ(Ids(*toolBar), c.expected) << c.name;
    }

    // The find box is an empty combo box added as a control.
    const wxToolBarToolBase* box = toolBar->FindById(ID_TWE_TOOLBAR_FIND_COMBO);
    // GetControl may be asked only of a tool that holds a control, so the test stops here
    // otherwise.
    ASSERT_TRUE(box && box->IsControl());
    // Gives null when the control is of another class, which the next check catches before the
    // pointer is used.
    auto* combo = wxDynamicCast(box->GetControl(), wxComboBox);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->GetName(), "comboBox");
    EXPECT_EQ(combo->GetValue(), "");
    EXPECT_EQ(combo->GetCount(), 0u);
    // wxWidgets requires a control added to a toolbar to be created as that toolbar's child.
    EXPECT_EQ(combo->GetParent(), toolBar);
}

// The manager is set up as in the first test, where CreateToolBar returns true, so the false here
// comes from the null toolbar alone.
TEST_F(ToolbarTest, MissingToolbarAddsNothing)
{
    TwEditorMenuManager manager;
    manager.InitForNotebook();
    EXPECT_FALSE(manager.CreateToolBar(nullptr));
}
