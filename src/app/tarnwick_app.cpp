// The application object: start-up, exit and the debugger console's commands.
#include "app/tarnwick_app.h"

#include "addons/abbreviations.h"
#include "addons/drag_scroller.h"
#include "addons/mouse_paste.h"
#include "addons/ruby_indenter.h"
#include "app/config_file.h"
#include "app/exec_process.h"
#include "app/startup.h"
#include "app/version_info.h"
#include "editor/generic_message_box.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/tw_editor_shell.h"
#include "keybinder/key_binder_module.h"
#include "keymacros/key_macro_module.h"
#include "platform/toolkit_window.h"
#include "windows/command_ids.h"
#include "windows/menu_manager.h"
#include "windows/tw_editor_notebook.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <vector>

TarnwickApp& wxGetApp()
{
    return *static_cast<TarnwickApp*>(wxApp::GetInstance());
}

bool TarnwickApp::OnInit()
{
    TwEditorOptions options = CreateStartupOptions();
    std::vector<wxString> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);

    m_frame = nullptr;
    m_console = nullptr;
    m_sketchUpVersion = 7;
    m_autoStartSketchUp = true;
    m_nextBreakpointNumber = 1;
    m_endNotices = 1;

    wxInitAllImageHandlers();
    platform::OpenWindowsOverTheirOwners();
    platform::RetireNotebooksOfClosingWindows();
    SetAppName(wxT("Tarnwick"));

    // What start-up has to tell waits for the main window: shown before it,
    // a window manager may stack the box under it, where the user does not
    // see it and it keeps the keyboard.
    HoldMessageBoxes();
    CommandLineSettings settings;
    if (!Configure(int(arguments.size()), arguments.data(), options, settings)) {
        ReleaseMessageBoxes(nullptr);
        return false;
    }

    TwEditorFrame* frame = CreateMainFrame(options);

    AddHelpMenuItems(m_menuBar);
    CreateDebugMenu(m_menuBar);
    AddToolsMenuItems(m_menuBar);

    const wxArrayString wildcards = OpenStartupDocuments(settings);
    frame->Show();
    ShowStartupMessagesOnScreen(frame);
    if (!wildcards.IsEmpty())
        GenericMessageBox(WildcardProblemMessage(wildcards), _("Unable to load file(s)"),
                          wxOK | wxICON_ERROR, frame);

    g_versionInfo = CreateVersionInfo(GetTopWindow());
    CreateAddonModules();
    CreateConsole();

    m_sketchUpDir = FindSketchUpDir();
    if (m_sketchUpDir.empty())
        GenericMessageBox(_("Running without SketchUp support."), _("Message"), wxOK | wxCENTRE,
                          frame);

    ConnectEditorEvents();
    if (ReadConfigString(wxT("Misc"), wxT("DebugInspectSelectedOnly")) == wxT("True")) {
        TwEditorMenuManager::CheckItem(nullptr, m_menuBar, nullptr,
                                       ID_TWE_DEBUG_INSPECT_SELECTED_ONLY, true);
        m_inspectSelectedOnly = true;
    }
    if (m_autoStartSketchUp && !m_process && !m_sketchUpDir.empty())
        StartSketchUp();
    return true;
}

TwEditorOptions TarnwickApp::CreateStartupOptions()
{
    TwEditorOptions options(TWE_EDITOR_POPUP_MENU | TWE_EDITOR_QUERY_SAVE,
                            TWE_SPLITTER_POPUP_MENU | TWE_SPLITTER_SPLIT_BUTTONS,
                            TWE_NOTEBOOK_POPUP_MENU | TWE_NOTEBOOK_SORT_PAGES |
                                TWE_NOTEBOOK_PAGE_TITLES,
                            TWE_FRAME_NOTEBOOK | TWE_FRAME_TOOLBAR | TWE_FRAME_MENUBAR |
                                TWE_FRAME_STATUSBAR | TWE_FRAME_FILEHISTORY,
                            0x02 | TWE_CONFIG_FILEHISTORY | TWE_CONFIG_FINDREPLACE |
                                TWE_CONFIG_PREFS | TWE_CONFIG_STYLES | TWE_CONFIG_LANGS,
                            TWE_UntitledFileName, wxEmptyString, TWE_DefaultFileFilters);
    if (!options.GetMenuManager()) {
        auto* menuManager = new TwEditorMenuManager;
        menuManager->InitForSingleEditor();
        options.SetMenuManager(menuManager, false);
    }
    return options;
}

void TarnwickApp::InstallConfigFile(const wxString& localPath, bool useGlobal)
{
    OpenedConfigFile opened = OpenConfigFile(localPath, useGlobal);
    delete wxConfigBase::Set(opened.config.release());
    const wxString problem = ConfigProblemMessage(opened.problem, opened.path);
    if (!problem.empty())
        GenericMessageBox(problem, _("Settings will not be saved"), wxOK | wxICON_WARNING,
                          wxGetActiveWindow());
}

void TarnwickApp::ShowStartupMessagesOnScreen(TwEditorFrame* frame)
{
    wxWeakRef<wxWindow> main(frame);
    // After the toolkit's map handlers, from the event loop: a modal box
    // shown inside a signal handler would run its loop there.
    platform::WhenOnScreen(frame, [this, main] {
        CallAfter([main] {
            if (main)
                ReleaseMessageBoxes(main.get());
        });
    });
}

bool TarnwickApp::Configure(int count, const wxString* arguments, TwEditorOptions& options,
                            CommandLineSettings& settings)
{
    if (ParseTarnwickCommandLine(count, arguments, settings) != CommandLineOutcome::Run)
        return false;

    TwEditorMenuManager* menuManager = options.GetMenuManager();
    options.SetOption(
        TWE_OPTION_FRAME,
        wxString::Format(wxT("%ld"), FrameBitsForMode(options.GetOptionInt(TWE_OPTION_FRAME),
                                                      settings.singleFile)));
    if (menuManager) {
        if (settings.singleFile)
            menuManager->InitForSingleEditor();
        else
            menuManager->InitForNotebook();
    }

    if (settings.hasConfigOption) {
        bool useName = false;
        if (!ConfirmConfigFile(settings.configName, ClassifyConfigFile(settings.configName),
                               wxGetActiveWindow(), useName))
            return false;
        if (useName) {
            InstallConfigFile(settings.configName, false);
        } else if (menuManager) {
            // Without a file there is nothing to save the preferences to.
            menuManager->menuOptions[TWE_MENU_PREFS_MENU] &= ~TWE_MENU_PREFS_SAVE;
        }
    } else {
        InstallConfigFile(wxEmptyString, true);
    }

    m_sketchUpVersion = settings.sketchUpVersion;
    m_autoStartSketchUp = settings.autoStartSketchUp;

    if (menuManager)
        menuManager->menuOptions[TWE_MENU_EDIT_MENU] |= TWE_MENU_EDIT_READONLY;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        options.LoadConfig(*config);
    return true;
}

TwEditorFrame* TarnwickApp::CreateMainFrame(const TwEditorOptions& options)
{
    auto* frame = new TwEditorFrame(nullptr, wxID_ANY, wxT("Tarnwick"), wxDefaultPosition,
                                    MainFrameSize(wxGetDisplaySize().x), wxDEFAULT_FRAME_STYLE,
                                    wxT("TwEditorFrame"));
    m_frame = frame;
    frame->Bind(wxEVT_DESTROY, &TarnwickApp::OnWindowDestroyed, this);
    frame->CreateOptions(options);
    m_menuBar = frame->GetMenuBar();
    return frame;
}

wxArrayString TarnwickApp::OpenStartupDocuments(const CommandLineSettings& settings)
{
    TwEditorFrame* frame = m_frame;
    if (!frame)
        return settings.files;
    TwEditorNotebook* notebook = frame->GetEditorNotebook();

    wxArrayString names = settings.files;
    if (settings.recurse && notebook) {
        const size_t maximum = size_t(notebook->GetMaxPageCount());
        wxArrayString collected;
        if (CollectFilesRecursively(names, maximum, collected))
            GenericMessageBox(
                wxString::Format(_("Opening %d files, unable to open any more."), int(maximum)),
                _("Maximum number of files"), wxOK | wxICON_ERROR, frame);
        names = collected;
    }

    StartupDocuments documents = SortStartupDocuments(names);
    if (documents.files.IsEmpty())
        return documents.wildcards;

    const wxString first = documents.files[0];
    if (TwEditor* editor = frame->GetEditor(-1)) {
        if (wxFileName::FileExists(first)) {
            editor->LoadFile(first, wxEmptyString);
        } else {
            wxFileName name(first);
            name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE |
                           wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
            editor->NewFile(name.GetFullPath());
        }
    }
    documents.files.RemoveAt(0);
    const long frameBits = frame->GetOptions().GetOptionInt(TWE_OPTION_FRAME);
    if ((frameBits & TWE_FRAME_NOTEBOOK) && notebook && !documents.files.IsEmpty())
        notebook->LoadFiles(&documents.files, wxEmptyString);
    return documents.wildcards;
}

int TarnwickApp::OnExit()
{
    m_exiting = true;
    // A main window that went before it was on the screen leaves its
    // start-up messages to be said now.
    if (MessageBoxesHeld())
        ReleaseMessageBoxes(nullptr);
    DeleteAddonModules();
    // Deleting the configuration writes its file.
    delete wxConfigBase::Set(nullptr);
    StopSketchUp();
    return wxApp::OnExit();
}

void TarnwickApp::CreateAddonModules()
{
    m_dragScroll = new DragScroller;
    m_abbreviations = new Abbreviations;
    m_keyMacros = new KeyMacroModule;
    m_keyBinder = new KeyBinderModule;
    m_mousePaste = new MousePaste;
}

void TarnwickApp::DeleteAddonModules()
{
    delete m_abbreviations;
    m_abbreviations = nullptr;
    delete m_dragScroll;
    m_dragScroll = nullptr;
    delete m_keyMacros;
    m_keyMacros = nullptr;
    delete m_keyBinder;
    m_keyBinder = nullptr;
    delete m_mousePaste;
    m_mousePaste = nullptr;
}

void TarnwickApp::ConnectEditorEvents()
{
    // Margin clicks and pointer rests as they travel up to the frame;
    // modifications at the end of their way, so that no window misses them.
    if (m_frame) {
        m_frame->Bind(wxEVT_STC_MARGINCLICK, &TarnwickApp::OnMarginClick, this);
        m_frame->Bind(wxEVT_STC_DWELLSTART, &TarnwickApp::OnDwellStart, this);
        m_frame->Bind(wxEVT_STC_DWELLEND, &TarnwickApp::OnDwellEnd, this);
    }
    Bind(wxEVT_STC_MODIFIED, &TarnwickApp::OnEditorModified, this);
}

void TarnwickApp::OnFrameClosing()
{
    m_exiting = true;
    StopSketchUp();
}

void TarnwickApp::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    wxObject* window = event.GetEventObject();
    if (m_frame && window == m_frame) {
        m_frame = nullptr;
        m_menuBar = nullptr;
    }
    if (m_console && window == m_console->GetConsoleWindow())
        m_console = nullptr;
}

wxString TarnwickApp::ReadConfigString(const wxString& group, const wxString& key) const
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return wxString();
    return config->Read("/TwEditor/" + group + "/" + key, wxString());
}

bool TarnwickApp::WriteConfigString(const wxString& group, const wxString& key,
                                    const wxString& value)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return false;
    return config->Write("/TwEditor/" + group + "/" + key, value);
}
