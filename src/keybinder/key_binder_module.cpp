// The key-binder module: start-up, the profiles in the configuration, the
// attachment to editor windows and the "Keybindings" dialog.
#include "keybinder/key_binder_module.h"

#include "editor/new_editor_notice.h"
#include "editor/tw_editor.h"
#include "keybinder/editor_own_keys.h"
#include "platform/toolkit/first_show.h"
#include "ui/command_ids.h"
#include "ui/generic_message_box.h"
#include "windows/tw_editor_frame.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Puts the selected key profile in force on the frame, the editors and the menu bar, and keeps the
// profiles in the configuration. The constructor runs Init, BuildMenu and Start in that order;
// Start loads the profiles through OnLoad, which ends in ActivateSelectedProfile. Editors made
// later come in through Attach. Changes in the menu bar are merged into the profile at idle time,
// held off by mergeEnable, merging and dialogOpen.
const wxString GROUP = "/KeyBinder";

// The box belongs to the window the caller names (none before the frame is made).
void Notice(wxWindow* parent, const wxString& text, const wxString& caption,
            long style = wxOK | wxCENTRE)
{
    GenericMessageBox(text, caption, style, parent);
}

} // namespace

// ---- MyDialog ----

wxBEGIN_EVENT_TABLE(MyDialog, wxDialog)
    EVT_BUTTON(wxID_APPLY, MyDialog::OnApply)
wxEND_EVENT_TABLE()

MyDialog::MyDialog(KeyBinderModule* module, const TwKeyProfileArray& profiles, wxWindow* parent,
                   const wxString& title, unsigned flags)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog"),
      binder(module)
{
    panel = new TwKeyConfigPanel(this, flags, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL, "TwKeyConfigPanel");
    panel->AppendProfiles(profiles);
    // The dialog also works without a module: there is then no menu bar to list, and the
    // destructor and OnApply test binder before using it.
    panel->FillFromMenuBar(module ? module->GetMenuBar() : nullptr, "Menu bar");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // Fits the dialog to the panel and makes that its smallest size; centring comes after, as it
    // depends on the final size.
    sizer->SetSizeHints(this);
    Centre(wxBOTH);
}

// Undoes what ShowDialog set, after Apply and Cancel alike. Until this runs, dialogOpen keeps a
// second dialog from opening and OnIdle from merging.
MyDialog::~MyDialog()
{
    if (binder) {
        binder->EnableMerge(true);
        binder->SetDialogOpen(false);
    }
}

void MyDialog::OnApply(wxCommandEvent& event)
{
    (void)event;
    if (binder)
        binder->ApplyDialogProfiles(this);
    EndModal(wxID_OK);
}

// ---- KeyBinderModule: start-up ----

wxBEGIN_EVENT_TABLE(KeyBinderModule, wxEvtHandler)
    EVT_IDLE(KeyBinderModule::OnIdle)
    EVT_TIMER(wxID_ANY, KeyBinderModule::OnTimer)
wxEND_EVENT_TABLE()

KeyBinderModule::KeyBinderModule(wxWindow* mainFrame, wxMenuBar* mainMenuBar)
    : timer(this, 0), frame(mainFrame)
{
    Init();
    BuildMenu(mainMenuBar);
    Start();
}

KeyBinderModule::~KeyBinderModule()
{
    // First of all, so that no editor made from here on calls into a module that is going away.
    StopListeningForNewEditors(this);
    timer.Stop();
    if (profilesLoaded)
        EnableMerge(false);
    // Reads the selected profile's list of windows, so it has to come before DetachAll and the
    // reset of the profiles. WindowExists passes over windows that are already gone.
    if (TwKeyProfile* selected = SelectedProfile())
        for (int i = 0; i < selected->GetAttachedCount(); ++i)
            if (wxWindow* window = WindowExists(selected->GetAttachedWindow(i)))
                ReleaseEditorOwnKeys(window);
    if (profiles)
        profiles->DetachAll();
    profiles.reset();
    enabled = false;
    LeaveFrame();
    TwBinderEvtHandler::FreeDisposed();
}

void KeyBinderModule::Init()
{
    menuBuilt = false;
    profiles = std::make_unique<TwKeyProfileArray>();
    profilesLoaded = timerFired = shuttingDown = dialogOpen = merging = false;
    changeCount = 0;
    mergeEnable = 0;
    if (usableWindowNames.Index("TwEditor") == wxNOT_FOUND)
        usableWindowNames.Add("TwEditor");

    if (frame) {
        // The frame's own keys stay until a profile is in force, and then
        // only those the profile leaves free (UpdateFrameKeys).
        frame->PushEventHandler(this);
        // On the frame itself, so that the module leaves the frame's handler
        // chain before the toolkit checks that nothing is left pushed on it.
        frame->Bind(wxEVT_DESTROY, &KeyBinderModule::OnFrameDestroyed, this);
    }
    enabled = true;
}

// Takes back what Init and BuildMenu hung on the frame. It clears frame at the end, so the
// destructor's call does nothing when OnFrameDestroyed has been here before. RemoveEventHandler
// takes the module out wherever it stands in the chain, even with other handlers pushed after it.
void KeyBinderModule::LeaveFrame()
{
    if (!frame)
        return;
    frame->Unbind(wxEVT_DESTROY, &KeyBinderModule::OnFrameDestroyed, this);
    frame->Unbind(wxEVT_MENU, &KeyBinderModule::ShowDialog, this, ID_TWE_KEYBINDER);
    frame->RemoveEventHandler(this);
    frame = nullptr;
}

void KeyBinderModule::OnFrameDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events of child windows travel up to the frame too; only the frame's own may end the
    // attachment.
    if (event.GetEventObject() != frame)
        return;
    // Every editor goes with the frame; the profiles stay until the module goes.
    if (profiles)
        profiles->DetachAll();
    attachedEditors.clear();
    LeaveFrame();
    menuBar = nullptr;
    TwMenuCmd::SetMenuBar(nullptr);
}

void KeyBinderModule::BuildMenu(wxMenuBar* bar)
{
    if (!enabled)
        return;
    if (!menuBuilt) {
        menuBar = bar;
        menuBuilt = true;
        const int index = bar ? bar->FindMenu("Preferences") : wxNOT_FOUND;
        if (index != wxNOT_FOUND) {
            wxMenu* prefs = bar->GetMenu(size_t(index));
            const int count = int(prefs->GetMenuItemCount());
            // Before the separator and "Save preferences" that end the menu.
            const size_t position = size_t(std::max(count - 2, 0));
            // With seven items in the menu the new one goes in at position 5, ahead of the last
            // two; with one item or none, the maximum above gives 0.
            prefs->Insert(position, ID_TWE_KEYBINDER, "KeyBinder...", "Edit Menu key bindings");
        }
        // Must run before a profile is activated, since UpdateMenuBar then writes the profile's
        // keys into the menu and the menu's own could no longer be read.
        NoteMenuDefaults();
        if (frame)
            frame->Bind(wxEVT_MENU, &KeyBinderModule::ShowDialog, this, ID_TWE_KEYBINDER);
        // Left false so that Start, which the constructor calls next, runs OnLoad. A later call of
        // BuildMenu finds menuBuilt set, skips this branch and reloads the profiles for the new
        // bar at once.
        profilesLoaded = false;
        return;
    }
    menuBar = bar;
    TwMenuCmd::Register(menuBar);
    NoteMenuDefaults();
    EnableMerge(false);
    for (int i = 0; i < 5 && merging; ++i)
        std::this_thread::sleep_for(std::chrono::seconds(1)); // whole, even if a signal comes
    OnLoad();
}

void KeyBinderModule::Start()
{
    if (!enabled)
        return;
    if (!profilesLoaded)
        OnLoad();
    Bind(wxEVT_DESTROY, &KeyBinderModule::OnWindowDestroyed, this);
    // Every editor of the program takes the keys, wherever it is made: in
    // the frame, in a dialog (the find panel's list of results, the
    // previews, the abbreviation pane) or in a window of its own.
    ListenForNewEditors(this, [this](TwEditor& editor) { OnEditorMade(editor); });
}

// ---- Profiles ----

void KeyBinderModule::OnLoad()
{
    EnableMerge(false);
    // The false asks for no configuration object to be made. Without one the method ends with
    // profilesLoaded still unset when called from Start, and the dialog, the idle merge and the
    // attaching of new editors stay off.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    // Looked at before any path is set: setting a path makes its group.
    const bool stored = config->HasGroup(GROUP);
    const wxString oldPath = config->GetPath();
    profilesLoaded = true;
    profiles->DetachAll();
    profiles->DeleteAll();
    TwMenuCmd::Register(menuBar);

    // A first start has no group: the menu bar's own keys, without a word.
    if (!stored) {
        CreateDefaultProfile();
    } else {
        wxArrayString skipped;
        profiles->Load(config, GROUP, &skipped);
        if (!skipped.empty())
            Notice(frame,
                   _("KeyBinder: these parts of the configuration file are damaged and "
                     "were skipped:\n") +
                       wxJoin(skipped, '\n', '\0'),
                   "KeyBinder");
        // Profiles without a single command count as none: two stored profiles with 0 commands
        // each give a total of 0, and the default one replaces them.
        int commands = 0;
        for (int i = 0; i < profiles->GetCount(); ++i)
            commands += profiles->Item(i)->GetCmdCount();
        if (commands == 0) {
            Notice(frame,
                   "KeyBinder: No keyprofiles have been found...\n"
                   "configuration file may be corrupted.\n"
                   "A default keyprofile will be set.",
                   "KeyBinder");
            CreateDefaultProfile();
        } else {
            ActivateSelectedProfile(profiles.get());
        }
        config->SetPath(oldPath);
    }
    // The count was set to 0 at the top, so this normally brings it to 1 and lets merges run
    // again.
    if (mergeEnable == 0)
        EnableMerge(true);
}

// Builds one profile from the menu bar's keys and makes it the only one, dropping whatever a load
// left in the array. It stays in memory: SaveProfiles writes it once a merge has changed something
// or the dialog is applied.
void KeyBinderModule::CreateDefaultProfile()
{
    auto* profile = new TwKeyProfile("Primary", "Our primary keyprofile");
    profile->ImportMenuBar(menuBar);
    profiles->DetachAll();
    profiles->DeleteAll();
    TwMenuCmd::Register(menuBar);
    profiles->Add(profile);
    profiles->SetSelectedIndex(0);
    ActivateSelectedProfile(profiles.get());
}

// Null without profiles or when the index lies outside the array, so callers test the result
// instead of checking the index themselves.
TwKeyProfile* KeyBinderModule::SelectedProfile() const
{
    if (!profiles || profiles->IsEmpty())
        return nullptr;
    const int selected = profiles->GetSelectedIndex();
    if (selected < 0 || selected >= profiles->GetCount())
        return nullptr;
    return profiles->GetSelected();
}

void KeyBinderModule::ActivateSelectedProfile(TwKeyProfileArray* array)
{
    if (!array || array->IsEmpty())
        return;
    array->DetachAll();
    // A stored index that names no profile selects the first one.
    const int selected = array->GetSelectedIndex();
    if (selected < 0 || selected >= array->GetCount())
        array->SetSelectedIndex(0);
    TwKeyProfile* profile = array->GetSelected();
    profile->AttachWithChildren(frame);
    // Runs over every window the profile was attached to; ClaimEditorOwnKeys passes over those
    // that are not editing controls.
    for (int i = 0; i < profile->GetAttachedCount(); ++i)
        ClaimEditorOwnKeys(profile->GetAttachedWindow(i), *profile);
    // Items the profile has no command for show their own keys again, not
    // those of the profile in force before.
    profile->UpdateMenuBar(menuBar, &menuDefaults);
    UpdateFrameKeys();
}

void KeyBinderModule::UpdateFrameKeys()
{
    auto* mainFrame = dynamic_cast<TwEditorFrame*>(frame);
    const TwKeyProfile* profile = SelectedProfile();
    if (!mainFrame || !profile)
        return;
    // The answer is true for a key the profile binds to a command; FindCmdBoundTo gives -1 for a
    // free one.
    mainFrame->UpdateOwnAccelerators([profile](int modifiers, int keyCode) {
        return profile->FindCmdBoundTo(TwKeyBind(modifiers, keyCode)) != -1;
    });
}

void KeyBinderModule::NoteMenuDefaults()
{
    menuDefaults.Reset();
    TwMenuCmd::Register(menuBar);
    menuDefaults.ImportMenuBar(menuBar);
}

// Enabling counts up, but a single disabling drops the count to 0 and stops the timer, however
// many enablings came before: from 2, a false gives 0 and the next true gives 1. Calls therefore
// need not be paired.
int KeyBinderModule::EnableMerge(bool enable)
{
    if (enable) {
        mergeEnable = mergeEnable < 0 ? 1 : mergeEnable + 1;
    } else {
        mergeEnable = 0;
        timer.Stop();
    }
    return mergeEnable;
}

void KeyBinderModule::MergeMenuBar()
{
    TwKeyProfile* selected = SelectedProfile();
    if (mergeEnable == 0 || !selected)
        return;
    // Merging is off and the merging flag is set while the menu bar is read, so that OnIdle cannot
    // start a second merge inside this one. Whatever the count was before, it is 1 afterwards.
    EnableMerge(false);
    merging = true;
    const int changes = selected->Merge(menuBar);
    changeCount += changes;
    merging = false;
    // A new item may show one of the frame's keys.
    if (changes > 0)
        UpdateFrameKeys();
    EnableMerge(true);
}

void KeyBinderModule::SaveProfiles(wxWindow* parent)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    // Moves the configuration's path into the group and puts the old path back when the method
    // ends.
    wxConfigPathChanger changer(config, GROUP + "/");
    // The whole group goes first, or entries of profiles and commands that no longer exist would
    // stay beside the new ones. UpdateIfDeleted then corrects the path to return to, in case it
    // lay in the deleted group.
    config->DeleteGroup(GROUP);
    changer.UpdateIfDeleted();
    if (profiles->Save(config, GROUP, true))
        config->Flush();
    else
        Notice(parent, "Keybinder:Error saving key file!", "Save Error", wxOK | wxICON_ERROR);
}

// ---- The dialog ----

void KeyBinderModule::ShowDialog(wxCommandEvent& event)
{
    (void)event;
    if (!profilesLoaded || dialogOpen)
        return;
    // MergeMenuBar does nothing at a count of 0, so it is raised first; the dialog then opens on
    // profiles that match the present menu. The count goes back to 0 below and stays there while
    // the dialog is up.
    EnableMerge(true);
    MergeMenuBar();
    dialogOpen = true;
    EnableMerge(false);

    auto* dialog = new MyDialog(this, *profiles, frame, "Keybindings",
                                TW_KCP_USE_TREECTRL | TW_KCP_SHOW_APPLY |
                                    TW_KCP_SHOW_PROFILE_BUTTONS | TW_KCP_EDITABLE_PROFILE_NAMES);
    dialog->GetPanel()->ShowProfiles(true);
    // The panel's edits stay out of the menu: after Cancel it shows the keys in
    // force as it did, and Apply shows the applied ones.
    platform::ShowModalDialog(*dialog);
    dialog->Destroy();
}

void KeyBinderModule::ApplyDialogProfiles(MyDialog* dialog)
{
    EnableMerge(false);
    TwKeyConfigPanel* panel = dialog->GetPanel();
    panel->ApplyChanges();
    const TwKeyProfileArray edited = panel->CollectProfiles();
    profiles->DeleteAll();
    // Copies go into the module's array, because the collected profiles last only until this
    // method ends.
    for (int i = 0; i < edited.GetCount(); ++i)
        profiles->Add(new TwKeyProfile(*edited.Item(i)));
    profiles->SetSelectedIndex(edited.GetSelectedIndex());
    ActivateSelectedProfile(profiles.get());
    SaveProfiles(dialog);
    changeCount = 0;
}

// ---- Editor windows ----

bool KeyBinderModule::Attach(wxWindow* window)
{
    if (!window || !enabled)
        return false;
    // Windows of other names are refused. For a usable one the result is true even with no profile
    // selected: the window is then only remembered.
    if (!IsUsableWindowName(window->GetName()))
        return false;
    // Creation events may come more than once for one window.
    if (!IsAttached(window))
        attachedEditors.emplace_back(window);
    if (TwKeyProfile* selected = SelectedProfile()) {
        selected->Attach(window);
        // The control gives up its own keys only when the profile really took the window;
        // otherwise those commands would have no key at all in it.
        if (selected->IsAttachedTo(window))
            ClaimEditorOwnKeys(window, *selected);
    }
    return true;
}

void KeyBinderModule::AttachRecursively(wxWindow* window)
{
    if (!window)
        return;
    Attach(window);
    // Children are visited even when the window itself was refused, since editors lie inside
    // panels and splitters.
    for (wxWindow* child : window->GetChildren())
        AttachRecursively(child);
}

void KeyBinderModule::DetachEditor(wxWindow* window, bool deleteHandler)
{
    if (!enabled)
        return;
    if (window && WindowExists(window) && IsAttached(window))
        if (TwKeyProfile* selected = SelectedProfile())
            selected->Detach(window, deleteHandler);
    // Besides the window's own entry, this clears out weak references whose windows have been
    // destroyed.
    attachedEditors.erase(std::remove_if(attachedEditors.begin(), attachedEditors.end(),
                                         [window](const wxWeakRef<wxWindow>& ref) {
                                             return !ref || ref.get() == window;
                                         }),
                          attachedEditors.end());
}

void KeyBinderModule::DetachAllEditors()
{
    while (!attachedEditors.empty()) {
        wxWindow* first = attachedEditors.front().get();
        if (!first) {
            attachedEditors.erase(attachedEditors.begin());
            continue;
        }
        // Erases the front entry, and that is what brings the loop to its end.
        DetachEditor(first, true);
    }
}

bool KeyBinderModule::IsAttached(const wxWindow* window) const
{
    for (const wxWeakRef<wxWindow>& ref : attachedEditors)
        if (ref && ref.get() == window)
            return true;
    return false;
}

wxWindow* KeyBinderModule::FindWindowInTree(wxWindow* root, const wxWindow* window)
{
    return TwKeyBinder::FindWindowInTree(root, window);
}

wxWindow* KeyBinderModule::WindowExists(const wxWindow* window)
{
    return TwKeyBinder::WindowExists(window) ? const_cast<wxWindow*>(window) : nullptr;
}

void KeyBinderModule::OnEditorMade(TwEditor& editor)
{
    // Before the profiles are loaded nothing is lost by passing an editor of the frame over:
    // ActivateSelectedProfile attaches the frame with its children.
    if (profilesLoaded && editor.GetName() == "TwEditor")
        Attach(&editor);
}

void KeyBinderModule::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (!profilesLoaded)
        return;
    wxWindow* window = event.GetWindow();
    if (!window)
        return;
    // Once a splitter goes with no editor left under it, the list is emptied and filled again from
    // the frame's tree.
    if (window->GetName() == "TwEditorSplitter" &&
        !wxWindow::FindWindowByName("TwEditor", window)) {
        DetachAllEditors();
        AttachRecursively(frame);
    }
    if (IsAttached(window))
        DetachEditor(window, false);
}

// ---- Deferred merge ----

void KeyBinderModule::OnTimer(wxTimerEvent& event)
{
    (void)event;
    // The timer only leaves a mark; the merge itself waits for OnIdle.
    timerFired = true;
}

void KeyBinderModule::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Returning here leaves timerFired set, so a tick that falls while the dialog is open is not
    // lost: the merge follows at an idle event after it closes.
    if (!timerFired || shuttingDown || !profilesLoaded || merging || dialogOpen || mergeEnable == 0)
        return;
    MergeMenuBar();
    // Also counts changes merged when the dialog was opened; after Cancel they are still unsaved
    // and are written here.
    if (changeCount != 0) {
        EnableMerge(false);
        if (!shuttingDown)
            SaveProfiles(frame);
        changeCount = 0;
    }
    timerFired = false;
    if (!shuttingDown)
        EnableMerge(true);
}

int KeyBinderModule::OnAppStartShutdown()
{
    // Set before the wait, because the events processed in it could otherwise start a new merge
    // through OnIdle.
    shuttingDown = true;
    EnableMerge(false);
    timerFired = false;
    for (int i = 0; i < 5 && merging; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1)); // whole, even if a signal comes
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
    }
    EnableMerge(false);
    return 0;
}
