#pragma once
// Node: a named place in a scene with a transform, ordered children and components.
// World values are derived from the local ones and cached (dirty flags).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/types.h"

class Component;
class Scene;
class Engine;

class Node final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~Node() override;

    // --- hierarchy ---
    Scene* scene() const;
    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const { return children_[static_cast<size_t>(index)].get(); }
    int siblingIndex() const;
    Node& createChild(std::string childName);
    // Moves this node under `newParent` (nullptr: a root of the same scene). With
    // worldPositionStays the world transform is kept, else the local one.
    void setParent(Node* newParent, bool worldPositionStays = true);
    // A direct child by name, or a path of names separated by '/'.
    Node* findChild(std::string_view path) const;
    bool isChildOf(const Node& ancestor) const;

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // Destroyed at the end of the frame, with its children and components.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    // Grows whenever the world transform may have changed; services compare it to resync.
    uint64_t transformVersion() const { return transformVersion_; }

    // --- components ---
    template <typename T, typename... Args>
    T& addComponent(Args&&... args);
    template <typename T>
    T* getComponent() const;
    template <typename T>
    std::vector<T*> getComponents() const;
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component& component(int index) const { return *components_[static_cast<size_t>(index)]; }

private:
    friend class Scene;
    friend class EngineInternals;
    friend class Component;
    Node(std::string name, Scene* scene);

    Component& attach(std::unique_ptr<Component> component);
    void markTransformDirty();
    void collectSubtreeComponents(std::vector<Component*>& out) const;
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_ = nullptr;  // set on roots only; children ask their root
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;

    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
    uint64_t transformVersion_ = 1;
};

// Component completes the node's template members.
#include "platform/core/component.h"
