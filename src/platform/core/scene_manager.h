#pragma once
// SceneManager: scenes registered by name with a builder, in build order. A load asked for during
// a frame happens at the end of that frame. Nodes kept across loads live in a persistent scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The build index is the order of registration.
    void registerScene(std::string name, Builder builder);
    int sceneCount() const { return static_cast<int>(entries_.size()); }
    int buildIndexOf(std::string_view name) const;  // -1 when unknown
    const std::string& sceneName(int buildIndex) const;

    // Unknown names and indexes are logged and ignored. A load asked for between frames (the
    // first, say) is applied before the next frame runs.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    Scene& activeScene() const { return *active_; }
    Scene& persistentScene() const { return *persistent_; }
    // Moves a root node (and its subtree) into the persistent scene.
    void keepAcrossLoads(Node& root);

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    void applyPendingLoad();  // end of frame
    void destroyActive();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pending_;
};
