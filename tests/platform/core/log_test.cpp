// The log's capture keeps what is written and at which level.
#include <gtest/gtest.h>

#include "platform/core/log.h"

TEST(Log, CaptureKeepsLinesAndLevels) {
    Log::Capture capture;
    Log::info("plain line");
    Log::warning("Auto next has been disabled, because there is only one music clip");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("plain line"));
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
}
