// The key binder in the editor program: owns the key profiles, keeps them in
// the configuration group "/KeyBinder", attaches the selected profile to every
// editor window, and opens the "Keybindings" dialog from the Preferences menu.
#pragma once

#include "keybinder/tw_key_config_panel.h"
#include "keybinder/tw_key_profile.h"

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

class TwEditor;
class wxMenuBar;
class wxWindow;
class KeyBinderModule;

// The "Keybindings" dialog: a key configuration panel with Apply and Cancel.
class MyDialog : public wxDialog
{
public:
    MyDialog(KeyBinderModule* binder, const TwKeyProfileArray& profiles, wxWindow* parent,
             const wxString& title, unsigned flags);
    ~MyDialog() override;

    void OnApply(wxCommandEvent& event);
    TwKeyConfigPanel* GetPanel() const { return panel; }

private:
    TwKeyConfigPanel* panel = nullptr;
    KeyBinderModule* binder = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class KeyBinderModule : public wxEvtHandler
{
public:
    // Runs the whole start-up: pushes itself onto the main frame, adds its
    // menu item to the frame's menu bar and loads the profiles.
    KeyBinderModule(wxWindow* mainFrame, wxMenuBar* mainMenuBar);
    ~KeyBinderModule() override;
    KeyBinderModule(const KeyBinderModule&) = delete;
    KeyBinderModule& operator=(const KeyBinderModule&) = delete;

    void Init();
    void BuildMenu(wxMenuBar* bar);
    void Start();

    void OnLoad();
    void CreateDefaultProfile();
    void ActivateSelectedProfile(TwKeyProfileArray* array);
    void MergeMenuBar();
    // A failed save is said in a box that belongs to `parent`.
    void SaveProfiles(wxWindow* parent);
    int EnableMerge(bool enable);
    void ShowDialog(wxCommandEvent& event);
    void ApplyDialogProfiles(MyDialog* dialog);

    bool Attach(wxWindow* window);
    void AttachRecursively(wxWindow* window);
    void DetachEditor(wxWindow* window, bool deleteHandler);
    void DetachAllEditors();
    bool IsAttached(const wxWindow* window) const;

    static wxWindow* FindWindowInTree(wxWindow* root, const wxWindow* window);
    static wxWindow* WindowExists(const wxWindow* window);

    // A new editor of the program, wherever it was made.
    void OnEditorMade(TwEditor& editor);
    void OnWindowDestroyed(wxWindowDestroyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTimer(wxTimerEvent& event);
    int OnAppStartShutdown();

    void StartTimer(int seconds) { timer.Start(seconds * 1000, wxTIMER_ONE_SHOT); }
    void StopTimer() { timer.Stop(); }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable) { enabled = enable; }
    void SetMerging(bool merge) { merging = merge; }
    int GetMergeEnable() const { return mergeEnable; }
    bool IsMerging() const { return merging; }

    TwKeyProfileArray* GetProfiles() const { return profiles.get(); }
    // The main frame's menu bar, until the frame goes.
    wxMenuBar* GetMenuBar() const { return menuBar; }
    bool AreProfilesLoaded() const { return profilesLoaded; }
    bool IsDialogOpen() const { return dialogOpen; }
    void SetDialogOpen(bool open) { dialogOpen = open; }

private:
    // The selected profile, or none while no valid one exists.
    TwKeyProfile* SelectedProfile() const;
    // Takes the keys the menu bar's items were made with, before any profile
    // shows its own.
    void NoteMenuDefaults();
    // Leaves the main frame's own keys to the frame where the profile in
    // force binds nothing to them.
    void UpdateFrameKeys();
    void OnFrameDestroyed(wxWindowDestroyEvent& event);
    void LeaveFrame();

    std::unique_ptr<TwKeyProfileArray> profiles;
    // The menu bar's own keys, as commands; never attached.
    TwKeyProfile menuDefaults;
    wxMenuBar* menuBar = nullptr;
    bool profilesLoaded = false;
    // Weak, because an editor inside a window being deleted goes without a
    // destroy event reaching the frame.
    std::vector<wxWeakRef<wxWindow>> attachedEditors;
    int changeCount = 0;
    int mergeEnable = 0;
    bool merging = false;
    bool menuBuilt = false;
    wxTimer timer;
    bool timerFired = false;
    bool shuttingDown = false;
    bool dialogOpen = false;
    bool enabled = false;
    // The frame the module is pushed onto, while it lives.
    wxWindow* frame = nullptr;

    wxDECLARE_EVENT_TABLE();
};
