// daub play as a maker runs it: one document in the window, a clear word where there is no
// display, and the player's saved progress left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_run.h"

namespace {
// Runs daub with its environment set by an env prefix, which decides whether a display can be
// found and where saved files would go. The first two tests differ in the video driver alone: with
// none named the run is refused, with offscreen named it plays its frames. The other two check
// that trying a document leaves no files behind and that a bad document is reported ahead of a
// missing display.
const std::string kBoard = DAUB_TEST_DATA "/boards/board_14x14_four_sponges.json";

// No display server and no driver asked for: SDL falls back to one that shows nothing.
const std::string kNoDisplay =
    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
    "ALSOFT_DRIVERS=null ";
// Extends the same env call, so the driver is first unset and then assigned; kNoDisplay must stay
// defined above this line and keep its trailing space.
const std::string kOffscreenOnPurpose = kNoDisplay + "SDL_VIDEODRIVER=offscreen ";

TEST(PlayCommand, WithoutADisplayItSaysSoAndSuggestsHeadless) {
    TempFolder folder;
    // The empty command starts the game itself, which must refuse in the same way as play.
    for (const std::string& command : {"play " + quotedForShell(kBoard), std::string()}) {
        const CommandRun run =
            runDaub(folder, command + " --frames 3 --data-dir " + quotedForShell(folder.path()),
                    kNoDisplay);
        EXPECT_EQ(run.code, 2) << command << run.err;
        EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    }
}

TEST(PlayCommand, AnOffscreenDriverAskedForOnPurposeStillRuns) {
    TempFolder folder;
    const CommandRun run = runDaub(folder, "play " + quotedForShell(kBoard) + " --frames 3 --stats",
                                   kOffscreenOnPurpose);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"frames\":3"), std::string::npos) << run.out;
}

TEST(PlayCommand, ATryLeavesThePlayersProgressAlone) {
    TempFolder folder;
    // The home, data and state paths all point into the folder, so anything saved would show up
    // there. Passing --data-dir would send it elsewhere and make the checks below meaningless.
    const std::string home = quotedForShell(folder.path().string());
    const CommandRun run =
        runDaub(folder, "play " + quotedForShell(kBoard) + " --headless --frames 30",
                "env HOME=" + home + " XDG_DATA_HOME=" + home + "/data XDG_STATE_HOME=" + home +
                    "/state SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data")) << "progress was written";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "state")) << "a log was written";
}

TEST(PlayCommand, ABadDocumentIsNamedBeforeAnyWindow) {
    TempFolder folder;
    const std::filesystem::path bad = folder.path() / "bad.json";
    folder.write("bad.json", "{\"gridData\": 3}");
    // A missing display also exits 2, so the code cannot tell the two apart. Running without one
    // and finding no word of it shows that the document is checked first.
    const CommandRun run = runDaub(folder, "play " + quotedForShell(bad.string()), kNoDisplay);
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find(bad.string()), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no display"), std::string::npos) << run.err;
}
}  // namespace
