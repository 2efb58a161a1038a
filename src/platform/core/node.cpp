/*
 * Implements a tree in which each parent owns its children and the scene owns the roots. Only a
 * root needs a scene pointer; other nodes find theirs by climbing. World matrices are cached: a
 * change marks the subtree dirty, and localToWorld recomputes on demand, parents first. Activity
 * changes, new components and destroy requests go through the scene to the engine's internals,
 * which run the hooks.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/engine_internals.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

Node::Node(std::string nodeName, Scene* scene) : name(std::move(nodeName)), scene_(scene) {}

Node::~Node() = default;

Scene* Node::scene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return node->scene_;
}

int Node::siblingIndex() const {
    // A root has no parent to list it, so its siblings are the scene's roots.
    const auto& siblings = parent_ ? parent_->children_ : scene()->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

Node& Node::createChild(std::string childName) {
    // The scene pointer stays null because scene() reads it from the root only.
    auto child = std::unique_ptr<Node>(new Node(std::move(childName), nullptr));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* node = parent_; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

void Node::setParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A node placed below itself would form a loop of owners cut off from the scene, and every
    // climb to the root would run forever.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        Log::warning("setParent: '" + name + "' cannot become a child of its own subtree");
        return;
    }
    // The world values are read now, as they depend on the old parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    // Found before the node is taken out, while the climb still ends at the old root.
    Scene* ownScene = scene();

    std::vector<Component*> subtree;
    collectSubtreeComponents(subtree);

    std::unique_ptr<Node> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
        // The node is held here between its two owners; erasing the slot without this move would
        // delete it.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = ownScene->takeRoot(*this);
    }
    parent_ = newParent;
    if (newParent) {
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        ownScene->adoptRoot(std::move(self));
    }

    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Divides per axis: a world scale of 6 under a parent scale of 2 gives a local scale of 3.
        localScale_ = worldScale / parentScale;
    }
    // Needed even when the local values were kept, since the new parent changes the world matrix;
    // it also covers the direct write to localScale_.
    markTransformDirty();
    // The new ancestors may be active where the old ones were not, or the reverse. This comes
    // last, so hooks see the finished move.
    for (Component* component : subtree) ownScene->engine().internals().refreshActivity(*component);
}

// Follows names separated by slashes: "arm/hand" looks for "arm" among the children, then "hand"
// among its children. The first of equal names wins with no backtracking, and an empty path gives
// the node itself.
Node* Node::findChild(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

bool Node::activeInHierarchy() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->activeSelf_) return false;
    return true;
}

void Node::collectSubtreeComponents(std::vector<Component*>& out) const {
    for (const auto& component : components_) out.push_back(component.get());
    for (const auto& child : children_) child->collectSubtreeComponents(out);
}

void Node::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    std::vector<Component*> subtree;
    // Collected before any hook runs, because a hook may add children or components while the loop
    // below is going.
    collectSubtreeComponents(subtree);
    EngineInternals& engine = scene()->engine().internals();
    for (Component* component : subtree) engine.refreshActivity(*component);
}

void Node::destroy() {
    if (destroyRequested_) return;
    // The flag lets processDestroys recognise everything below this node as going too; the node
    // itself lives on until then.
    destroyRequested_ = true;
    scene()->engine().internals().requestDestroy(*this);
}

Component& Node::attach(std::unique_ptr<Component> component) {
    // Set before registering, which may run awake at once, and that needs the node.
    component->node_ = this;
    components_.push_back(std::move(component));
    // Refers to the component itself, not to its slot, so it stays valid when hooks add more
    // components and the vector grows.
    Component& attached = *components_.back();
    scene()->engine().internals().registerComponent(attached);
    return attached;
}

// --- transform ----------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Counted before the early return, so several changes between two reads of the matrix each
    // raise the version.
    ++transformVersion_;
    if (worldDirty_) return;  // descendants are dirty already
    worldDirty_ = true;
    for (const auto& child : children_) child->markTransformDirty();
}

void Node::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    markTransformDirty();
}

void Node::setLocalRotation(Quat rotation) {
    // Kept at unit length so that the matrix built from it rotates without scaling.
    localRotation_ = glm::normalize(rotation);
    markTransformDirty();
}

void Node::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    markTransformDirty();
}

const Mat4& Node::localToWorld() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: unrotated, with scale 2 and
        // position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        // The recursion cleans the ancestors first, so a clean node never sits below a dirty one;
        // markTransformDirty's early return relies on that.
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

Mat4 Node::worldToLocal() const {
    // Inverted anew on each call, and it needs a matrix without a zero scale on any axis.
    return glm::inverse(localToWorld());
}

Vec3 Node::position() const {
    // Column 3 of a glm matrix holds the translation.
    return Vec3(localToWorld()[3]);
}

Quat Node::rotation() const {
    // Composed from the quaternions, as the matrix also contains scale.
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Node::lossyScale() const {
    // A per-axis product that leaves rotation out, so it is exact only while rotations do not mix
    // unequal scales.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Node::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(position, 1.0f)) : position);
}

void Node::setRotation(Quat rotation) {
    // Takes the parent's turn off first: 120 degrees wanted under a parent turned 90 about the
    // same axis leaves 30 locally.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Node::transformPoint(Vec3 local) const {
    // The fourth component of 1 makes the translation count, as a point needs and a direction
    // would not.
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
