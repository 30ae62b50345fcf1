// Each workaround inside the toolkit proves itself against the plain toolkit:
// a user's scenario runs with every patch on and again with the one patch
// off (patch_row_runs.h), and what the user got (the file's bytes, titles,
// what GTK draws and what a screen reader is told) is the same but for what
// the patch is for. The scenarios (PatchRowScenario.*, and one under a window
// manager) are the program as start-up builds it, and skip unless a row test
// runs them.
#include "drawn_menu_key.h"
#include "drawn_tabs.h"
#include "first_shown_frame.h"
#include "key_binder_steps.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_key_config_panel.h"
#include "long_line_layout.h"
#include "menu_window.h"
#include "patch_row_runs.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"
#include "program_process.h"
#include "progress_window_driver.h"
#include "started_program.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "user_input.h"
#include "window_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <gtk/gtk.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

// After the test framework and the toolkit, whose names X11's macros would take.
#include "real_keyboard.h"

namespace {

using twtest::Outcome;
using twtest::PumpUntil;
using twtest::ScenarioOutcome;

// The program with its document, for a scenario a row test runs.
class PatchRowScenario : public twtest::StartedProgram
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_RUN_FOR_A_PATCH_ROW();
        StartedProgram::SetUp();
        m_outcome.Hide(m_dir.Path().utf8_string(), "<folder>");
    }

    TwEditorFrame* Frame() const { return wxGetApp().m_frame; }
    TwEditorNotebook* Notebook() const { return Frame()->GetEditorNotebook(); }

    // Adds the text to the end of the document shown and saves it as File >
    // Save does; the bytes then on disk.
    std::string AddAndSave(const wxString& text)
    {
        TwEditor* editor = Frame()->GetEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return std::string();
        editor->AppendText(text);
        editor->UpdateStateFlags(true);
        ChooseMenuItem(MenuItem("File", "Save"));
        return twtest::ReadBytes(editor->GetFileName());
    }

    ScenarioOutcome m_outcome;
};

// Whether the window is one of the program's and on the screen.
bool ShownOnScreen(GtkWindow* window)
{
    const wxTopLevelWindow* ours = twtest::ProgramWindow(window);
    return ours && ours->IsShownOnScreen();
}

// The libraries in the process's memory ("self" for this one) whose file
// name holds the text.
std::string MappedLibraries(const std::string& process, const std::string& part)
{
    std::set<std::string> found;
    std::ifstream maps("/proc/" + process + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos)
            found.insert(line.substr(slash + 1));
    }
    std::string names;
    for (const std::string& name : found)
        names += (names.empty() ? "" : " ") + name;
    return names;
}

// What a screen reader is told of the window: its role, its name, and its
// children's roles and names (the first few), asked of its accessible
// object in this process as the accessibility bridge asks.
std::string HeardAs(GtkWidget* widget)
{
    AtkObject* accessible = widget ? gtk_widget_get_accessible(widget) : nullptr;
    if (!accessible)
        return "nothing";
    const char* name = atk_object_get_name(accessible);
    std::string heard = std::string(atk_role_get_name(atk_object_get_role(accessible))) + " \"" +
                        (name ? name : "") + "\"";
    const int children = atk_object_get_n_accessible_children(accessible);
    heard += ", " + std::to_string(children) + " children";
    for (int i = 0; i < children && i < 3; ++i) {
        AtkObject* child = atk_object_ref_accessible_child(accessible, i);
        if (!child)
            continue;
        const char* childName = atk_object_get_name(child);
        heard += std::string("; ") + atk_role_get_name(atk_object_get_role(child)) + " \"" +
                 (childName ? childName : "") + "\"";
        g_object_unref(child);
    }
    return heard;
}

} // namespace

// ---- tab-titles -----------------------------------------------------------

TEST_F(PatchRowScenario, TabTitles)
{
    const std::string longName = std::string(70, 'n') + "_" + std::string(70, 'm') + ".rb";
    // Wide enough for the tab of a title the program shortens itself (with
    // the patch off), which GTK cannot draw narrower than its text.
    Frame()->SetSize(1200, 800);
    const wxString path = m_dir.Write(wxString::FromUTF8(longName), "x = 1\n");
    TwEditorNotebook* notebook = Notebook();
    ASSERT_TRUE(notebook->LoadFile(path));
    const int page = notebook->FindEditorPageByFileName(path);
    ASSERT_GE(page, 0);
    notebook->SetSelection(size_t(page));
    ASSERT_TRUE(PumpUntil([&] { return !twtest::DrawnTabRect(notebook, page).IsEmpty(); }));
    twtest::PumpEvents();
    m_outcome.Note("page title", notebook->GetPageText(size_t(page)));
    m_outcome.Note("window title", Frame()->GetTitle());
    GtkLabel* label = twtest::TabLabel(notebook, page);
    ASSERT_NE(label, nullptr);
    m_outcome.Note("tab's drawn title", twtest::DrawnText(label));
    // GTK shows a tooltip only where one is asked for: the pointer is
    // brought over the tab only then, to read it.
    std::string tooltip = "none";
    if (gtk_widget_get_has_tooltip(GTK_WIDGET(label))) {
        const wxRect tab = twtest::DrawnTabRect(notebook, page);
        twtest::MovePointerSeen(notebook->ClientToScreen(tab.GetPosition()) +
                                wxPoint(tab.width / 2, tab.height / 2));
        tooltip = twtest::ShownTooltip();
    }
    m_outcome.Note("tab's tooltip", tooltip);

    m_outcome.Note("saved", AddAndSave("y = 2\n"));
    m_outcome.Note("page title once saved", notebook->GetPageText(size_t(page)));
    m_outcome.Note("window title once saved", Frame()->GetTitle());
}

// The page keeps its whole title, the window title and the file saved are
// the same; only the text the tab draws differs (on: shortened in the middle
// by GTK, whole in its tooltip).
TEST(ToolkitPatchRows, TabTitlesChangeOnlyWhatTheTabDraws)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.TabTitles", "tab-titles", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"tab's drawn title", "tab's tooltip"});
    EXPECT_EQ(on["tab's tooltip"], on["page title"]);
    EXPECT_EQ(off["tab's tooltip"], "none");
}

// ---- plain-scroll-bars -----------------------------------------------------

namespace {
// Whether the window's vertical scroll bar, as GTK lays it out, stands beside
// its content rather than over it.
std::string ScrollBarPlace(GtkScrolledWindow* scrolled)
{
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(scrolled);
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(scrolled));
    if (!bar || !content || !gtk_widget_get_mapped(bar))
        return "no bar";
    GtkAllocation barAt, contentAt;
    gtk_widget_get_allocation(bar, &barAt);
    gtk_widget_get_allocation(content, &contentAt);
    return barAt.x >= contentAt.x + contentAt.width ? "beside" : "over";
}
} // namespace

TEST_F(PatchRowScenario, PlainScrollBars)
{
    TwEditor* editor = Frame()->GetEditor();
    ASSERT_NE(editor, nullptr);
    GtkScrolledWindow* scrolled = platform::ScrolledWidgetOf(editor);
    ASSERT_NE(scrolled, nullptr);
    m_outcome.Note("document's overlay scrolling",
                   bool(gtk_scrolled_window_get_overlay_scrolling(scrolled)));
    // A window the program leaves to the toolkit's own scrolling: the key
    // binder's tree of commands, every command shown.
    const int keyBinder = MenuItem("Preferences", "KeyBinder...");
    ASSERT_NE(keyBinder, wxNOT_FOUND);
    twtest::OpenUseAndClose(keyBinder, ShownOnScreen, [&](GtkWindow* window) {
        wxTopLevelWindow* dialog = twtest::ProgramWindow(window);
        ASSERT_NE(dialog, nullptr);
        auto* tree = wxDynamicCast(dialog->FindWindow(ID_TW_KCP_COMMANDS), wxTreeCtrl);
        ASSERT_NE(tree, nullptr);
        tree->ExpandAll();
        GtkScrolledWindow* treeScrolled = platform::ScrolledWidgetOf(tree);
        ASSERT_NE(treeScrolled, nullptr);
        GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(treeScrolled);
        ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(bar); }))
            << "the tree of every command has no scroll bar";
        ASSERT_TRUE(twtest::Redrawn(tree));
        m_outcome.Note("key binder's tree's scroll bar", ScrollBarPlace(treeScrolled));
    });
    m_outcome.Note("saved", AddAndSave("puts 300\n"));
}

// The scroll bars of a window the toolkit scrolls stand beside its content;
// off, GTK's overlay bars stand over it. The document saved is the same.
TEST(ToolkitPatchRows, PlainScrollBarsChangeOnlyWhereTheBarsStand)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.PlainScrollBars", "plain-scroll-bars", on,
                                    off))
        return;
    twtest::ExpectAlikeButFor(on, off,
                              {"document's overlay scrolling", "key binder's tree's scroll bar"});
    EXPECT_EQ(on["document's overlay scrolling"], "no");
    EXPECT_EQ(on["key binder's tree's scroll bar"], "beside");
    EXPECT_EQ(off["key binder's tree's scroll bar"], "over");
}

// ---- drawn-items -------------------------------------------------------------

TEST_F(PatchRowScenario, DrawnItems)
{
    const int keyBinder = MenuItem("Preferences", "KeyBinder...");
    ASSERT_NE(keyBinder, wxNOT_FOUND);
    twtest::OpenUseAndClose(keyBinder, ShownOnScreen, [&](GtkWindow* window) {
        wxTopLevelWindow* dialog = twtest::ProgramWindow(window);
        ASSERT_NE(dialog, nullptr);
        auto* tree = wxDynamicCast(dialog->FindWindow(ID_TW_KCP_COMMANDS), wxTreeCtrl);
        ASSERT_NE(tree, nullptr);
        wxString shown;
        const wxTreeItemId root = tree->GetRootItem();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk();
             item = tree->GetNextChild(root, cookie))
            shown += tree->GetItemText(item) + "|";
        m_outcome.Note("tree's items shown", shown);
        m_outcome.Note("window's title", dialog->GetTitle());
        m_outcome.Note("reader hears the tree as", HeardAs(tree->GetConnectWidget()));
    });
    m_outcome.Note("saved", AddAndSave("# after\n"));
}

// A reader hears the key binder's tree of commands as a tree of its items;
// off, as an empty panel. What the tree shows is the same.
TEST(ToolkitPatchRows, DrawnItemsChangeOnlyWhatAReaderHears)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.DrawnItems", "drawn-items", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"reader hears the tree as"});
    EXPECT_EQ(on["reader hears the tree as"].rfind("tree", 0), 0u)
        << on["reader hears the tree as"];
}

// ---- drawn-expanders ------------------------------------------------------------

TEST_F(PatchRowScenario, DrawnExpanders)
{
    wxTreeCtrl* tree = Frame()->GetFileTreeCtrl();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(twtest::Redrawn(tree));
    wxString shown;
    for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk();
         item = tree->GetNextVisible(item))
        shown += tree->GetItemText(item) + "|";
    m_outcome.Note("file tree shows", shown);
    m_outcome.Note("SVG libraries read", MappedLibraries("self", "svg"));
    // What was set for the toolkit's start only is gone from what the
    // programs this one starts get.
    m_outcome.Note("GDK_GL once started", std::getenv("GDK_GL") ? std::getenv("GDK_GL") : "");
    m_outcome.Note("saved", AddAndSave("# after\n"));
}

// With the expanders drawn by GTK the theme's SVG images, and the library
// that reads them, are not read in; the file tree shows the same.
TEST(ToolkitPatchRows, DrawnExpandersChangeOnlyWhetherTheThemesImagesAreRead)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.DrawnExpanders", "drawn-expanders", on, off,
                                    {"GDK_GL"}))
        return;
    twtest::ExpectAlikeButFor(on, off, {"SVG libraries read"});
    EXPECT_EQ(on["SVG libraries read"], "");
    EXPECT_EQ(on["GDK_GL once started"], "");
}

// ---- reader-text -----------------------------------------------------------

namespace {
// The text a reader reads of the window, "no text" when its accessible has
// none to give.
std::string ReadByAReader(GtkWidget* widget)
{
    AtkObject* accessible = widget ? gtk_widget_get_accessible(widget) : nullptr;
    if (!accessible || !ATK_IS_TEXT(accessible))
        return "no text";
    gchar* text = atk_text_get_text(ATK_TEXT(accessible), 0, -1);
    std::string read = text ? text : "";
    g_free(text);
    return read;
}
} // namespace

TEST_F(PatchRowScenario, ReaderText)
{
    TwEditor* editor = Frame()->GetEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(twtest::Redrawn(editor));
    AtkObject* accessible = gtk_widget_get_accessible(editor->GetConnectWidget());
    ASSERT_NE(accessible, nullptr);
    const char* name = atk_object_get_name(accessible);
    m_outcome.Note("reader hears the document as",
                   std::string(atk_role_get_name(atk_object_get_role(accessible))) + " \"" +
                       (name ? name : "") + "\"");
    m_outcome.Note("reader reads the document", ReadByAReader(editor->GetConnectWidget()));
    m_outcome.Note("saved", AddAndSave("puts 2\n"));
    m_outcome.Note("reader reads the document once saved",
                   ReadByAReader(editor->GetConnectWidget()));
}

// A reader hears the document view as a text named for its file and reads
// its text; off, as GTK's panel without text. The file saved is the same.
TEST(ToolkitPatchRows, ReaderTextChangesOnlyWhatAReaderReads)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.ReaderText", "reader-text", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off,
                              {"reader hears the document as", "reader reads the document",
                               "reader reads the document once saved"});
    EXPECT_EQ(on["reader hears the document as"], "text \"Document: a.rb\"");
    EXPECT_EQ(on["reader reads the document once saved"], on["saved"]);
    EXPECT_EQ(off["reader reads the document"], "no text");
}

// ---- gone-accessibles ----------------------------------------------------------

namespace {
// Counts GTK's and ATK's complaints while alive: what GTK prints when it is
// asked what it cannot answer.
class CountedComplaints
{
public:
    CountedComplaints()
    {
        for (const char* domain : DOMAINS)
            m_handlers.push_back(g_log_set_handler(
                domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
                    ++*static_cast<int*>(count);
                },
                &m_count));
    }
    ~CountedComplaints()
    {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(DOMAINS[i], m_handlers[i]);
    }
    CountedComplaints(const CountedComplaints&) = delete;
    CountedComplaints& operator=(const CountedComplaints&) = delete;

    int Count() const { return m_count; }

private:
    static constexpr const char* DOMAINS[] = {"Gtk", "Gdk", "Atk", "GLib-GObject"};
    std::vector<guint> m_handlers;
    int m_count = 0;
};
} // namespace

TEST_F(PatchRowScenario, GoneAccessibles)
{
    TwEditorNotebook* notebook = Notebook();
    const wxString path = m_dir.Write("b.rb", "puts 'b'\n");
    ASSERT_TRUE(notebook->LoadFile(path));
    const int page = notebook->FindEditorPageByFileName(path);
    ASSERT_GE(page, 0);
    notebook->SetSelection(size_t(page));
    ASSERT_TRUE(twtest::Redrawn(notebook->GetEditor(page)));
    // A reader listening has asked of the page's tab, as the bridge does.
    AtkObject* pages = gtk_widget_get_accessible(platform::GtkWidgetOf(notebook));
    ASSERT_NE(pages, nullptr);
    AtkObject* tab = atk_object_ref_accessible_child(pages, page);
    ASSERT_NE(tab, nullptr);
    const char* name = atk_object_get_name(tab);
    m_outcome.Note("reader hears the page as", name ? name : "");

    ChooseMenuItem(MenuItem("File", "Close current page"));
    ASSERT_TRUE(PumpUntil([&] { return notebook->FindEditorPageByFileName(path) < 0; }));
    twtest::PumpEvents();
    {
        // The bridge asks again of what it told of, after it has gone.
        const CountedComplaints complaints;
        name = atk_object_get_name(tab);
        AtkStateSet* states = atk_object_ref_state_set(tab);
        m_outcome.Note("reader hears the closed page as", name ? name : "");
        m_outcome.Note("the closed page is gone for a reader",
                       states && atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
        if (states)
            g_object_unref(states);
        m_outcome.Note("GTK complains as a reader asks of the closed page",
                       (long long)(complaints.Count()));
    }
    g_object_unref(tab);
    wxString titles;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        titles += notebook->GetPageText(i) + "|";
    m_outcome.Note("pages left", titles);
    m_outcome.Note("saved", AddAndSave("puts 2\n"));
}

// A reader asking of a page once it has closed hears it has gone, without
// GTK complaining; off, GTK complains of each ask. The pages and the file
// saved are the same.
TEST(ToolkitPatchRows, GoneAccessiblesChangeOnlyWhatAReaderHearsOfAClosedPage)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.GoneAccessibles", "gone-accessibles", on,
                                    off))
        return;
    twtest::ExpectAlikeButFor(on, off,
                              {"GTK complains as a reader asks of the closed page",
                               "the closed page is gone for a reader"});
    EXPECT_EQ(on["GTK complains as a reader asks of the closed page"], "0");
    EXPECT_EQ(on["the closed page is gone for a reader"], "yes");
}

// ---- chooser-names -------------------------------------------------------------

TEST_F(PatchRowScenario, ChooserNames)
{
    const std::string folder = m_dir.Path().utf8_string();
    const wxString notText(std::string(folder + "/bad\xff"
                                                "byte.rb")
                               .c_str(),
                           *wxConvFileName);
    ASSERT_FALSE(notText.empty());
    m_dir.Write(notText.AfterLast('/'), "puts 1\n");
    const wxString plain = m_dir.Write(wxString::FromUTF8("plain \xc3\xa9.rb"), "puts 5\n");
    for (const wxString& name : {notText, plain}) {
        const std::string what = name == plain ? "a UTF-8 name" : "a name with byte 0xFF";
        {
            twtest::ScriptedFileNames chooser;
            chooser.Answer(name);
            RunAndSettle([this] { ChooseMenuItem(wxID_OPEN); });
            m_outcome.Note(what + ": choosers shown", (long long)(chooser.Shown().size()));
        }
        const int page = Notebook()->FindEditorPageByFileName(name);
        m_outcome.Note(what + ": opened", page >= 0);
        m_outcome.Note(what + ": text", page >= 0 ? Notebook()->GetEditor(page)->GetText() : "");
    }
    m_outcome.Note("window title", Frame()->GetTitle());
    m_outcome.Note("saved", AddAndSave("puts 6\n"));
}

// A name that is not UTF-8, chosen in GTK's chooser, opens by its bytes;
// off, wx's answer drops it and nothing opens. A UTF-8 name opens either way.
TEST(ToolkitPatchRows, ChooserNamesChangeOnlyWhetherANameThatIsNotTextOpens)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.ChooserNames", "chooser-names", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off,
                              {"a name with byte 0xFF: opened", "a name with byte 0xFF: text"});
    EXPECT_EQ(on["a name with byte 0xFF: text"], "puts 1\n");
    EXPECT_EQ(off["a name with byte 0xFF: opened"], "no");
    EXPECT_EQ(on["a UTF-8 name: text"], "puts 5\n");
}

// ---- label-pairing, stock-menu-keys, toolkit-sizes --------------------------------

namespace {
// Every GTK label shown in the window with what a reader hears it label and
// where its mnemonic takes the keyboard, one a line.
std::string LabelsAndTheirControls(GtkWidget* top)
{
    std::string found;
    std::vector<GtkWidget*> pending{top};
    const auto named = [](GtkWidget* widget) -> std::string {
        if (!widget)
            return "nothing";
        AtkObject* accessible = gtk_widget_get_accessible(widget);
        const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
        return std::string(G_OBJECT_TYPE_NAME(widget)) + " \"" + (name ? name : "") + "\"";
    };
    while (!pending.empty()) {
        GtkWidget* widget = pending.front();
        pending.erase(pending.begin());
        if (GTK_IS_LABEL(widget) && gtk_widget_get_mapped(widget)) {
            std::string labelled;
            AtkRelationSet* relations =
                atk_object_ref_relation_set(gtk_widget_get_accessible(widget));
            AtkRelation* labelFor =
                relations ? atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABEL_FOR)
                          : nullptr;
            GPtrArray* targets = labelFor ? atk_relation_get_target(labelFor) : nullptr;
            for (guint i = 0; targets && i < targets->len; ++i) {
                auto* target = ATK_OBJECT(g_ptr_array_index(targets, i));
                const char* name = atk_object_get_name(target);
                labelled += std::string(atk_role_get_name(atk_object_get_role(target))) + " \"" +
                            (name ? name : "") + "\" ";
            }
            if (relations)
                g_object_unref(relations);
            found += std::string("\"") + gtk_label_get_label(GTK_LABEL(widget)) + "\" labels " +
                     (labelled.empty() ? "nothing " : labelled) + "; its mnemonic goes to " +
                     named(gtk_label_get_mnemonic_widget(GTK_LABEL(widget))) + "\n";
        }
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* child = children; child; child = child->next)
                pending.push_back(GTK_WIDGET(child->data));
            g_list_free(children);
        }
    }
    return found;
}
} // namespace

TEST_F(PatchRowScenario, LabelPairing)
{
    const int properties = MenuItem("File", "Document properties...");
    ASSERT_NE(properties, wxNOT_FOUND);
    twtest::OpenUseAndClose(properties, ShownOnScreen, [&](GtkWindow* window) {
        m_outcome.Note("window's title", gtk_window_get_title(window));
        m_outcome.Note("labels", LabelsAndTheirControls(GTK_WIDGET(window)));
    });
    m_outcome.Note("saved", AddAndSave("puts 2\n"));
}

// A reader hears each label of a dialog label its own control, and a label's
// mnemonic goes there; off, GTK pairs each label with the control after it.
// The dialog and the file saved are the same.
TEST(ToolkitPatchRows, LabelPairingChangesOnlyWhatEachLabelLabels)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.LabelPairing", "label-pairing", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"labels"});
}

TEST_F(PatchRowScenario, StockMenuKeys)
{
    // The user takes New's key away in the Keybindings dialog.
    {
        twtest::ModalScript script({[](wxDialog& dialog) {
            auto* keybindings = dynamic_cast<MyDialog*>(&dialog);
            ASSERT_NE(keybindings, nullptr) << "not the Keybindings dialog";
            TwKeyConfigPanel* panel = keybindings->GetPanel();
            wxTreeCtrl* tree = panel->GetTree();
            const wxTreeItemId item = twtest::FindCommand(tree, tree->GetRootItem(), wxID_NEW);
            ASSERT_TRUE(item.IsOk());
            tree->SelectItem(item);
            twtest::Click(panel, ID_TW_KCP_REMOVE_ALL);
            twtest::Click(panel, wxID_APPLY);
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        }});
        ChooseMenuItem(MenuItem("Preferences", "KeyBinder..."));
    }
    wxMenuBar* bar = Frame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        std::string keys;
        std::vector<wxMenu*> menus{bar->GetMenu(i)};
        while (!menus.empty()) {
            wxMenu* menu = menus.back();
            menus.pop_back();
            for (wxMenuItem* item : menu->GetMenuItems()) {
                if (item->GetSubMenu())
                    menus.push_back(item->GetSubMenu());
                else if (!item->IsSeparator())
                    keys += item->GetItemLabelText().utf8_string() + " " +
                            twtest::DrawnKeyOf(item).text.utf8_string() + "\n";
            }
        }
        m_outcome.Note("keys shown in " + bar->GetMenuLabelText(i).utf8_string(), keys);
    }
    m_outcome.Note("saved", AddAndSave("puts 2\n"));
    // GTK's stock key for New, which New no longer has: the document's
    // own key (find the next match) either way.
    TwEditor* editor = Frame()->GetEditor();
    ASSERT_TRUE(twtest::GiveKeyboard(editor));
    twtest::PressAndSettle('N', wxMOD_CONTROL);
    m_outcome.Note("window title after Ctrl+N", Frame()->GetTitle());
}

// A menu item of a standard command whose key the user took away shows no
// key; off, GTK's stock key (Ctrl+N for New) shows beside it. Every other key
// shown, what Ctrl+N does, and the file saved, are the same.
TEST(ToolkitPatchRows, StockMenuKeysChangeOnlyTheKeysAStandardItemShows)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.StockMenuKeys", "stock-menu-keys", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"keys shown in File"});
    EXPECT_NE(on["keys shown in File"].find("New... \n"), std::string::npos)
        << on["keys shown in File"];
    EXPECT_NE(off["keys shown in File"].find("New... Ctrl+N\n"), std::string::npos)
        << off["keys shown in File"];
}

namespace {
// Each notebook of the window: whether its tab row scrolls, and how many of
// its tabs GTK draws.
std::string NotebooksShown(GtkWidget* top)
{
    std::string found;
    std::vector<GtkWidget*> pending{top};
    while (!pending.empty()) {
        GtkWidget* widget = pending.front();
        pending.erase(pending.begin());
        if (GTK_IS_NOTEBOOK(widget) && gtk_widget_get_mapped(widget)) {
            GtkNotebook* book = GTK_NOTEBOOK(widget);
            int drawn = 0;
            for (int i = 0; i < gtk_notebook_get_n_pages(book); ++i) {
                GtkWidget* tab =
                    gtk_notebook_get_tab_label(book, gtk_notebook_get_nth_page(book, i));
                drawn += tab && gtk_widget_get_child_visible(tab) && gtk_widget_get_mapped(tab);
            }
            found += std::to_string(gtk_notebook_get_n_pages(book)) + " tabs, " +
                     std::to_string(drawn) + " drawn, " +
                     (gtk_notebook_get_scrollable(book) ? "scrolling" : "not scrolling") + "\n";
        }
        if (GTK_IS_CONTAINER(widget)) {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* child = children; child; child = child->next)
                pending.push_back(GTK_WIDGET(child->data));
            g_list_free(children);
        }
    }
    return found;
}
} // namespace

TEST_F(PatchRowScenario, ToolkitSizes)
{
    const int preferences = MenuItem("Preferences", "Show preference dialog...");
    ASSERT_NE(preferences, wxNOT_FOUND);
    twtest::OpenUseAndClose(preferences, ShownOnScreen, [&](GtkWindow* window) {
        m_outcome.Note("preferences' title", gtk_window_get_title(window));
        m_outcome.Note("preferences' notebooks", NotebooksShown(GTK_WIDGET(window)));
        int width = 0, height = 0;
        gtk_window_get_size(window, &width, &height);
        m_outcome.Note("preferences' size", std::to_string(width) + "x" + std::to_string(height));
    });
    m_outcome.Note("saved", AddAndSave("puts 2\n"));
}

// With the toolkit's sizes the preferences show every tab title at once; off,
// wx's own sizes stand and the tab row scrolls.
TEST(ToolkitPatchRows, ToolkitSizesChangeOnlyTheSizesWindowsTake)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.ToolkitSizes", "toolkit-sizes", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"preferences' notebooks", "preferences' size"});
}

// ---- first-show-layout ----------------------------------------------------------

TEST(ManagedPatchRowScenario, FirstShow)
{
    SKIP_UNLESS_RUN_FOR_A_PATCH_ROW();
    ScenarioOutcome outcome;
    twtest::WindowManager openbox;
    ASSERT_TRUE(twtest::WindowManager::IsManaged());
    const wxSize asked(680, 850);
    twtest::FirstShownFrame shown("First show", asked);
    TwEditorFrame* frame = shown.frame;
    TwEditorNotebook* notebook = shown.notebook;
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(shown.Show());
    ASSERT_TRUE(PumpUntil([&] { return notebook->IsShownOnScreen(); }));
    ASSERT_TRUE(twtest::Redrawn(frame));
    shown.notebookSizes.push_back(notebook->GetSize());
    const auto squeezed = [&asked](const std::vector<wxSize>& all) {
        for (const wxSize& size : all)
            if (size.x < asked.x / 2 || size.y < asked.y / 2)
                return true;
        return false;
    };
    outcome.Note("window laid out squeezed before its own size", squeezed(shown.sizes));
    outcome.Note("documents shown squeezed", squeezed(shown.notebookSizes));
    outcome.Note("window's size once shown",
                 std::to_string(frame->GetSize().x) + "x" + std::to_string(frame->GetSize().y));
    outcome.Note("documents' size once shown", std::to_string(notebook->GetSize().x) + "x" +
                                                   std::to_string(notebook->GetSize().y));
    outcome.Note("title", frame->GetTitle());
}

// Under a window manager the main window is laid out at its own size before
// it shows; off, at the toolkit's placeholder first, its contents waiting
// hidden. What shows is the same.
TEST(ToolkitPatchRows, FirstShowLayoutChangesOnlyTheLayoutBeforeTheWindowShows)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("ManagedPatchRowScenario.FirstShow", "first-show-layout", on,
                                    off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"window laid out squeezed before its own size"});
    EXPECT_EQ(on["window laid out squeezed before its own size"], "no");
    EXPECT_EQ(on["documents shown squeezed"], "no");
}

// ---- held-keys -----------------------------------------------------------------

TEST_F(PatchRowScenario, HeldKeys)
{
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    TwEditor* editor = Frame()->GetEditor();
    ASSERT_NE(editor, nullptr);
    const auto keyboardOnTheDocument = [&] {
        // The pointer rests where the dialog opens: without a window manager
        // the keyboard follows it.
        ASSERT_TRUE(twtest::GiveKeyboard(
            editor, editor->ScreenToClient(Frame()->GetScreenRect().GetPosition() +
                                           Frame()->GetSize() / 2)));
    };
    // Go To, and a line typed once its dialog has the keyboard: no race.
    editor->SetEmptySelection(0);
    keyboardOnTheDocument();
    {
        bool typed = false;
        twtest::ModalTicker user([&] {
            wxDialog* dialog = twtest::OpenModalDialog();
            if (!dialog || !dialog->IsActive() || !twtest::HasKeyboard(dialog))
                return false;
            typed = keyboard.Burst({{XK_a, true}, {XK_4, false}, {XK_Return, false}});
            return true;
        });
        ASSERT_TRUE(keyboard.Burst({{XK_g, true}}));
        ASSERT_TRUE(PumpUntil([&] { return typed && !twtest::OpenModalDialog(); }));
        ASSERT_TRUE(twtest::SettleKeyboard());
    }
    m_outcome.Note("caret's line after Go To", (long long)(editor->GetCurrentLine()));
    m_outcome.Note("document after Go To", editor->GetText());
    m_outcome.Note("saved", AddAndSave("puts 2\n"));
    const wxString savedText = editor->GetText();

    // The same keys in one burst with Ctrl+G, before the dialog can be on
    // the screen. Held, they close it themselves; left to GTK, a dialog they
    // did not reach is closed once every key has been handled.
    editor->SetEmptySelection(0);
    keyboardOnTheDocument();
    {
        const bool held = platform::ToolkitPatchOn(platform::ToolkitPatch::HeldKeys);
        bool settled = false;
        twtest::ModalTicker closer([&] {
            if (held)
                return false;
            if (!settled) {
                settled = twtest::SettleKeyboard();
                return false;
            }
            if (wxDialog* dialog = twtest::OpenModalDialog())
                dialog->EndModal(wxID_CANCEL);
            return true;
        });
        ASSERT_TRUE(
            keyboard.Burst({{XK_g, true}, {XK_a, true}, {XK_3, false}, {XK_Return, false}}));
        ASSERT_TRUE(PumpUntil([&] {
            return !twtest::OpenModalDialog() &&
                   (held ? editor->GetCurrentLine() == 2 : closer.Done());
        }));
    }
    m_outcome.Note("caret's line after keys raced Go To", (long long)(editor->GetCurrentLine()));
    m_outcome.Note("document after keys raced Go To", editor->GetText() == savedText);
    // Closed without a question, whatever the keys did.
    editor->SetSavePoint();
}

// Keys typed right after Ctrl+G, before its dialog shows, reach the dialog;
// off, they go where GTK sends them. Keys typed once it shows, and the file
// saved, are the same.
TEST(ToolkitPatchRows, HeldKeysChangeOnlyWhereKeysTypedBeforeADialogShowsGo)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.HeldKeys", "held-keys", on, off))
        return;
    // The raced keys reached the dialog: the caret on line 3, the document
    // untouched. Where they go with the patch off is GTK's affair, and the
    // race's.
    EXPECT_EQ(on["caret's line after keys raced Go To"], "2");
    EXPECT_EQ(on["document after keys raced Go To"], "yes");
    for (Outcome* run : {&on, &off}) {
        run->erase("caret's line after keys raced Go To");
        run->erase("document after keys raced Go To");
    }
    twtest::ExpectAlikeButFor(on, off, {});
    EXPECT_EQ(on["caret's line after Go To"], "3");
}

// ---- ticking-font-map ----------------------------------------------------------

namespace {
// The styles of the document and its lines' fold levels, as a hash and a
// length: what the user sees coloured and folded.
std::string StylesAndFolds(TwEditor& editor)
{
    const wxMemoryBuffer styled = editor.GetStyledText(0, editor.GetLength());
    std::string styles;
    styles.reserve(styled.GetDataLen() / 2);
    const auto* bytes = static_cast<const char*>(styled.GetData());
    for (size_t i = 1; i < styled.GetDataLen(); i += 2)
        styles += bytes[i];
    std::string folds;
    for (int line = 0; line < editor.GetLineCount(); ++line)
        folds += std::to_string(editor.GetFoldLevel(line)) + " ";
    return "styles " + std::to_string(styles.size()) + " " +
           std::to_string(std::hash<std::string>()(styles)) + ", folds " + folds;
}

std::string LengthAndHash(const std::string& bytes)
{
    return std::to_string(bytes.size()) + " bytes, hash " +
           std::to_string(std::hash<std::string>()(bytes));
}
} // namespace

TEST_F(PatchRowScenario, TickingFontMap)
{
    // A line too long to lay out at once that leaves a string open, and
    // lines of code after it.
    std::string text = "x = \"";
    while (text.size() < 300000)
        text += "the running total of the counter; ";
    text += "\ny = 1\ndef go\n  if y\n    2\n  end\nend\n";
    const wxString path = m_dir.Write("one_line.rb", text);
    int moves = 0;
    {
        twtest::ProgressWindowDriver user(Frame()->GetStatusBar(),
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        bool moved = false;
        // Held once at each ask of the layout: the window updates then.
        user.HoldWhile([&] {
            if (!twtest::LayingOutShown() || moves >= 3)
                return false;
            moved = !moved;
            moves += moved ? 1 : 0;
            return moved;
        });
        user.AnswerOnceTrue([] { return false; });
        ASSERT_TRUE(Notebook()->LoadFile(path));
    }
    m_outcome.Note("progress window moved while the line was laid out", moves >= 3);
    TwEditor* editor = Frame()->GetEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetFileName(), path);
    ASSERT_TRUE(twtest::Redrawn(editor));
    m_outcome.Note("colours and folds", StylesAndFolds(*editor));
    m_outcome.Note("window title", Frame()->GetTitle());
    m_outcome.Note("saved", LengthAndHash(AddAndSave("z = 3\n")));
    ASSERT_TRUE(twtest::Redrawn(editor));
    m_outcome.Note("colours and folds once saved", StylesAndFolds(*editor));
}

// While the editing component lays a long line out, its progress window
// moves; off, it stands still until the layout's end. The colours and fold
// levels of every line, and the file saved, are the same.
TEST(ToolkitPatchRows, TheTickingFontMapChangesOnlyWhetherTheProgressWindowMoves)
{
    Outcome on, off;
    if (!twtest::RunWithRowOnAndOff("PatchRowScenario.TickingFontMap", "ticking-font-map", on, off))
        return;
    twtest::ExpectAlikeButFor(on, off, {"progress window moved while the line was laid out"});
    EXPECT_EQ(on["progress window moved while the line was laid out"], "yes");
}

// ---- no-gl-probe -------------------------------------------------------------------

// The program itself, started with the GL probe on and off: off, the toolkit
// reads OpenGL's libraries as it starts (and the software renderer where the
// display has no GPU); the window, a document typed in and saved, and the
// programs it starts are the same.
TEST(ToolkitPatchRows, TheGlProbeChangesOnlyWhetherOpenGlIsReadAtStart)
{
    if (twtest::Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    Outcome runs[2];
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Outcome& outcome = runs[on ? 0 : 1];
        twtest::TempDir dir;
        dir.Write("tarnwick.ini", "");
        const wxString file = dir.Write("a.rb", "puts 1\n");
        twtest::Program program(
            dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"},
            {"GDK_GL", std::string("TARNWICK_TOOLKIT_PATCHES_OFF=") + (on ? "" : "no-gl-probe")});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        outcome["OpenGL libraries read"] = MappedLibraries(std::to_string(program.Pid()), "libGL");
        twtest::Keys(window, "type --delay 20 '# edited'");
        twtest::Keys(window, "key ctrl+s");
        EXPECT_TRUE(PumpUntil([&] { return twtest::ReadBytes(file) == "# editedputs 1\n"; }));
        outcome["saved"] = twtest::ReadBytes(file);
        wxString title = wxString::FromUTF8(twtest::WindowName(window));
        title.Replace(dir.Path(), "<folder>");
        outcome["title"] = title.utf8_string();
        twtest::Keys(window, "key ctrl+q");
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "it did not exit";
    }
    twtest::ExpectAlikeButFor(runs[0], runs[1], {"OpenGL libraries read"});
    EXPECT_EQ(runs[0]["OpenGL libraries read"], "");
}
