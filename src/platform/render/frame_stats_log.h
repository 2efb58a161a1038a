#pragma once
// FrameStatsLog: the statistics of every frame of a run, summed up so that a benchmark or a maker
// can read them (`daub --stats`). Frame times go into 0.1 ms buckets, so a long run keeps a fixed
// size and still gives a 99th percentile. A frame whose picture was the one on screen is counted
// among the frames, not among those drawn; draw counts are per frame drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

class FrameStatsLog {
public:
    void add(const FrameStats& frame, double frameMs, bool drawn = true);

    int frames() const { return frames_; }
    int framesDrawn() const { return framesDrawn_; }
    double meanDrawCalls() const;
    int maxDrawCalls() const { return maxDrawCalls_; }
    double meanFrameMs() const;
    // The frame time that 99 % of the frames stay within, to the bucket's upper edge.
    double p99FrameMs() const;

    // {"frames", "framesDrawn", "drawCalls": {"mean", "max"}, "instancedDraws", "stateChanges"
    // (means per frame), "frameMs": {"mean", "p99"}, "peakRssKb"} on one line.
    std::string summaryJson() const;

private:
    static constexpr double kBucketMs = 0.1;
    static constexpr size_t kBuckets = 10000;  // the last one holds everything from 999.9 ms

    int frames_ = 0;
    int framesDrawn_ = 0;
    int64_t drawCalls_ = 0;
    int maxDrawCalls_ = 0;
    int64_t instancedDraws_ = 0;
    int64_t stateChanges_ = 0;
    double frameMs_ = 0.0;
    std::vector<uint32_t> histogram_ = std::vector<uint32_t>(kBuckets, 0);
};

// The process's largest resident set so far, in KiB; 0 where the system does not say.
long peakResidentKb();
