// The listeners that hear of each new editor and of each document that comes
// to show a file.
#include "editor/new_editor_notice.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The listener sits behind a shared_ptr so that Tell's copy of the list keeps the callback alive
// even when it removes itself while it runs.
struct Listener
{
    // Only compared, never dereferenced.
    const void* owner;
    std::function<void(TwEditor&)> call;
};

class ListenerList
{
public:
    void Add(const void* owner, std::function<void(TwEditor&)> call)
    {
        // One entry per owner: a second listener replaces the first and goes to the end of the
        // order. Removing an owner that has none changes nothing.
        Remove(owner);
        m_listeners.push_back(std::make_shared<Listener>(Listener{owner, std::move(call)}));
    }

    void Remove(const void* owner)
    {
        m_listeners.erase(
            std::remove_if(m_listeners.begin(), m_listeners.end(),
                           [owner](const auto& listener) { return listener->owner == owner; }),
            m_listeners.end());
    }

    void Tell(TwEditor& editor) const
    {
        // A listener may come or go while another hears of the editor: one
        // that went is not called.
        const auto listeners = m_listeners;
        // Walks the copy, so adding or removing cannot upset the loop, and looks each entry up by
        // its pointer. A listener replaced meanwhile is a different object: the old one is skipped
        // and the new one hears from the next call on.
        for (const auto& listener : listeners)
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
                listener->call(editor);
    }

private:
    std::vector<std::shared_ptr<Listener>> m_listeners;
};

ListenerList& NewEditorListeners()
{
    // Built on the first call, so a listener may register while other static objects are still
    // being set up.
    static ListenerList listeners;
    return listeners;
}

ListenerList& DocumentFileListeners()
{
    static ListenerList listeners;
    return listeners;
}

} // namespace

void ListenForNewEditors(const void* owner, std::function<void(TwEditor&)> listener)
{
    NewEditorListeners().Add(owner, std::move(listener));
}

void StopListeningForNewEditors(const void* owner)
{
    NewEditorListeners().Remove(owner);
}

void AnnounceNewEditor(TwEditor& editor)
{
    NewEditorListeners().Tell(editor);
}

void ListenForDocumentFiles(const void* owner, std::function<void(TwEditor&)> listener)
{
    DocumentFileListeners().Add(owner, std::move(listener));
}

void StopListeningForDocumentFiles(const void* owner)
{
    DocumentFileListeners().Remove(owner);
}

void AnnounceDocumentFile(TwEditor& editor)
{
    DocumentFileListeners().Tell(editor);
}
