// daub autoplay: the road from a fresh store, won level after level; with a data folder the next
// run goes on from the stored level, and the folder's analytics hold what the summary counts.
#include <gtest/gtest.h>

#include <fstream>

#include "app/command_run.h"
#include "platform/json/json.h"

namespace {

Json summaryOf(const CommandRun& run) {
    const JsonReadResult read = readJson(run.out);
    EXPECT_TRUE(read) << run.out << run.err;
    return read ? read.value : Json::object();
}

int linesIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

bool reportedAs(const std::filesystem::path& analytics, const std::string& status,
                const std::string& level) {
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"status\":\"" + status + "\",\"name\":\"" + level + " - ") !=
            std::string::npos)
            return true;
    return false;
}

bool reported(const std::filesystem::path& analytics, const std::string& level) {
    return reportedAs(analytics, "complete", level);
}

// The hard slots come at levels 10, 20 and 30: the road takes the first offer, declines the
// second (so level 20 is never played, only reported as skipped) and takes the third.
TEST(Autoplay, ThirtyLevelsFromAFreshStoreAreAllWonWithHardOffersTakenAndDeclinedInTurn) {
    TempFolder folder;
    const std::string data = quotedForShell((folder.path() / "data").string());
    const CommandRun run = runDaub(folder, "autoplay --levels 30 --seed 5 --data-dir " + data);
    EXPECT_EQ(run.code, 0) << run.err;
    const Json summary = summaryOf(run);
    EXPECT_EQ(summary.value("levelsPlayed", 0), 30);
    EXPECT_EQ(summary.value("wins", 0), 30);
    EXPECT_EQ(summary["failed"], Json::array());
    // The tutorial pays nothing; the first game scene gives 300 and every main win 300 more.
    EXPECT_EQ(summary.value("coins", 0), 300 + 29 * 300);
    EXPECT_GE(summary.value("analyticsEvents", 0), 60) << "a start and an end per level";
    EXPECT_GT(summary.value("peakRssKb", 0), 0);
    EXPECT_TRUE(run.err.empty()) << "no progress off a terminal: " << run.err;
    const std::filesystem::path analytics = folder.path() / "data" / "analytics.jsonl";
    EXPECT_TRUE(reported(analytics, "Level 9"));
    EXPECT_TRUE(reported(analytics, "Level 10")) << "the first offer is taken";
    EXPECT_FALSE(reportedAs(analytics, "start", "Level 20")) << "the second is declined";
    EXPECT_TRUE(reported(analytics, "Level 20")) << "and reported as the skipped hard level";
    EXPECT_TRUE(reported(analytics, "Level 21"));
    EXPECT_TRUE(reported(analytics, "Level 30")) << "the third is taken";
}

TEST(Autoplay, ADataFolderKeepsTheRoadForTheNextRun) {
    TempFolder folder;
    const std::string data = quotedForShell((folder.path() / "data").string());
    const CommandRun first = runDaub(folder, "autoplay --levels 3 --data-dir " + data);
    ASSERT_EQ(first.code, 0) << first.err;
    const CommandRun second = runDaub(folder, "autoplay --levels 2 --data-dir " + data);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(summaryOf(second).value("coins", 0), 300 + 4 * 300)
        << "the second run goes on through the map, past the tutorial";
    const int events = summaryOf(first).value("analyticsEvents", 0) +
                       summaryOf(second).value("analyticsEvents", 0);
    EXPECT_EQ(linesIn(folder.path() / "data" / "analytics.jsonl"), events);
}

}  // namespace
