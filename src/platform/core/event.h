#pragma once
// Event: a parameterless multicast event. Each listener belongs to a component and is dropped,
// never called, once that component has been destroyed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ref.h"

class Component;

class Event {
public:
    using ListenerId = uint64_t;

    ListenerId addListener(Component& owner, std::function<void()> call);
    void removeListener(ListenerId id);
    void removeListeners(const Component& owner);
    // A listener added while it runs is first called at the next invoke; one removed is not called.
    void invoke();
    int listenerCount() const;  // live listeners

private:
    struct Listener {
        ListenerId id;
        Ref<Component> owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};
