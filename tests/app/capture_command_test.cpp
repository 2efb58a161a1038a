// daub capture: pictures written headless beside their documents, every unusable document named
// and the others still captured; daub replay's last frame. (A folder that cannot be written: the
// makers' commands' test.)
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/command_run.h"
#include "platform/json/json.h"
#include "platform/render/texture.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

const fs::path kSourceAssets = DAUB_SOURCE_ASSETS;

// A maker's folder holding one level of the pack.
fs::path makersFolder(const TempFolder& folder) {
    const fs::path mine = folder.path() / "mine";
    fs::create_directories(mine);
    fs::copy_file(kSourceAssets / "Resources/Levels/MAIN_LEVELS/Qel0001.json",
                  mine / "Qel0001.json");
    return mine;
}

TEST(CaptureCommand, WritesTheLevelsPictureBesideItWithItsTilesInTheMiddle) {
    TempFolder folder;
    const fs::path level = makersFolder(folder) / "Qel0001.json";
    const CommandRun run = runDaub(folder, "capture " + quotedForShell(level.string()));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("capture 1/1 Qel0001\n"), std::string::npos) << run.err;
    std::string error;
    const auto picture = Texture::loadPng((level.parent_path() / "Qel0001.png").string(), &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 1170);
    // The scene's background at the corner; the level's tiles, lighter or darker, cover a part of
    // the middle of the picture.
    const Color background = picture->pixel(2, 2);
    const auto differs = [&](Color c) {
        return std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                   std::abs(c.b - background.b) >
               0.04f;
    };
    EXPECT_FALSE(differs(picture->pixel(picture->width() - 3, 2))) << "the other corner";
    int tilePixels = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) tilePixels += differs(picture->pixel(x, y));
    EXPECT_GT(tilePixels, picture->width() * picture->height() / 50);
}

TEST(CaptureCommand, AFolderWithoutDocumentsIsNamedAndNothingIsWritten) {
    TempFolder folder;
    const fs::path mine = makersFolder(folder);
    const fs::path empty = folder.path() / "empty";
    fs::create_directories(empty);
    const CommandRun run = runDaub(
        folder, "capture " + quotedForShell(mine.string()) + " " + quotedForShell(empty.string()));
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(empty.string() + ": holds no level documents"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(mine / "Qel0001.png"));
}

// The game would count the empty board of a document it cannot use as won and leave the scene
// before the picture: each such document is named with its fault, the others are still captured.
TEST(CaptureCommand, BrokenAndUnreadableDocumentsAreNamedAndTheOthersCaptured) {
    TempFolder folder;
    const fs::path mine = makersFolder(folder);
    const fs::path good = mine / "Qel0001.json";
    const fs::path broken = mine / "broken.json";
    std::ofstream(broken) << R"({"gridData":[[101,101]],"colorData":[{"drawCol":"RED"}],)"
                             R"("drawObjData":[{"xInd":5,"yInd":0,"colorCode":101}]})";
    const fs::path missing = mine / "none.json";
    const CommandRun run =
        runDaub(folder, "capture " + quotedForShell(broken.string()) + " " +
                            quotedForShell(missing.string()) + " " + quotedForShell(good.string()));
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(
        run.err.find(broken.string() + ": the sponge stands outside the grid (row 5, column 0) "
                                       "(drawObjData[0])"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(missing.string() + ": cannot be read: "), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(mine / "Qel0001.png")) << run.err;
    EXPECT_FALSE(fs::exists(mine / "broken.png"));
}

TEST(CaptureCommand, AllWithOneBrokenLevelInTheWorkspaceCapturesTheRest) {
    TempFolder folder;
    const fs::path workspace = folder.path() / "data/levels";
    fs::create_directories(workspace);
    fs::copy_file(kSourceAssets / "Resources/Levels/MAIN_LEVELS/Qel0001.json",
                  workspace / "Qel0001.json");
    std::ofstream(workspace / "Qel0002.json") << R"({"gridData":[[101]],"colorData":[]})";
    const CommandRun run =
        runDaub(folder, "--data-dir " + quotedForShell((folder.path() / "data").string()) +
                            " capture --all");
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find((workspace / "Qel0002.json").string() + ": "), std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(workspace / "Qel0001.png")) << run.err;
    EXPECT_FALSE(fs::exists(workspace / "Qel0002.png"));
}

// A sponge in the top-left corner of a 2 x 2 level swiped down paints the left column: on
// screen it is left, as the document has it, not mirrored.
TEST(ReplayScreenshot, PaintedTilesShowWhereTheDocumentPutsThem) {
    TempFolder folder;
    const fs::path level = folder.path() / "two.json";
    std::ofstream(level) << R"({"gridData":[[101,101],[101,101]],)"
                            R"("drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],)"
                            R"("colorData":[{"drawCol":"RED","colorCode":101}]})";
    const fs::path shot = folder.path() / "shot.png";
    const CommandRun run = runDaub(folder, "replay " + quotedForShell(level.string()) +
                                               " --moves 0:DOWN --after 0.5 --size 270x585"
                                               " --layout --screenshot " +
                                               quotedForShell(shot.string()));
    ASSERT_EQ(run.code, 0) << run.err;
    std::string error;
    const auto picture = Texture::loadPng(shot.string(), &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 270);
    EXPECT_EQ(picture->height(), 585);
    // The board's rectangle on the screen, away from the goal page above it.
    const Json board = Json::parse(run.out)["layout"]["board"];
    const int top = board["y"].get<int>(), bottom = top + board["h"].get<int>();
    const int left = board["x"].get<int>(), right = left + board["w"].get<int>();
    const int middle = (left + right) / 2;
    int redLeft = 0, redRight = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Screen rows from the top; the picture's rows from the bottom.
            const Color c = picture->pixel(x, picture->height() - 1 - y);
            if (c.r - c.g > 0.3f && c.r - c.b > 0.3f) ++(x < middle ? redLeft : redRight);
        }
    EXPECT_GT(redLeft, 400) << "the painted column and the sponge";
    EXPECT_LT(redRight, redLeft / 20);
}

}  // namespace
