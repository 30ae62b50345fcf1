// The program as start-up builds it, walked through every window its menus
// open: each one opens, fits a small screen, and closes as its close box
// closes it, with no complaint from GTK on the way. ctest runs the walk again
// with the accessibility bridge on (where a stand-in reader also reads every
// label of every page) and at twice the scale.
#include "gui/modal_dialog_script.h"
#include "listening_reader.h"
#include "menu_window.h"
#include "platform/toolkit/toolkit_patches.h"
#include "program_process.h"
#include "window_manager.h"
#include "window_place.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using twtest::Contains;
using twtest::ItemStartingWith;
using twtest::PlacedAt;
using twtest::ProgramWindow;
using twtest::PumpUntil;
using twtest::VisibleWindows;

// A screen of 1920 by 1080 pixels at twice the scale is 960 by 540 in the
// toolkit's units; less a title bar, that is what a window has.
constexpr int kSmallScreenWidth = 960;
constexpr int kSmallScreenHeight = 540 - 40;

// One window of the walk: the menu item that opens it, and its title.
struct WalkStep
{
    const char* menu;
    const char* item;
    const char* title;
    bool ownSize = false; // GTK's own dialog, or a frame sized by the screen
};

class ProgramWalk : public twtest::StartedProgram
{
protected:
    // Chooses the menu item, waits for the window it opens, checks its size
    // and closes it as its close box would.
    void Walk(const WalkStep& step)
    {
        SCOPED_TRACE(std::string(step.menu) + " > " + step.item);
        TwEditorFrame* frame = wxGetApp().m_frame;
        wxMenuBar* bar = frame->GetMenuBar();
        const int menu = bar->FindMenu(wxString::FromUTF8(step.menu));
        ASSERT_NE(menu, wxNOT_FOUND);
        const int id = ItemStartingWith(bar->GetMenu(size_t(menu)), step.item);
        ASSERT_NE(id, wxNOT_FOUND);
        const std::vector<GtkWindow*> before = VisibleWindows();
        GtkWindow* opened = nullptr;
        bool closed = false;
        std::string title;
        int x = 0, y = 0, width = 0, height = 0;
        // A modal window runs its own loop inside the command: the ticker
        // finds and closes it from there.
        twtest::ModalTicker ticker([&] {
            for (GtkWindow* window : VisibleWindows()) {
                if (Contains(before, window))
                    continue;
                opened = window;
                if (m_lookInside)
                    m_lookInside(window);
                title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
                gtk_window_get_size(window, &width, &height);
                gtk_window_get_position(window, &x, &y);
                gtk_window_close(window);
                closed = true;
                return true;
            }
            return false;
        });
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        const bool seen = PumpUntil([&] { return closed; });
        ASSERT_TRUE(seen) << "no window opened";
        EXPECT_EQ(title, step.title);
        EXPECT_TRUE(PumpUntil([&] { return !Contains(VisibleWindows(), opened); }))
            << title << " stayed open";
        if (!step.ownSize) {
            EXPECT_LE(width, kSmallScreenWidth) << title;
            EXPECT_LE(height, kSmallScreenHeight) << title;
            // It opens over the main window, where the user looks.
            EXPECT_TRUE(frame->GetScreenRect().Contains(wxPoint(x + width / 2, y + height / 2)))
                << title << " at " << x << "," << y << " " << width << "x" << height
                << " beside the main window at " << frame->GetScreenRect().GetPosition().x << ","
                << frame->GetScreenRect().GetPosition().y;
        }
    }

    // Runs on each window of the walk once it is shown, before it closes.
    std::function<void(GtkWindow*)> m_lookInside;
};

} // namespace

// The windows that open beside the main window, not over a document, open
// over the middle of the main window wherever it is when they open, the
// Console too, which is made at start-up and shown later.
TEST_F(ProgramWalk, BesideWindowsOpenOverTheMainWindow)
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    // Small, and away from the screen's corner where a window placed by
    // nobody would open; it fits the smallest screen at any scale.
    GtkWindow* main = GTK_WINDOW(frame->GetHandle());
    ASSERT_TRUE(PumpUntil([&] { return !PlacedAt(main, false).IsEmpty(); }));
    const wxRect asked(160, 120, 560, 400);
    frame->SetSize(asked);
    const double scale = frame->GetContentScaleFactor();
    const wxRect pixels(wxRound(asked.x * scale), wxRound(asked.y * scale),
                        wxRound(asked.width * scale), wxRound(asked.height * scale));
    wxRect mainAt;
    // At the place asked for (inside a window manager's frame, if any).
    ASSERT_TRUE(PumpUntil([&] {
        mainAt = PlacedAt(main, false);
        return pixels.Contains(mainAt.GetTopLeft()) && mainAt.width > pixels.width / 2;
    })) << "the main window is at "
        << mainAt.x << "," << mainAt.y << " " << mainAt.width << "x" << mainAt.height;

    const struct
    {
        const char* menu;
        const char* item;
        const char* title;
    } windows[] = {
        {"Preferences", "Abbreviations...", "Abbreviations Editor"},
        {"Debug", "Console", "Console"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.title);
        const int id = MenuItem(w.menu, w.item);
        ASSERT_NE(id, wxNOT_FOUND);
        wxRect openedAt;
        const std::string title = twtest::OpenUseAndClose(id, [&](GtkWindow* window) {
            openedAt = PlacedAt(window, false);
            return !openedAt.IsEmpty();
        });
        EXPECT_EQ(title, w.title);
        // Its middle is in the middle half of the main window.
        const wxPoint middle(openedAt.x + openedAt.width / 2, openedAt.y + openedAt.height / 2);
        const wxPoint mainMiddle(mainAt.x + mainAt.width / 2, mainAt.y + mainAt.height / 2);
        EXPECT_LE(std::abs(middle.x - mainMiddle.x), mainAt.width / 4)
            << "shown at " << openedAt.x << "," << openedAt.y << " " << openedAt.width << "x"
            << openedAt.height << ", the main window at " << mainAt.x << "," << mainAt.y << " "
            << mainAt.width << "x" << mainAt.height;
        EXPECT_LE(std::abs(middle.y - mainMiddle.y), mainAt.height / 4)
            << "shown at " << openedAt.x << "," << openedAt.y << " " << openedAt.width << "x"
            << openedAt.height << ", the main window at " << mainAt.x << "," << mainAt.y << " "
            << mainAt.width << "x" << mainAt.height;
    }
}

// Every window the menus open, and its title.
const WalkStep EVERY_WINDOW[] = {
    {"File", "Open...", "Open file(s) into new notebook page", true},
    {"File", "Save As...", "Save file", true},
    {"File", "Export...", "Export file"},
    {"File", "Document properties...", "Document Properties"},
    {"File", "Print...", "Print", true},
    {"File", "Print preview...", "Print Preview", true},
    {"File", "Printer setup...", "Print", true},
    {"File", "Printer page setup...", "Page Setup", true},
    {"File", "Printer options...", "Printout options"},
    {"Edit", "Find...", "Find dialog"},
    {"Edit", "Replace...", "Replace dialog"},
    {"Edit", "Go To...", "Goto line"},
    {"Tools", "Convert EOL characters...", "Convert End of Line chars"},
    {"Tools", "Insert text...", "Insert Text"},
    {"Tools", "Edit Macros", "Edit Macro"},
    {"View", "Scale font size", "Change text font size"},
    {"Preferences", "Show preference dialog...", "Editor Preferences"},
    {"Preferences", "Set tab width", "Set tab width"},
    {"Preferences", "Set indent width", "Set indentation width"},
    {"Preferences", "EOL Mode", "Select EOL mode"},
    {"Preferences", "DragScroll...", "DragScroll"},
    {"Preferences", "Abbreviations...", "Abbreviations Editor"},
    {"Preferences", "KeyBinder...", "Keybindings"},
    {"Debug", "Console", "Console"},
    {"Window", "Windows...", "Windows"},
    {"Help", "About...", "About editor"},
    {"Help", "Editor...", "Help for Tarnwick"},
    {"Help", "Tarnwick...", "Programming help Tarnwick"},
};

TEST_F(ProgramWalk, EveryWindowOpensFitsAndClosesQuietly)
{
    for (const WalkStep& step : EVERY_WINDOW)
        Walk(step);
}

// Start-up with a document: the main window, its notebook and its toolbar
// are laid out and drawn without a complaint from GTK (the program's log is
// read when it has ended). That a page opened while start-up lets events
// through is laid out before anything draws it, NotebookTest checks directly.
TEST(ProgramStarts, QuietlyWithADocument)
{
    if (twtest::Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    twtest::TempDir dir;
    dir.Write("tarnwick.ini", "");
    dir.Write("a.rb", "puts 1\n");
    twtest::Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"});
    const std::string window = program.FindWindow();
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    twtest::Keys(window, "key ctrl+q");
    ASSERT_TRUE(twtest::PumpUntil([&] { return program.Exited(); })) << "it did not exit";
}

// Under a window manager, with the toolkit workarounds on, each one off and
// all off: the program starts, opens its document and shows its window, and
// GTK complains of nothing (Program reads its log once it has ended). Off, the
// program does what the toolkit does, and that must be sound too.
TEST(ProgramStarts, QuietlyUnderAWindowManagerWithEachToolkitWorkaroundOff)
{
    if (twtest::Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    twtest::WindowManager openbox;
    ASSERT_TRUE(twtest::WindowManager::IsManaged());
    const char* const switchedOff[] = {"",
                                       "ticking-font-map",
                                       "drawn-items",
                                       "stock-menu-keys",
                                       "first-show-layout",
                                       "lazy-primary",
                                       "reader-text",
                                       "gone-accessibles",
                                       "tab-titles",
                                       "held-keys",
                                       "label-pairing",
                                       "toolkit-sizes",
                                       "plain-scroll-bars",
                                       "chooser-names",
                                       "one-clipboard-use",
                                       "no-gl-probe",
                                       "drawn-expanders",
                                       "all"};
    for (const char* off : switchedOff) {
        SCOPED_TRACE(std::string("switched off: \"") + off + "\"");
        twtest::TempDir dir;
        dir.Write("tarnwick.ini", "");
        dir.Write("a.rb", "puts 1\n");
        twtest::Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"},
                                {std::string("TARNWICK_TOOLKIT_PATCHES_OFF=") + off});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        EXPECT_TRUE(twtest::PumpUntil([&] {
            return twtest::WindowName(window).find("a.rb") != std::string::npos;
        })) << twtest::WindowName(window);
        twtest::Keys(window, "key ctrl+q");
        ASSERT_TRUE(twtest::PumpUntil([&] { return program.Exited(); })) << "it did not exit";
    }
}

namespace {

// Runs the action on the widget and on every widget inside it, the toolkit's
// own parts of a control included (a stock button's label).
void ForEachWidget(GtkWidget* widget, const std::function<void(GtkWidget*)>& action)
{
    action(widget);
    if (!GTK_IS_CONTAINER(widget))
        return;
    std::vector<GtkWidget*> children;
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
            static_cast<std::vector<GtkWidget*>*>(data)->push_back(child);
        },
        &children);
    for (GtkWidget* child : children)
        ForEachWidget(child, action);
}

// Fails for each mnemonic that two labels on the screen share: GTK's own
// keyvals, lower-cased as Alt and the letter find them. A label of a control
// that is disabled counts, for it is enabled in other states; one on a page
// not shown does not, for GTK passes it over.
void ExpectEachMnemonicOnce(GtkWindow* window, const std::string& shown)
{
    std::multimap<guint, std::string> keys;
    ForEachWidget(GTK_WIDGET(window), [&](GtkWidget* widget) {
        if (!GTK_IS_LABEL(widget) || !gtk_widget_get_mapped(widget))
            return;
        const guint key = gtk_label_get_mnemonic_keyval(GTK_LABEL(widget));
        if (key != GDK_KEY_VoidSymbol)
            keys.emplace(gdk_keyval_to_lower(key), gtk_label_get_label(GTK_LABEL(widget)));
    });
    for (auto key = keys.begin(); key != keys.end(); key = keys.upper_bound(key->first)) {
        if (keys.count(key->first) < 2)
            continue;
        std::string labels;
        for (auto same = keys.equal_range(key->first); same.first != same.second; ++same.first)
            labels += " \"" + same.first->second + "\"";
        ADD_FAILURE() << shown << ": Alt+" << gdk_keyval_name(key->first) << " is" << labels;
    }
}

// Runs `look` on the window as it opens, then with each page of each of its
// notebooks shown in turn (an inner notebook's page with its outer one),
// with what is shown: the title, and the page's tab.
void OnEveryPage(GtkWindow* window, const std::function<void(const std::string&)>& look)
{
    const std::string title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
    look(title);
    std::vector<GtkNotebook*> notebooks;
    ForEachWidget(GTK_WIDGET(window), [&](GtkWidget* widget) {
        if (GTK_IS_NOTEBOOK(widget))
            notebooks.push_back(GTK_NOTEBOOK(widget));
    });
    for (GtkNotebook* notebook : notebooks) {
        const int opened = gtk_notebook_get_current_page(notebook);
        for (int n = 0; n < gtk_notebook_get_n_pages(notebook); ++n) {
            GtkWidget* page = gtk_notebook_get_nth_page(notebook, n);
            for (GtkWidget *inner = GTK_WIDGET(notebook), *outer = gtk_widget_get_parent(inner);
                 outer; inner = outer, outer = gtk_widget_get_parent(outer))
                if (GTK_IS_NOTEBOOK(outer))
                    gtk_notebook_set_current_page(
                        GTK_NOTEBOOK(outer), gtk_notebook_page_num(GTK_NOTEBOOK(outer), inner));
            gtk_notebook_set_current_page(notebook, n);
            ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(page); }))
                << title << ": page " << n << " is not shown";
            std::string tab;
            ForEachWidget(gtk_notebook_get_tab_label(notebook, page), [&](GtkWidget* widget) {
                if (GTK_IS_LABEL(widget) && tab.empty())
                    tab = gtk_label_get_text(GTK_LABEL(widget));
            });
            look(title + ", page \"" + tab + "\"");
        }
        gtk_notebook_set_current_page(notebook, opened);
    }
}

void ExpectEachMnemonicOnceOnEveryPage(GtkWindow* window)
{
    if (ProgramWindow(window))
        OnEveryPage(window,
                    [window](const std::string& shown) { ExpectEachMnemonicOnce(window, shown); });
}

} // namespace

// In each window no two controls on the screen share a mnemonic, whatever page
// of it is shown, the buttons GTK labels itself included: Alt and the letter
// reach the one control that shows it.
TEST_F(ProgramWalk, NoTwoControlsOfAWindowShareAMnemonic)
{
    m_lookInside = ExpectEachMnemonicOnceOnEveryPage;
    for (const WalkStep& step : EVERY_WINDOW)
        Walk(step);
}

namespace {

using twtest::HeardObject;
using twtest::HeardWindows;

// The text of a label as the name of the control it labels: less a closing
// colon, and blanks.
std::string Caption(std::string text)
{
    const auto trim = [&text] {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
    };
    trim();
    if (!text.empty() && text.back() == ':')
        text.pop_back();
    trim();
    return text;
}

std::string Shown(const HeardObject* object)
{
    if (!object)
        return "something the reader did not hear of";
    std::string shown = object->role + " \"" + object->name + "\"";
    if (!object->place.IsEmpty())
        shown += " at " + std::to_string(object->place.x) + "," + std::to_string(object->place.y);
    return shown;
}

bool Overlap(int start, int length, int otherStart, int otherLength)
{
    return start < otherStart + otherLength && otherStart < start + length;
}

// Whether the control stands where the control of a label does: on the
// label's line after it, or below it and under it.
bool WhereItsControlStands(const wxRect& label, const wxRect& control)
{
    const bool sameLine =
        Overlap(label.y, label.height, control.y, control.height) && control.x >= label.x;
    const bool below = control.y >= label.y + label.height / 2 &&
                       Overlap(label.x, label.width, control.x, control.width);
    return sameLine || below;
}

// Every label the reader hears in the window labels one control, which is
// labelled by it alone, bears its text as its name (unless it shows a value
// of its own: a combo box's choice, a label's text; a group's title names
// the group's one control only) and stands after it or below it.
void ExpectEachLabelOnItsOwnControl(const HeardWindows& heard, const std::string& title,
                                    const std::string& shown)
{
    const HeardObject* top = heard.Window(title);
    ASSERT_NE(top, nullptr) << shown << ": the reader did not hear the window";
    for (const HeardObject* object : heard.Inside(*top)) {
        for (const std::string& path : object->Targets("labelled-by")) {
            const HeardObject* label = heard.At(path);
            const std::vector<std::string> labelled =
                label ? label->Targets("label-for") : std::vector<std::string>();
            EXPECT_NE(std::find(labelled.begin(), labelled.end(), object->path), labelled.end())
                << shown << ": " << Shown(object) << " is labelled by " << Shown(label)
                << ", which does not label it";
        }
        const std::vector<std::string> targets = object->Targets("label-for");
        if (targets.empty())
            continue;
        const std::string label = shown + ": " + Shown(object);
        EXPECT_EQ(targets.size(), 1u) << label << " labels more than one control";
        const HeardObject* control = heard.At(targets.front());
        ASSERT_NE(control, nullptr) << label << " labels something not shown";
        EXPECT_EQ(control->Targets("labelled-by"), std::vector<std::string>{object->path})
            << label << " labels " << Shown(control) << ", labelled by another";
        const std::string caption = Caption(object->name);
        EXPECT_TRUE(control->name.empty() || control->name == caption ||
                    control->role == "combo box" || control->role == "label")
            << label << " labels " << Shown(control);
        const HeardObject* group = heard.At(object->parent);
        if (group && group->role == "panel" && group->name == object->name) {
            EXPECT_EQ(control->name, caption)
                << label << ", a group's title, labels " << Shown(control);
        }
        if (!object->place.IsEmpty() && !control->place.IsEmpty()) {
            EXPECT_TRUE(WhereItsControlStands(object->place, control->place))
                << label << " labels " << Shown(control);
        }
    }
}

} // namespace

// In each of the program's windows, on each page, every label a screen reader
// hears labels its own control, read over the accessibility bus by a reader
// that reads every relation of every object, without a complaint from GTK.
// With the program's pairing off (Bridge.LabelsOff.*) the toolkit's stands,
// and the reader still reads every window without a complaint.
TEST_F(ProgramWalk, EachLabelLabelsItsOwnControlForAScreenReader)
{
    if (!twtest::AccessibilityBridgeOn())
        GTEST_SKIP() << "runs with the accessibility bridge on, as Bridge.ProgramWalk.*";
    twtest::ListeningReader reader(m_dir.File("reader.txt"));
    ASSERT_TRUE(twtest::HearsTheProgram(reader, wxGetApp().m_frame));
    const bool paired = platform::ToolkitPatchOn(platform::ToolkitPatch::PairedLabels);
    m_lookInside = [&reader, paired](GtkWindow* window) {
        wxWindow* ours = ProgramWindow(window);
        if (!ours)
            return;
        const std::string title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
        OnEveryPage(window, [&](const std::string& shown) {
            EXPECT_TRUE(twtest::WaitUntilOnScreen(ours)) << shown;
            // The reader hears of a window some time after it shows.
            twtest::HeardWindows heard;
            twtest::PumpUntil([&] {
                heard = reader.ReadShownWindows();
                return heard.Window(title) != nullptr;
            });
            if (paired)
                ExpectEachLabelOnItsOwnControl(heard, title, shown);
            else
                EXPECT_NE(heard.Window(title), nullptr) << shown << ": the reader did not hear it";
        });
    };
    for (const WalkStep& step : EVERY_WINDOW)
        Walk(step);
}
