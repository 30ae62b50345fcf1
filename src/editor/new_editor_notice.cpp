// The listeners that hear of each new editor.
#include "editor/new_editor_notice.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Listener
{
    const void* owner;
    std::function<void(TwEditor&)> call;
};

std::vector<std::shared_ptr<Listener>>& Listeners()
{
    static std::vector<std::shared_ptr<Listener>> listeners;
    return listeners;
}

bool Listening(const std::shared_ptr<Listener>& listener)
{
    const auto& listeners = Listeners();
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

} // namespace

void ListenForNewEditors(const void* owner, std::function<void(TwEditor&)> listener)
{
    StopListeningForNewEditors(owner);
    Listeners().push_back(std::make_shared<Listener>(Listener{owner, std::move(listener)}));
}

void StopListeningForNewEditors(const void* owner)
{
    auto& listeners = Listeners();
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(),
                       [owner](const auto& listener) { return listener->owner == owner; }),
        listeners.end());
}

void AnnounceNewEditor(TwEditor& editor)
{
    // A listener may come or go while another hears of the editor: one that
    // went is not called.
    const auto listeners = Listeners();
    for (const auto& listener : listeners)
        if (Listening(listener))
            listener->call(editor);
}
