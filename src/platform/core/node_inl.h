/*
 * Creates components on a node and looks them up by type. Creation builds the component, records
 * which per-frame hooks its type overrides, then hands ownership to the node through attach.
 * Lookups use dynamic_cast, so asking for a base type also finds derived ones, and they pass over
 * components whose destruction was requested but which are still listed. The two subtree searches
 * share one recursive walk, a node before its children.
 */
#pragma once
// Template members of Node; included at the end of component.h, once both classes are complete.
#include <type_traits>

template <typename T, typename... Args>
T& Node::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // A type that declares neither hook (nor has a base between it and Component that does)
    // names Component's own, and costs nothing per frame.
    component->overridesUpdate_ = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    component->overridesFixedUpdate_ =
        !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    // Both flags must be written before this move, which leaves `component` null.
    return static_cast<T&>(attach(std::move(component)));
}

template <typename T>
T* Node::getComponent() const {
    for (const auto& component : components_)
        if (auto* found = dynamic_cast<T*>(component.get());
            found && !component->destroyRequested())
            return found;
    return nullptr;
}

template <typename T>
std::vector<T*> Node::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* typed = dynamic_cast<T*>(component.get());
            typed && !component->destroyRequested())
            found.push_back(typed);
    return found;
}

template <typename T>
void Node::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Returning here skips the whole branch, not just this node's own components.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get());
            typed && !component->destroyRequested()) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        // `out` doubles as the stop signal, so with firstOnly it must be empty when the walk
        // begins.
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* Node::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> Node::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}
