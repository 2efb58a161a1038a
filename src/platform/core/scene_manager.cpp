/*
 * Swaps scenes in two phases: loadScene just stores an index in pending_, and applyPendingLoad
 * later tears down the active scene, makes a fresh Scene and runs the registered builder on it.
 * Roots handed to keepAcrossLoads sit in the persistent scene, which the teardown does not walk,
 * so they outlive the swap. Both scenes start with index -1, which no registered scene can have.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/engine_internals.h"
#include "platform/core/log.h"

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "", -1)),
      persistent_(std::make_unique<Scene>(engine, "KeptAcrossLoads", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::buildIndexOf(std::string_view name) const {
    // The first match wins, so a second scene registered under the same name is reachable by index
    // alone.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::sceneName(int buildIndex) const {
    return entries_.at(static_cast<size_t>(buildIndex)).name;
}

void SceneManager::loadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        Log::warning("Scene '" + std::string(name) + "' is not registered");
        return;
    }
    // A later request in the same frame overwrites this one.
    pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::warning("No scene has build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::keepAcrossLoads(Node& root) {
    Scene* from = root.scene();
    // Children are ignored because takeRoot detaches whole roots.
    if (root.parent() || from == persistent_.get()) return;
    persistent_->adoptRoot(from->takeRoot(root));
}

void SceneManager::destroyActive() {
    for (int i = 0; i < active_->rootCount(); ++i) active_->root(i).destroy();
    engine_.internals().processDestroys();  // retires the old scene's components and frees it
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    const int index = *pending_;
    // Cleared before the builder runs, so a loadScene call made inside the builder stays pending.
    pending_.reset();
    destroyActive();
    active_ = std::make_unique<Scene>(engine_, entries_[static_cast<size_t>(index)].name, index);
    engine_.internals().accumulator = 0.0;  // every load steps like the first
    Engine::BuildScope scope(engine_);
    entries_[static_cast<size_t>(index)].builder(*active_);
}
