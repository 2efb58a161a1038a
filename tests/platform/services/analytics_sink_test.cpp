// The analytics file: whole lines in order, kept across restarts, never a torn line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_event.h"
#include "platform/services/analytics_sink.h"

namespace {

struct AnalyticsFile : testing::Test {
    std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) /
        (std::string("analytics-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = folder / "analytics.jsonl";
    Log::Capture log;

    AnalyticsFile() { std::filesystem::remove_all(folder); }
    ~AnalyticsFile() override { std::filesystem::remove_all(folder); }

    std::string contents() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every line parsed; a line that is not a JSON object fails the test.
    std::vector<Json> lines() const {
        std::vector<Json> parsed;
        std::istringstream in(contents());
        for (std::string line; std::getline(in, line);) {
            JsonReadResult read = readJson(line);
            EXPECT_TRUE(read && read.value.is_object()) << line;
            parsed.push_back(read.value);
        }
        return parsed;
    }
};

TEST_F(AnalyticsFile, HoldsOneCompactObjectPerEventInOrderAndLogsEach) {
    AnalyticsSink sink(folder);
    ASSERT_EQ(sink.error(), "");
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    sink.send(progressionEvent(ProgressionStatus::Complete, "Level 3 - Qel0003", 0));
    sink.send(progressionEvent(ProgressionStatus::Fail, "Level 4 - \"Qel\"\n0004", 0));

    EXPECT_EQ(
        contents(),
        "{\"event\":\"progression\",\"status\":\"start\",\"name\":\"Tutorial\"}\n"
        "{\"event\":\"progression\",\"status\":\"complete\",\"name\":\"Level 3 - Qel0003\","
        "\"score\":0}\n"
        "{\"event\":\"progression\",\"status\":\"fail\",\"name\":\"Level 4 - \\\"Qel\\\"\\n0004\","
        "\"score\":0}\n");
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_TRUE(log.contains(
        "Analytics: {\"event\":\"progression\",\"status\":\"start\",\"name\":\"Tutorial\"}"));
}

TEST_F(AnalyticsFile, SurvivesARestartAndAppendsAfterTheOldLines) {
    AnalyticsSink(folder).send(progressionEvent(ProgressionStatus::Start, "Level 1 - Qel0001"));
    {
        AnalyticsSink restarted(folder);
        restarted.send(progressionEvent(ProgressionStatus::Complete, "Level 1 - Qel0001", 0));
        restarted.send({{"event", "custom"}, {"name", "other kinds fit too"}});
    }
    const std::vector<Json> events = lines();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["status"], "start");
    EXPECT_EQ(events[1]["status"], "complete");
    EXPECT_EQ(events[2]["event"], "custom");
}

TEST_F(AnalyticsFile, AnUnfinishedLastLineFromACrashIsDroppedAtOpen) {
    std::filesystem::create_directories(folder);
    std::ofstream(file, std::ios::binary) << "{\"event\":\"progression\"}\n{\"event\":\"prog";
    AnalyticsSink sink(folder);
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    const std::vector<Json> events = lines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "Tutorial");
    EXPECT_TRUE(log.contains("analytics: " + file.string() +
                             ": dropped an unfinished last line of 14 bytes"));
}

TEST_F(AnalyticsFile, AFileOfOneUnfinishedLineIsEmptied) {
    std::filesystem::create_directories(folder);
    std::ofstream(file, std::ios::binary) << std::string(10000, 'x');  // longer than a read chunk
    AnalyticsSink sink(folder);
    EXPECT_EQ(contents(), "");
}

TEST_F(AnalyticsFile, ADataDirectoryThatCannotHoldTheFileIsReportedAndEventsStillLogged) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    AnalyticsSink sink(folder);
    EXPECT_NE(sink.error().find(file.string()), std::string::npos) << sink.error();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    EXPECT_TRUE(log.contains("analytics: " + sink.error()));
    EXPECT_TRUE(
        log.contains("Analytics: {\"event\":\"progression\",\"status\":\"start\","
                     "\"name\":\"Tutorial\"}"));
}

TEST_F(AnalyticsFile, AMissingDataDirectoryIsMade) {
    AnalyticsSink(folder / "deeper").send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    EXPECT_TRUE(std::filesystem::exists(folder / "deeper" / "analytics.jsonl"));
}

TEST(AnalyticsSinkWithoutFolder, OnlyLogs) {
    Log::Capture log;
    AnalyticsSink sink(std::nullopt);
    sink.send(progressionEvent(ProgressionStatus::Fail, "Level 2 - Qel0002", 0));
    EXPECT_EQ(sink.error(), "");
    EXPECT_TRUE(
        log.contains("Analytics: {\"event\":\"progression\",\"status\":\"fail\","
                     "\"name\":\"Level 2 - Qel0002\",\"score\":0}"));
}

}  // namespace
