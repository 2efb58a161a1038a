/*
 * Turns lists of keys into one curve per animated value and plays them onto nodes. A binding first
 * resolves each track's path to a node and records that node's local transform; applying then
 * evaluates the curves over this base and writes the results back. Binding must come before
 * applying, and binding again takes the nodes' current values as the new base.
 */
#include "platform/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/math/rotation.h"
#include "platform/render/alpha_target.h"

namespace {
using enum AnimatedProperty;

// Splits vector keys into three scalar tracks. The properties are found by adding the axis to the
// first one, so X, Y and Z must stay consecutive in AnimatedProperty: RotationX plus 2 is
// RotationZ.
AnimationClip& addVectorKeys(AnimationClip& clip, const std::string& path,
                             const std::vector<std::pair<float, Vec3>>& keys, KeyShape shape,
                             AnimatedProperty first) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::pair<float, float>> component;
        for (const auto& [time, value] : keys) component.emplace_back(time, value[axis]);
        clip.addTrack(path, static_cast<AnimatedProperty>(static_cast<int>(first) + axis),
                      keyedCurve(component, shape));
    }
    return clip;
}
}  // namespace

// Smooth leaves both tangents at zero, so the curve is flat at each key. Linear gives each side of
// a key the slope of the segment it borders: for keys (0,0), (2,4), (3,4) the middle key gets 2
// coming in and 0 going out. The outer sides of the first and last key stay zero.
AnimationCurve keyedCurve(const std::vector<std::pair<float, float>>& keys, KeyShape shape) {
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k{keys[i].first, keys[i].second, 0.0f, 0.0f};
        if (shape == KeyShape::Linear) {
            auto slope = [&](size_t a, size_t b) {
                const float dt = keys[b].first - keys[a].first;
                // Keys at the same time, or out of order, get slope zero instead of a division by
                // zero or a negative span.
                return dt > 0.0f ? (keys[b].second - keys[a].second) / dt : 0.0f;
            };
            if (i > 0) k.inTangent = slope(i - 1, i);
            if (i + 1 < keys.size()) k.outTangent = slope(i, i + 1);
        }
        frames.push_back(k);
    }
    return AnimationCurve(std::move(frames));
}

AnimationClip& AnimationClip::addTrack(std::string path, AnimatedProperty property,
                                       AnimationCurve curve) {
    tracks.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::addPositionKeys(const std::string& path,
                                              const std::vector<std::pair<float, Vec3>>& keys,
                                              KeyShape shape) {
    return addVectorKeys(*this, path, keys, shape, PositionX);
}

AnimationClip& AnimationClip::addRotationKeys(const std::string& path,
                                              const std::vector<std::pair<float, Vec3>>& eulerKeys,
                                              KeyShape shape) {
    return addVectorKeys(*this, path, eulerKeys, shape, RotationX);
}

AnimationClip& AnimationClip::addScaleKeys(const std::string& path,
                                           const std::vector<std::pair<float, Vec3>>& keys,
                                           KeyShape shape) {
    return addVectorKeys(*this, path, keys, shape, ScaleX);
}

AnimationClip& AnimationClip::addAlphaKeys(const std::string& path,
                                           const std::vector<std::pair<float, float>>& keys,
                                           KeyShape shape) {
    return addTrack(path, Alpha, keyedCurve(keys, shape));
}

void ClipBinding::bind(Node& root, std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    targets_.clear();
    if (!clip_) return;
    for (const AnimationTrack& track : clip_->tracks) {
        Node* node = track.path.empty() ? &root : root.findChild(track.path);
        if (!node) continue;
        // Tracks of one node share a target, so that X and Y keyed separately are combined over
        // one base and written together.
        auto it = std::find_if(targets_.begin(), targets_.end(),
                               [&](const Target& t) { return t.node.get() == node; });
        if (it == targets_.end()) {
            targets_.push_back({node,
                                node->localPosition(),
                                math::eulerAngles(node->localRotation()),
                                node->localScale(),
                                {}});
            it = targets_.end() - 1;
        }
        // Points into the clip's own track list. The shared pointer keeps the clip alive, but its
        // tracks must not be added to or removed while it is bound.
        it->tracks.push_back(&track);
    }
}

void ClipBinding::apply(float time) const {
    if (!clip_) return;
    const float length = clip_->length;
    // The second fmod brings negative times into range: with length 2, time -0.5 becomes 1.5, and
    // time 5 becomes 1. A looping clip of length zero takes the other branch, as fmod by zero
    // gives NaN. The clamp needs a length that is not negative.
    if (clip_->loop && length > 0.0f)
        time = std::fmod(std::fmod(time, length) + length, length);
    else
        time = std::clamp(time, 0.0f, length);
    for (const Target& target : targets_) {
        Node* node = target.node.get();
        if (!node) continue;
        // Starts from the recorded base on each call. With only Y keyed, X and Z go back to their
        // values at binding, while a rotation or scale without tracks is not written at all and
        // stays free for other code.
        Vec3 position = target.position, euler = target.euler, scale = target.scale;
        bool moved = false, turned = false, scaled = false;
        for (const AnimationTrack* track : target.tracks) {
            const float value = track->curve.evaluate(time);
            const int p = static_cast<int>(track->property);
            // The comparisons rely on the enum's order, position first from zero, then rotation,
            // scale and alpha. RotationY is 4, less RotationX at 3, which gives component 1.
            if (p <= static_cast<int>(PositionZ)) {
                position[p] = value;
                moved = true;
            } else if (p <= static_cast<int>(RotationZ)) {
                euler[p - static_cast<int>(RotationX)] = value;
                turned = true;
            } else if (p <= static_cast<int>(ScaleZ)) {
                scale[p - static_cast<int>(ScaleX)] = value;
                scaled = true;
            } else if (auto* alpha = node->getComponent<AlphaTarget>()) {
                alpha->setAnimatedAlpha(value);
            }
        }
        if (moved) node->setLocalPosition(position);
        // Converted once all angles are in, since a quaternion cannot take one Euler angle by
        // itself.
        if (turned) node->setLocalRotation(math::fromEuler(euler));
        if (scaled) node->setLocalScale(scale);
    }
}
