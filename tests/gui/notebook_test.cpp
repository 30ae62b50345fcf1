// The document notebook's pages in real windows: name order, titles, the
// page limit, the page-changed reports, closing pages and the bookkeeping of
// a document's sidebar item while pages move and close.
#include "drawn_tabs.h"
#include "gui/user_input.h"
#include "notebook_fixture.h"
#include "platform/toolkit/toolkit_patches.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "support/file_choosers.h"

#include <gtk/gtk.h>

#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <functional>
#include <set>

TEST_F(NotebookTest, PagesAreInsertedInNameOrderAndTitledByFileName)
{
    OpenFile("d.rb");
    OpenFile("b.rb");
    EXPECT_EQ(Titles(), "b.rb|d.rb");

    // Between them; then a second c.rb from another folder after the first.
    TwEditor* first = OpenFile("c.rb");
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("sub")));
    TwEditor* second = OpenFile("sub/c.rb");
    EXPECT_EQ(Titles(), "b.rb|c.rb|c.rb|d.rb");
    EXPECT_EQ(m_notebook->FindEditorPage(first), 1);
    EXPECT_EQ(m_notebook->FindEditorPage(second), 2);
    EXPECT_EQ(m_notebook->GetSelection(), 2); // the page just opened

    // Character-code order: upper case first. A modified page sorts without
    // its mark.
    Modify(first);
    EXPECT_EQ(m_notebook->GetPageText(1), "*c.rb");
    OpenFile("Zed.rb");
    OpenFile("ca.rb");
    OpenFile("c&a.rb"); // "&" is shown as it is
    EXPECT_EQ(Titles(), "Zed.rb|b.rb|c&a.rb|*c.rb|c.rb|ca.rb|d.rb");

    // Saving clears the mark.
    ASSERT_TRUE(first->SaveFile(false));
    EXPECT_EQ(m_notebook->GetPageText(3), "c.rb");
    Modify(m_notebook->GetEditor(2));
    EXPECT_EQ(m_notebook->GetPageText(2), "*c&a.rb");
}

TEST_F(NotebookTest, LookupsFindPagesByEditorExactFileNameAndWindowId)
{
    TwEditor* a = OpenFile("a.rb");
    TwEditor* b = OpenFile("b.rb");
    EXPECT_EQ(m_notebook->FindEditorPage(a), 0);
    EXPECT_EQ(m_notebook->FindEditorPage(b), 1);
    EXPECT_EQ(m_notebook->FindEditorPage(nullptr), -1);
    EXPECT_EQ(m_notebook->FindEditorPageById(b->GetId()), 1);
    EXPECT_EQ(m_notebook->FindEditorPageById(m_notebook->GetId()), -1);
    EXPECT_EQ(m_notebook->FindEditorPageByFileName(m_dir.File("b.rb")), 1);
    EXPECT_EQ(m_notebook->FindEditorPageByFileName(m_dir.File("B.rb")), -1);
    EXPECT_EQ(m_notebook->GetEditor(-1), b);
    EXPECT_EQ(m_notebook->GetEditor(7), b); // out of range: the selected page
}

TEST_F(NotebookTest, ThePageLimitRefusesThe201stPage)
{
    // Any window counts as a page; plain panels fill the notebook quickly.
    ASSERT_TRUE(m_notebook->NewPage(wxS("first.txt")));
    while (static_cast<int>(m_notebook->GetPageCount()) < m_notebook->GetMaxPageCount())
        ASSERT_TRUE(m_notebook->AddPage(new wxPanel(m_notebook), wxS("panel")));
    EXPECT_EQ(m_notebook->GetPageCount(), 200u);

    m_boxes.Answer(wxOK).Answer(wxOK);
    EXPECT_FALSE(m_notebook->NewPage(wxS("one-more.txt")));
    EXPECT_EQ(m_notebook->InsertNewEditorSplitter(-1, wxID_ANY, wxS("two-more.txt"), true),
              nullptr);
    EXPECT_EQ(m_notebook->GetPageCount(), 200u);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].message,
              "Maximum number of notebook pages exceeded,\nplease close one first.");
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Too many pages opened");
    EXPECT_EQ(m_boxes.Shown()[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    twtest::PumpEvents();
}

TEST_F(NotebookTest, EveryChangeOfSelectionOrPageCountIsReportedOnce)
{
    m_notebook->NewPage(wxS("b.txt"));
    EXPECT_EQ(m_reports, (std::vector<Report>{{0, -1, 1}}));

    m_reports.clear();
    m_notebook->NewPage(wxS("a.txt")); // goes first and is selected
    EXPECT_EQ(m_reports, (std::vector<Report>{{0, 0, 2}}));

    m_reports.clear();
    m_notebook->SetSelection(1);
    m_notebook->SetSelection(1);
    EXPECT_EQ(m_reports, (std::vector<Report>{{1, 0, 2}}));

    // Queries report nothing when nothing changed.
    m_reports.clear();
    m_notebook->GetSelection();
    m_notebook->GetEditor(-1);
    EXPECT_TRUE(m_reports.empty());

    // Three files in one load: one report.
    wxArrayString names;
    for (const char* name : {"x.txt", "y.txt", "z.txt"})
        names.Add(m_dir.Write(name, "text"));
    m_reports.clear();
    EXPECT_TRUE(m_notebook->LoadFiles(&names));
    EXPECT_EQ(m_notebook->GetPageCount(), 5u);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].pages, 5);

    // Closing a page: one report of the new state.
    m_reports.clear();
    EXPECT_TRUE(m_notebook->ClosePage(m_notebook->GetSelection(), false));
    EXPECT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_notebook->GetPageCount(), 4u);
    twtest::PumpEvents();
}

TEST_F(NotebookTest, ClosingKeepsAPageOpenAndSelectsTheLastWhenTheSelectedLastGoes)
{
    OpenFile("a.rb");
    OpenFile("b.rb");
    OpenFile("c.rb");
    ASSERT_EQ(m_notebook->GetSelection(), 2);
    EXPECT_TRUE(m_notebook->ClosePage(2, true)); // unmodified: no question
    EXPECT_EQ(m_notebook->GetSelection(), 1);
    EXPECT_FALSE(m_notebook->ClosePage(5, true));
    EXPECT_FALSE(m_notebook->ClosePage(-1, true));

    // Cancel at the save question: the page stays, and nothing was closed.
    Modify(m_notebook->GetEditor(1));
    m_boxes.Answer(wxCANCEL);
    EXPECT_FALSE(m_notebook->ClosePage(1, true));
    EXPECT_EQ(m_notebook->GetPageCount(), 2u);
    EXPECT_EQ(m_notebook->GetSelection(), 1);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Unsaved changes");

    // The last page closed: a new empty page of the default name, selected.
    m_boxes.Answer(wxNO);
    EXPECT_TRUE(m_notebook->ClosePage(1, true));
    m_reports.clear();
    EXPECT_TRUE(m_notebook->ClosePage(0, true));
    EXPECT_EQ(Titles(), "untitled.txt");
    EXPECT_EQ(m_notebook->GetSelection(), 0);
    EXPECT_EQ(m_reports.size(), 1u);
    twtest::PumpEvents();
}

TEST_F(NotebookTest, WithoutPagesAllowedClosingTheLastLeavesNone)
{
    MakeNotebook(TWE_NOTEBOOK_PAGE_TITLES | TWE_NOTEBOOK_ALLOW_NO_PAGES);
    m_notebook->NewPage(wxS("a.txt"));
    m_reports.clear();
    EXPECT_TRUE(m_notebook->ClosePage(0, true));
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(m_reports, (std::vector<Report>{{-1, 0, 0}}));
    EXPECT_EQ(m_notebook->GetEditor(-1), nullptr);
    twtest::PumpEvents();
}

namespace {
// Keeps one tree item per open document the way the frame's sidebar does:
// each document remembers its item, and items whose pages are gone are
// deleted. Touching an item that was deleted is the fault it watches for.
class DocumentTree
{
public:
    DocumentTree(wxWindow* parent, TwEditorNotebook* notebook)
        // Sized for its scroll bars: the frame lays out only its notebook.
        : m_notebook(notebook),
          m_tree(new wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200))),
          m_root(m_tree->AddRoot(wxS("Files")))
    {
    }

    void Rebuild()
    {
        std::set<void*> live;
        for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
            TwEditor* editor = m_notebook->GetEditor(static_cast<int>(i));
            if (!editor)
                continue;
            wxTreeItemId item = editor->GetTreeItemId();
            if (item.IsOk() && m_deleted.count(item.GetID())) {
                ADD_FAILURE() << "a document points at a deleted item: "
                              << editor->GetFileName().utf8_string();
                item = wxTreeItemId();
            }
            if (item.IsOk())
                m_tree->SetItemText(item, m_notebook->GetPageText(i));
            else {
                item = m_tree->AppendItem(m_root, m_notebook->GetPageText(i));
                // An item's id is its address, which a new item may take
                // over from a deleted one.
                m_deleted.erase(item.GetID());
                editor->SetTreeItemId(item);
            }
            if (!live.insert(item.GetID()).second)
                ADD_FAILURE() << "two documents point at one item: "
                              << editor->GetFileName().utf8_string();
        }
        std::vector<wxTreeItemId> stale;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(m_root, cookie); child.IsOk();
             child = m_tree->GetNextChild(m_root, cookie)) {
            if (!live.count(child.GetID()))
                stale.push_back(child);
        }
        for (const wxTreeItemId& item : stale) {
            m_deleted.insert(item.GetID());
            m_tree->Delete(item);
        }
    }

    size_t ItemCount() const { return m_tree->GetChildrenCount(m_root, false); }

private:
    TwEditorNotebook* m_notebook;
    wxTreeCtrl* m_tree;
    wxTreeItemId m_root;
    std::set<void*> m_deleted;
};
} // namespace

TEST_F(NotebookTest, RenamingWithSortingAndClosingFromInsideEditorsKeepsEveryWindowAndItemSound)
{
    DocumentTree tree(m_frame, m_notebook);
    m_frame->Bind(wxEVT_TWE_PAGE_CHANGED, [&tree](wxCommandEvent& event) {
        tree.Rebuild();
        event.Skip();
    });
    m_frame->Bind(wxEVT_TWE_STATE_CHANGED, [&tree](wxCommandEvent& event) {
        if (event.GetInt() & (TWE_STATE_MODIFIED | TWE_STATE_FILENAME))
            tree.Rebuild();
        event.Skip();
    });

    TwEditor* b = OpenFile("b.rb");
    OpenFile("d.rb");
    OpenFile("f.rb");
    m_notebook->SetSelection(m_notebook->FindEditorPage(b));
    ASSERT_EQ(m_notebook->GetSelection(), 0);

    // The rename moves the page to its place, keeps it selected, and reports
    // the moved selection once; no page is ever reported as gone.
    m_reports.clear();
    twtest::ScriptedFileNames saveAs;
    saveAs.Answer(m_dir.File("z.rb"));
    ASSERT_TRUE(b->SaveFile(true));
    EXPECT_EQ(Titles(), "d.rb|f.rb|z.rb");
    EXPECT_EQ(m_notebook->GetSelection(), 2);
    EXPECT_EQ(m_notebook->GetEditor(-1), b);
    EXPECT_EQ(m_reports, (std::vector<Report>{{2, 0, 3}}));
    EXPECT_EQ(tree.ItemCount(), 3u);

    // A modified mark sorts the same way: nothing moves, nothing is reported.
    m_reports.clear();
    Modify(b);
    EXPECT_EQ(Titles(), "d.rb|f.rb|*z.rb");
    EXPECT_TRUE(m_reports.empty());

    // Close from inside the pages' own editors: the selected page by the
    // close command, another page by its Close page item. Each editor lives
    // until the command that it is passing up is over.
    m_boxes.Answer(wxNO);
    wxWeakRef<TwEditor> closing(b);
    EXPECT_TRUE(Command(ID_TWE_CLOSE_PAGE, b));
    EXPECT_TRUE(closing);
    EXPECT_FALSE(closing->GetParent()->IsShown());
    EXPECT_EQ(Titles(), "d.rb|f.rb");
    TwEditor* d = m_notebook->GetEditor(0);
    wxWeakRef<TwEditor> closingToo(d);
    EXPECT_TRUE(Command(ID_TWE_CLOSE_PAGE_FIRST + 0, d));
    EXPECT_EQ(Titles(), "f.rb");
    twtest::PumpEvents();
    EXPECT_FALSE(closing);
    EXPECT_FALSE(closingToo);

    // The last page closed from inside: a fresh page replaces it.
    EXPECT_TRUE(Command(ID_TWE_CLOSE_PAGE, m_notebook->GetEditor(0)));
    EXPECT_EQ(Titles(), "untitled.txt");
    tree.Rebuild();
    EXPECT_EQ(tree.ItemCount(), 1u);
    twtest::PumpEvents();
}

TEST_F(NotebookTest, ANotebookDestroyedBeforeItsClosedPagesAreCollectedFreesThemOnce)
{
    OpenFile("a.rb");
    OpenFile("b.rb");
    EXPECT_TRUE(Command(ID_TWE_CLOSE_PAGE, m_notebook->GetEditor(-1)));
    // The closed page is still waiting to be deleted when its notebook goes.
    m_notebook->Destroy();
    m_notebook = nullptr;
    twtest::PumpEvents();
}

// Start-up opens its documents while a progress window lets events through:
// whatever draws the notebook then must find every tab laid out and every page
// at the pages' size, or GTK draws a tab of no size and complains. So a page
// added to a shown notebook is laid out before the call that adds it returns,
// whichever way it comes: a file's page, a new page, a page the sorting puts
// before the others.
TEST_F(NotebookTest, APageAddedIsLaidOutBeforeAnythingCanDrawIt)
{
    OpenFile("m.rb");
    ASSERT_TRUE(twtest::PumpUntil([this] { return m_notebook->IsShownOnScreen(); }));
    twtest::PumpEvents();
    const wxSize pages = m_notebook->GetPage(0)->GetSize();
    const struct
    {
        const char* how;
        std::function<int()> add; // the new page's index
    } ways[] = {
        {"a file's page, after the others",
         [this] { return m_notebook->FindEditorPage(OpenFile("z.rb")); }},
        {"a file's page the sorting puts first",
         [this] { return m_notebook->FindEditorPage(OpenFile("a.rb")); }},
        {"a new page",
         [this] {
             m_notebook->NewPage();
             return m_notebook->GetSelection();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        const int page = way.add();
        ASSERT_GE(page, 0);
        // No event has run since: this is what a nested loop would draw.
        for (size_t n = 0; n < m_notebook->GetPageCount(); ++n) {
            const wxRect tab = platform::NotebookTabRect(m_notebook, int(n));
            EXPECT_GT(tab.width, 1) << "tab " << n;
            EXPECT_GT(tab.height, 1) << "tab " << n;
            EXPECT_TRUE(wxRect(m_notebook->GetSize()).Contains(tab)) << "tab " << n;
        }
        EXPECT_EQ(m_notebook->GetPage(size_t(page))->GetSize(), pages);
        twtest::PumpEvents();
    }
}

using twtest::DrawnTabRect;
using twtest::DrawnText;
using twtest::ShownTooltip;
using twtest::TabLabel;

// A tab sized to a long title is wider than the notebook: GTK drew no tab at
// all and complained of the size left. A long title is drawn shortened in the
// middle, so that its end stays in sight, and shows whole in its tooltip.
// With the toolkit patch off (PatchesOff.NotebookTest.*) the tab's text
// itself is shortened, without a tooltip, and the page's text stays whole.
TEST_F(NotebookTest, ALongFileNameIsShortenedInItsTabAndWholeInItsTooltip)
{
    // An ampersand, which a new tab's text takes doubled.
    const std::string longName = std::string(96, 'n') + "&" + std::string(100, 'm') + ".rb";
    OpenFile("a.rb");
    TwEditor* longOne = OpenFile(wxString::FromUTF8(longName));
    ASSERT_TRUE(twtest::PumpUntil([this] { return m_notebook->IsShownOnScreen(); }));
    twtest::PumpEvents();

    // As the tab is added, as the document is modified, and as a short name
    // is saved under a long one.
    const auto expectDrawn = [this](int page, const std::string& title) {
        SCOPED_TRACE(title);
        EXPECT_EQ(m_notebook->GetPageText(page).utf8_string(), title) << "the page text is whole";
        const wxRect tab = DrawnTabRect(m_notebook, page);
        EXPECT_GT(tab.width, 1);
        EXPECT_TRUE(wxRect(m_notebook->GetSize()).Contains(tab));
        const std::string drawn = DrawnText(TabLabel(m_notebook, page));
        if (title.size() < 20) {
            EXPECT_EQ(drawn, title);
            return;
        }
        EXPECT_LT(drawn.size(), title.size() / 2);
        EXPECT_EQ(drawn.substr(0, 2), title.substr(0, 2));
        EXPECT_NE(drawn.find("\u2026m"), std::string::npos) << drawn;
        EXPECT_EQ(drawn.substr(drawn.size() - 4), "m.rb") << drawn;
    };
    expectDrawn(0, "a.rb");
    expectDrawn(1, longName);

    const wxRect tab = DrawnTabRect(m_notebook, 1);
    ASSERT_TRUE(twtest::MovePointerSeen(m_notebook->ClientToScreen(tab.GetPosition()) +
                                        wxPoint(tab.width / 2, tab.height / 2)));
    if (platform::ToolkitPatchOn(platform::ToolkitPatch::ShortenedTabTitles)) {
        EXPECT_EQ(ShownTooltip(), longName);
    }

    Modify(longOne);
    expectDrawn(1, "*" + longName);

    twtest::ScriptedFileNames saveAs;
    saveAs.Answer(m_dir.File("z" + wxString::FromUTF8(longName)));
    ASSERT_TRUE(m_notebook->GetEditor(0)->SaveFile(true));
    // Two long titles need more than the row: the tab row scrolls to the
    // selected one.
    m_notebook->SetSelection(1);
    ASSERT_TRUE(twtest::PumpUntil([this] { return !DrawnTabRect(m_notebook, 1).IsEmpty(); }));
    expectDrawn(1, "z" + longName);
}
