/*
 * Checks how the assets folder is found from the executable's folder and an optional override, and
 * how an installed icon is found from the assets folder. Each test builds a small tree in a
 * temporary folder, runs the search on it and compares the returned path. A folder found by the
 * search counts only if it holds a Resources folder, while an override need only exist.
 */
#include "platform/resources/assets_directory.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class AssetsDirectoryTest : public testing::Test {
protected:
    fs::path at(const fs::path& relative) const { return folder.path() / relative; }
    // Making the nested folder also makes `relative` and its parents. Tests that need a folder the
    // search must reject call create_directories without Resources.
    void makeAssets(const fs::path& relative) const {
        fs::create_directories(at(relative / "Resources"));
    }

    TempFolder folder;
};

TEST_F(AssetsDirectoryTest, AnOverrideWinsAndMustExist) {
    makeAssets("install/Assets");
    // Without Resources inside, so the override is taken on its existence alone, ahead of a
    // complete install/Assets.
    fs::create_directories(at("mine"));
    EXPECT_EQ(findAssetsDirectory(at("install/bin"), at("mine")), at("mine"));

    Log::Capture log;
    // The search does not fall back to install/Assets here: a wrong override gives no folder and
    // one log line naming it.
    EXPECT_EQ(findAssetsDirectory(at("install/bin"), at("missing")), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(at("missing").string()), std::string::npos);
}

TEST_F(AssetsDirectoryTest, FindsTheInstalledShareFolderFirst) {
    makeAssets("prefix/share/daub");
    makeAssets("prefix/bin/Assets");
    // The folder as the system reports it, with a trailing separator.
    EXPECT_EQ(findAssetsDirectory(at("prefix/bin/"), std::nullopt), at("prefix/share/daub"));
    EXPECT_EQ(findAssetsDirectory(at("prefix/bin"), std::nullopt), at("prefix/share/daub"));
}

TEST_F(AssetsDirectoryTest, FindsAssetsBesideTheExecutableOrAboveIt) {
    fs::create_directories(at("build/bin"));
    fs::create_directories(at("build/share/daub"));  // no Resources inside: not an install
    makeAssets("build/Assets");
    EXPECT_EQ(findAssetsDirectory(at("build/bin/"), std::nullopt), at("build/Assets"));

    makeAssets("build/bin/Assets");
    EXPECT_EQ(findAssetsDirectory(at("build/bin"), std::nullopt), at("build/bin/Assets"));
}

TEST_F(AssetsDirectoryTest, FollowsALinkedFolderToItsRealOne) {
    makeAssets("install/Assets");
    fs::create_directories(at("install/bin"));
    // Nothing lies beside the link itself, so install/Assets is reached only by resolving the link
    // to install/bin before going up.
    fs::create_directory_symlink(at("install/bin"), at("linked-bin"));
    EXPECT_EQ(findAssetsDirectory(at("linked-bin"), std::nullopt), at("install/Assets"));
}

TEST_F(AssetsDirectoryTest, PassesOverForeignAssetsFoldersAndKnowsNoSourceTree) {
    fs::create_directories(at("build/Assets"));  // no Resources inside: not ours
    makeAssets("source/Assets");
    Log::Capture log;
    EXPECT_EQ(findAssetsDirectory(at("build/src/app"), std::nullopt), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);

    fs::create_directories(at("build/src/app"));
    fs::create_directory_symlink(at("source/Assets"), at("build/src/Assets"));
    // The path returned is the link's own, not source/Assets behind it.
    EXPECT_EQ(findAssetsDirectory(at("build/src/app"), std::nullopt), at("build/src/Assets"))
        << "a build tree's link to the source tree's Assets";
}

TEST_F(AssetsDirectoryTest, TheWindowIconIsTheInstalledOneBesideTheAssets) {
    makeAssets("prefix/share/daub");
    const fs::path icon = at("prefix/share/icons/hicolor/48x48/apps/io.daub.Daub.png");
    EXPECT_EQ(installedIconOf(at("prefix/share/daub"), "io.daub.Daub"), fs::path())
        << "not installed yet";
    folder.write(fs::relative(icon, folder.path()), "png");
    EXPECT_EQ(installedIconOf(at("prefix/share/daub"), "io.daub.Daub"), icon);
    EXPECT_EQ(installedIconOf(at("prefix/share/daub/"), "io.daub.Daub"), icon);
    EXPECT_EQ(installedIconOf(at("prefix/share/daub"), "other.App"), fs::path());

    // A build tree's Assets is a link to the source tree: the icon beside the link counts.
    makeAssets("source/Assets");
    fs::create_directories(at("build"));
    fs::create_directory_symlink(at("source/Assets"), at("build/Assets"));
    folder.write("build/icons/hicolor/48x48/apps/io.daub.Daub.png", "png");
    // Resolving the link first would lead to source/icons, which does not exist here.
    EXPECT_EQ(installedIconOf(at("build/Assets"), "io.daub.Daub"),
              at("build/icons/hicolor/48x48/apps/io.daub.Daub.png"));
}

}  // namespace
