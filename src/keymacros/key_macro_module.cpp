// The key-macro module: the "Key Macros" submenu, its commands, and the
// recorder's attachment to the editor windows of the main frame.
#include "keymacros/key_macro_module.h"

#include "addons/window_tree.h"
#include "editor/new_editor_notice.h"
#include "editor/tw_editor.h"
#include "keymacros/key_macro.h"
#include "keymacros/key_recorder.h"
#include "platform/toolkit/toolkit_window.h"
#include "windows/tw_editor_frame.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>

const int ID_KEYMACROS_MENU = wxNewId() + 5999;
const int ID_KEYMACROS_RECORD = wxNewId() + 5999;
const int ID_KEYMACROS_STOP = wxNewId() + 5999;
const int ID_KEYMACROS_PLAY = wxNewId() + 5999;
const int ID_KEYMACROS_EDIT = wxNewId() + 5999;
const int ID_KEYMACROS_STOP_PLAYING = wxNewId() + 5999;

wxBEGIN_EVENT_TABLE(KeyMacroModule, wxEvtHandler)
    EVT_MENU(ID_KEYMACROS_RECORD, KeyMacroModule::OnRecord)
    EVT_MENU(ID_KEYMACROS_STOP, KeyMacroModule::OnStopRecording)
    EVT_MENU(ID_KEYMACROS_PLAY, KeyMacroModule::OnPlay)
    EVT_MENU(ID_KEYMACROS_EDIT, KeyMacroModule::OnEditMacros)
    EVT_MENU(ID_KEYMACROS_STOP_PLAYING, KeyMacroModule::OnStopPlaying)
    EVT_UPDATE_UI(ID_KEYMACROS_RECORD, KeyMacroModule::OnUpdateUI)
    EVT_UPDATE_UI(ID_KEYMACROS_STOP, KeyMacroModule::OnUpdateUI)
    EVT_UPDATE_UI(ID_KEYMACROS_PLAY, KeyMacroModule::OnUpdateUI)
    EVT_UPDATE_UI(ID_KEYMACROS_STOP_PLAYING, KeyMacroModule::OnUpdateUI)
    EVT_CHAR_HOOK(KeyMacroModule::OnCharHook)
    EVT_CLOSE(KeyMacroModule::OnFrameClose)
wxEND_EVENT_TABLE()

KeyMacroModule::KeyMacroModule(TwEditorFrame* mainFrame, wxMenuBar* mainMenuBar) : frame(mainFrame)
{
    Startup();
    if (started && mainMenuBar)
        BuildMenu(mainMenuBar);
}

KeyMacroModule::~KeyMacroModule()
{
    StopListeningForNewEditors(this);
    Shutdown();
    LeaveFrame();
    if (ownRecorder) {
        // The editors let go of the recorder before it goes; its player ends
        // with it.
        DetachAll();
        ownRecorder.reset();
    }
}

void KeyMacroModule::Startup()
{
    SetKeyMacroFrame(frame);
    allAttached = false;
    usableNames.Add("tweditor");
    ListenForNewEditors(this, [this](TwEditor& editor) { OnEditorMade(editor); });
    Bind(wxEVT_DESTROY, &KeyMacroModule::OnWindowDestroyed, this);
    if (frame) {
        frame->PushEventHandler(this);
        // The module must be off the frame's handler chain before the frame
        // is gone; the frame's own destroy event says when.
        frame->Bind(wxEVT_DESTROY, &KeyMacroModule::OnFrameDestroyed, this);
    }
    started = true;
    attached = false;
    buildCount = 0;
}

void KeyMacroModule::LeaveFrame()
{
    if (!frame)
        return;
    frame->Unbind(wxEVT_DESTROY, &KeyMacroModule::OnFrameDestroyed, this);
    frame->RemoveEventHandler(this);
    if (GetKeyMacroFrame() == frame)
        SetKeyMacroFrame(nullptr);
    frame = nullptr;
}

void KeyMacroModule::OnFrameDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != frame)
        return;
    attachedWindows.clear();
    LeaveFrame();
}

void KeyMacroModule::BuildMenu(wxMenuBar* menuBar)
{
    ++buildCount;
    const int tools = menuBar ? menuBar->FindMenu("Tools") : wxNOT_FOUND;
    if (tools != wxNOT_FOUND) {
        auto* macros = new wxMenu;
        macros->AppendCheckItem(ID_KEYMACROS_PLAY, _("Play Macro\tAlt-Shift-P"),
                                _("Play Recorded Key Macro"));
        macros->AppendCheckItem(ID_KEYMACROS_RECORD, _("Record Macro\tAlt-Shift-R"),
                                _("Record a Key Macro"));
        macros->Append(ID_KEYMACROS_STOP, _("Stop Recording"), _("Stop Recording Key Macro"));
        macros->Enable(ID_KEYMACROS_STOP, false);
        // Reached with the mouse while keys play; Escape does the same.
        macros->Append(ID_KEYMACROS_STOP_PLAYING, _("Stop Playing"),
                       _("Stop the Playing Key Macro (Escape)"));
        macros->Enable(ID_KEYMACROS_STOP_PLAYING, false);
        macros->AppendSeparator();
        macros->Append(ID_KEYMACROS_EDIT, _("Edit Macros"), _("Edit Key Macros"));
        macros->AppendSeparator();
        menuBar->GetMenu(size_t(tools))
            ->Insert(0, ID_KEYMACROS_MENU, _("Key Macros"), macros, _("Key Macros"));
    }
    if (buildCount <= 1) {
        // One recorder and one manager serve the whole run; a module made
        // again (only tests do) keeps them, since editors and a running
        // player may still point to them.
        if (!GetKeyRecorder())
            ownRecorder = std::make_unique<KeyRecorder>(); // the program's recorder
        if (!GetKeyMacroManager())
            SetKeyMacroManager(new KeyMacro);
        ClearMacroList();
        GetKeyMacroManager()->BuildMacrosMenu();
        GetKeyRecorder()->SetRecording(false);
        if (!attached) {
            AttachRecursively(frame);
            attached = true;
        }
    } else if (GetKeyMacroManager()) {
        GetKeyMacroManager()->BuildMacrosMenu();
    }
}

void KeyMacroModule::Shutdown()
{
    if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr) {
        const int tools = bar->FindMenu("Tools");
        if (tools != wxNOT_FOUND) {
            wxMenu* menu = bar->GetMenu(size_t(tools));
            const int id = menu->FindItem("Key Macros");
            if (id != wxNOT_FOUND)
                menu->Destroy(id);
        }
    }
    if (attached) {
        StopListeningForNewEditors(this);
        Unbind(wxEVT_DESTROY, &KeyMacroModule::OnWindowDestroyed, this);
    }
    attached = false;
    buildCount = 0;
}

void KeyMacroModule::BuildPopupMenu(wxMenu* menu)
{
    if (attached && GetKeyMacroManager()) {
        const wxPoint pointer = wxGetMousePosition();
        GetKeyMacroManager()->AppendPopupMenu(menu, pointer.x, pointer.y);
    }
}

// ---- Editor windows ----

bool KeyMacroModule::Attach(wxWindow* window)
{
    KeyRecorder* recorder = GetKeyRecorder();
    if (!window || !recorder)
        return false;
    // Creation events may come more than once for one window: never connect twice.
    if (IsAttached(window))
        Detach(window);
    if (usableNames.Index(window->GetName().Lower(), false) == wxNOT_FOUND)
        return false;
    attachedWindows.emplace_back(window);
    window->Bind(wxEVT_CHAR, &KeyRecorder::OnChar, recorder);
    // The key as the window first gets it: the key binder, pushed onto the
    // window, takes its keys from the key-down event before a handler bound
    // here would see them.
    window->Bind(wxEVT_CHAR_HOOK, &KeyRecorder::OnKeyDown, recorder);
    return true;
}

void KeyMacroModule::AttachRecursively(wxWindow* window)
{
    if (!window)
        return;
    Attach(window);
    for (wxWindow* child : window->GetChildren())
        AttachRecursively(child);
}

bool KeyMacroModule::Detach(wxWindow* window)
{
    const auto found =
        std::find_if(attachedWindows.begin(), attachedWindows.end(),
                     [window](const wxWeakRef<wxWindow>& ref) { return ref.get() == window; });
    if (!window || found == attachedWindows.end())
        return false;
    attachedWindows.erase(found);
    KeyRecorder* recorder = GetKeyRecorder();
    if (recorder && WindowExists(window)) {
        window->Unbind(wxEVT_CHAR, &KeyRecorder::OnChar, recorder);
        window->Unbind(wxEVT_CHAR_HOOK, &KeyRecorder::OnKeyDown, recorder);
    }
    return true;
}

void KeyMacroModule::DetachAll()
{
    while (!attachedWindows.empty()) {
        wxWindow* first = attachedWindows.front().get();
        if (!first)
            attachedWindows.erase(attachedWindows.begin());
        else
            Detach(first);
    }
    allAttached = false;
}

void KeyMacroModule::AttachAll()
{
    if (!allAttached) {
        AttachRecursively(frame);
        allAttached = true;
    }
}

bool KeyMacroModule::IsAttached(const wxWindow* window) const
{
    return window &&
           std::any_of(attachedWindows.begin(), attachedWindows.end(),
                       [window](const wxWeakRef<wxWindow>& ref) { return ref.get() == window; });
}

std::vector<wxWindow*> KeyMacroModule::AttachedWindows() const
{
    std::vector<wxWindow*> windows;
    for (const wxWeakRef<wxWindow>& ref : attachedWindows)
        if (ref)
            windows.push_back(ref.get());
    return windows;
}

void KeyMacroModule::OnEditorMade(TwEditor& editor)
{
    // The frame's own editors; a dialog's are attached only with the whole
    // tree, as the module starts.
    if (started && attached && editor.GetName() == "TwEditor" &&
        IsAmongFrameWindows(&editor, frame))
        Attach(&editor);
}

void KeyMacroModule::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    wxWindow* window = event.GetWindow();
    if (!window)
        return;
    wxWindow* editor = wxWindow::FindWindowByName("TwEditor", window);
    if (window->GetName() == "TwEditorSplitter" && !editor) {
        DetachAll();
        AttachRecursively(frame);
    } else if (editor && IsAttached(editor)) {
        Detach(editor);
    }
}

// ---- Menu ----

void KeyMacroModule::UpdateMenuItems()
{
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    KeyRecorder* recorder = GetKeyRecorder();
    if (!bar || !recorder || !bar->FindItem(ID_KEYMACROS_PLAY))
        return;
    if (recorder->IsRecording()) {
        bar->Enable(ID_KEYMACROS_RECORD, true);
        bar->Check(ID_KEYMACROS_RECORD, true);
        bar->Enable(ID_KEYMACROS_PLAY, true);
        bar->Check(ID_KEYMACROS_PLAY, false);
        bar->Enable(ID_KEYMACROS_STOP, true);
    } else {
        bar->Check(ID_KEYMACROS_RECORD, false);
        bar->Enable(ID_KEYMACROS_STOP, false);
    }
    if (recorder->IsPlaying()) {
        bar->Enable(ID_KEYMACROS_PLAY, false);
        bar->Check(ID_KEYMACROS_PLAY, true);
        bar->Enable(ID_KEYMACROS_STOP, false);
    } else {
        bar->Enable(ID_KEYMACROS_PLAY, true);
        bar->Check(ID_KEYMACROS_PLAY, false);
    }
    bar->Enable(ID_KEYMACROS_STOP_PLAYING, recorder->IsPlaybackRunning());
}

void KeyMacroModule::OnUpdateUI(wxUpdateUIEvent& event)
{
    UpdateMenuItems();
    event.Skip();
}

void KeyMacroModule::OnRecord(wxCommandEvent& event)
{
    (void)event;
    KeyRecorder* recorder = GetKeyRecorder();
    if (!started || !recorder)
        return;
    if (recorder->IsRecording())
        recorder->StoreScratch();
    else
        recorder->StartRecording();
    UpdateMenuItems();
}

void KeyMacroModule::OnStopRecording(wxCommandEvent& event)
{
    (void)event;
    KeyRecorder* recorder = GetKeyRecorder();
    if (!started || !recorder)
        return;
    recorder->StoreScratch();
    UpdateMenuItems();
}

void KeyMacroModule::OnPlay(wxCommandEvent& event)
{
    (void)event;
    KeyRecorder* recorder = GetKeyRecorder();
    if (!started || !recorder)
        return;
    if (wxWindow* focus = wxWindow::FindFocus()) {
        if (focus->GetName().Lower() != "tweditor" && popupPoint != wxPoint(0, 0) &&
            GetKeyMacroManager())
            GetKeyMacroManager()->RestoreMousePosition(popupPoint.x, popupPoint.y);
        recorder->PlayScratch(wxWindow::FindFocus());
    }
    recorder->SetRecording(false);
    UpdateMenuItems();
}

void KeyMacroModule::OnEditMacros(wxCommandEvent&)
{
    if (started && GetKeyMacroManager())
        GetKeyMacroManager()->EditMacros(frame);
}

void KeyMacroModule::OnStopPlaying(wxCommandEvent& event)
{
    (void)event;
    if (KeyRecorder* recorder = GetKeyRecorder())
        recorder->StopPlayback();
    UpdateMenuItems();
}

void KeyMacroModule::OnCharHook(wxKeyEvent& event)
{
    KeyMacro* manager = GetKeyMacroManager();
    const MacroMenuEntry* entry = started && manager ? manager->FindEntryForKey(event) : nullptr;
    if (!entry) {
        event.Skip();
        return;
    }
    // Taken here, before the editor or the key binder sees the key: the
    // editor would type Ctrl+Alt with a letter as a character, and the
    // binder may know the item by an id of an earlier build of the menu.
    manager->PlayEntry(*entry);
}

void KeyMacroModule::OnFrameClose(wxCloseEvent& event)
{
    event.Skip();
    KeyRecorder* recorder = GetKeyRecorder();
    if (!recorder)
        return;
    if (delivering) {
        // A key sent before the stop asked to close again: the first close
        // goes on.
        if (event.CanVeto()) {
            event.Veto();
            event.Skip(false);
        }
        return;
    }
    if (!recorder->IsPlaybackRunning())
        return;
    recorder->StopPlaybackAndWait();
    DeliverKeysSent();
    // A key delivered just now may have started another macro.
    recorder->StopPlaybackAndWait();
}

void KeyMacroModule::DeliverKeysSent()
{
    if (!wxTheApp)
        return;
    delivering = true;
    // Outside the main loop (while the program starts or ends) a loop of the
    // moment reads the events.
    std::unique_ptr<wxEventLoopBase> temporary;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        temporary.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = temporary.get();
    }
    platform::SyncToolkitDisplay();
    if (loop)
        loop->YieldFor(wxEVT_CATEGORY_USER_INPUT);
    delivering = false;
}
