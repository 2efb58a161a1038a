// daub capture: pictures written headless into the Assets folder in use, and refused where that
// folder cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/command_run.h"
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

}  // namespace
