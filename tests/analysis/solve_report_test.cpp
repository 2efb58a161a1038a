/*
 * Small levels written as JSON are solved through solveLevel, and the tests check the par, the
 * warnings and the one-line summary that come back. The summary wording is also checked on a
 * hand-filled SolveResult, with no search involved. The last tests split a level into its base and
 * alternatives with levelVersions and check only how each version was read, without solving any.
 */
#include "analysis/solver/solve_report.h"

#include <gtest/gtest.h>

#include "analysis/solver/level_versions.h"
#include "level_fixture.h"

namespace {
// Matches a fragment anywhere in a warning, so the wording around it may change without failing a
// test.
bool mentions(const LevelSolveReport& report, const std::string& text) {
    for (const std::string& warning : report.warnings)
        if (warning.find(text) != std::string::npos) return true;
    return false;
}

TEST(SolveReport, GivesTheParWithoutWarningsForAFairLevel) {
    const LevelSolveReport report =
        solveLevel(levelFromJson(R"({"gridData":[[101,101,101],[1,1,101]],
            "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],"colorData":[{"drawCol":"PINK"}]})"),
                   {});
    // The sponge slides right to column 2, then down to row 1: two swipes, as the cells coded 1
    // block any other way.
    EXPECT_EQ(report.par, 2);
    EXPECT_TRUE(report.warnings.empty());
    // The state count is pinned too, so a change to the search can fail here while the par stays
    // 2.
    EXPECT_EQ(solveSummary(report.result), "solvable, par 2 (3 states)");
}

TEST(SolveReport, WarnsWhenTheFirstSwipeSolves) {
    const LevelSolveReport report = solveLevel(levelFromJson(R"({"gridData":[[101,101,101]],
            "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],"colorData":[{"drawCol":"PINK"}]})"),
                                               {});
    EXPECT_EQ(report.par, 1);
    EXPECT_TRUE(mentions(report, "solved by its first swipe"));
}

TEST(SolveReport, NamesTilesNoSpongeCanReachOrPaint) {
    const LevelSolveReport report = solveLevel(levelFromJson(R"({"gridData":[[101,101,1,101,102]],
            "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],
            "colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}]})"),
                                               {});
    EXPECT_EQ(report.result.status, SolveStatus::Unsolvable);
    EXPECT_EQ(report.par, -1);
    // The cell coded 1 at column 2 stops the slide, cutting off columns 3 and 4. Column 4 also
    // needs 102, which no sponge carries, so it appears in both warnings.
    EXPECT_TRUE(mentions(report, "no sponge can reach 2 tiles: row 0, column 3; row 0, column 4"));
    EXPECT_TRUE(mentions(
        report, "no sponge carries the goal colour and pattern of 1 tile: row 0, column 4"));
}

TEST(SolveReport, SummaryNamesTheLimitThatStoppedTheSearch) {
    // A default result already reads as unknown, so only the count has to be set.
    SolveResult result;
    result.states = 50;
    EXPECT_EQ(solveSummary(result), "unknown: the states limit was reached after 50 states");
    result.timedOut = true;
    // The time limit takes precedence in the wording, and the state count is still given.
    EXPECT_EQ(solveSummary(result), "unknown: the time limit was reached after 50 states");
}

TEST(LevelVersions, ListsTheBaseThenEachAlternative) {
    const LevelDocument base = levelFromJson(R"({"gridData":[[101,101]],
        "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],"colorData":[{"drawCol":"PINK"}],
        "alternatives":[{"difficulty":1,"levelString":"{\"gridData\":[[101,101,101]],\"drawObjData\":[{\"xInd\":0,\"yInd\":2,\"colorCode\":101}],\"colorData\":[{\"drawCol\":\"TEAL\"}]}","break":"!"}]})");
    const std::vector<LevelVersion> versions = levelVersions(base);
    // This must stop the test on failure, since the lines below index both versions.
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].name, "base");
    EXPECT_EQ(versions[0].read.document.grid.cols, 2);
    EXPECT_EQ(versions[1].name, "alternative 1");
    ASSERT_TRUE(versions[1].read.usable());
    // The widths, 2 and 3, tell the base's grid from the alternative's.
    EXPECT_EQ(versions[1].read.document.grid.cols, 3);
}

// An alternative is played as a whole document whose own alternatives are never read, so a
// broken one inside it must not keep that version from being solved.
TEST(LevelVersions, ReadsAnAlternativeAsItIsPlayed) {
    const LevelDocument base = levelFromJson(R"({"gridData":[[101,101]],
        "drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],"colorData":[{"drawCol":"PINK"}],
        "alternatives":[{"difficulty":1,"levelString":"{\"gridData\":[[101,101,101]],\"drawObjData\":[{\"xInd\":0,\"yInd\":2,\"colorCode\":101}],\"colorData\":[{\"drawCol\":\"TEAL\"}],\"alternatives\":[{\"levelString\":\"{\"}]}","break":"!"}]})");
    const std::vector<LevelVersion> versions = levelVersions(base);
    // The nested alternative, whose text is a lone opening brace, does not add a third version.
    ASSERT_EQ(versions.size(), 2u);
    // The streamed message is evaluated only on failure, so errors[0] is not read for a usable
    // version.
    EXPECT_TRUE(versions[1].read.usable()) << versions[1].read.errors[0].where;
    EXPECT_EQ(versions[1].read.document.grid.cols, 3);
}
}  // namespace
