// The run's frame statistics as a benchmark or a maker reads them.
#include "platform/render/frame_stats_log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Checks the totals a run of frames leaves behind: means, maximum and 99th percentile, read back
// from the JSON line or from the log itself. Frames go in first through add, and the summary can
// be asked for at any point, even before the first frame.
TEST(FrameStatsLog, SummaryHasMeansMaximumAndPercentile) {
    FrameStatsLog log;
    for (int i = 0; i < 98; ++i) log.add({10, 1, 20, 100, 0.5}, 1.05);
    log.add({40, 2, 30, 100, 0.5}, 50.0);
    log.add({10, 1, 30, 100, 0.5}, 50.0);

    const auto summary = nlohmann::json::parse(log.summaryJson());
    EXPECT_EQ(summary["frames"], 100);
    EXPECT_DOUBLE_EQ(summary["drawCalls"]["mean"].get<double>(), 10.3);
    EXPECT_EQ(summary["drawCalls"]["max"], 40);
    EXPECT_DOUBLE_EQ(summary["instancedDraws"].get<double>(), 1.01);
    EXPECT_DOUBLE_EQ(summary["stateChanges"].get<double>(), 20.2);
    EXPECT_NEAR(summary["frameMs"]["mean"].get<double>(), 2.029, 1e-3);
    // The 99th of 100 sorted frames is one of the two slow ones; its 50.0 ms reads as 50.1, just
    // as 1.05 reads as 1.1 below.
    EXPECT_NEAR(summary["frameMs"]["p99"].get<double>(), 50.1, 1e-9) << "2 of 100 frames are slow";
    EXPECT_GT(summary["peakRssKb"].get<long>(), 0);
    EXPECT_EQ(log.summaryJson().find('\n'), std::string::npos) << "one line";
}

TEST(FrameStatsLog, PercentileOfFastFramesAndOfNone) {
    FrameStatsLog log;
    EXPECT_EQ(log.p99FrameMs(), 0.0);
    EXPECT_EQ(nlohmann::json::parse(log.summaryJson())["frames"], 0);
    for (int i = 0; i < 200; ++i) log.add({}, 1.05);
    log.add({}, 5000.0);  // beyond the last bucket: still counted
    // 99% of 201 frames is reached at the 199th, still among the 200 fast ones.
    EXPECT_NEAR(log.p99FrameMs(), 1.1, 1e-9);
    EXPECT_EQ(log.frames(), 201);
}

// A frame whose picture was already on screen is a frame, not a frame drawn, and its nothing
// drawn does not thin out the draws of the frames that were.
TEST(FrameStatsLog, FramesNotDrawnCountAsFramesOnly) {
    FrameStatsLog log;
    log.add({12, 0, 30, 100, 0.5}, 8.0);
    for (int i = 0; i < 3; ++i) log.add({12, 0, 30, 100, 0.1}, 0.2, false);
    const auto summary = nlohmann::json::parse(log.summaryJson());
    EXPECT_EQ(summary["frames"], 4);
    EXPECT_EQ(summary["framesDrawn"], 1);
    EXPECT_DOUBLE_EQ(summary["drawCalls"]["mean"].get<double>(), 12.0);
    EXPECT_DOUBLE_EQ(summary["stateChanges"].get<double>(), 30.0);
    EXPECT_NEAR(summary["frameMs"]["mean"].get<double>(), 2.15, 1e-9) << "every frame's time";
}

}  // namespace
