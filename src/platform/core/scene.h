#pragma once
// Scene: owns its root nodes. Searches are meant for level start and end, not per frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    Node& createNode(std::string nodeName);
    int rootCount() const { return static_cast<int>(roots_.size()); }
    Node& root(int index) const { return *roots_[static_cast<size_t>(index)]; }

    // Depth-first over the whole scene, inactive nodes included.
    Node* findNode(std::string_view nodeName) const;
    std::vector<Node*> findNodesWithTag(std::string_view tag) const;
    // Components of a type in creation order (inactive ones only when asked).
    template <typename T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    template <typename T>
    T* findComponent(bool includeInactive = false) const;

private:
    friend class Node;
    friend class EngineInternals;
    friend class SceneManager;
    std::vector<Component*> componentsInCreationOrder(bool includeInactive) const;
    std::unique_ptr<Node> takeRoot(Node& root);
    // Moves every root asked to be destroyed to `out`, keeping the others' order.
    void takeDestroyedRoots(std::vector<std::unique_ptr<Node>>& out);
    void adoptRoot(std::unique_ptr<Node> root);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
};

template <typename T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* component : componentsInCreationOrder(includeInactive))
        if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    return found;
}

template <typename T>
T* Scene::findComponent(bool includeInactive) const {
    for (Component* component : componentsInCreationOrder(includeInactive))
        if (auto* typed = dynamic_cast<T*>(component)) return typed;
    return nullptr;
}
