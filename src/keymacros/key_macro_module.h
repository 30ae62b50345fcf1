// The key-macro module: the Tools > "Key Macros" submenu (play, record, stop,
// edit), and the recorder attached to every editor window of the main frame.
#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include <vector>

class wxApp;
class wxMenu;
class wxMenuBar;
class wxWindow;
class TwEditorFrame;

// Ids of the submenu, taken when the program starts.
extern const int ID_KEYMACROS_MENU;
extern const int ID_KEYMACROS_RECORD;
extern const int ID_KEYMACROS_STOP;
extern const int ID_KEYMACROS_PLAY;
extern const int ID_KEYMACROS_EDIT;

class KeyMacroModule : public wxEvtHandler
{
public:
    // Runs the whole start-up: pushes itself onto the main frame, builds the
    // submenu, makes the recorder and the store and attaches the editors.
    KeyMacroModule();
    ~KeyMacroModule() override;
    KeyMacroModule(const KeyMacroModule&) = delete;
    KeyMacroModule& operator=(const KeyMacroModule&) = delete;

    virtual void BuildMenu(wxMenuBar* menuBar);
    virtual void BuildPopupMenu(wxMenu* menu);
    virtual void Startup();
    virtual void Shutdown();

    bool Attach(wxWindow* window);
    void AttachRecursively(wxWindow* window);
    bool Detach(wxWindow* window);
    void DetachAll();
    void AttachAll();
    bool IsAttached(const wxWindow* window) const;

    void OnWindowCreated(wxWindowCreateEvent& event);
    void OnWindowDestroyed(wxWindowDestroyEvent& event);

    void UpdateMenuItems();
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnRecord(wxCommandEvent& event);
    void OnStopRecording(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnEditMacros(wxCommandEvent& event);

    // The attached windows that still exist.
    std::vector<wxWindow*> AttachedWindows() const;

private:
    void OnFrameDestroyed(wxWindowDestroyEvent& event);
    void LeaveFrame();

    wxApp* app = nullptr;
    TwEditorFrame* frame = nullptr;
    // Weak, because an editor inside a window being deleted goes without a
    // destroy event reaching the frame.
    std::vector<wxWeakRef<wxWindow>> attachedWindows;
    wxArrayString usableNames;
    bool allAttached = false;
    bool attached = false;
    int buildCount = 0;
    bool started = false;

    wxDECLARE_EVENT_TABLE();
};
