// The windows dialog over a notebook: listing, activating, saving and closing
// the chosen pages, as the notebook's windows command shows it.
#include "dialogs/windows_dialog.h"
#include "dialogs/windows_layout.h"
#include "modal_dialog_script.h"
#include "notebook_fixture.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/listbox.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

class WindowsDialogTest : public NotebookTest
{
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        for (const char* name : {"a.rb", "b.rb", "c.rb", "d.rb"})
            OpenFile(name, std::string("# ") + name + "\n");
        m_notebook->SetSelection(3);
    }

    // Runs the windows command with one step on its dialog.
    void RunDialog(std::function<void(wxDialog&, wxListBox&)> step)
    {
        twtest::ModalScript script({[step](wxDialog& dialog) {
            auto* list = wxDynamicCast(dialog.FindWindow(ID_TWE_WINDOWS_LIST), wxListBox);
            ASSERT_NE(list, nullptr);
            step(dialog, *list);
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        }});
        EXPECT_TRUE(Command(ID_TWE_WINDOWS));
    }

    // Selects the items as the user's clicks would, with the list's report.
    static void Select(wxDialog& dialog, wxListBox& list, std::initializer_list<int> items)
    {
        list.DeselectAll();
        for (int item : items)
            list.SetSelection(item);
        wxCommandEvent changed(wxEVT_LISTBOX, ID_TWE_WINDOWS_LIST);
        changed.SetEventObject(&list);
        changed.SetInt(items.size() ? *items.begin() : -1);
        dialog.GetEventHandler()->ProcessEvent(changed);
    }

    static std::vector<wxString> Items(const wxListBox& list)
    {
        std::vector<wxString> items;
        for (unsigned n = 0; n < list.GetCount(); ++n)
            items.push_back(list.GetString(n));
        return items;
    }

    static bool ButtonsEnabled(wxDialog& dialog)
    {
        bool all = true;
        for (int id : {ID_TWE_WINDOWS_ACTIVATE, ID_TWE_WINDOWS_SAVE, ID_TWE_WINDOWS_CLOSE})
            all = all && dialog.FindWindow(id)->IsEnabled();
        return all;
    }
};

} // namespace

TEST_F(WindowsDialogTest, ListsThePagesAndActivatesTheLowestChosen)
{
    RunDialog([&](wxDialog& dialog, wxListBox& list) {
        EXPECT_EQ(dialog.GetTitle(), "Windows");
        EXPECT_EQ(dialog.GetName(), "dialog");
        ASSERT_EQ(list.GetCount(), 4u);
        EXPECT_EQ(list.GetString(0), "  1 : " + m_dir.File("a.rb"));
        EXPECT_EQ(list.GetString(3), "  4 : " + m_dir.File("d.rb"));
        EXPECT_FALSE(ButtonsEnabled(dialog)) << "nothing chosen yet";

        Select(dialog, list, {2, 0});
        EXPECT_TRUE(ButtonsEnabled(dialog));
        twtest::PressButton(dialog, ID_TWE_WINDOWS_ACTIVATE);
        EXPECT_FALSE(dialog.IsModal()) << "activating ends the dialog";
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    });
    EXPECT_EQ(m_notebook->GetSelection(), 0);
}

TEST_F(WindowsDialogTest, DoubleClickActivatesItsPage)
{
    RunDialog([&](wxDialog& dialog, wxListBox&) {
        wxCommandEvent click(wxEVT_LISTBOX_DCLICK, ID_TWE_WINDOWS_LIST);
        click.SetInt(1);
        dialog.GetEventHandler()->ProcessEvent(click);
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_EQ(m_notebook->GetSelection(), 1);
}

TEST_F(WindowsDialogTest, ClosesTheChosenPagesAndRenumbersTheRest)
{
    Modify(m_notebook->GetEditor(1));
    m_boxes.Answer(wxNO); // b.rb is modified: close without saving
    RunDialog([&](wxDialog& dialog, wxListBox& list) {
        Select(dialog, list, {1, 3});
        twtest::PressButton(dialog, ID_TWE_WINDOWS_CLOSE);
        EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
        EXPECT_EQ(Items(list), (std::vector<wxString>{"  1 : " + m_dir.File("a.rb"),
                                                      "  2 : " + m_dir.File("c.rb")}));
        EXPECT_TRUE(ButtonsEnabled(dialog)) << "until the selection changes";
        twtest::PressButton(dialog, ID_TWE_WINDOWS_CLOSE);
        EXPECT_FALSE(ButtonsEnabled(dialog)) << "nothing chosen only disables";
        EXPECT_EQ(m_notebook->GetPageCount(), 2u);
    });
    EXPECT_EQ(Titles(), "a.rb|c.rb");
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(WindowsDialogTest, SavesTheChosenDocumentsAndStaysOpen)
{
    Modify(m_notebook->GetEditor(0), "first\n");
    Modify(m_notebook->GetEditor(2), "third\n");
    RunDialog([&](wxDialog& dialog, wxListBox& list) {
        Select(dialog, list, {0, 2});
        twtest::PressButton(dialog, ID_TWE_WINDOWS_SAVE);
        EXPECT_TRUE(dialog.IsModal());
    });
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("a.rb")), "# a.rb\nfirst\n");
    EXPECT_EQ(twtest::ReadBytes(m_dir.File("c.rb")), "# c.rb\nthird\n");
    EXPECT_FALSE(m_notebook->GetEditor(0)->GetModify());
}

TEST_F(WindowsDialogTest, APageClosedMeanwhileIsLeftAloneAndNoOtherTakesItsPlace)
{
    RunDialog([&](wxDialog& dialog, wxListBox& list) {
        Select(dialog, list, {1, 2});
        // Something else closes b.rb while the dialog is open.
        m_notebook->ClosePage(1, false);
        twtest::PressButton(dialog, ID_TWE_WINDOWS_CLOSE);
        EXPECT_EQ(Items(list), (std::vector<wxString>{"  1 : " + m_dir.File("a.rb"),
                                                      "  2 : " + m_dir.File("d.rb")}));

        Select(dialog, list, {0});
        m_notebook->ClosePage(0, false);
        twtest::PressButton(dialog, ID_TWE_WINDOWS_ACTIVATE);
        EXPECT_TRUE(dialog.IsModal()) << "a closed page cannot be brought to the front";
        EXPECT_EQ(Items(list), (std::vector<wxString>{"  1 : " + m_dir.File("d.rb")}));
    });
    EXPECT_EQ(Titles(), "d.rb");
}

// The dialog opens wide enough to show every name whole, as far as the
// display lets it: at its old fixed width, names were cut off. A name wider
// than that takes the display's width, and the list scrolls to show the rest
// of it. The names are made for the display's width: this holds on any
// screen.
TEST_F(WindowsDialogTest, OpensWideEnoughForItsNamesWithinTheDisplay)
{
    const int displayWidth = wxDisplay(m_frame).GetClientArea().width;
    const int letter = m_frame->GetTextExtent("w").x;
    ASSERT_GT(letter, 0);
    OpenFile(wxString('w', size_t(std::min(displayWidth * 2 / 5 / letter, 200))) + ".rb");
    RunDialog([&](wxDialog& dialog, wxListBox& list) {
        const wxRect area = wxDisplay(&dialog).GetClientArea();
        EXPECT_LE(dialog.GetSize().x, area.width);
        for (unsigned item = 0; item < list.GetCount(); ++item)
            EXPECT_LE(list.GetTextExtent(list.GetString(item)).x, list.GetClientSize().x)
                << list.GetString(item);
    });

    // A name twice as wide as the display, in folders of 200 letters each.
    const wxString folder(wxString('w', 200) + "/");
    wxString wide;
    while (int(wide.length()) * letter < 2 * displayWidth)
        wide += folder;
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File(wide), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    OpenFile(wide + "wide.rb");
    RunDialog([&](wxDialog& dialog, wxListBox& list) {
        const wxRect area = wxDisplay(&dialog).GetClientArea();
        EXPECT_LE(dialog.GetSize().x, area.width);
        EXPECT_GT(dialog.GetSize().x, area.width * 3 / 4);
        // The list's horizontal scroll bar is shown and reaches the name's end.
        auto* scrolled = GTK_SCROLLED_WINDOW(list.GetHandle());
        ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled));
        EXPECT_TRUE(gtk_widget_get_mapped(gtk_scrolled_window_get_hscrollbar(scrolled)));
        GtkAdjustment* across = gtk_scrolled_window_get_hadjustment(scrolled);
        int widest = 0;
        for (unsigned item = 0; item < list.GetCount(); ++item)
            widest = std::max(widest, list.GetTextExtent(list.GetString(item)).x);
        EXPECT_GT(widest, area.width);
        EXPECT_GE(gtk_adjustment_get_upper(across), widest);
    });
}
