// A key binder: a set of commands attached to windows through a handler
// pushed onto each window, which runs the command bound to a pressed key and
// lets every other key reach the window.
#pragma once

#include "keybinder/tw_cmd.h"

#include <wx/event.h>
#include <wx/object.h>

#include <vector>

class wxMenu;
class wxMenuBar;
class wxWindow;
class wxWindowDestroyEvent;
class TwKeyBinder;
class TwMergeState;

// Window names, compared without regard to case, to which binders attach;
// "*" admits every window.
extern wxArrayString usableWindowNames;
bool IsUsableWindowName(const wxString& name);

// Pushed onto one window; sees its key-down events before the window does.
// It takes itself off the window when the window is destroyed and is then
// freed, so that no handler outlives its window.
class TwBinderEvtHandler : public wxEvtHandler
{
public:
    TwBinderEvtHandler(TwKeyBinder* binder, wxWindow* target);
    ~TwBinderEvtHandler() override;
    TwBinderEvtHandler(const TwBinderEvtHandler&) = delete;
    TwBinderEvtHandler& operator=(const TwBinderEvtHandler&) = delete;

    bool ProcessEvent(wxEvent& event) override;
    void OnKeyDown(wxKeyEvent& event);
    // Takes the handler off its window and frees it, at once when none of its
    // own event calls is running, otherwise as soon as they have returned.
    void Dispose();
    static void FreeDisposed();
    bool IsAttachedTo(const wxWindow* window) const { return m_target == window; }
    wxWindow* GetTargetWindow() const { return m_target; }
    // None means the window is gone: destruction then leaves it alone.
    void SetTargetWindow(wxWindow* window) { m_target = window; }
    TwKeyBinder* GetBinder() const { return m_binder; }
    // A handler whose binder let it go passes every key on untouched.
    void SetBinder(TwKeyBinder* binder) { m_binder = binder; }

private:
    void OnTargetDestroyed(wxWindowDestroyEvent& event);
    void Unhook();

    TwKeyBinder* m_binder;
    wxWindow* m_target;
    int m_calls = 0;

    wxDECLARE_CLASS(TwBinderEvtHandler);
    wxDECLARE_EVENT_TABLE();
};

class TwKeyBinder : public wxObject
{
public:
    TwKeyBinder() = default;
    TwKeyBinder(const TwKeyBinder& other);
    TwKeyBinder& operator=(const TwKeyBinder& other);
    ~TwKeyBinder() override;

    // ---- Attachment ----
    void Attach(wxWindow* window);
    void AttachWithChildren(wxWindow* window);
    void Detach(wxWindow* window, bool deleteHandler = true);
    void DetachAll();
    bool IsAttachedTo(const wxWindow* window) const { return FindHandlerIndex(window) != -1; }
    int FindHandlerIndex(const wxWindow* window) const;
    TwBinderEvtHandler* FindHandlerFor(const wxWindow* window) const;
    int GetAttachedCount() const { return int(m_handlers.size()); }
    wxWindow* GetAttachedWindow(int index) const
    {
        return m_handlers[size_t(index)]->GetTargetWindow();
    }
    const std::vector<TwBinderEvtHandler*>& GetHandlers() const { return m_handlers; }
    void Enable(bool enable);
    void OnWindowClosed(wxEvent& event);
    // Called by a handler whose window is being destroyed; the handler frees itself.
    void ForgetHandler(TwBinderEvtHandler* handler);

    static bool WindowExists(const wxWindow* window);
    static bool IsWindowInTree(const wxWindow* tree, const wxWindow* window);
    static wxWindow* FindWindowInTree(wxWindow* tree, const wxWindow* window);

    // ---- Key dispatch ----
    void OnChar(wxKeyEvent& event, wxEvtHandler* next);
    TwCmd* GetCmdForEvent(const wxKeyEvent& event) const;
    int FindCmdForEvent(const wxKeyEvent& event) const;

    // ---- Commands ----
    void AddCmd(TwCmd* cmd) { m_commands.Add(cmd); }
    void RemoveCmd(const TwCmd* cmd);
    void Reset() { m_commands.Clear(); }
    int GetCmdCount() const { return m_commands.GetCount(); }
    TwCmdArray* GetCmdArray() { return &m_commands; }
    const TwCmdArray* GetCmdArray() const { return &m_commands; }
    TwCmd* GetCmd(int id) const;
    int FindCmd(int id) const;
    int FindCmdByName(const wxString& name) const;
    TwCmd* GetCmdBoundTo(const wxString& keyText, int* index = nullptr) const;
    int FindCmdBoundTo(const TwKeyBind& key, int* index = nullptr) const;
    void AddShortcut(int id, const wxString& keyText, bool update = true);
    void AddShortcut(int id, const TwKeyBind& key, bool update = true);
    const TwKeyBind* GetShortcut(int id, int index) const;
    // Takes from each command the shortcuts that a command before it, or
    // itself, holds already: a key runs the first command bound to it, so
    // such a shortcut never runs its command, and its menu item must not
    // show it. Nothing is shown anew. Answers how many were taken.
    int DropShadowedShortcuts();
    wxString GetShortcutText(int id, int index) const;
    wxArrayString GetShortcutTexts(int id) const;

    bool Save(wxConfigBase* config, const wxString& path = wxString(), bool cleanOld = false) const;
    // Key texts of the entries that name no key are skipped and listed in
    // `damaged`, each with the menu path of its command.
    bool Load(wxConfigBase* config, const wxString& path = wxString(),
              wxArrayString* damaged = nullptr);

    // ---- Menus ----
    // Items without a command of this binder show the key of `fallback`'s
    // command for them, when one is given.
    void UpdateMenu(wxMenu* menu, const TwKeyBinder* fallback = nullptr);
    // Only while the binder is attached to a window.
    void UpdateMenuBar(wxMenuBar* menuBar, const TwKeyBinder* fallback = nullptr);
    // Every menu's labels, whether the binder is attached or not.
    void ShowInMenuBar(wxMenuBar* menuBar, const TwKeyBinder* fallback = nullptr);
    void ImportMenuBar(wxMenuBar* menuBar);
    // Brings the commands in line with the menu bar; answers the changes made.
    // An attached binder then shows its keys in the bar.
    int Merge(wxMenuBar* menuBar);
    // Merges one menu and its submenus, in the course of Merge.
    int MergeMenu(wxMenu* menu, int& changes, TwMergeState& state);

    void CopyFrom(const TwKeyBinder& other) { m_commands.CopyFrom(other.m_commands); }
    bool operator==(const TwKeyBinder& other) const { return m_commands == other.m_commands; }
    bool operator!=(const TwKeyBinder& other) const { return !(*this == other); }

protected:
    TwCmdArray m_commands;
    std::vector<TwBinderEvtHandler*> m_handlers;

    wxDECLARE_CLASS(TwKeyBinder);
};
