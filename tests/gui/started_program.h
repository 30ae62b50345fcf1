// The program as start-up builds it, with a Ruby file open, in a temporary
// home folder and configuration, for tests that work its menus and windows;
// and the helpers that find its windows and menu items.
#pragma once

#include "app/tarnwick_app.h"
#include "support/file_choosers.h"
#include "support/test_support.h"
#include "ui/generic_message_box.h"
#include "windows/tw_editor_frame.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace twtest {

// The toolkit's visible top-level windows (popup menus and tips are not).
inline std::vector<GtkWindow*> VisibleWindows()
{
    std::vector<GtkWindow*> windows;
    GList* all = gtk_window_list_toplevels();
    for (GList* item = all; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
            gtk_widget_get_mapped(GTK_WIDGET(window)))
            windows.push_back(window);
    }
    g_list_free(all);
    return windows;
}

// The program's own top-level window that is the toolkit's window, or null
// (GTK's own dialogs, of files and printing, are not the program's).
inline wxTopLevelWindow* ProgramWindow(GtkWindow* window)
{
    for (wxWindow* top : wxTopLevelWindows)
        if (top->GetHandle() == GTK_WIDGET(window))
            return wxDynamicCast(top, wxTopLevelWindow);
    return nullptr;
}

// The id of the item of the menu or its submenus whose label starts with the
// text (some labels end with their current value), or wxNOT_FOUND.
inline int ItemStartingWith(wxMenu* menu, const char* text)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (wxMenu* submenu = item->GetSubMenu()) {
            if (const int id = ItemStartingWith(submenu, text); id != wxNOT_FOUND)
                return id;
        } else if (item->GetItemLabelText().StartsWith(wxString::FromUTF8(text))) {
            return item->GetId();
        }
    }
    return wxNOT_FOUND;
}

inline bool Contains(const std::vector<GtkWindow*>& windows, GtkWindow* window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

class StartedProgram : public testing::Test
{
protected:
    // The text of the configuration file the program starts with.
    virtual std::string StartingConfiguration() const { return std::string(); }
    // Runs once the folder holds the configuration and the document, before
    // the program starts.
    virtual void BeforeStart() {}
    // Whether start-up may say something (kept in m_startupSaid); by
    // default it says nothing.
    virtual bool StartupMaySpeak() const { return false; }

    void SetUp() override
    {
        m_previousDir = wxGetCwd();
        wxSetWorkingDirectory(m_dir.Path());
        m_hadHome = wxGetEnv("HOME", &m_home);
        wxSetEnv("HOME", m_dir.Path());
        m_dir.Write("walk.ini", StartingConfiguration());
        m_dir.Write("a.rb", "class A\n  def go\n    1\n  end\nend\n");
        // Asked for SketchUp's folder, the user chooses the build's stand-in;
        // the file choosers are the walk's own windows.
        m_sketchUpChooser = std::make_unique<AnsweredFileChoosers>(
            [](const ChooserRequest& request) -> std::optional<wxArrayString> {
                if (!request.forFolder)
                    return std::nullopt;
                wxArrayString folder;
                folder.Add(wxString::FromUTF8(TW_SKETCHUP_DIR));
                return folder;
            });
        BeforeStart();
        // Start-up asks nothing of a walk that has not begun.
        m_startupAnswers = std::make_unique<AnsweredMessageBoxes>(
            [this](const twtest::MessageBoxRequest& request) {
                if (!StartupMaySpeak())
                    ADD_FAILURE() << "start-up said: " << request.message.utf8_string();
                m_startupSaid.push_back(request);
                return wxOK;
            });
        // GTK's printing asks the system bus for printers, which a test
        // machine need not have: it is left to print to files.
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        TarnwickApp& app = wxGetApp();
        const char* args[] = {"tarnwick", "-n", "-c", "walk.ini", "a.rb", nullptr};
        app.argc = 5;
        app.argv.Init(5, const_cast<char**>(args));
        ASSERT_TRUE(app.TarnwickApp::OnInit());
        ASSERT_NE(app.m_frame, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return app.m_frame->IsShownOnScreen(); }));
        // Start-up's messages wait for the frame to be on the screen.
        ASSERT_TRUE(PumpUntil([&] { return !app.StartupNoticesWait(); }));
        // Off the screen's corner, so that a window that opens there is seen
        // not to open over it.
        app.m_frame->Move(60, 40);
        // From here on every message box is a window of the walk.
        m_startupAnswers.reset();
    }

    void TearDown() override
    {
        if (TwEditorFrame* frame = wxGetApp().m_frame) {
            // A test that went wrong may leave a document changed: the
            // question closing asks then is answered No and reported, so
            // that the run goes on instead of waiting for a user.
            const AnsweredMessageBoxes closing([](const twtest::MessageBoxRequest& request) {
                ADD_FAILURE() << "closing the program asked: " << request.message.utf8_string();
                return request.style & wxYES_NO ? wxNO : wxOK;
            });
            frame->Close(true);
            PumpUntil([] { return wxGetApp().m_frame == nullptr; });
        }
        twtest::PumpEvents();
        // As the program's end does, while the configuration's folder is there.
        delete wxConfigBase::Set(nullptr);
        m_sketchUpChooser.reset();
        wxSetWorkingDirectory(m_previousDir);
        if (m_hadHome)
            wxSetEnv("HOME", m_home);
    }

    // Chooses the menu command as the menu bar would; a modal window it opens
    // runs its loop inside this call.
    void ChooseMenuItem(int id)
    {
        TwEditorFrame* frame = wxGetApp().m_frame;
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    }

    // Runs the command, then events until a sentinel posted after it has
    // come: every report of what it wrote has been made by then.
    void RunAndSettle(const std::function<void()>& command)
    {
        command();
        bool settled = false;
        wxGetApp().CallAfter([&settled] { settled = true; });
        ASSERT_TRUE(twtest::PumpUntil([&] { return settled; }));
    }

    // The id of the item of the named top-level menu whose label starts with the text.
    static int MenuItem(const char* menu, const char* item)
    {
        wxMenuBar* bar = wxGetApp().m_frame->GetMenuBar();
        const int index = bar->FindMenu(wxString::FromUTF8(menu));
        return index == wxNOT_FOUND ? wxNOT_FOUND
                                    : ItemStartingWith(bar->GetMenu(size_t(index)), item);
    }

    twtest::TempDir m_dir;
    wxString m_previousDir;
    wxString m_home;
    bool m_hadHome = false;
    std::unique_ptr<AnsweredMessageBoxes> m_startupAnswers;
    std::unique_ptr<AnsweredFileChoosers> m_sketchUpChooser;
    std::vector<twtest::MessageBoxRequest> m_startupSaid;
};

} // namespace twtest
