// A container's CPU quota, read from the cgroup files' text, rounded up to whole CPUs.
#include "platform/core/cpu_quota.h"

#include <gtest/gtest.h>

namespace {

TEST(CpuQuota, CpuMaxAndCfsTextsGiveWholeCpusOrNoLimit) {
    struct Case {
        const char* cpuMax;
        std::optional<int> cpus;
    };
    const Case cases[] = {
        {"max 100000\n", std::nullopt},                        // no limit
        {"200000 100000\n", 2},         {"250000 100000", 3},  // part of a CPU still runs a thread
        {"5000 100000\n", 1},           {"0 100000", std::nullopt},   {"", std::nullopt},
        {"200000", std::nullopt},       {"2e5 100000", std::nullopt}, {"200000 0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpuQuota::fromCpuMax(c.cpuMax), c.cpus) << '"' << c.cpuMax << '"';
    EXPECT_EQ(CpuQuota::fromCfs("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(CpuQuota::fromCfs("150000\n", "100000\n"), 2);
    EXPECT_EQ(CpuQuota::fromCfs("x", "100000"), std::nullopt);
}

}  // namespace
