// Key binders: attaching handlers to windows, dispatching pressed keys to
// commands, command lookups and the menu labels that show the shortcuts.
#include "keybinder/tw_key_binder.h"

#include "keybinder/tw_menu_walkers.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

// While this list is empty IsUsableWindowName refuses every name, so Attach pushes no handler
// until names, or "*", have been put in it.
wxArrayString usableWindowNames;

namespace {

// Handlers taken off their windows while one of their own event calls was
// still running; they are freed once no such call is left.
std::vector<TwBinderEvtHandler*>& Graveyard()
{
    // One list for the handlers of all binders, created on first use. A handler in it is already
    // off its window and has no binder, so nothing but FreeDisposed still has to deal with it.
    static std::vector<TwBinderEvtHandler*> handlers;
    return handlers;
}

} // namespace

bool IsUsableWindowName(const wxString& name)
{
    const wxString lower = name.Lower();
    for (const wxString& usable : usableWindowNames)
        if (usable == "*" || usable.Lower() == lower)
            return true;
    return false;
}

// ---- TwBinderEvtHandler ----

wxIMPLEMENT_CLASS(TwBinderEvtHandler, wxEvtHandler);

wxBEGIN_EVENT_TABLE(TwBinderEvtHandler, wxEvtHandler)
    // System-wide hot keys do not exist in the GTK build of the toolkit.
    EVT_KEY_DOWN(TwBinderEvtHandler::OnKeyDown)
wxEND_EVENT_TABLE()

TwBinderEvtHandler::TwBinderEvtHandler(TwKeyBinder* binder, wxWindow* target)
    : m_binder(binder), m_target(target)
{
    if (m_target) {
        // Pushing puts the handler at the front of the window's chain, so it gets a key before the
        // window; GetNextHandler then names what a command's event is passed on to.
        m_target->PushEventHandler(this);
        // Bound on the window itself, so that it runs while the window is
        // still whole, before the toolkit checks that no handler is left on it.
        m_target->Bind(wxEVT_DESTROY, &TwBinderEvtHandler::OnTargetDestroyed, this);
    }
}

TwBinderEvtHandler::~TwBinderEvtHandler()
{
    // Does nothing after Dispose, which has unhooked already and left the target null.
    Unhook();
}

bool TwBinderEvtHandler::ProcessEvent(wxEvent& event)
{
    // Counts the calls in progress, nested ones included. A command may detach its own binder: the
    // key's call has made this 1, so Dispose must not delete the handler, because the decrement
    // below still writes to it.
    ++m_calls;
    const bool processed = wxEvtHandler::ProcessEvent(event);
    --m_calls;
    return processed;
}

void TwBinderEvtHandler::Unhook()
{
    if (!m_target)
        return;
    m_target->Unbind(wxEVT_DESTROY, &TwBinderEvtHandler::OnTargetDestroyed, this);
    // Removes this handler wherever it stands in the chain; popping would take the front one,
    // which may be another handler pushed later.
    m_target->RemoveEventHandler(this);
    m_target = nullptr;
}

void TwBinderEvtHandler::Dispose()
{
    // Cleared before anything else, so that a handler waiting to be freed can no longer reach a
    // binder that may itself be going away.
    m_binder = nullptr;
    Unhook();
    // The caller must not touch the handler after Dispose returns, since it may be deleted here.
    if (m_calls == 0 || !wxTheApp) {
        delete this;
        return;
    }
    Graveyard().push_back(this);
    // The pending call runs from the event loop, normally after the current event calls have
    // returned.
    wxTheApp->CallAfter(&TwBinderEvtHandler::FreeDisposed);
}

void TwBinderEvtHandler::FreeDisposed()
{
    std::vector<TwBinderEvtHandler*>& handlers = Graveyard();
    std::vector<TwBinderEvtHandler*> busy;
    // Take the list first: deleting a handler runs no code of ours, but a
    // later call may add to it.
    std::vector<TwBinderEvtHandler*> ready;
    ready.swap(handlers);
    for (TwBinderEvtHandler* handler : ready) {
        // Still possible here: a command that opens a modal dialog runs a nested event loop, which
        // delivers the pending call while the key's own call waits below it on the stack.
        if (handler->m_calls > 0)
            busy.push_back(handler);
        else
            delete handler;
    }
    // Busy handlers go back on the list and the call is queued again, until their last event call
    // has returned.
    handlers.insert(handlers.end(), busy.begin(), busy.end());
    if (!busy.empty() && wxTheApp)
        wxTheApp->CallAfter(&TwBinderEvtHandler::FreeDisposed);
}

void TwBinderEvtHandler::OnKeyDown(wxKeyEvent& event)
{
    if (!m_binder) {
        event.Skip();
        return;
    }
    m_binder->OnChar(event, GetNextHandler());
}

void TwBinderEvtHandler::OnTargetDestroyed(wxWindowDestroyEvent& event)
{
    // Skipped first, so that other handlers of the destruction still see the event.
    event.Skip();
    if (event.GetEventObject() != m_target)
        return; // a child of the window
    // The binder drops its pointer before Dispose, which may delete this handler; nothing may
    // follow that call here.
    if (m_binder)
        m_binder->ForgetHandler(this);
    Dispose();
}

// ---- TwKeyBinder: attachment ----

wxIMPLEMENT_CLASS(TwKeyBinder, wxObject);

TwKeyBinder::TwKeyBinder(const TwKeyBinder& other) : wxObject()
{
    // Only the commands are copied. The new binder is attached to no window, as each handler knows
    // a single binder.
    CopyFrom(other);
}

TwKeyBinder& TwKeyBinder::operator=(const TwKeyBinder& other)
{
    // This binder keeps its own handlers, so its windows run the copied commands from the next key
    // on.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

TwKeyBinder::~TwKeyBinder()
{
    // Handlers left behind on their windows would keep a pointer to the destroyed binder.
    DetachAll();
}

void TwKeyBinder::Attach(wxWindow* window)
{
    if (!window || IsAttachedTo(window) || window->HasExtraStyle(wxWS_EX_TRANSIENT))
        return;
    if (!IsUsableWindowName(window->GetName()))
        return;
    m_handlers.push_back(new TwBinderEvtHandler(this, window));
}

void TwKeyBinder::AttachWithChildren(wxWindow* window)
{
    if (!window)
        return;
    // A window refused here does not stop the descent: with only "panel" usable, a frame is passed
    // over while a child named "Panel" is attached.
    Attach(window);
    for (wxWindow* child : window->GetChildren())
        AttachWithChildren(child);
}

void TwKeyBinder::Detach(wxWindow* window, bool deleteHandler)
{
    // A null window could match a handler whose target was cleared, hence the separate test for
    // null below.
    const int index = FindHandlerIndex(window);
    if (!window || index == -1)
        return;
    TwBinderEvtHandler* handler = m_handlers[size_t(index)];
    m_handlers.erase(m_handlers.begin() + index);
    if (deleteHandler) {
        handler->Dispose();
    } else {
        // Left on its window, it passes keys on and frees itself with the window.
        handler->SetBinder(nullptr);
    }
}

void TwKeyBinder::DetachAll()
{
    std::vector<TwBinderEvtHandler*> handlers;
    handlers.swap(m_handlers);
    for (TwBinderEvtHandler* handler : handlers) {
        // The window may have been destroyed already. With the target cleared, Dispose does not
        // call into it.
        if (!WindowExists(handler->GetTargetWindow()))
            handler->SetTargetWindow(nullptr);
        handler->Dispose();
    }
}

int TwKeyBinder::FindHandlerIndex(const wxWindow* window) const
{
    for (size_t i = 0; i < m_handlers.size(); ++i)
        if (m_handlers[i]->IsAttachedTo(window))
            return int(i);
    return -1;
}

TwBinderEvtHandler* TwKeyBinder::FindHandlerFor(const wxWindow* window) const
{
    const int index = FindHandlerIndex(window);
    return index == -1 ? nullptr : m_handlers[size_t(index)];
}

void TwKeyBinder::Enable(bool enable)
{
    // A disabled handler stays in the chain but lets events pass to the next one. Handlers
    // attached later start enabled, whatever was set here.
    for (TwBinderEvtHandler* handler : m_handlers)
        handler->SetEvtHandlerEnabled(enable);
}

void TwKeyBinder::OnWindowClosed(wxEvent& event)
{
    // The cast gives null when the event does not come from a window, and Detach ignores null.
    Detach(wxDynamicCast(event.GetEventObject(), wxWindow), true);
    event.Skip();
}

void TwKeyBinder::ForgetHandler(TwBinderEvtHandler* handler)
{
    m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
}

// The pointer is only compared with the windows of the live trees, never followed, so it may
// belong to a window already deleted.
bool TwKeyBinder::WindowExists(const wxWindow* window)
{
    if (!window)
        return false;
    for (wxWindow* top : wxTopLevelWindows)
        if (FindWindowInTree(top, window))
            return true;
    return false;
}

bool TwKeyBinder::IsWindowInTree(const wxWindow* tree, const wxWindow* window)
{
    if (!tree)
        return false;
    if (tree == window)
        return true;
    for (const wxWindow* child : tree->GetChildren())
        if (IsWindowInTree(child, window))
            return true;
    return false;
}

wxWindow* TwKeyBinder::FindWindowInTree(wxWindow* tree, const wxWindow* window)
{
    return IsWindowInTree(tree, window) ? const_cast<wxWindow*>(window) : nullptr;
}

// ---- TwKeyBinder: dispatch ----

void TwKeyBinder::OnChar(wxKeyEvent& event, wxEvtHandler* next)
{
    TwCmd* cmd = GetCmdForEvent(event);
    // The system's close key is never taken from the window.
    if (!cmd || cmd->IsBoundTo(TwKeyBind(TW_KEY_ALT, WXK_F4)) || !next) {
        event.Skip();
        return;
    }
    // The event is not skipped on this path, so the window does not get a key that ran a command.
    cmd->Exec(event.GetEventObject(), next);
}

TwCmd* TwKeyBinder::GetCmdForEvent(const wxKeyEvent& event) const
{
    const int index = FindCmdForEvent(event);
    return index == -1 ? nullptr : m_commands.Item(index);
}

int TwKeyBinder::FindCmdForEvent(const wxKeyEvent& event) const
{
    // Array order decides: of several commands bound to a key, the first one runs.
    // DropShadowedShortcuts relies on the same order.
    for (int i = 0; i < m_commands.GetCount(); ++i)
        if (m_commands.Item(i)->MatchesEvent(event))
            return i;
    return -1;
}

// ---- TwKeyBinder: commands ----

void TwKeyBinder::RemoveCmd(const TwCmd* cmd)
{
    // Found by id and not by address, so a copy of a command takes out this binder's own one.
    if (cmd)
        m_commands.Remove(FindCmd(cmd->GetId()));
}

TwCmd* TwKeyBinder::GetCmd(int id) const
{
    const int index = FindCmd(id);
    return index == -1 ? nullptr : m_commands.Item(index);
}

int TwKeyBinder::FindCmd(int id) const
{
    return m_commands.FindById(id);
}

int TwKeyBinder::FindCmdByName(const wxString& name) const
{
    for (int i = 0; i < m_commands.GetCount(); ++i)
        if (m_commands.Item(i)->GetName() == name)
            return i;
    return -1;
}

TwCmd* TwKeyBinder::GetCmdBoundTo(const wxString& keyText, int* index) const
{
    // The text is parsed, not compared: "Ctrl-S" and "CTRL+S" find the same command. A name that
    // is no key reads as its first character, so "Ctrl-Foo" looks for Ctrl-F; IsKeyText tells such
    // texts apart.
    const int found = FindCmdBoundTo(TwKeyBind(keyText), index);
    return found == -1 ? nullptr : m_commands.Item(found);
}

int TwKeyBinder::FindCmdBoundTo(const TwKeyBind& key, int* index) const
{
    for (int i = 0; i < m_commands.GetCount(); ++i)
        if (m_commands.Item(i)->IsBoundTo(key, index))
            return i;
    return -1;
}

// Keeps a shortcut only when the search for its key ends at that very command and position. With A
// holding Ctrl-S and B after it holding Ctrl-O, Ctrl-S, Ctrl-O, B keeps its first Ctrl-O: Ctrl-S
// is found at A, the last Ctrl-O at B's position 0, and the answer is 2.
int TwKeyBinder::DropShadowedShortcuts()
{
    int dropped = 0;
    for (int i = 0; i < m_commands.GetCount(); ++i) {
        TwCmd* cmd = m_commands.Item(i);
        for (int n = 0; n < cmd->GetShortcutCount();) {
            const TwKeyBind& key = *cmd->GetShortcut(n);
            int first = -1;
            // The search must stay on the left of the "or", since it sets the position that the
            // right side reads.
            const bool shadowed = FindCmdBoundTo(key, &first) != i || first != n;
            if (!shadowed) {
                ++n;
                continue;
            }
            // The position is not advanced, because the next shortcut moves into the freed place.
            cmd->RemoveShortcut(n, false);
            ++dropped;
        }
    }
    return dropped;
}

void TwKeyBinder::AddShortcut(int id, const wxString& keyText, bool update)
{
    // An id without a command is ignored.
    if (TwCmd* cmd = GetCmd(id))
        cmd->AddShortcut(keyText, update);
}

void TwKeyBinder::AddShortcut(int id, const TwKeyBind& key, bool update)
{
    if (TwCmd* cmd = GetCmd(id))
        cmd->AddShortcut(key, update);
}

const TwKeyBind* TwKeyBinder::GetShortcut(int id, int index) const
{
    const TwCmd* cmd = GetCmd(id);
    return cmd ? cmd->GetShortcut(index) : nullptr;
}

wxString TwKeyBinder::GetShortcutText(int id, int index) const
{
    const TwKeyBind* key = GetShortcut(id, index);
    return key ? key->ToString() : wxString();
}

wxArrayString TwKeyBinder::GetShortcutTexts(int id) const
{
    const TwCmd* cmd = GetCmd(id);
    return cmd ? cmd->GetShortcutTexts() : wxArrayString();
}

// ---- TwKeyBinder: menus ----

void TwKeyBinder::UpdateMenu(wxMenu* menu, const TwKeyBinder* fallback)
{
    if (!menu)
        return;
    // The item list is walked by its links: a search by position would make
    // long menus quadratic.
    const size_t count = menu->GetMenuItemCount();
    // The count is taken before the walk and bounds it, so items replaced on the way cannot
    // lengthen it.
    auto node = menu->GetMenuItems().GetFirst();
    for (size_t i = 0; node && i < count; ++i) {
        wxMenuItem* item = node->GetData();
        // Taken first: showing a new key replaces the item, and its link.
        node = node->GetNext();
        if (item->GetSubMenu())
            UpdateMenu(item->GetSubMenu(), fallback);
        // A command of this binder takes precedence even when it has no shortcut; the fallback is
        // asked only when the id is unknown here.
        TwCmd* cmd = GetCmd(item->GetId());
        if (!cmd && fallback)
            cmd = fallback->GetCmd(item->GetId());
        if (cmd)
            cmd->Update(item);
    }
}

void TwKeyBinder::UpdateMenuBar(wxMenuBar* menuBar, const TwKeyBinder* fallback)
{
    // Without a handler no key press reaches these commands, so the labels are left as they are.
    if (m_handlers.empty())
        return;
    ShowInMenuBar(menuBar, fallback);
}

void TwKeyBinder::ShowInMenuBar(wxMenuBar* menuBar, const TwKeyBinder* fallback)
{
    if (!menuBar)
        return;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        UpdateMenu(menuBar->GetMenu(i), fallback);
}

void TwKeyBinder::ImportMenuBar(wxMenuBar* menuBar)
{
    if (!menuBar)
        return;
    // Shadowed shortcuts are dropped only after the whole bar is walked, as each key is judged
    // against all the commands.
    TwMenuShortcutWalker walker;
    walker.SetCommands(&m_commands);
    walker.Walk(menuBar, nullptr);
    // Two items may show one key; it runs the first.
    DropShadowedShortcuts();
}
