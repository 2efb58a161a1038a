// daub capture: pictures written headless into the Assets folder in use, and refused where that
// folder cannot be written; daub replay's last frame.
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

// A writable Assets folder of the test's own, holding the pack's documents.
fs::path assetsCopy(const TempFolder& folder) {
    const fs::path assets = folder.path() / "Assets";
    fs::create_directories(assets);
    fs::copy(kSourceAssets / "Resources", assets / "Resources", fs::copy_options::recursive);
    return assets;
}

TEST(CaptureCommand, WritesTheLevelsPictureWithItsTilesInTheMiddle) {
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::path level = kSourceAssets / "Resources/Levels/MAIN_LEVELS/Qel0001.json";
    const CommandRun run = runDaub(folder, "--assets " + quotedForShell(assets.string()) +
                                               " capture " + quotedForShell(level.string()));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("capture 1/1 Qel0001\n"), std::string::npos) << run.err;
    std::string error;
    const auto picture = Texture::loadPng((assets / "LevelImgs/Qel0001.png").string(), &error);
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

TEST(CaptureCommand, AnUnreadableDocumentIsNamedAndNothingIsWritten) {
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::path missing = folder.path() / "none.json";
    const CommandRun run = runDaub(folder, "--assets " + quotedForShell(assets.string()) +
                                               " capture " + quotedForShell(missing.string()));
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(missing.string() + ": "), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(assets / "LevelImgs"));
}

TEST(CaptureCommand, AReadOnlyAssetsFolderIsRefused) {
    const std::optional<std::string> prefix = unprivileged();
    if (!prefix) GTEST_SKIP() << "running as root, and daub cannot be run as nobody";
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::perms readable =
        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.path(), readable);
    fs::permissions(assets, readable);
    const CommandRun run =
        runDaub(folder, "--assets " + quotedForShell(assets.string()) + " capture --all", *prefix);
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find(assets.string() + ": the Assets folder is not writable (--assets)"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(assets / "LevelImgs"));
}

// The game would count the empty board of a document it cannot use as won and leave the scene
// before the picture: each such document is named with its fault, the others are still captured.
TEST(CaptureCommand, BrokenAndUnreadableDocumentsAreNamedAndTheOthersCaptured) {
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::path good = kSourceAssets / "Resources/Levels/MAIN_LEVELS/Qel0001.json";
    const fs::path broken = folder.path() / "broken.json";
    std::ofstream(broken) << R"({"gridData":[[101,101]],"colorData":[{"drawCol":"RED"}],)"
                             R"("drawObjData":[{"xInd":5,"yInd":0,"colorCode":101}]})";
    const fs::path missing = folder.path() / "none.json";
    const CommandRun run =
        runDaub(folder, "--assets " + quotedForShell(assets.string()) + " capture " +
                            quotedForShell(broken.string()) + " " +
                            quotedForShell(missing.string()) + " " + quotedForShell(good.string()));
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(
        run.err.find(broken.string() + ": the sponge stands outside the grid (row 5, column 0) "
                                       "(drawObjData[0])"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(missing.string() + ": cannot be read: "), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(assets / "LevelImgs/Qel0001.png")) << run.err;
    EXPECT_FALSE(fs::exists(assets / "LevelImgs/broken.png"));
}

TEST(CaptureCommand, AllWithOneBrokenLevelInTheMainListCapturesTheRest) {
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::path main = assets / "Resources/Levels/MAIN_LEVELS";
    for (const auto& entry : fs::directory_iterator(main))
        if (entry.path().stem() > "Qel0002") fs::remove(entry.path());
    std::ofstream(main / "Qel0002.json") << R"({"gridData":[[101]],"colorData":[]})";
    const CommandRun run =
        runDaub(folder, "--assets " + quotedForShell(assets.string()) + " capture --all");
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find((main / "Qel0002.json").string() + ": "), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(assets / "LevelImgs/Qel0001.png")) << run.err;
    EXPECT_FALSE(fs::exists(assets / "LevelImgs/Qel0002.png"));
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
