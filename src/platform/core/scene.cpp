/*
 * Owns the root nodes of a scene, searches the trees below them and moves roots in and out. Name
 * and tag searches walk the nodes depth-first, while component searches filter the engine's own
 * list, which sets their order. Since a root alone stores its scene, taking or adopting one
 * switches the scene of its whole subtree.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/engine_internals.h"

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

Node& Scene::createNode(std::string nodeName) {
    roots_.push_back(std::unique_ptr<Node>(new Node(std::move(nodeName), this)));
    return *roots_.back();
}

namespace {
// `visit` returns true to end the whole walk, and that result passes up through every level.
template <typename Visit>
bool visitDepthFirst(const Node& node, const Visit& visit) {
    if (visit(node)) return true;
    for (int i = 0; i < node.childCount(); ++i)
        if (visitDepthFirst(*node.child(i), visit)) return true;
    return false;
}
}  // namespace

// The first match in root order wins. A node asked to be destroyed is passed over, but its
// children are still searched.
Node* Scene::findNode(std::string_view nodeName) const {
    const Node* found = nullptr;
    for (const auto& root : roots_)
        if (visitDepthFirst(*root, [&](const Node& node) {
                if (node.name != nodeName || node.destroyRequested()) return false;
                found = &node;
                return true;
            }))
            break;
    return const_cast<Node*>(found);
}

std::vector<Node*> Scene::findNodesWithTag(std::string_view tag) const {
    std::vector<Node*> found;
    for (const auto& root : roots_)
        visitDepthFirst(*root, [&](const Node& node) {
            if (node.tag == tag && !node.destroyRequested())
                found.push_back(const_cast<Node*>(&node));
            // Returning false keeps the walk going, so every match is collected.
            return false;
        });
    return found;
}

std::vector<Component*> Scene::componentsInCreationOrder(bool includeInactive) const {
    std::vector<Component*> found;
    for (Component* component : engine_.internals().components) {
        // The engine's list can hold components of other scenes, so each one is checked against
        // this scene.
        if (component->destroyRequested() || component->node().scene() != this) continue;
        if (!includeInactive && !component->node().activeInHierarchy()) continue;
        found.push_back(component);
    }
    return found;
}

// `root` must be one of this scene's roots, because the search result is used unchecked. The
// caller receives ownership of a node that has no scene until it is placed again.
std::unique_ptr<Node> Scene::takeRoot(Node& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& candidate) { return candidate.get() == &root; });
    std::unique_ptr<Node> taken = std::move(*it);
    roots_.erase(it);
    taken->scene_ = nullptr;
    return taken;
}

void Scene::takeDestroyedRoots(std::vector<std::unique_ptr<Node>>& out) {
    size_t kept = 0;
    for (auto& root : roots_) {
        if (root->destroyRequested()) {
            root->scene_ = nullptr;
            out.push_back(std::move(root));
        } else {
            // Kept roots close the gaps in order. With A, B, C and B destroyed, B's slot is left
            // null, C swaps into it, and resize(2) drops the null at the end.
            roots_[kept++].swap(root);
        }
    }
    roots_.resize(kept);
}

void Scene::adoptRoot(std::unique_ptr<Node> root) {
    root->scene_ = this;
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}
