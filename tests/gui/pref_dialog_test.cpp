// The preference dialog and its generic tabs driven as a user would: the pages
// it shows, values shown and written back on Apply and OK but not on Cancel,
// "Default", refused entries, and the road from the menu command to the
// configuration file.
#include "dialogs/pref_layouts.h"
#include "dialogs/pref_page_prefs.h"
#include "dialogs/print_options_layout.h"
#include "gui/user_input.h"
#include "modal_dialog_script.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "pref_dialog_fixture.h"
#include "ui/command_ids.h"

#include <wx/checklst.h>
#include <wx/fileconf.h>
#include <wx/uiaction.h>

namespace {

// Keeps the notebook's order, so comparing the result checks the order of the tabs as well as
// their titles.
std::vector<wxString> TabTexts(TwEditorPrefDialog& dialog)
{
    std::vector<wxString> texts;
    for (size_t n = 0; n < dialog.GetNotebook()->GetPageCount(); ++n)
        texts.push_back(dialog.GetNotebook()->GetPageText(n));
    return texts;
}

// The page's id array is indexed by preference, with -1 where the page has no control for it. Ids
// of {-1, -1, -1, 501, 502} would give {3, 4}. A page of another class gives an empty list.
std::vector<int> MappedIndexes(wxWindow* page)
{
    auto* prefsPage = wxDynamicCast(page, TwEditorPrefDialogPagePrefs);
    std::vector<int> indexes;
    if (!prefsPage)
        return indexes;
    const wxArrayInt& ids = prefsPage->GetControlIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != -1)
            indexes.push_back(static_cast<int>(i));
    return indexes;
}

} // namespace

TEST_F(PrefDialogTest, PagesFollowTheTablesAndTheSelectionBits)
{
    const std::vector<wxString> generic = {"View",     "Tabs and EOL",       "Folding and Wrapping",
                                           "Printing", "Loading and Saving", "Highlighting"};
    std::vector<wxString> all = generic;
    all.push_back("Styles");
    all.push_back("Languages");

    // Create is not called on these two, so they stand for tables the caller does not have. The
    // language tab depends on the styles as well: with noStyles it stays away although m_langs is
    // filled.
    TwEditorPrefs noPrefs;
    TwEditorStyles noStyles;
    const struct
    {
        const char* what;
        TwEditorPrefPageData data;
        std::vector<wxString> tabs;
    } cases[] = {
        {"every table, every page",
         {m_prefs, m_styles, m_langs, TWE_LANG_RUBY, m_editor, 255},
         all},
        {"no page selected", {m_prefs, m_styles, m_langs, TWE_LANG_RUBY, m_editor, 0}, {}},
        {"no preferences",
         {noPrefs, m_styles, m_langs, TWE_LANG_RUBY, m_editor, 255},
         {"Styles", "Languages"}},
        {"languages without styles",
         {noPrefs, noStyles, m_langs, TWE_LANG_RUBY, m_editor, 255},
         {}},
        {"only two bits",
         {m_prefs, m_styles, m_langs, TWE_LANG_RUBY, m_editor,
          TWE_PREFDLG_PAGE_HIGHLIGHT | TWE_PREFDLG_PAGE_STYLES},
         {"Highlighting", "Styles"}},
    };
    for (const auto& c : cases) {
        TwEditorPrefDialog& dialog = OpenWith(c.data);
        EXPECT_EQ(TabTexts(dialog), c.tabs) << c.what;
        // An empty notebook has no selection, so the first tab is expected in front only where
        // there are tabs.
        if (!c.tabs.empty()) {
            EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 0) << c.what;
        }
        for (int id : {wxID_RESET, wxID_OK, wxID_CANCEL, wxID_APPLY})
            EXPECT_NE(dialog.FindWindow(id), nullptr) << c.what;
        // OpenWith replaces the pointer on the next turn, so this dialog has to go now. The null
        // keeps TearDown from destroying the last one a second time.
        m_dialog->Destroy();
        m_dialog = nullptr;
    }

    // A bundle without any table builds no dialog.
    TwEditorPrefDialog empty;
    EXPECT_FALSE(empty.Create(TwEditorPrefPageData(), m_frame, wxID_ANY, wxT("x"),
                              wxDEFAULT_DIALOG_STYLE, wxT("TwEditorPrefDialog")));
    empty.Destroy();
}

// The numbers are positions in the preference table. Index 3 is the one listed for two tabs,
// "Loading and Saving" and "Highlighting"; a later test settles which of its two boxes wins.
// Indexes in no row, such as 34 and 39, have no control on a generic tab.
TEST_F(PrefDialogTest, EachGenericTabMapsItsOwnPreferences)
{
    Open();
    const struct
    {
        const char* tab;
        std::vector<int> indexes;
    } cases[] = {
        {"View", {9, 13, 14, 15, 16, 24, 25, 26}},
        {"Tabs and EOL", {10, 11, 12, 18, 19, 20, 21, 22, 23, 33}},
        {"Folding and Wrapping", {5, 6, 7, 8, 17, 40, 41}},
        {"Printing", {35, 36, 37, 38}},
        {"Loading and Saving", {3, 4, 46, 47}},
        {"Highlighting", {0, 1, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MappedIndexes(ShowTab(c.tab)), c.indexes) << c.tab;
}

TEST_F(PrefDialogTest, ControlsShowTheValuesAndApplyWritesThemBack)
{
    // Set before Open, because the controls take their values when the dialog is built.
    m_prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 6);
    m_prefs.SetPrefInt(TWE_PREF_EDGE_MODE, 2);
    m_prefs.SetPrefInt(TWE_PREF_VIEW_EOL, 1);
    Open();

    wxWindow* tabs = ShowTab("Tabs and EOL");
    wxWindow* view = ShowTab("View");
    // The page pointers stay good while another tab is in front, so controls on hidden pages can
    // be read and set too.
    EXPECT_EQ(Control<wxSpinCtrl>(tabs, ID_TWE_PREFDLG_TAB_WIDTH)->GetValue(), 6);
    EXPECT_TRUE(Control<wxCheckBox>(tabs, ID_TWE_PREFDLG_VIEW_EOL)->GetValue());
    EXPECT_EQ(Control<wxChoice>(view, ID_TWE_PREFDLG_EDGE_MODE)->GetSelection(), 2);
    // 80 here, and the 3 and -2 on the printing page, were not set by the test: they are the
    // defaults from Create.
    EXPECT_EQ(Control<wxSpinCtrl>(view, ID_TWE_PREFDLG_EDGE_COLUMN)->GetValue(), 80);
    wxWindow* printing = ShowTab("Printing");
    EXPECT_EQ(Control<wxChoice>(printing, ID_TWE_PREFDLG_PRINT_COLOUR_MODE)->GetSelection(), 3);
    EXPECT_EQ(Control<wxSpinCtrl>(printing, ID_TWE_PREFDLG_PRINT_MAGNIFICATION)->GetValue(), -2);
    Control<wxSpinCtrl>(printing, ID_TWE_PREFDLG_PRINT_MAGNIFICATION)->SetValue(4);

    // These setters send no events, so the new values reach the table only if Apply reads the
    // controls themselves.
    Control<wxSpinCtrl>(tabs, ID_TWE_PREFDLG_TAB_WIDTH)->SetValue(3);
    Control<wxCheckBox>(tabs, ID_TWE_PREFDLG_VIEW_EOL)->SetValue(false);
    Control<wxChoice>(view, ID_TWE_PREFDLG_EDGE_MODE)->SetSelection(0);
    // Changed after the dialog opened. The 7 survives Apply only if Apply leaves preferences
    // without a control alone instead of putting back values from the time of opening.
    m_prefs.SetPrefInt(TWE_PREF_CARET_POLICY_X, 7); // no control edits it
    Press(wxID_APPLY);

    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 3);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_VIEW_EOL), 0);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EDGE_MODE), 0);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_MAGNIFICATION), 4);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_CARET_POLICY_X), 7);
    // The editor took the values up.
    EXPECT_EQ(m_editor->GetTabWidth(), 3);
    EXPECT_FALSE(m_editor->GetViewEOL());
    EXPECT_EQ(m_editor->GetEdgeMode(), wxSTC_EDGE_NONE);
    EXPECT_TRUE(m_dialog->IsShown());

    // Cancel after Apply keeps what was applied and takes no later edit.
    Control<wxSpinCtrl>(tabs, ID_TWE_PREFDLG_TAB_WIDTH)->SetValue(9);
    // The dialog is already shown without a modal loop, so it is hidden first and ShowModal can
    // show it again.
    m_dialog->Hide();
    {
        // The script must be in place before ShowModal, which does not return until something
        // closes the dialog.
        twtest::ModalScript script({[this](wxDialog&) { Press(wxID_CANCEL); }});
        EXPECT_EQ(m_dialog->ShowModal(), wxID_CANCEL);
    }
    // 3 is the applied value: neither the 9 typed after Apply nor the 6 from before it.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 3);
}

TEST_F(PrefDialogTest, CancelChangesNothingAndOkAppliesAndCloses)
{
    Open();
    wxWindow* tabs = ShowTab("Tabs and EOL");
    Control<wxSpinCtrl>(tabs, ID_TWE_PREFDLG_INDENT_WIDTH)->SetValue(8);
    {
        twtest::ModalScript script({[this](wxDialog& dialog) {
            EXPECT_EQ(&dialog, m_dialog);
            Press(wxID_CANCEL);
        }});
        m_dialog->Hide();
        EXPECT_EQ(m_dialog->ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_INDENT_WIDTH), 4);
    EXPECT_EQ(m_editor->GetIndent(), 4);

    {
        // No new edit is made here. The 8 set before the cancelled round is still in the control,
        // since Cancel closes the dialog without resetting its fields, and OK now stores it.
        twtest::ModalScript script({[this](wxDialog&) { Press(wxID_OK); }});
        EXPECT_EQ(m_dialog->ShowModal(), wxID_OK);
    }
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_INDENT_WIDTH), 8);
    EXPECT_EQ(m_editor->GetIndent(), 8);
}

TEST_F(PrefDialogTest, DefaultResetsOnlyTheShownPage)
{
    // The first two belong to the page that will be reset and differ from their defaults. The zoom
    // belongs to the View page and has to come through unchanged.
    m_prefs.SetPrefInt(TWE_PREF_LOAD_UNICODE, 3);
    m_prefs.SetPrefInt(TWE_PREF_SAVE_CONVERT_EOL, 1);
    m_prefs.SetPrefInt(TWE_PREF_ZOOM, 5);
    Open();
    wxWindow* view = ShowTab("View");
    Control<wxSpinCtrl>(view, ID_TWE_PREFDLG_CARET_WIDTH)->SetValue(3);
    // This also brings the page to the front, which makes it the one "Default" acts on.
    wxWindow* loadSave = ShowTab("Loading and Saving");
    Control<wxCheckBox>(loadSave, ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE)->SetValue(false);

    Press(wxID_RESET);
    // Both kinds of difference go: the unsaved edit of this box, and the stored 3 and 1 behind the
    // next two controls. A return to the stored values would leave those two as they were.
    EXPECT_TRUE(Control<wxCheckBox>(loadSave, ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE)->GetValue());
    EXPECT_EQ(Control<wxChoice>(loadSave, ID_TWE_PREFDLG_LOAD_UNICODE)->GetSelection(), 0);
    EXPECT_FALSE(Control<wxCheckBox>(loadSave, ID_TWE_PREFDLG_SAVE_CONVERT_EOL)->GetValue());
    // Nothing reaches the live table before Apply, and the other page keeps its edits.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_LOAD_UNICODE), 3);
    EXPECT_EQ(Control<wxSpinCtrl>(view, ID_TWE_PREFDLG_ZOOM)->GetValue(), 5);
    EXPECT_EQ(Control<wxSpinCtrl>(view, ID_TWE_PREFDLG_CARET_WIDTH)->GetValue(), 3);

    // Apply takes both pages: the reset zeros from this one, and from View the stored zoom of 5
    // with the edited caret width of 3.
    Press(wxID_APPLY);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_LOAD_UNICODE), 0);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_SAVE_CONVERT_EOL), 0);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_ZOOM), 5);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_CARET_WIDTH), 3);
}

TEST_F(PrefDialogTest, FoldStylesAreTheTenItemBits)
{
    // Sets bits 0, 2 and 10. Item j of the list stands for bit j, so the ten items cover bits 0 to
    // 9: items 0 and 2 show checked, and 1024 has no item.
    m_prefs.SetPrefInt(TWE_PREF_FOLD_STYLES, 1024 | 4 | 1);
    Open();
    auto* list =
        Control<wxCheckListBox>(ShowTab("Folding and Wrapping"), ID_TWE_PREFDLG_FOLD_STYLES);
    ASSERT_EQ(list->GetCount(), 10u);
    for (unsigned j = 0; j < 10; ++j)
        EXPECT_EQ(list->IsChecked(j), j == 0 || j == 2) << j;
    // Item 9 adds 1 << 9, which is 512. The stored value is built from the checked items, so the
    // result is 512 + 4 + 1 = 517 and the 1024 is gone.
    list->Check(9, true);
    Press(wxID_APPLY);
    // Bits beyond the ten items are not kept.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_FOLD_STYLES), 512 | 4 | 1);
}

// The folding options' list takes the room the page has: not four and a half
// rows above an empty area. Whatever the font, the room the page gains when
// the dialog grows goes to the list, and none to an empty area below it.
TEST_F(PrefDialogTest, TheFoldingListFillsItsPage)
{
    Open();
    wxWindow* page = ShowTab("Folding and Wrapping");
    auto* list = Control<wxCheckListBox>(page, ID_TWE_PREFDLG_FOLD_STYLES);
    // The number of rows per page is known only once the list has been laid out, so the check
    // waits for a positive count.
    twtest::PumpUntil([list] { return list->GetCountPerPage() > 0; });
    EXPECT_GT(list->GetCountPerPage(), 5);
    // Child rectangles are relative to the page, so their bottoms compare directly with its client
    // height. With a height of 400 and the lowest child ending at 389, the result is 11.
    const auto emptyBelow = [page] {
        int lowest = 0;
        for (wxWindow* child : page->GetChildren())
            if (child->IsShown())
                lowest = std::max(lowest, child->GetRect().GetBottom());
        return page->GetClientSize().y - lowest;
    };
    // Measured before the resize. The test compares growth rather than fixed sizes, so it holds
    // for any font.
    const int pageHeight = page->GetClientSize().y;
    const int listHeight = list->GetSize().y;
    const int empty = emptyBelow();

    m_dialog->SetSize(m_dialog->GetSize() + wxSize(0, 120));
    // The new layout may take several events to arrive, hence the polling. The first condition
    // matters: before anything has moved, both differences are 0 and the second would hold by
    // itself.
    ASSERT_TRUE(twtest::PumpUntil([&] {
        return page->GetClientSize().y > pageHeight &&
               list->GetSize().y - listHeight == page->GetClientSize().y - pageHeight;
    })) << "the page grew by "
        << page->GetClientSize().y - pageHeight << ", the list by "
        << list->GetSize().y - listHeight;
    EXPECT_EQ(emptyBelow(), empty) << "an empty area below";
}

TEST_F(PrefDialogTest, AStoredChoiceNoItemStandsForShowsAndKeepsTheDefault)
{
    // One value above the choice's items and one below zero, to cover both ends.
    m_prefs.SetPrefInt(TWE_PREF_EDGE_MODE, 7);
    m_prefs.SetPrefInt(TWE_PREF_EOL_MODE, -3);
    Open();
    EXPECT_EQ(Control<wxChoice>(ShowTab("View"), ID_TWE_PREFDLG_EDGE_MODE)->GetSelection(), 1);
    EXPECT_EQ(Control<wxChoice>(ShowTab("Tabs and EOL"), ID_TWE_PREFDLG_EOL_MODE)->GetSelection(),
              2);
    // Apply writes what the controls show, so the unusable 7 and -3 are replaced by the defaults 1
    // and 2 although no control was touched.
    Press(wxID_APPLY);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EDGE_MODE), 1);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EOL_MODE), 2);
}

TEST_F(PrefDialogTest, TheHighlightingBoxWinsWhenTheTwoLoadLanguageBoxesDisagree)
{
    Open();
    // The two boxes share one id and one preference, so each is looked up on its own page. Ticked
    // is the default, so the unticked box is the real change here, and it must still lose: a
    // stored 0 would mean that it had won.
    Control<wxCheckBox>(ShowTab("Loading and Saving"), ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE)
        ->SetValue(false);
    Control<wxCheckBox>(ShowTab("Highlighting"), ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE)->SetValue(true);
    Press(wxID_APPLY);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_LOAD_INIT_LANGUAGE), 1);
}

TEST_F(PrefDialogTest, ATypedValueOutsideItsRangeIsRefusedWithAMessage)
{
    Open();
    wxWindow* tabs = ShowTab("Tabs and EOL");
    wxWindow* view = ShowTab("View");
    // A valid edit on another page, there to show that one refused entry holds back the rest as
    // well.
    Control<wxCheckBox>(view, ID_TWE_PREFDLG_VIEW_LINE_MARGIN)->SetValue(true);
    // Typed text, not yet taken up by the field (as when Apply is reached
    // without the field losing the focus).
    ShowTab("Tabs and EOL");
    auto* tabWidth = Control<wxSpinCtrl>(tabs, ID_TWE_PREFDLG_TAB_WIDTH);
    // Simulated keys go to the window with the focus, so the dialog is raised and the field
    // focused before any typing.
    m_dialog->Raise();
    tabWidth->SetFocus();
    // Selects the whole text, so the typed 99 replaces the 4 instead of being added to it.
    tabWidth->SetSelection(-1, -1);
    twtest::PumpEvents();
    // Real keystrokes are needed because SetValue works within the control's range of 0 to 32 and
    // would not leave 99 in the field.
    wxUIActionSimulator simulator;
    simulator.Text("99");
    twtest::PumpEvents();
    ASSERT_EQ(tabWidth->GetTextValue(), wxT("99"));

    // The answer has to be ready before OK is pressed, since the message box comes up inside that
    // call.
    twtest::ScriptedMessageBox box;
    box.Answer(wxOK);
    Press(wxID_OK);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].message.Contains("99"));
    EXPECT_TRUE(box.Shown()[0].message.Contains("Tab Width"));
    EXPECT_TRUE(box.Shown()[0].message.Contains("0 to 32"));
    // Nothing stored, the dialog stays open on the tab to correct.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 4);
    // The valid tick on the View page was not stored either: the entries are checked before any of
    // them is written.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_VIEW_LINE_MARGIN), 0);
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetNotebook()->GetCurrentPage(), tabs);

    tabWidth->SetValue(12);
    Press(wxID_APPLY);
    // Still the one message from before, so the corrected value passed without another.
    EXPECT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 12);
}

TEST_F(PrefDialogTest, TheMenuCommandOpensTheDialogAndSavedValuesComeBack)
{
    twtest::TempConfig config;
    {
        twtest::ModalScript script({[this](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetName(), wxT("TwEditorPrefDialog"));
            EXPECT_EQ(dialog.GetTitle(), wxT("Editor Preferences"));
            auto* prefDialog = wxDynamicCast(&dialog, TwEditorPrefDialog);
            ASSERT_NE(prefDialog, nullptr);
            // Borrowed so that ShowTab and Press work on the editor's dialog. It is cleared again
            // below, or TearDown would destroy a dialog the fixture does not own.
            m_dialog = prefDialog;
            Control<wxSpinCtrl>(ShowTab("Tabs and EOL"), ID_TWE_PREFDLG_TAB_WIDTH)->SetValue(7);
            Press(wxID_OK);
            m_dialog = nullptr; // the editor destroys it
        }});
        wxCommandEvent command(wxEVT_MENU, ID_TWE_PREFERENCES);
        // The dialog runs inside this call, so the script has pressed OK by the time it returns.
        EXPECT_TRUE(m_editor->HandleEvent(command));
    }
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 7);
    EXPECT_EQ(m_editor->GetTabWidth(), 7);

    // Saved as "Save preferences" saves the table, then read into a fresh
    // table from the file as at the next start.
    m_prefs.SaveConfig(config.Config(), wxT("/TwEditor/Preferences"));
    config.FlushAndRead();
    // A second configuration object on the same path, so the value has to come from the file and
    // not from the memory of the first one.
    wxFileConfig reopened(wxEmptyString, wxEmptyString, config.FilePath(), wxEmptyString,
                          wxCONFIG_USE_LOCAL_FILE);
    TwEditorPrefs reread;
    // Create fills in the defaults, with a tab width of 4, so a 7 afterwards can only have been
    // loaded.
    reread.Create();
    reread.LoadConfig(reopened, wxT("/TwEditor/Preferences"));
    EXPECT_EQ(reread.GetPrefInt(TWE_PREF_TAB_WIDTH), 7);
}

// At the size the dialog opens with, every tab title shows and a click on it
// brings its page forward: none hides behind the tab strip's scroll arrows.
TEST_F(PrefDialogTest, EveryTabTitleShowsAtTheOpeningSizeAndTakesAClick)
{
    Open();
    wxNotebook* notebook = m_dialog->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 8u);
    // The first tab is selected and the loop runs from the last page down to 0, so every click has
    // to change the selection. Going upwards, the first click would land on a tab already in front
    // and prove nothing.
    notebook->SetSelection(0);
    twtest::PumpEvents();
    for (size_t page = notebook->GetPageCount(); page-- > 0;) {
        SCOPED_TRACE(notebook->GetPageText(page).utf8_string());
        // The tab shown whole in the notebook, and its title where a click
        // finds it.
        const wxRect tab = platform::NotebookTabRect(notebook, int(page));
        ASSERT_FALSE(tab.IsEmpty()) << "the tab is not shown";
        EXPECT_TRUE(wxRect(notebook->GetClientSize()).Contains(tab)) << "the tab is cut off";
        // The middle of the tab: one at (10, 4) measuring 60 by 20 is clicked at (40, 14).
        const wxPoint onTab = tab.GetPosition() + tab.GetSize() / 2;
        // Checked before the click, so that a wrong position is told apart from a click that has
        // no effect.
        ASSERT_EQ(notebook->HitTest(onTab), static_cast<int>(page));
        twtest::ClickAt(notebook, onTab);
        EXPECT_EQ(notebook->GetSelection(), static_cast<int>(page));
    }
}
