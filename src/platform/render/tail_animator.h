#pragma once
// TailAnimator: makes the chain of nodes below its node (each the first child of the one
// before) trail behind its root like a tail: every segment follows its parent's turn with a lag
// and waves from side to side (about its local y), never bending more than angleLimit from its
// rest pose. Segments are read at start; their rest rotations are their local rotations then.
// Once its root has stood still (and its wave kept its size) for settleAfter seconds, the wave
// dies down and the tail comes to rest, so a still screen stays still; any move wakes it.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/types.h"

class TailAnimator : public Component {
public:
    float amount = 0.0f;       // wave amplitude of each segment, degrees
    float slithery = 0.5f;     // 0 follows the parent at once, 1 trails loosely
    float angleLimit = 45.0f;  // largest bend of a segment from its rest pose, degrees
    float waveSpeed = 12.0f;   // radians per second
    float wavePhase = 0.9f;    // radians from one segment to the next
    float settleAfter = 3.0f;  // seconds; 0: the wave never dies down

    int segmentCount() const { return static_cast<int>(segments_.size()); }

    void start() override;
    void update() override;

private:
    struct Segment {
        Ref<Node> node;
        Quat rest;
        Quat world;  // where it pointed last frame, which the lag eases from
    };
    // 1 while the wave is alive, down to 0 once the tail has settled.
    float liveliness();

    std::vector<Segment> segments_;
    float phase_ = 0.0f;
    Mat4 lastRoot_{0.0f};
    float lastAmount_ = 0.0f;
    float stillFor_ = 0.0f;
};
