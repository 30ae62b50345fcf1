// Every key the program shows, pressed in the document as a user presses it:
// the keys GTK draws beside the items of the menu bar and of the pop-up menus
// of the document, the tabs and the split views, the key binder's shortcuts,
// and the keys the user guide names. Each runs the command it is shown with,
// and nothing else; the walk runs as the program starts and again after keys
// are moved in the key binder. Where a key is chosen in the key binder, a key
// the menu bar answers itself is said to be the menu bar's.
#include "app/tarnwick_app.h"
#include "app/user_guide.h"
#include "gui/drawn_menu_key.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_key_bind.h"
#include "keybinder/tw_key_config_panel.h"
#include "menu_window.h"
#include "started_program.h"
#include "ui/command_ids.h"
#include "user_input.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using twtest::PumpUntil;

// A key as the toolkit's key events name it: modifier flags (the same bits
// for accelerators and for simulated keys) and key code.
using Key = std::pair<int, int>;

std::string KeyName(const Key& key)
{
    return TwKeyBind(key.first, key.second).ToString().utf8_string();
}

// The key GTK draws, as the toolkit's key events name it; a key code of 0 for
// a key this walk cannot press.
Key KeyOfDrawn(const twtest::DrawnKey& drawn)
{
    int modifiers = 0;
    if (drawn.modifiers & GDK_CONTROL_MASK)
        modifiers |= wxACCEL_CTRL;
    if (drawn.modifiers & GDK_SHIFT_MASK)
        modifiers |= wxACCEL_SHIFT;
    if (drawn.modifiers & GDK_MOD1_MASK)
        modifiers |= wxACCEL_ALT;
    if (drawn.keyval >= GDK_KEY_F1 && drawn.keyval <= GDK_KEY_F24)
        return {modifiers, WXK_F1 + int(drawn.keyval - GDK_KEY_F1)};
    const gunichar ch = gdk_keyval_to_unicode(gdk_keyval_to_upper(drawn.keyval));
    return {modifiers, ch > ' ' && ch < 0x7f ? int(ch) : 0};
}

// One claim that a key runs a command: where the program shows it, and the
// command's id.
struct Claim
{
    std::string where;
    Key key;
    int id;
};

// The keys GTK draws beside the items of the menu and its submenus.
void ClaimsOfMenu(wxMenu* menu, const std::string& path, std::vector<Claim>& claims)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string where = path + " > " + item->GetItemLabelText().utf8_string();
        if (wxMenu* submenu = item->GetSubMenu()) {
            ClaimsOfMenu(submenu, where, claims);
            continue;
        }
        const twtest::DrawnKey drawn = twtest::DrawnKeyOf(item);
        if (!drawn.text.empty())
            claims.push_back(
                {where + " (" + drawn.text.utf8_string() + ")", KeyOfDrawn(drawn), item->GetId()});
    }
}

class MenuKeysWalk : public twtest::StartedProgram
{
protected:
    TwEditorFrame* Frame() const { return wxGetApp().m_frame; }
    TwKeyProfile* Profile() const { return wxGetApp().m_keyBinder->GetProfiles()->GetSelected(); }

    // Gives the window the keyboard and waits until it has the focus.
    static void FocusOn(wxWindow* window)
    {
        ASSERT_TRUE(twtest::GiveKeyboard(window));
        ASSERT_TRUE(PumpUntil([window] { return wxWindow::FindFocus() == window; }));
        twtest::PumpEvents();
    }

    // The keys GTK draws in the pop-up menu while it is open, opened as the
    // keyboard opens it in the window (Shift+F10), or by a right click at the
    // point of the window.
    void ClaimsOfPopup(wxMenu* popup, wxWindow* window, const std::string& name,
                       std::vector<Claim>& claims, wxPoint click = wxDefaultPosition)
    {
        ASSERT_NE(popup, nullptr) << name;
        bool opened = false;
        bool closed = false;
        auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            if (opened || event.GetMenu() != popup)
                return;
            opened = true;
            ClaimsOfMenu(popup, name, claims);
            wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
        };
        auto onClose = [&closed](wxMenuEvent& event) {
            event.Skip();
            closed = true;
        };
        popup->Bind(wxEVT_MENU_OPEN, onOpen);
        popup->Bind(wxEVT_MENU_CLOSE, onClose);
        if (click == wxDefaultPosition) {
            FocusOn(window);
            wxUIActionSimulator().Char(WXK_F10, wxMOD_SHIFT);
        } else {
            twtest::ClickAt(window, click, wxMOUSE_BTN_RIGHT, twtest::Release::Elsewhere);
        }
        // Another menu that opened would keep its grab, and the keyboard.
        if (!PumpUntil([&] { return opened; }))
            wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return closed; })) << name << " did not close";
        popup->Unbind(wxEVT_MENU_OPEN, onOpen);
        popup->Unbind(wxEVT_MENU_CLOSE, onClose);
        EXPECT_TRUE(opened) << name << " did not open";
    }

    // Everything the program shows a key with: the menu bar, the pop-up
    // menus, the key binder's list of shortcuts.
    std::vector<Claim> ShownClaims()
    {
        std::vector<Claim> claims;
        wxMenuBar* bar = Frame()->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            ClaimsOfMenu(bar->GetMenu(i), bar->GetMenuLabelText(i).utf8_string(), claims);
        ClaimsOfPopup(Frame()->GetOptions().GetEditorPopupMenu(), Frame()->GetEditor(),
                      "the document's pop-up menu", claims);
        ClaimsOfPopup(Frame()->GetOptions().GetNotebookPopupMenu(), Frame()->GetEditorNotebook(),
                      "the tabs' pop-up menu", claims);
        // The split views' own pop-up menu, opened on the bar between them.
        TwEditorSplitter* splitter = Frame()->GetEditorSplitter();
        EXPECT_TRUE(splitter && splitter->SplitHorizontally(0));
        if (splitter && splitter->IsSplit()) {
            twtest::PumpUntil([splitter] { return splitter->GetSashPosition() > 0; });
            const wxPoint sash(splitter->GetClientSize().x / 2,
                               splitter->GetSashPosition() + splitter->GetSashSize() / 2);
            ClaimsOfPopup(Frame()->GetOptions().GetSplitterPopupMenu(), splitter,
                          "the split views' pop-up menu", claims, sash);
            splitter->Unsplit();
            twtest::PumpEvents();
        }

        const TwCmdArray* commands = Profile()->GetCmdArray();
        for (int i = 0; i < commands->GetCount(); ++i) {
            const TwCmd* command = commands->Item(i);
            for (int n = 0; n < command->GetShortcutCount(); ++n) {
                const TwKeyBind* key = command->GetShortcut(n);
                claims.push_back({"Keybindings > " + command->GetName().utf8_string() + " (" +
                                      key->ToString().utf8_string() + ")",
                                  {key->GetModifiers(), key->GetKeyCode()},
                                  command->GetId()});
            }
        }
        return claims;
    }

    // The command the key brings in the document, stopped before it runs;
    // wxID_NONE when it brings none.
    int CommandOfKey(const Key& key)
    {
        class FirstCommand : public wxEventFilter
        {
        public:
            int FilterEvent(wxEvent& event) override
            {
                if (event.GetEventType() != wxEVT_MENU)
                    return Event_Skip;
                if (id == wxID_NONE)
                    id = event.GetId();
                return Event_Processed;
            }
            int id = wxID_NONE;
        } first;
        wxEvtHandler::AddFilter(&first);
        wxUIActionSimulator().Char(key.second, key.first);
        EXPECT_TRUE(twtest::SettleKeyboard()) << "the key's events did not come";
        wxEvtHandler::RemoveFilter(&first);
        return first.id;
    }

    // Presses every key claimed, once for each command claimed for it.
    void ExpectEachKeyRunsItsCommand(const std::vector<Claim>& claims)
    {
        ASSERT_FALSE(claims.empty());
        std::map<std::pair<Key, int>, std::string> presses;
        for (const Claim& claim : claims) {
            ASSERT_NE(claim.key.second, 0) << claim.where << ": a key the walk cannot press";
            presses[{claim.key, claim.id}] += "\n  " + claim.where;
        }
        FocusOn(Frame()->GetEditor());
        for (const auto& [press, where] : presses) {
            const int ran = CommandOfKey(press.first);
            const wxMenuItem* item = Frame()->GetMenuBar()->FindItem(ran);
            const std::string what = ran == wxID_NONE ? "no command"
                                     : item           ? item->GetItemLabelText().utf8_string()
                                                      : "command " + std::to_string(ran);
            EXPECT_EQ(ran, press.second)
                << KeyName(press.first) << " ran " << what << ", shown with" << where;
        }
    }

    // The menu bar's items show the first shortcut of their command in the
    // key binder, or none when it has none.
    void ExpectTheMenuBarShowsTheBindersKeys()
    {
        std::vector<Claim> bar;
        wxMenuBar* menuBar = Frame()->GetMenuBar();
        for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
            ClaimsOfMenu(menuBar->GetMenu(i), menuBar->GetMenuLabelText(i).utf8_string(), bar);
        std::map<int, Key> drawn;
        for (const Claim& claim : bar)
            drawn[claim.id] = claim.key;
        const TwCmdArray* commands = Profile()->GetCmdArray();
        for (int i = 0; i < commands->GetCount(); ++i) {
            const TwCmd* command = commands->Item(i);
            if (!menuBar->FindItem(command->GetId()))
                continue;
            const std::string first = command->GetShortcutCount() > 0
                                          ? command->GetShortcut(0)->ToString().utf8_string()
                                          : "";
            const auto shown = drawn.find(command->GetId());
            EXPECT_EQ(shown == drawn.end() ? "" : KeyName(shown->second), first)
                << command->GetName().utf8_string();
        }
    }
};

} // namespace

TEST_F(MenuKeysWalk, EveryKeyShownRunsTheCommandItIsShownWith)
{
    {
        SCOPED_TRACE("as the program starts");
        ExpectTheMenuBarShowsTheBindersKeys();
        ExpectEachKeyRunsItsCommand(ShownClaims());
    }

    // Keys moved in the key binder, as its dialog applies them: Find gets a
    // key of its own, and Split editor horizontally one no other command has.
    for (const auto& [id, keyText] : {std::pair<int, const char*>{wxID_FIND, "Ctrl-Shift-F"},
                                      {ID_TWE_SPLIT_HORIZONTAL, "Ctrl-Alt-H"}}) {
        TwCmd* command = Profile()->GetCmd(id);
        ASSERT_NE(command, nullptr) << id;
        command->RemoveAllShortcuts();
        command->AddShortcut(wxString(keyText));
    }
    wxGetApp().m_keyBinder->ActivateSelectedProfile(wxGetApp().m_keyBinder->GetProfiles());
    {
        SCOPED_TRACE("after keys were moved in the key binder");
        ExpectTheMenuBarShowsTheBindersKeys();
        const std::vector<Claim> claims = ShownClaims();
        // Every menu that holds the item shows its new key.
        for (const char* where : {"Window > ", "the document's pop-up menu > ",
                                  "the split views' pop-up menu > ", "Keybindings > "}) {
            const bool shown = std::any_of(claims.begin(), claims.end(), [&](const Claim& claim) {
                return claim.id == ID_TWE_SPLIT_HORIZONTAL &&
                       claim.key == Key(wxACCEL_CTRL | wxACCEL_ALT, 'H') &&
                       claim.where.rfind(where, 0) == 0;
            });
            EXPECT_TRUE(shown) << where << "Split editor horizontally does not show Ctrl+Alt+H";
        }
        ExpectEachKeyRunsItsCommand(claims);
    }
}

namespace {

// Runs `found` with each match of the expression in the text, in order.
void ForEachMatch(wxRegEx& expression, wxString text,
                  const std::function<void(const wxString&)>& found)
{
    while (expression.Matches(text)) {
        found(text);
        size_t start = 0, length = 0;
        expression.GetMatch(&start, &length, 0);
        text = text.Mid(start + length);
    }
}

} // namespace

// The user guide names keys in its table of keys and beside the menu items it
// speaks of: each one runs the command the guide gives it.
TEST_F(MenuKeysWalk, EveryKeyTheUserGuideNamesRunsItsCommand)
{
    const wxString guide = wxString::FromUTF8(EditorUserGuideHtml());
    // A key text as the guide writes it: Ctrl-Shift-N, Ctrl+Shift+L, F11.
    const wxString keyText = "((?:(?:Ctrl|Alt|Shift)[-+])*(?:F[0-9]+|[A-Z0-9]))";
    wxRegEx besideItem("<b>([^<]+)</b>, " + keyText + "\\)", wxRE_ADVANCED);
    wxRegEx row("<tr><td>([^<]+)</td>", wxRE_ADVANCED);
    wxRegEx key(keyText, wxRE_ADVANCED);
    ASSERT_TRUE(besideItem.IsValid() && row.IsValid() && key.IsValid());
    wxMenuBar* bar = Frame()->GetMenuBar();
    std::vector<Claim> claims;

    // Beside an item: "(<b>Window &gt; Split editor horizontally</b>, Ctrl+Shift+L)".
    ForEachMatch(besideItem, guide, [&](const wxString& text) {
        const wxString path = besideItem.GetMatch(text, 1);
        const wxString label = path.AfterLast(';').Trim(false);
        const TwKeyBind bind(besideItem.GetMatch(text, 2));
        int id = wxNOT_FOUND;
        for (size_t i = 0; i < bar->GetMenuCount() && id == wxNOT_FOUND; ++i)
            id = twtest::ItemStartingWith(bar->GetMenu(i), label.utf8_str());
        EXPECT_NE(id, wxNOT_FOUND) << path.utf8_string() << ": no such menu item";
        claims.push_back({"the guide's " + path.utf8_string() + ", " +
                              besideItem.GetMatch(text, 2).utf8_string(),
                          {bind.GetModifiers(), bind.GetKeyCode()},
                          id});
    });

    // The table of keys: each key is one that a menu item draws.
    std::vector<Claim> shown;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        ClaimsOfMenu(bar->GetMenu(i), bar->GetMenuLabelText(i).utf8_string(), shown);
    std::map<Key, int> drawn;
    for (const Claim& claim : shown)
        drawn[claim.key] = claim.id;
    const int tableAt = guide.Find("<th>Keys</th>");
    ASSERT_NE(tableAt, wxNOT_FOUND) << "the guide has no table of keys";
    const wxString fromTable = guide.Mid(size_t(tableAt));
    const int tableEnd = fromTable.Find("</table>");
    ASSERT_NE(tableEnd, wxNOT_FOUND) << "the guide's table of keys does not end";
    ForEachMatch(row, fromTable.Left(size_t(tableEnd)), [&](const wxString& text) {
        ForEachMatch(key, row.GetMatch(text, 1), [&](const wxString& keys) {
            const wxString written = key.GetMatch(keys, 1);
            const TwKeyBind bind(written);
            const Key pressed{bind.GetModifiers(), bind.GetKeyCode()};
            const auto item = drawn.find(pressed);
            if (item == drawn.end()) {
                ADD_FAILURE() << "the guide's table names " << written.utf8_string()
                              << ", which no menu item shows";
                return;
            }
            claims.push_back(
                {"the guide's table, " + written.utf8_string(), pressed, item->second});
        });
    });
    ExpectEachKeyRunsItsCommand(claims);
}

// A key pressed into the Keybindings window's key field says what has it:
// the command that holds it, or the menu bar for the key that opens the menus
// and for Alt with a menu's letter, or none.
TEST_F(MenuKeysWalk, TheKeybindingsWindowSaysWhichKeysTheMenuBarUses)
{
    const int keyBinder = MenuItem("Preferences", "KeyBinder...");
    ASSERT_NE(keyBinder, wxNOT_FOUND);
    twtest::OpenUseAndClose(
        keyBinder,
        [](GtkWindow* window) {
            wxTopLevelWindow* ours = twtest::ProgramWindow(window);
            return ours && ours->IsShownOnScreen();
        },
        [](GtkWindow* window) {
            auto* keybindings = wxDynamicCast(twtest::ProgramWindow(window), MyDialog);
            ASSERT_NE(keybindings, nullptr);
            TwKeyConfigPanel* panel = keybindings->GetPanel();
            wxTreeCtrl* tree = panel->GetTree();
            wxTreeItemId command = tree->GetRootItem();
            while (command.IsOk() && !tree->GetItemData(command)) {
                wxTreeItemIdValue cookie;
                command = tree->ItemHasChildren(command) ? tree->GetFirstChild(command, cookie)
                                                         : tree->GetNextSibling(command);
            }
            ASSERT_TRUE(command.IsOk());
            tree->SelectItem(command);
            TwKeyMonitorTextCtrl* field = panel->GetKeyField();
            ASSERT_TRUE(twtest::GiveKeyboard(field));

            const struct
            {
                int key;
                int modifiers;
                const char* typed;
                const char* assigned;
            } cases[] = {
                {WXK_F10, wxMOD_NONE, "F10", "Menu bar (opens the menus)"},
                {'F', wxMOD_ALT, "Alt-F", "Menu bar (opens File)"},
                {'H', wxMOD_ALT, "Alt-H", "Menu bar (opens Help)"},
                {'O', wxMOD_CONTROL, "Ctrl-O", "Open..."},
                {'K', wxMOD_CONTROL | wxMOD_ALT, "Ctrl-Alt-K", "None"},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(c.typed);
                field->SetValue(wxString());
                wxUIActionSimulator().Char(c.key, c.modifiers);
                ASSERT_TRUE(PumpUntil([&] { return field->GetValue() == c.typed; }))
                    << field->GetValue().utf8_string();
                EXPECT_EQ(panel->GetAssignedLabel()->GetLabel().utf8_string(), c.assigned);
            }
        });
}
