// The application object: start-up, exit and the debugger console's commands.
#include "app/tarnwick_app.h"

#include "addons/abbreviations.h"
#include "addons/drag_scroller.h"
#include "addons/mouse_paste.h"
#include "addons/ruby_indenter.h"
#include "app/config_file.h"
#include "app/exec_process.h"
#include "app/startup.h"
#include "editor/new_editor_notice.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/tw_editor_shell.h"
#include "files/in_place_journal.h"
#include "keybinder/key_binder_module.h"
#include "keymacros/key_macro_module.h"
#include "platform/host/termination_signals.h"
#include "platform/readers/text_for_readers.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/keyboard_handover.h"
#include "platform/toolkit/long_layout_ticks.h"
#include "platform/toolkit/toolkit_fonts.h"
#include "platform/toolkit/toolkit_patches.h"
#include "ui/command_ids.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"
#include "ui/menu_manager.h"
#include "ui/user_input_clock.h"
#include "windows/tw_editor_notebook.h"
#include "windows/version_info.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uilocale.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <vector>

TarnwickApp& wxGetApp()
{
    return *static_cast<TarnwickApp*>(wxApp::GetInstance());
}

TarnwickApp::TarnwickApp() = default;
// Here, where the keyboard handover is a whole type.
TarnwickApp::~TarnwickApp() = default;

bool TarnwickApp::Initialize(int& count, wxChar** arguments)
{
    if (!wxApp::Initialize(count, arguments))
        return false;
    platform::FinishToolkitStart();
    return true;
}

bool TarnwickApp::OnInit()
{
    // Caught since main() began; from now on they end the program in order,
    // never inside the toolkit's layout of a long line, where the progress
    // window lets the loop run.
    platform::ReceiveTerminationSignals([this](int signal) {
        platform::RunOutsideTextLayout([this, signal] { OnTerminationSignal(signal); });
    });
    // Before the main loop first runs, which tells of a reader already there.
    platform::WatchForReaders();
    platform::StartReadingFontConfiguration();
    m_keyboardHandover =
        std::make_unique<platform::KeyboardHandover>([this]() -> wxWindow* { return m_frame; });
    m_userInputClock = std::make_unique<UserInputClock>();
    TwEditorOptions options = CreateStartupOptions();
    std::vector<wxString> arguments;
    for (int i = 0; i < argc; ++i) {
        wxString argument;
        if (ArgumentFromToolkit(argv[i], argument) || i == 0)
            arguments.push_back(argument);
        else
            m_startupNotices.push_back(StartupNotice{
                wxString::Format(_("The name '%s' on the command line cannot be read in the "
                                   "system's encoding of file names, so it was left out."),
                                 argument),
                _("Unable to load file(s)"), wxOK | wxICON_ERROR});
    }

    m_frame = nullptr;
    m_console = nullptr;
    m_sketchUpVersion = 7;
    m_autoStartSketchUp = true;
    m_nextBreakpointNumber = 1;

    wxInitAllImageHandlers();
    SetAppName(wxT("Tarnwick"));

    CommandLineSettings settings;
    if (!Configure(int(arguments.size()), arguments.data(), options, settings))
        return false;

    TwEditorFrame* frame = CreateMainFrame(options);
    // What start-up has to tell waits for the main window: shown before it,
    // a window manager may stack the box under it, where the user does not
    // see it and it keeps the keyboard.
    frame->Bind(wxEVT_TWE_MESSAGE_NOTICE, &TarnwickApp::KeepStartupNotice, this);
    m_noticesWaitFor = frame;

    AddHelpMenuItems(m_menuBar);
    CreateDebugMenu(m_menuBar);
    AddToolsMenuItems(m_menuBar);

    const wxArrayString wildcards = OpenStartupDocuments(settings);
    platform::ShowTopLevel(*frame);
    ShowStartupNoticesOnScreen(frame);
    if (!wildcards.IsEmpty())
        GenericMessageBox(WildcardProblemMessage(wildcards), _("Unable to load file(s)"),
                          wxOK | wxICON_ERROR, frame);

    g_versionInfo = CreateVersionInfo(frame);
    CreateAddonModules();
    SetAutoOpenConsole(TwEditorShell::ReadAutoOpenSetting());
    if (m_autoOpenConsole)
        CreateConsole();
    else
        m_consoleLater = true;

    m_sketchUpDir = FindSketchUpDir(frame);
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

wxLayoutDirection TarnwickApp::GetLayoutDirection() const
{
    // The toolkit answers from its language table, which it builds whole on
    // the first question (each new window asks); the C locale, which the
    // program never leaves, reads left to right there as here.
    const wxString locale = wxUILocale::GetCurrent().GetName();
    if (locale == wxT("C") || locale == wxT("POSIX"))
        return wxLayout_LeftToRight;
    return wxApp::GetLayoutDirection();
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
    options.SetEditorDialogs(m_editorDialogs.get());
    if (!options.GetMenuManager()) {
        auto* menuManager = new TwEditorMenuManager;
        menuManager->InitForSingleEditor();
        options.SetMenuManager(menuManager, false);
    }
    return options;
}

namespace {

// What failed writes of the configuration said and the user has not yet seen.
wxArrayString& PendingConfigReports()
{
    static wxArrayString reports;
    return reports;
}

// Said once for what one command wrote, however many writes it made: after
// the command. A write of the settings is the program's, whichever window's
// command made it: the box belongs to the main frame.
void ReportConfigWrite(const wxString& message)
{
    wxArrayString& pending = PendingConfigReports();
    if (pending.Index(message) != wxNOT_FOUND)
        return;
    pending.Add(message);
    if (pending.GetCount() > 1)
        return;
    wxTheApp->CallAfter([] {
        wxArrayString& reports = PendingConfigReports();
        while (!reports.IsEmpty()) {
            const wxString report = reports[0];
            GenericMessageBox(report, _("Settings not saved"), wxOK | wxICON_ERROR,
                              wxGetApp().m_frame);
            reports.RemoveAt(0);
        }
    });
}

// While another Tarnwick writes the configuration, a progress window over the
// main frame says so and its Cancel gives up this write; the changes stay for
// the next one.
bool WaitForConfigLock(const wxString& path, const std::function<bool()>& tryLock)
{
    LongJob job(wxGetApp().m_frame, _("Saving settings"),
                wxString::Format(_("Waiting for another program to finish writing the "
                                   "configuration file '%s'..."),
                                 path));
    while (!tryLock()) {
        if (!job.Continue())
            return false;
        wxMilliSleep(10);
    }
    return true;
}

} // namespace

void TarnwickApp::InstallConfigFile(const wxString& localPath, bool useGlobal)
{
    OpenedConfigFile opened = OpenConfigFile(localPath, useGlobal);
    opened.config->SetWriteReport(ReportConfigWrite);
    opened.config->SetLockWait(WaitForConfigLock);
    delete wxConfigBase::Set(opened.config.release());
    const wxString problem = ConfigProblemMessage(opened.problem, opened.path);
    // Said once the main window is on the screen; there is none yet.
    if (!problem.empty())
        m_startupNotices.push_back(
            StartupNotice{problem, _("Settings will not be saved"), wxOK | wxICON_WARNING});
}

void TarnwickApp::KeepStartupNotice(MessageNoticeEvent& notice)
{
    m_startupNotices.push_back(
        StartupNotice{notice.GetMessage(), notice.GetCaption(), notice.GetStyle()});
    notice.Keep();
}

void TarnwickApp::ShowStartupNoticesOnScreen(TwEditorFrame* frame)
{
    // After the toolkit's map handlers, from the event loop: a modal box
    // shown inside a signal handler would run its loop there.
    platform::WhenOnScreen(frame, [this] {
        CallAfter([this] {
            if (TwEditorFrame* main = m_noticesWaitFor.get()) {
                main->Unbind(wxEVT_TWE_MESSAGE_NOTICE, &TarnwickApp::KeepStartupNotice, this);
                m_noticesWaitFor = nullptr;
                AskAboutUnfinishedWrites(main);
                ShowStartupNotices(main);
            }
        });
    });
}

void TarnwickApp::AskAboutUnfinishedWrites(wxWindow* parent)
{
    if (!m_unfinishedWrites)
        return;
    // No, the default, leaves the file as it is: Enter and Escape keep
    // what the user has.
    const auto ask = [parent](const wxString& question) {
        return GenericMessageBox(question, _("Save cut short"),
                                 wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) == wxYES;
    };
    for (const wxString& message : m_unfinishedWrites->RepairAsked(ask))
        m_startupNotices.push_back(
            StartupNotice{message, _("Save cut short"), wxOK | wxICON_WARNING});
    m_unfinishedWrites.reset();
}

void TarnwickApp::ShowStartupNotices(wxWindow* parent)
{
    // Taken first: a box runs a loop, in which more could be kept.
    std::vector<StartupNotice> notices;
    notices.swap(m_startupNotices);
    for (const StartupNotice& notice : notices)
        GenericMessageBox(notice.message, notice.caption, notice.style, parent);
}

bool TarnwickApp::Configure(int count, const wxString* arguments, TwEditorOptions& options,
                            CommandLineSettings& settings)
{
    if (ParseTarnwickCommandLine(count, arguments, settings) != CommandLineOutcome::Run)
        return false;
    // A file whose write in place was cut short is mended before any file
    // is read, the configuration first of all. One changed since is the
    // user's to decide about, over the main window once it shows.
    m_unfinishedWrites = std::make_unique<UnfinishedWrites>();
    for (const wxString& message : m_unfinishedWrites->RepairFound())
        m_startupNotices.push_back(
            StartupNotice{message, _("Save cut short"), wxOK | wxICON_WARNING});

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

    // No window of the program exists yet: what the configuration asks here
    // belongs to none.
    if (settings.hasConfigOption) {
        bool useName = false;
        if (!ConfirmConfigFile(settings.configName, ClassifyConfigFile(settings.configName),
                               nullptr, useName))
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
        options.LoadConfig(*config, nullptr);
    return true;
}

TwEditorFrame* TarnwickApp::CreateMainFrame(const TwEditorOptions& options)
{
    auto* frame = new TwEditorFrame(nullptr, wxID_ANY, wxT("Tarnwick"), wxDefaultPosition,
                                    MainFrameSize(wxGetDisplaySize().x), wxDEFAULT_FRAME_STYLE,
                                    wxT("TwEditorFrame"));
    m_frame = frame;
    frame->Bind(wxEVT_DESTROY, &TarnwickApp::OnWindowDestroyed, this);
    frame->SetClosingHandler([this] { OnFrameClosing(); });
    frame->SetWindowsListOpener(&OpenWindowsList);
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
            // The load lays a very long line out at the size the page has
            // once the window shows: laid out smaller, it would be laid out
            // again at the show.
            platform::PrepareFirstShow(*frame);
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
    m_closeForSignalTimer.reset();
    // A main window that went before it was on the screen leaves its
    // start-up notices to be said now.
    ShowStartupNotices(nullptr);
    DeleteAddonModules();
    StopListeningForDocumentFiles(this);
    // Deleting the configuration would write its file without a word.
    if (auto* config = dynamic_cast<SharedFileConfig*>(wxConfigBase::Get(false)))
        SaveConfigBeforeExit(*config, nullptr);
    delete wxConfigBase::Set(nullptr);
    StopSketchUp();
    m_userInputClock.reset();
    m_keyboardHandover.reset();
    return wxApp::OnExit();
}

void TarnwickApp::CreateAddonModules()
{
    m_dragScroll = new DragScroller(m_frame, m_menuBar);
    m_abbreviations = new Abbreviations(m_frame, m_menuBar);
    m_keyMacros = new KeyMacroModule(m_frame, m_menuBar);
    m_keyBinder = new KeyBinderModule(m_frame, m_menuBar);
    m_mousePaste = new MousePaste(m_frame);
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
    ListenForDocumentFiles(this, [this](TwEditor& editor) { ShowBreakpointsOf(editor); });
}

void TarnwickApp::OnFrameClosing()
{
    if (m_console)
        m_console->SaveShellConfig();
    else if (m_consoleLater)
        TwEditorShell::WriteAutoOpenSetting(m_autoOpenConsole);
    m_consoleLater = false;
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
