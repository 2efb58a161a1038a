// daub replay --layout and --input, as a maker runs them.
#include <gtest/gtest.h>

#include "app/command_run.h"
#include "platform/json/json.h"

namespace {
// A 4 x 4 level whose one sponge stands in the top-right corner, kept apart from the pack.
const std::string kLevel =
    quotedForShell(std::string(DAUB_TEST_DATA) + "/levels/corner_sponge.json");
}  // namespace

// Checks the shape of the printed layout more than its numbers: the exact positions may change,
// but the members that a reader of the JSON relies on must be there.
TEST(ReplayLayout, NamesTheBoardThePageTheSpongesAndTheHud) {
    TempFolder folder;
    const CommandRun run =
        runDaub(folder, "replay " + kLevel + " --layout --size 540x1170 --after 0.2");
    // Stops here on failure, since the output would then not be worth parsing.
    ASSERT_EQ(run.code, 0) << run.err;
    const Json layout = Json::parse(run.out)["layout"];
    for (const char* member : {"board", "page", "safeArea"})
        for (const char* side : {"x", "y", "w", "h"})
            EXPECT_TRUE(layout[member][side].is_number()) << member << "." << side;
    // The safe area covers the whole 540 by 1170 window asked for.
    EXPECT_EQ(layout["safeArea"], Json::parse(R"({"x":0,"y":0,"w":540,"h":1170})"));
    EXPECT_EQ(layout["sponges"].size(), 1u);
    for (const char* control : {"settings", "retry", "level", "coins", "freeDraw", "hint"})
        EXPECT_TRUE(layout["hud"].contains(control)) << control;
    EXPECT_EQ(layout["hud"]["level"]["text"], "LEVEL 1");
    EXPECT_TRUE(layout["hud"]["level"]["fits"].is_boolean());
}

TEST(ReplayLayout, AScriptedSwipeMovesTheSponge) {
    TempFolder folder;
    // This run supplies both the place to press and the resting column to compare with. Neither
    // run gives a --size, so its coordinates also hold for the second.
    const CommandRun before = runDaub(folder, "replay " + kLevel + " --layout --after 0.2");
    ASSERT_EQ(before.code, 0) << before.err;
    const Json first = Json::parse(before.out)["layout"]["sponges"][0];
    // Half the width and height are added to x and y to press the middle of the sponge.
    const float x = first["x"].get<float>() + first["w"].get<float>() / 2;
    const float y = first["y"].get<float>() + first["h"].get<float>() / 2;
    // The level's one sponge stands in the top-right corner: it can go left.
    const auto point = [y](float at) { return std::to_string(at) + " " + std::to_string(y); };
    // Presses at 0.2, the time at which the layout was taken, then drags 300 to the left at an
    // unchanged height and lets go at 0.35.
    folder.write("swipe.txt", "0.2 press " + point(x) + "\n0.25 move " + point(x - 150) +
                                  "\n0.3 move " + point(x - 300) + "\n0.35 release " +
                                  point(x - 300) + "\n");
    const CommandRun swiped =
        runDaub(folder, "replay " + kLevel + " --input " +
                            quotedForShell((folder.path() / "swipe.txt").string()));
    ASSERT_EQ(swiped.code, 0) << swiped.err;
    const Json sponges = Json::parse(swiped.out)["sponges"];
    const Json still = Json::parse(before.out)["sponges"];
    EXPECT_EQ(still[0]["col"], 3);
    // From column 3 to column 0: the sponge slides across the whole row, not just one cell.
    EXPECT_EQ(sponges[0]["col"], 0);
}

// The first line of the script is good and the second is not, yet nothing is played: the whole
// script is checked first.
TEST(ReplayLayout, ABadScriptIsNamedAndPlaysNothing) {
    TempFolder folder;
    folder.write("bad.txt", "0 press 10 10\n0.1 tap 10 10\n");
    const std::string script = quotedForShell((folder.path() / "bad.txt").string());
    const CommandRun run = runDaub(folder, "replay " + kLevel + " --input " + script);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("bad.txt: line 2: expected press, move or release"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    // With --moves added, the same bad script gives 64 instead of 2, so the clash of options is
    // reported ahead of the script's fault.
    const CommandRun both =
        runDaub(folder, "replay " + kLevel + " --input " + script + " --moves 0:DOWN");
    EXPECT_EQ(both.code, 64) << both.err;
}
