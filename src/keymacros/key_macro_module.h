// The key-macro module: the Tools > "Key Macros" submenu (play, record, stop,
// edit), and the recorder attached to every editor window of the main frame.
#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

class KeyRecorder;
class TwEditor;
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
extern const int ID_KEYMACROS_STOP_PLAYING;

class KeyMacroModule : public wxEvtHandler
{
public:
    // Runs the whole start-up: pushes itself onto the main frame, builds the
    // submenu in the frame's menu bar, makes the recorder and the store and
    // attaches the editors.
    KeyMacroModule(TwEditorFrame* mainFrame, wxMenuBar* mainMenuBar);
    // Stops a macro that still plays and deletes the recorder it made.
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

    void OnWindowDestroyed(wxWindowDestroyEvent& event);

    void UpdateMenuItems();
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnRecord(wxCommandEvent& event);
    void OnStopRecording(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnEditMacros(wxCommandEvent& event);
    // Stops the macro that plays and drops those waiting.
    void OnStopPlaying(wxCommandEvent& event);
    // A macro's command key pressed in a window of the frame plays it; every
    // other key goes on.
    void OnCharHook(wxKeyEvent& event);
    // The frame starts to close: a macro that plays stops first, and the
    // keys it already sent arrive where they were going, before any
    // question is asked.
    void OnFrameClose(wxCloseEvent& event);

    // The attached windows that still exist.
    std::vector<wxWindow*> AttachedWindows() const;

private:
    void OnEditorMade(TwEditor& editor);
    void OnFrameDestroyed(wxWindowDestroyEvent& event);
    void LeaveFrame();
    // Lets the keys a stopped player sent reach this program's windows.
    void DeliverKeysSent();

    TwEditorFrame* frame = nullptr;
    // Weak, because an editor inside a window being deleted goes without a
    // destroy event reaching the frame.
    std::vector<wxWeakRef<wxWindow>> attachedWindows;
    wxArrayString usableNames;
    bool allAttached = false;
    bool attached = false;
    int buildCount = 0;
    bool started = false;
    // The recorder this module made, when there was none before it.
    std::unique_ptr<KeyRecorder> ownRecorder;
    bool delivering = false;

    wxDECLARE_EVENT_TABLE();
};
