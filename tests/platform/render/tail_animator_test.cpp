// The tail: its segments trail a turn of the root with a lag, wave while `amount` is set, and
// never bend further than the angle limit from their rest pose.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/render/tail_animator.h"

namespace {

struct Tail : testing::Test {
    Tail() {
        Node& root = engine.activeScene().createNode("Body");
        tail = &root.addComponent<TailAnimator>();
        Node* link = &root;
        for (int k = 0; k < 4; ++k) {
            link = &link->createChild("Segment");
            link->setLocalPosition({0.0f, 0.0f, -0.1f});
            segments.push_back(link);
        }
        engine.step();
    }
    float bendOf(int k) const {
        return glm::degrees(glm::angle(segments[static_cast<size_t>(k)]->localRotation()));
    }
    float turnOfTip() const { return glm::degrees(glm::angle(segments.back()->rotation())); }

    Engine engine;
    TailAnimator* tail = nullptr;
    std::vector<Node*> segments;
};

TEST_F(Tail, FindsTheChainBelowItsNode) {
    EXPECT_EQ(tail->segmentCount(), 4);
}

TEST_F(Tail, ATurnOfTheRootReachesTheTipLateAndWithinTheLimit) {
    tail->slithery = 1.0f;
    tail->angleLimit = 20.0f;
    tail->node().setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    engine.step();
    for (int k = 0; k < 4; ++k) EXPECT_LE(bendOf(k), 20.0f + 1e-3f) << k;
    EXPECT_LT(turnOfTip(), 90.0f - 5.0f);  // lags behind the root
    engine.stepSeconds(3.0);
    EXPECT_NEAR(turnOfTip(), 90.0f, 0.5f);  // and catches up at rest
}

TEST_F(Tail, AmountMakesItWaveAndZeroLetsItSettle) {
    tail->amount = 15.0f;
    tail->angleLimit = 45.0f;
    float widest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        engine.step();
        widest = std::max(widest, bendOf(2));
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_LE(widest, 45.0f);
    tail->amount = 0.0f;
    engine.stepSeconds(3.0);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(bendOf(k), 0.0f, 0.1f) << k;
}

// A still root's wave dies down after settleAfter and the tail stops to the bit, so the frame
// is still; a turn of the root brings the wave back.
TEST_F(Tail, AWaveOfAStillRootDiesDownToAnExactRestAndATurnWakesIt) {
    tail->amount = 15.0f;
    tail->settleAfter = 1.0f;
    engine.stepSeconds(0.9);
    const Quat waving = segments[2]->localRotation();
    engine.step();
    EXPECT_NE(segments[2]->localRotation(), waving) << "still waving before settleAfter";
    engine.stepSeconds(6.0);
    std::vector<Quat> settled;
    for (Node* segment : segments) settled.push_back(segment->localRotation());
    engine.stepFrames(10);
    for (size_t k = 0; k < segments.size(); ++k) {
        EXPECT_EQ(segments[k]->localRotation(), settled[k]) << k;
        EXPECT_NEAR(bendOf(static_cast<int>(k)), 0.0f, 0.1f) << k;
    }
    tail->node().setLocalRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0)));
    engine.stepSeconds(0.5);
    const Quat woken = segments[2]->localRotation();
    engine.step();
    EXPECT_NE(segments[2]->localRotation(), woken) << "waving again";
}

}  // namespace
