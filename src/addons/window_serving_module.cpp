// The part the mouse add-ons share: attaching to windows by name and letting
// go of them, also when they are destroyed first.
#include "addons/window_serving_module.h"

#include "addons/window_tree.h"

#include <wx/window.h>

#include <algorithm>

WindowServingModule::~WindowServingModule()
{
    // Only the destroy hooks can be left here: the module's own handlers
    // were disconnected when it detached everything.
    for (wxWindow* window : m_windows)
        if (WindowExists(window))
            window->Unbind(wxEVT_DESTROY, &WindowServingModule::OnServedWindowDestroyed, this);
}

void WindowServingModule::SetUsableNames(std::initializer_list<const wchar_t*> names)
{
    m_usableNames = wxArrayString();
    for (const wchar_t* name : names)
        m_usableNames.Add(name);
}

bool WindowServingModule::IsAttachedTo(const wxWindow* window) const
{
    return std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end();
}

wxEvtHandler* WindowServingModule::OwnHandlerOf(const wxWindow* window) const
{
    const auto found = std::find(m_windows.begin(), m_windows.end(), window);
    return found == m_windows.end() ? nullptr : m_own[size_t(found - m_windows.begin())].get();
}

bool WindowServingModule::Attach(wxWindow* window)
{
    if (!window || IsAttachedTo(window))
        return false;
    if (m_usableNames.Index(window->GetName().Lower()) == wxNOT_FOUND)
        return false;
    m_own.push_back(ConnectTo(*window));
    m_windows.push_back(window);
    // A served window says itself when it goes, also when its parent is
    // being deleted and the parent's chain no longer hears its children.
    window->Bind(wxEVT_DESTROY, &WindowServingModule::OnServedWindowDestroyed, this);
    return true;
}

bool WindowServingModule::Detach(wxWindow* window)
{
    const auto found = std::find(m_windows.begin(), m_windows.end(), window);
    if (!window || found == m_windows.end())
        return false;
    const size_t index = size_t(found - m_windows.begin());
    const std::unique_ptr<wxEvtHandler> own = std::move(m_own[index]);
    m_windows.erase(found);
    m_own.erase(m_own.begin() + long(index));
    if (WindowExists(window)) {
        DisconnectFrom(*window, own.get());
        window->Unbind(wxEVT_DESTROY, &WindowServingModule::OnServedWindowDestroyed, this);
    }
    return true;
}

void WindowServingModule::DetachAll()
{
    while (!m_windows.empty())
        Detach(m_windows.front());
    m_attached = false;
}

void WindowServingModule::AttachRecursively(wxWindow* window)
{
    if (!window)
        return;
    Attach(window);
    for (wxWindow* child : window->GetChildren())
        AttachRecursively(child);
}

void WindowServingModule::AttachTree(wxWindow* root)
{
    AttachRecursively(root);
    m_attached = true;
}

void WindowServingModule::DetachInside(const wxWindow* vanishing)
{
    std::vector<wxWindow*> inside;
    for (wxWindow* served : m_windows)
        if (IsInside(served, vanishing))
            inside.push_back(served);
    for (wxWindow* served : inside)
        Detach(served);
}

void WindowServingModule::OnServedWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (wxWindow* window = event.GetWindow(); window && window == event.GetEventObject())
        Detach(window);
}
