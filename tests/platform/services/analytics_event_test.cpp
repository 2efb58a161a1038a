// The progression event's fields, in the order the file keeps them.
#include <gtest/gtest.h>

#include "platform/services/analytics_event.h"

namespace {

struct ProgressionCase {
    ProgressionStatus status;
    // Empty means that the event has no score field at all; 0 is a real score and is written.
    std::optional<int> score;
    const char* written;
};

class Progression : public testing::TestWithParam<ProgressionCase> {};

TEST_P(Progression, NamesItsStatusAndKeepsTheScoreWhenGiven) {
    // Compares the whole text, so the order of the fields and the absence of spaces are checked
    // along with the values.
    EXPECT_EQ(
        writeCompact(progressionEvent(GetParam().status, "Level 3 - Qel0003", GetParam().score)),
        GetParam().written);
}

// Start without a score and Complete with 0 together show that a zero is not taken for an absent
// score.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Progression,
    testing::Values(
        ProgressionCase{ProgressionStatus::Start, std::nullopt,
                        R"({"event":"progression","status":"start","name":"Level 3 - Qel0003"})"},
        ProgressionCase{
            ProgressionStatus::Complete, 0,
            R"({"event":"progression","status":"complete","name":"Level 3 - Qel0003","score":0})"},
        ProgressionCase{
            ProgressionStatus::Fail, 12,
            R"({"event":"progression","status":"fail","name":"Level 3 - Qel0003","score":12})"}));

}  // namespace
