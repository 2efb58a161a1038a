#pragma once
// AnimationClip: keyed tracks over time, each driving one value of a node at a path below the
// animated node ("" the node itself, "Panel/Icon" a grandchild): a local position, rotation
// (Euler degrees, see math::fromEuler) or scale component, or the alpha of the node's first
// AlphaTarget. Values a clip does not key keep what the node had when the clip started.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/math/types.h"

class Node;

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Alpha,
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property;
    AnimationCurve curve;
};

enum class KeyShape { Linear, Smooth };

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {}, float clipLength = 1.0f, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    float length;
    bool loop;
    std::vector<AnimationTrack> tracks;

    AnimationClip& addTrack(std::string path, AnimatedProperty property, AnimationCurve curve);
    // One track per component, through (time, value) keys; Smooth eases in and out of each key.
    AnimationClip& addPositionKeys(const std::string& path,
                                   const std::vector<std::pair<float, Vec3>>& keys,
                                   KeyShape shape = KeyShape::Smooth);
    AnimationClip& addRotationKeys(const std::string& path,
                                   const std::vector<std::pair<float, Vec3>>& eulerKeys,
                                   KeyShape shape = KeyShape::Smooth);
    AnimationClip& addScaleKeys(const std::string& path,
                                const std::vector<std::pair<float, Vec3>>& keys,
                                KeyShape shape = KeyShape::Smooth);
    AnimationClip& addAlphaKeys(const std::string& path,
                                const std::vector<std::pair<float, float>>& keys,
                                KeyShape shape = KeyShape::Smooth);
};

// A curve through (time, value) keys, straight between them or easing in and out of each.
AnimationCurve keyedCurve(const std::vector<std::pair<float, float>>& keys, KeyShape shape);

// A clip bound to the nodes it drives below one animated node.
class ClipBinding {
public:
    // Records the nodes' current values as the base for what the clip does not key. Tracks whose
    // path names no node are left out.
    void bind(Node& root, std::shared_ptr<const AnimationClip> clip);
    // Applies the clip at `time` seconds (wrapped with loop, held at the end without).
    void apply(float time) const;
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }

private:
    struct Target {
        Ref<Node> node;  // a node destroyed while the clip runs is skipped
        Vec3 position, euler, scale;
        std::vector<const AnimationTrack*> tracks;
    };
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Target> targets_;
};
