// Renames failed or killed at every step, then recovered; slow for the fsyncs of a hundred batches.
#include <gtest/gtest.h>

#include <random>

#include "platform/files/rename_batch_fixture.h"

namespace {

TEST_F(RenameBatchTest, AFailureAtEveryStepIsRolledBackOrFinished) {
    const int steps = stepCount();
    // 2 * 50 + 3 = 103 steps, numbered 0 to 102; the expectation below depends on this count.
    ASSERT_EQ(steps, 2 * kCount + 3);
    for (int failing = 0; failing < steps; ++failing) {
        std::string error;
        EXPECT_FALSE(Files::renameFiles(folder, rotation(), &error,
                                        [&](int step) { return step != failing; }));
        EXPECT_FALSE(error.empty());
        const auto now = snapshot();
        // Up to step 51 a failure puts the old names back; from 52 to 102 the batch is finished,
        // yet the call still reports false.
        EXPECT_EQ(now, failing <= kCount + 1 ? original : rotated()) << "step " << failing;
        if (now != original) {  // back to the start for the next step
            // Overwriting is enough, because the rotation uses the same fifty names and leaves no
            // others.
            for (auto& [name, text] : original) put(name, text);
        }
    }
}
TEST_F(RenameBatchTest, AProcessKilledAtRandomStepsIsRecoveredAtTheNextStart) {
    std::mt19937 random(50);
    const int steps = stepCount();
    for (int run = 0; run < 100; ++run) {
        // The upper end is inclusive: drawing 103 matches no step, so the child is killed after
        // the batch has ended.
        const int killAt = std::uniform_int_distribution<int>(0, steps)(random);
        ASSERT_TRUE(killedAt(killAt, [&](const Files::StepHook& hook) {
            Files::renameFiles(folder, rotation(), nullptr, hook);
        }));
        std::string error;
        // Must also succeed when the kill left nothing to recover.
        ASSERT_TRUE(Files::recoverRenames(folder, &error)) << error;
        expectWhole("run " + std::to_string(run) + ", killed at step " + std::to_string(killAt));
        if (snapshot() != original) {
            for (auto& [name, text] : original) put(name, text);
        }
    }
}
}  // namespace
