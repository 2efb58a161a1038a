/*
 * Sums up frames as they come and turns the sums into means, a percentile and one JSON line. add()
 * feeds running totals and a fixed histogram of frame times; the readers work from these alone, so
 * they can be called at any point, also before the first frame, when the means and the percentile
 * are 0. peakResidentKb() stands apart and asks the system.
 */
#include "platform/render/frame_stats_log.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

void FrameStatsLog::add(const FrameStats& frame, double frameMs, bool drawn) {
    ++frames_;
    frameMs_ += frameMs;
    // A frame of 16.67 ms lands in bucket 166, whose upper edge is 16.7 ms; negative times go to
    // bucket 0.
    const auto bucket = static_cast<size_t>(std::max(frameMs, 0.0) / kBucketMs);
    ++histogram_[std::min(bucket, kBuckets - 1)];
    if (!drawn) return;
    ++framesDrawn_;
    drawCalls_ += frame.drawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, frame.drawCalls);
    instancedDraws_ += frame.instancedDraws;
    stateChanges_ += frame.stateChanges;
}

double FrameStatsLog::meanDrawCalls() const {
    return framesDrawn_ ? static_cast<double>(drawCalls_) / framesDrawn_ : 0.0;
}

double FrameStatsLog::meanFrameMs() const {
    return frames_ ? frameMs_ / frames_ : 0.0;
}

double FrameStatsLog::p99FrameMs() const {
    if (frames_ == 0) return 0.0;
    // The smallest bucket edge with at least 99 % of the frames at or below it.
    const auto needed = static_cast<uint64_t>(frames_) * 99;
    // Whole numbers keep the 99 % test exact: for 200 frames `needed` is 19800, reached once 198
    // are seen.
    uint64_t seen = 0;
    for (size_t i = 0; i < kBuckets; ++i) {
        seen += histogram_[i];
        if (seen * 100 >= needed) return static_cast<double>(i + 1) * kBucketMs;
    }
    return static_cast<double>(kBuckets) * kBucketMs;
}

std::string FrameStatsLog::summaryJson() const {
    const double perFrame = framesDrawn_ ? 1.0 / framesDrawn_ : 0.0;
    char line[512];
    std::snprintf(
        line, sizeof line,
        "{\"frames\":%d,\"framesDrawn\":%d,\"drawCalls\":{\"mean\":%.2f,\"max\":%d},"
        "\"instancedDraws\":%.2f,"
        "\"stateChanges\":%.2f,\"frameMs\":{\"mean\":%.3f,\"p99\":%.1f},\"peakRssKb\":%ld}",
        frames_, framesDrawn_, meanDrawCalls(), maxDrawCalls_,
        static_cast<double>(instancedDraws_) * perFrame,
        static_cast<double>(stateChanges_) * perFrame, meanFrameMs(), p99FrameMs(),
        peakResidentKb());
    return line;
}

long peakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // KiB on Linux
}
