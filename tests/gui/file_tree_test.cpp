// The sidebar's tree of open documents: the path helpers on a bare tree, and
// the frame's rebuild as pages open, change, close and get selected.
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_file_tree.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/treectrl.h>

namespace {

wxArrayString Path(std::initializer_list<const char*> texts)
{
    wxArrayString path;
    for (const char* text : texts)
        path.Add(text);
    return path;
}

// The tree below the root as indented lines; a modified item ends in " (red)"
// (whichever shade of red reads on the tree), a bold one in " (bold)".
wxString Outline(wxTreeCtrl* tree, const wxTreeItemId& parent, int depth = 0)
{
    wxString text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie)) {
        text += wxString(' ', depth * 2) + tree->GetItemText(item);
        const wxColour colour = tree->GetItemTextColour(item);
        if (colour.IsOk() && colour.Red() > 2 * colour.Green() && colour.Red() > 2 * colour.Blue())
            text += " (red)";
        if (tree->IsBold(item))
            text += " (bold)";
        text += "\n" + Outline(tree, item, depth + 1);
    }
    return text;
}

wxString Outline(wxTreeCtrl* tree)
{
    return Outline(tree, tree->GetRootItem());
}

class TreeFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window = new wxFrame(nullptr, wxID_ANY, "tree");
        m_tree = new wxTreeCtrl(m_window, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    }
    void TearDown() override { m_window->Destroy(); }

    wxFrame* m_window = nullptr;
    wxTreeCtrl* m_tree = nullptr;
};

} // namespace

TEST_F(TreeFixture, FindingAndMakingPaths)
{
    EXPECT_FALSE(FindTreePath(nullptr, Path({"a"}), TW_TREE_FIND_OR_MAKE).IsOk());
    EXPECT_FALSE(FindTreePath(m_tree, wxArrayString(), TW_TREE_FIND_OR_MAKE).IsOk());
    // Finding only makes nothing, not even a root.
    EXPECT_FALSE(FindTreePath(m_tree, Path({"g", "f"}), TW_TREE_FIND).IsOk());
    EXPECT_FALSE(m_tree->GetRootItem().IsOk());

    const wxTreeItemId leaf = FindTreePath(m_tree, Path({"g", "f", "x"}), TW_TREE_FIND_OR_MAKE);
    EXPECT_EQ(Outline(m_tree), "g\n  f\n    x\n");
    EXPECT_EQ(FindTreePath(m_tree, Path({"g", "f", "x"}), TW_TREE_FIND), leaf);
    EXPECT_EQ(FindTreePath(m_tree, Path({"g", "f", "x"}), TW_TREE_FIND_OR_MAKE), leaf);
    EXPECT_FALSE(FindTreePath(m_tree, Path({"g", "F", "x"}), TW_TREE_FIND).IsOk());
    EXPECT_FALSE(FindTreePath(m_tree, Path({"g", "f", "x", "deeper"}), TW_TREE_FIND).IsOk());

    // Mode 2 reuses folders but always adds the last item.
    const wxTreeItemId twin = FindTreePath(m_tree, Path({"g", "f", "x"}), TW_TREE_FIND_OR_ADD_LEAF);
    EXPECT_NE(twin, leaf);
    FindTreePath(m_tree, Path({"g", "e", "y"}), TW_TREE_FIND_OR_MAKE);
    FindTreePath(m_tree, Path({"h"}), TW_TREE_FIND_OR_MAKE);
    EXPECT_EQ(Outline(m_tree), "g\n  f\n    x\n    x\n  e\n    y\nh\n");

    const wxArrayString path = GetTreeItemPath(m_tree, twin);
    EXPECT_EQ(path, Path({"g", "f", "x"}));
    EXPECT_TRUE(GetTreeItemPath(m_tree, wxTreeItemId()).IsEmpty());

    std::vector<wxTreeItemId> ids;
    EXPECT_EQ(CollectTreeItems(m_tree, m_tree->GetRootItem(), ids, TW_TREE_ALL), 7);
    m_tree->SetItemData(leaf, new TwTreeItemData);
    ids.clear();
    EXPECT_EQ(CollectTreeItems(m_tree, m_tree->GetRootItem(), ids, TW_TREE_WITH_DATA), 1);
    EXPECT_EQ(ids[0], leaf);
    ids.clear();
    EXPECT_EQ(CollectTreeItems(m_tree, m_tree->GetRootItem(), ids, TW_TREE_WITHOUT_DATA), 6);
}

TEST_F(TreeFixture, DeletingItemsAndEmptiedFolders)
{
    const wxTreeItemId x = FindTreePath(m_tree, Path({"g", "f", "x"}), TW_TREE_FIND_OR_MAKE);
    const wxTreeItemId y = FindTreePath(m_tree, Path({"g", "f", "y"}), TW_TREE_FIND_OR_MAKE);
    const wxTreeItemId z = FindTreePath(m_tree, Path({"g", "e", "z"}), TW_TREE_FIND_OR_MAKE);
    const wxTreeItemId top = FindTreePath(m_tree, Path({"h", "t"}), TW_TREE_FIND_OR_MAKE);

    EXPECT_EQ(DeleteTreeItem(m_tree, wxTreeItemId(), true, -1), 0);
    // A folder that keeps children stays.
    EXPECT_EQ(DeleteTreeItem(m_tree, x, true, -1), 1);
    EXPECT_EQ(Outline(m_tree), "g\n  f\n    y\n  e\n    z\nh\n  t\n");
    // The last file of a folder takes the folder with it, unless one level only is allowed.
    DeleteTreeItem(m_tree, y, true, 1);
    EXPECT_EQ(Outline(m_tree), "g\n  f\n  e\n    z\nh\n  t\n");
    EXPECT_EQ(DeleteTreeItem(m_tree, z, true, 2), 2);
    EXPECT_EQ(Outline(m_tree), "g\n  f\nh\n  t\n");
    // A group below the root is never removed.
    DeleteTreeItem(m_tree, top, true, -1);
    EXPECT_EQ(Outline(m_tree), "g\n  f\nh\n");
    EXPECT_TRUE(DeleteTreePath(m_tree, Path({"g"}), false));
    EXPECT_FALSE(DeleteTreePath(m_tree, Path({"nothing"}), false));
    EXPECT_EQ(Outline(m_tree), "h\n");
}

TEST_F(TreeFixture, SortingLeavesTheTopLevelAlone)
{
    for (const char* name : {"b", "a"})
        for (const char* file : {"z", "y"})
            FindTreePath(m_tree, Path({"Top2", name, file}), TW_TREE_FIND_OR_MAKE);
    FindTreePath(m_tree, Path({"Top1"}), TW_TREE_FIND_OR_MAKE);
    SortTreeBranch(m_tree, m_tree->GetRootItem());
    EXPECT_EQ(Outline(m_tree), "Top2\n  a\n    y\n    z\n  b\n    y\n    z\nTop1\n");
}

namespace {

class SidebarFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        options.SetOption(TWE_OPTION_FRAME,
                          wxString::Format("%d", TWE_FRAME_NOTEBOOK | TWE_FRAME_SIDEBAR));
        m_frame = new TwEditorFrame(nullptr, wxID_ANY, "P", wxPoint(0, 0), wxSize(600, 500));
        m_frame->CreateOptions(options);
        m_frame->Show();
        m_notebook = m_frame->GetEditorNotebook();
        m_tree = m_frame->GetFileTreeCtrl();
        wxMkdir(m_dir.File("a"));
        wxMkdir(m_dir.File("b"));
        m_x = m_dir.Write("a/x.rb", "x\n");
        m_y = m_dir.Write("b/y.rb", "y\n");
        m_folderA = wxFileName(m_x).GetPath(wxPATH_GET_VOLUME);
        m_folderB = wxFileName(m_y).GetPath(wxPATH_GET_VOLUME);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    int Page(const wxString& file) { return m_notebook->FindEditorPageByFileName(file); }

    void Activate(const wxTreeItemId& item)
    {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, m_tree, item);
        m_tree->ProcessWindowEvent(event);
    }

    twtest::TempDir m_dir;
    TwEditorFrame* m_frame = nullptr;
    TwEditorNotebook* m_notebook = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxString m_x, m_y, m_folderA, m_folderB;
};

} // namespace

TEST_F(SidebarFixture, ListsOpenDocumentsByFolder)
{
    m_frame->GetEditor()->LoadFile(m_x);
    m_notebook->LoadFile(m_y);
    m_notebook->SetSelection(size_t(Page(m_y)));
    m_frame->UpdateFileTreeCtrl();
    EXPECT_EQ(Outline(m_tree), "Opened files\n  " + m_folderA + "\n    x.rb\n  " + m_folderB +
                                   "\n    y.rb (bold)\n");
    EXPECT_EQ(m_frame->GetEditor()->GetTreeItemId(), m_tree->GetSelection());

    // A modified document turns red; marking it saved turns it back.
    TwEditor* x = m_notebook->GetEditor(Page(m_x));
    x->AddText("more");
    x->UpdateStateFlags(true);
    EXPECT_EQ(Outline(m_tree), "Opened files\n  " + m_folderA + "\n    x.rb (red)\n  " + m_folderB +
                                   "\n    y.rb (bold)\n");
    x->SetSavePoint();
    x->UpdateStateFlags(true);
    EXPECT_FALSE(Outline(m_tree).Contains("(red)"));

    // Activating a file selects its page; groups and folders change nothing.
    Activate(x->GetTreeItemId());
    EXPECT_EQ(m_notebook->GetSelection(), Page(m_x));
    Activate(m_tree->GetItemParent(x->GetTreeItemId()));
    EXPECT_EQ(m_notebook->GetSelection(), Page(m_x));

    // Closing the only document of a folder takes the folder; the group stays.
    m_notebook->ClosePage(Page(m_y), false);
    twtest::PumpEvents();
    m_frame->UpdateFileTreeCtrl();
    EXPECT_EQ(Outline(m_tree), "Opened files\n  " + m_folderA + "\n    x.rb (bold)\n");
}

TEST_F(SidebarFixture, ItemsFollowNamesAndOtherPages)
{
    m_frame->GetEditor()->LoadFile(m_x);
    // A second page showing a file of the same name in the same folder gets its own item.
    m_notebook->NewPage("copy");
    TwEditor* copy = m_frame->GetEditor();
    copy->SetFileName(m_x);
    m_frame->UpdateFileTreeCtrl();
    EXPECT_EQ(Outline(m_tree), "Opened files\n  " + m_folderA + "\n    x.rb\n    x.rb (bold)\n");

    // A new name moves the document's item at once.
    copy->SetFileName(m_dir.File("b/renamed.rb"));
    EXPECT_EQ(Outline(m_tree), "Opened files\n  " + m_folderA + "\n    x.rb\n  " + m_folderB +
                                   "\n    renamed.rb (bold)\n");

    // A page that holds no editor is listed by its title under "Others".
    m_notebook->AddPage(new wxPanel(m_notebook), "notes", false);
    m_frame->UpdateFileTreeCtrl();
    EXPECT_TRUE(Outline(m_tree).EndsWith("Others\n  notes\n"));
    EXPECT_TRUE(Outline(m_tree).StartsWith("Opened files\n"));
}
