#include "platform/resources/assets_directory.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class AssetsDirectoryTest : public testing::Test {
protected:
    fs::path at(const fs::path& relative) const { return folder.path() / relative; }
    void makeAssets(const fs::path& relative) const {
        fs::create_directories(at(relative / "Resources"));
    }

    TempFolder folder;
};

TEST_F(AssetsDirectoryTest, AnOverrideWinsAndMustExist) {
    makeAssets("install/Assets");
    fs::create_directories(at("mine"));
    EXPECT_EQ(findAssetsDirectory(at("install/bin/daub"), at("mine"), at("source/Assets")),
              at("mine"));

    Log::Capture log;
    EXPECT_EQ(findAssetsDirectory(at("install/bin/daub"), at("missing"), at("install/Assets")),
              std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(at("missing").string()), std::string::npos);
}

TEST_F(AssetsDirectoryTest, FindsAssetsBesideTheExecutableOrAboveIt) {
    folder.write("install/bin/daub", "");
    makeAssets("install/Assets");
    EXPECT_EQ(findAssetsDirectory(at("install/bin/daub"), std::nullopt, {}), at("install/Assets"));

    makeAssets("install/bin/Assets");
    EXPECT_EQ(findAssetsDirectory(at("install/bin/daub"), std::nullopt, {}),
              at("install/bin/Assets"));
}

TEST_F(AssetsDirectoryTest, FollowsALinkedExecutableToItsRealFolder) {
    folder.write("install/bin/daub", "");
    makeAssets("install/Assets");
    fs::create_directories(at("links"));
    fs::create_symlink(at("install/bin/daub"), at("links/daub"));
    EXPECT_EQ(findAssetsDirectory(at("links/daub"), std::nullopt, {}), at("install/Assets"));
}

TEST_F(AssetsDirectoryTest, FallsBackToTheSourceTreePassingOverForeignAssetsFolders) {
    fs::create_directories(at("build/Assets"));  // no Resources inside: not ours
    makeAssets("source/Assets");
    EXPECT_EQ(findAssetsDirectory(at("build/src/app/daub"), std::nullopt, at("source/Assets")),
              at("source/Assets"));

    Log::Capture log;
    EXPECT_EQ(findAssetsDirectory(at("build/src/app/daub"), std::nullopt, at("nowhere")),
              std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
