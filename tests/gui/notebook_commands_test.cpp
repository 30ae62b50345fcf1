// The document notebook's commands in real windows: cycling and choosing
// pages, opening files, Save As into a new page, closing all pages, the Goto
// and Close page submenus, and finding and replacing across documents.
#include "notebook_fixture.h"
#include "support/file_choosers.h"

#include <wx/fdrepdlg.h>
#include <wx/filedlg.h>

#include <unistd.h>

namespace {
class NotebookCommandsTest : public NotebookTest
{
protected:
    bool Handle(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        return m_notebook->HandleEvent(command);
    }

    // Sends one of the find dialog's events to the notebook, its parent.
    void SendFind(wxEventType type, const wxString& text, int flags,
                  const wxString& replacement = wxString(), long index = -1)
    {
        wxFindDialogEvent event(type, m_notebook->GetId());
        event.SetEventObject(m_notebook);
        event.SetFindString(text);
        event.SetReplaceString(replacement);
        event.SetFlags(flags);
        event.SetExtraLong(index);
        m_notebook->GetEventHandler()->ProcessEvent(event);
    }

    // Three pages a.rb, b.rb, c.rb with the given texts; c.rb is selected.
    void OpenThree(const std::string& a, const std::string& b, const std::string& c)
    {
        m_a = OpenFile("a.rb", a);
        m_b = OpenFile("b.rb", b);
        m_c = OpenFile("c.rb", c);
    }

    std::string SelectedText()
    {
        return m_notebook->GetEditor(-1)->GetSelectedText().utf8_string();
    }

    TwEditor* m_a = nullptr;
    TwEditor* m_b = nullptr;
    TwEditor* m_c = nullptr;
};

constexpr int ALL_DOCS = TWE_FIND_ALLDOCS;
constexpr int DOWN = TWE_FIND_DOWN;
constexpr int WRAP = TWE_FIND_WRAPAROUND;
constexpr int REGEX = TWE_FIND_REGEXP;
} // namespace

TEST_F(NotebookCommandsTest, NextPreviousAndGotoCommandsChoosePages)
{
    OpenThree("a", "b", "c");
    const struct
    {
        int command;
        int selected;
    } steps[] = {
        {ID_TWE_NEXT_PAGE, 0},     // from the last page to the first
        {ID_TWE_PREVIOUS_PAGE, 2}, // and back
        {ID_TWE_PREVIOUS_PAGE, 1}, {ID_TWE_GOTO_PAGE_FIRST + 0, 0}, {ID_TWE_GOTO_PAGE_FIRST + 2, 2},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(Handle(step.command)) << step.command;
        EXPECT_EQ(m_notebook->GetSelection(), step.selected) << step.command;
    }
    // Page ids beyond the pages, and ids of other windows, are not the notebook's.
    EXPECT_FALSE(Handle(ID_TWE_GOTO_PAGE_FIRST + 3));
    EXPECT_FALSE(Handle(ID_TWE_CLOSE_PAGE_FIRST + 3));
    EXPECT_FALSE(Handle(ID_TWE_SPLIT_VERTICAL));
}

TEST_F(NotebookCommandsTest, LoadingSeveralFilesGoesOnPastOneAlreadyOpen)
{
    const wxString first = m_dir.Write("one.rb", "1");
    const wxString open = m_dir.Write("two.rb", "2");
    const wxString third = m_dir.Write("three.rb", "3");
    ASSERT_TRUE(m_notebook->LoadFile(open));
    EXPECT_FALSE(m_notebook->LoadFile(open)); // already open: only selected
    EXPECT_EQ(m_notebook->GetPageCount(), 1u);

    wxArrayString names;
    names.Add(first);
    names.Add(open);
    names.Add(third);
    m_reports.clear();
    EXPECT_TRUE(m_notebook->LoadFiles(&names));
    EXPECT_EQ(Titles(), "one.rb|three.rb|two.rb");
    EXPECT_EQ(m_notebook->GetEditor(-1)->GetFileName(), third);
    EXPECT_EQ(m_notebook->GetEditor(0)->GetText(), "1");
    EXPECT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_options.GetOption(TWE_OPTION_DEFAULT_FILEPATH), wxFileName(third).GetPath());
}

TEST_F(NotebookCommandsTest, OneFileNamedInSeveralWaysGetsOnePage)
{
    wxFileName::Mkdir(m_dir.File("x"));
    const wxString path = m_dir.Write("x/a.rb", "a");
    ASSERT_EQ(::symlink(path.fn_str(), m_dir.File("link.rb").fn_str()), 0);
    ASSERT_TRUE(m_notebook->LoadFile(path));

    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir.File("x")));
    for (const wxString& name : {wxString("a.rb"), wxString("./a.rb"), wxString("../x/a.rb"),
                                 m_dir.File("link.rb"), m_dir.Path() + "/x//a.rb"}) {
        EXPECT_FALSE(m_notebook->LoadFile(name)) << name;
        EXPECT_EQ(m_notebook->GetPageCount(), 1u) << name;
    }
    wxSetWorkingDirectory(cwd);
}

TEST_F(NotebookCommandsTest, NamesThatAreNoFilesMakeNewPagesFoldersNone)
{
    const wxString existing = m_dir.Write("here.rb", "x");
    wxArrayString names;
    names.Add(existing);
    names.Add(m_dir.File("new.rb")); // a new, unselected page
    names.Add(m_dir.File("."));      // skipped without a word
    names.Add(m_dir.Path());         // a folder: said so, nothing opened
    m_boxes.Answer(wxOK);
    EXPECT_TRUE(m_notebook->LoadFiles(&names));
    EXPECT_EQ(Titles(), "here.rb|new.rb");
    EXPECT_EQ(m_notebook->GetSelection(), 0);
    EXPECT_EQ(m_notebook->GetEditor(1)->GetFileName(), m_dir.File("new.rb"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].message.Find(wxS("folder")), wxNOT_FOUND);

    // One file that does not exist yet: a new, selected page of that name.
    EXPECT_TRUE(m_notebook->LoadFile(m_dir.File("later.rb")));
    EXPECT_EQ(m_notebook->GetEditor(-1)->GetFileName(), m_dir.File("later.rb"));

    // A folder on its own opens nothing either, and nothing opened is false.
    m_boxes.Answer(wxOK);
    EXPECT_FALSE(m_notebook->LoadFile(m_dir.Path()));
    wxArrayString folderOnly;
    folderOnly.Add(m_dir.Path());
    m_boxes.Answer(wxOK);
    EXPECT_FALSE(m_notebook->LoadFiles(&folderOnly));
    EXPECT_EQ(m_notebook->GetPageCount(), 3u);
}

TEST_F(NotebookCommandsTest, OpenCommandAsksForFilesAndACancelChangesNothing)
{
    const wxString chosen = m_dir.Write("chosen.rb", "c");
    m_options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, m_dir.Path());
    twtest::ScriptedFileNames dialogs;
    dialogs.Answer(wxEmptyString).Answer(wxEmptyString).Answer(chosen);
    EXPECT_FALSE(m_notebook->LoadFile());
    EXPECT_FALSE(m_notebook->LoadFiles());
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);
    EXPECT_TRUE(Handle(wxID_OPEN));
    EXPECT_EQ(Titles(), "chosen.rb");
    ASSERT_EQ(dialogs.Shown().size(), 3u);
    for (const twtest::ChooserRequest& request : dialogs.Shown())
        EXPECT_EQ(request.folder, m_dir.Path()) << "it opens in the last folder";
    EXPECT_FALSE(dialogs.Shown()[0].style & wxFD_MULTIPLE) << "a page for one file";
    EXPECT_TRUE(dialogs.Shown()[1].style & wxFD_MULTIPLE) << "pages for several files";
}

TEST_F(NotebookCommandsTest, SaveAsCopiesASavedDocumentIntoANewPage)
{
    TwEditor* source = OpenFile("orig.rb", "puts 1\n");
    Modify(source, "puts 2\n");

    // A new name: the copy becomes a new selected page; the source page keeps
    // its name, text and modified state.
    twtest::ScriptedFileNames dialogs;
    dialogs.Answer(m_dir.File("copy.rb"));
    EXPECT_TRUE(Handle(wxID_SAVEAS));
    EXPECT_EQ(Titles(), "copy.rb|*orig.rb");
    EXPECT_EQ(m_notebook->GetSelection(), 0);
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("copy.rb")), "puts 1\nputs 2\n");
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("orig.rb")), "puts 1\n");
    EXPECT_TRUE(source->GetModify());
    EXPECT_FALSE(m_notebook->GetEditor(0)->GetModify());

    // The same name: no new page, and the source knows its file's new time.
    const wxDateTime past(1, wxDateTime::Jan, 2001);
    ASSERT_TRUE(wxFileName(m_dir.File("orig.rb")).SetTimes(nullptr, &past, nullptr));
    source->SetFileModificationTime(past);
    m_notebook->SetSelection(1);
    dialogs.Answer(m_dir.File("orig.rb"));
    EXPECT_TRUE(Handle(wxID_SAVEAS));
    EXPECT_EQ(m_notebook->GetPageCount(), 2u);
    EXPECT_EQ(source->GetFileModificationTime(),
              wxFileName(m_dir.File("orig.rb")).GetModificationTime());

    // Cancelled: nothing left behind.
    dialogs.Answer(wxEmptyString);
    EXPECT_TRUE(Handle(wxID_SAVEAS));
    EXPECT_EQ(m_notebook->GetPageCount(), 2u);

    // A document never saved takes the editor's own Save As: no new page.
    m_notebook->NewPage(wxS("fresh.rb"));
    Modify(m_notebook->GetEditor(-1), "new\n");
    m_options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, m_dir.Path());
    dialogs.Answer(m_dir.File("fresh.rb"));
    EXPECT_TRUE(Handle(wxID_SAVEAS));
    EXPECT_EQ(m_notebook->GetPageCount(), 3u);
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("fresh.rb")), "new\n");
    EXPECT_EQ(dialogs.Pending(), 0u);
    twtest::PumpEvents();
}

TEST_F(NotebookCommandsTest, CloseAllAsksOnceThenForEachModifiedDocument)
{
    OpenThree("a", "b", "c");
    Modify(m_a);
    Modify(m_c);

    // Cancel at "Close all pages?": nothing is asked further.
    m_boxes.Answer(wxCANCEL);
    EXPECT_TRUE(Handle(ID_TWE_CLOSE_ALL_PAGES));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].message, "Close all pages?");
    EXPECT_EQ(m_boxes.Shown()[0].caption, "Confim closing");
    EXPECT_EQ(m_notebook->GetPageCount(), 3u);

    // OK, then Cancel for the first modified document: every page stays and
    // the second modified document is not asked about.
    m_boxes.Answer(wxOK).Answer(wxCANCEL);
    EXPECT_TRUE(Handle(ID_TWE_CLOSE_ALL_PAGES));
    EXPECT_EQ(m_boxes.Shown().size(), 3u);
    EXPECT_EQ(m_notebook->GetPageCount(), 3u);
    m_boxes.Answer(wxCANCEL);
    EXPECT_FALSE(m_notebook->CloseAllPages(true));

    // OK, No, No: all pages go and one empty page takes their place.
    m_boxes.Answer(wxOK).Answer(wxNO).Answer(wxNO);
    m_reports.clear();
    EXPECT_TRUE(Handle(ID_TWE_CLOSE_ALL_PAGES));
    EXPECT_EQ(Titles(), "untitled.txt");
    EXPECT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_boxes.Pending(), 0u);
    twtest::PumpEvents();
}

TEST_F(NotebookCommandsTest, GotoAndCloseSubmenusListThePages)
{
    for (const char* name : {"e.rb", "d.rb", "R&D.rb", "b.rb", "a.rb"})
        m_notebook->NewPage(m_dir.File(name));
    m_notebook->SetSelection(1);

    wxMenu menu;
    wxMenu* gotoMenu = new wxMenu;
    wxMenu* closeMenu = new wxMenu;
    menu.Append(ID_TWE_SAVE_ALL, wxS("Save all"));
    menu.Append(ID_TWE_CLOSE_PAGE, wxS("Close current page"));
    menu.Append(ID_TWE_MENU_GOTO_PAGE, wxS("Goto page"), gotoMenu);
    menu.Append(ID_TWE_MENU_CLOSE_PAGE, wxS("Close page"), closeMenu);
    m_notebook->UpdateItems(&menu);

    const char* labels[] = {" 1 : R&D.rb", " 2 : a.rb", " 3 : b.rb", " 4 : d.rb", " 5 : e.rb"};
    for (wxMenu* submenu : {gotoMenu, closeMenu}) {
        const int first = submenu == gotoMenu ? ID_TWE_GOTO_PAGE_FIRST : ID_TWE_CLOSE_PAGE_FIRST;
        ASSERT_EQ(submenu->GetMenuItemCount(), 5u);
        for (int k = 0; k < 5; ++k) {
            wxMenuItem* item = submenu->FindChildItem(first + k);
            ASSERT_TRUE(item);
            EXPECT_TRUE(item->IsCheckable());
            EXPECT_EQ(item->GetItemLabelText().utf8_string(), labels[k]);
            EXPECT_EQ(item->IsChecked(), k == 1) << k;
        }
    }
    EXPECT_FALSE(menu.IsEnabled(ID_TWE_SAVE_ALL)); // nothing modified with a name
    EXPECT_TRUE(menu.IsEnabled(ID_TWE_CLOSE_PAGE));

    Modify(m_notebook->GetEditor(0));
    EXPECT_TRUE(m_notebook->ClosePage(4, true));
    EXPECT_TRUE(m_notebook->ClosePage(3, true));
    m_notebook->UpdateItems(&menu);
    EXPECT_EQ(gotoMenu->GetMenuItemCount(), 3u);
    EXPECT_EQ(closeMenu->GetMenuItemCount(), 3u);
    EXPECT_FALSE(gotoMenu->FindChildItem(ID_TWE_GOTO_PAGE_FIRST + 3));
    EXPECT_EQ(gotoMenu->FindChildItem(ID_TWE_GOTO_PAGE_FIRST)->GetItemLabelText(), " 1 : *R&D.rb");
    EXPECT_TRUE(menu.IsEnabled(ID_TWE_SAVE_ALL));
    twtest::PumpEvents();
}

TEST_F(NotebookCommandsTest, MiddleClickBesideTheTabsClosesNothing)
{
    OpenThree("a", "b", "c");
    twtest::PumpEvents();
    wxMouseEvent click(wxEVT_MIDDLE_UP);
    click.SetEventObject(m_notebook);
    click.SetPosition(
        wxPoint(m_notebook->GetClientSize().x - 5, m_notebook->GetClientSize().y - 5));
    m_notebook->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_notebook->GetPageCount(), 3u);
}

TEST_F(NotebookCommandsTest, FindingAcrossDocumentsWrapsOverThePages)
{
    OpenThree("one needle\n", "nothing\n", "c text\n");
    ASSERT_EQ(m_notebook->GetSelection(), 2);

    // Down from c.rb: past its end, on to a.rb at the front.
    SendFind(wxEVT_FIND_NEXT, wxS("needle"), ALL_DOCS | DOWN);
    EXPECT_EQ(m_notebook->GetSelection(), 0);
    EXPECT_EQ(SelectedText(), "needle");

    // Up from b.rb: a.rb, before it.
    m_notebook->SetSelection(1);
    SendFind(wxEVT_FIND_NEXT, wxS("needle"), ALL_DOCS);
    EXPECT_EQ(m_notebook->GetSelection(), 0);
    EXPECT_EQ(m_a->GetSelectionStart(), 4);

    // From after the only match, down: no page holds another; with
    // wrap-around the current page's part before the start is searched last.
    EXPECT_EQ(m_notebook->FindString(wxS("needle"), 10, DOWN, 3), -1);
    EXPECT_EQ(m_notebook->FindString(wxS("needle"), 10, DOWN | WRAP, 3), 4);
    EXPECT_EQ(m_notebook->FindString(wxS("missing"), 0, DOWN | WRAP, 3), -1);
    EXPECT_EQ(m_notebook->GetSelection(), 0);

    // The dialog's first find with the whole-document scope starts at the top.
    m_notebook->SetSelection(2);
    m_c->SetText("needle at the top\n");
    m_c->GotoPos(m_c->GetLength());
    SendFind(wxEVT_FIND, wxS("needle"), ALL_DOCS | DOWN | TWE_FIND_WHOLEDOC);
    EXPECT_EQ(m_notebook->GetSelection(), 2);
    EXPECT_EQ(m_c->GetSelectionStart(), 0);
}

TEST_F(NotebookCommandsTest, FindAllListsEveryDocumentAndAChosenLineSelectsItsPage)
{
    OpenThree("x hit\n", "hit hit\n", "none\n");
    SendFind(wxEVT_FIND, wxS("hit"), ALL_DOCS | DOWN | TWE_FIND_FINDALL);
    const wxArrayString& results = TWE_FindReplaceData.m_findAllResults;
    ASSERT_EQ(results.size(), 3u);
    EXPECT_NE(results[0].Find(wxS("|a.rb (   1)")), wxNOT_FOUND);

    // Choosing the first line of b.rb from the list.
    SendFind(wxEVT_FIND_NEXT, wxS("hit"), ALL_DOCS | DOWN | TWE_FIND_FINDALL, wxString(), 1);
    EXPECT_EQ(m_notebook->GetSelection(), 1);
    EXPECT_EQ(m_b->GetSelectionStart(), 0);
    EXPECT_EQ(m_b->GetSelectionEnd(), 3);
}

TEST_F(NotebookCommandsTest, FindAllKeepsEveryLineInOrderAsTheListGrows)
{
    // Past a thousand results the list grows while it holds lines already.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "hit\n";
    OpenThree(many, std::string(), "hit\nhit\n");
    SendFind(wxEVT_FIND, wxS("hit"), ALL_DOCS | DOWN | TWE_FIND_FINDALL);
    const wxArrayString& results = TWE_FindReplaceData.m_findAllResults;
    ASSERT_EQ(results.size(), 1002u);
    EXPECT_NE(results[0].Find(wxS("@0,3|a.rb (   1) hit\n")), wxNOT_FOUND);
    EXPECT_NE(results[999].Find(wxS("@3996,3999|a.rb (1000) hit\n")), wxNOT_FOUND);
    EXPECT_NE(results[1001].Find(wxS("@4,7|c.rb (   2) hit\n")), wxNOT_FOUND);
}

TEST_F(NotebookCommandsTest, ReplaceAllAcrossDocumentsCountsReplacementsAndDocuments)
{
    const struct
    {
        const char* name;
        const char* find;
        const char* replace;
        int flags;
        const char* report;
        const char* a;
        const char* b;
    } cases[] = {
        {"plain", "a", "b", 0, "Replaced 3 occurances of\n'a' with 'b'\nin 1 documents.", "bbb\n",
         "xyz\n"},
        {"case only", "aaa", "AAA", 0,
         "Replaced 1 occurances of\n'aaa' with 'AAA'\nin 1 documents.", "AAA\n", "xyz\n"},
        {"regular expression", "[ax]\\([yz]*\\)", "<\\1>", REGEX,
         "Replaced 4 occurances of\n'[ax]\\([yz]*\\)' with '<\\1>'\nin 2 documents.", "<><><>\n",
         "<yz>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeNotebook(TWE_NOTEBOOK_PAGE_TITLES);
        OpenThree("aaa\n", "xyz\n", "");
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        SendFind(wxEVT_FIND_REPLACE_ALL, wxString::FromUTF8(c.find), ALL_DOCS | DOWN | c.flags,
                 wxString::FromUTF8(c.replace));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message.utf8_string(), c.report);
        EXPECT_EQ(boxes.Shown()[0].caption, "Finished replacing");
        EXPECT_EQ(m_a->GetText().utf8_string(), c.a);
        EXPECT_EQ(m_b->GetText().utf8_string(), c.b);
    }

    // The same text, literally: nothing to do and nothing said.
    SendFind(wxEVT_FIND_REPLACE_ALL, wxS("z"), ALL_DOCS | DOWN, wxS("z"));
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_EQ(m_b->GetText(), "<yz>\n");
}

TEST_F(NotebookCommandsTest, ReplaceChangesTheSelectedMatchOnly)
{
    OpenThree("foo12 foo34\n", "", "");
    m_notebook->SetSelection(0);
    m_a->SetSelection(0, 5);
    SendFind(wxEVT_FIND_REPLACE, wxS("foo\\([0-9]+\\)"), ALL_DOCS | DOWN | REGEX, wxS("bar\\1"));
    EXPECT_EQ(m_a->GetText(), "bar12 foo34\n");
    EXPECT_EQ(SelectedText(), "bar12");

    // A selection that is not a match is left alone.
    m_a->SetSelection(6, 9);
    SendFind(wxEVT_FIND_REPLACE, wxS("foo\\([0-9]+\\)"), ALL_DOCS | DOWN | REGEX, wxS("bar\\1"));
    EXPECT_EQ(m_a->GetText(), "bar12 foo34\n");

    // Literal text, case-insensitive unless asked.
    m_a->SetSelection(6, 9);
    SendFind(wxEVT_FIND_REPLACE, wxS("FOO"), ALL_DOCS | DOWN, wxS("baz"));
    EXPECT_EQ(m_a->GetText(), "bar12 baz34\n");
}
