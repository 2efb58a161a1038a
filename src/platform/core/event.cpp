/*
 * Keeps callbacks in the order they were added, each with an id and a Ref to its owner, and calls
 * them in that order. Entries with a dead owner are swept on adding and after an invoke; until
 * then they stay, so calls and counts test the owner.
 */
#include "platform/core/event.h"

#include <algorithm>

#include "platform/core/component.h"

Event::ListenerId Event::addListener(Component& owner, std::function<void()> call) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    listeners_.push_back({nextId_, Ref<Component>(owner), std::move(call)});
    return nextId_++;
}

void Event::removeListener(ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

void Event::removeListeners(const Component& owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.owner.get() == &owner; });
}

void Event::invoke() {
    // A call may add or remove listeners, which would invalidate iterators into listeners_, so the
    // loop walks a copy and checks each id against the current list.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        const bool stillListening =
            std::any_of(listeners_.begin(), listeners_.end(),
                        [&](const Listener& l) { return l.id == listener.id; });
        if (listener.owner && stillListening) listener.call();
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
}

int Event::listenerCount() const {
    return static_cast<int>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const Listener& l) { return static_cast<bool>(l.owner); }));
}
