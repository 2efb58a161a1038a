/*
 * Checks the index that lists the JSON documents under Resources, and how listing a folder makes
 * use of it. The first test compares the index made by the build with a walk of the source
 * folders. The others write a small tree of their own, with or without an index, and list its
 * folders through the resources service registered on the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/store/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesOf(const std::vector<TextAsset>& documents) {
    std::vector<std::string> names;
    for (const TextAsset& document : documents) names.push_back(document.name);
    return names;
}

// The index the build made lists every document under the Assets' Resources, and nothing else.
TEST(ResourceIndexTest, TheBuildsIndexListsEveryDocumentOfTheResourcesFolders) {
    const fs::path resources = fs::path(DAUB_SOURCE_ASSETS) / "Resources";
    std::vector<std::string> inFolders;
    for (const auto& entry : fs::recursive_directory_iterator(resources))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            inFolders.push_back(entry.path().lexically_relative(resources).generic_string());
    // A directory walk has no fixed order, so the paths are sorted before they are compared with
    // the index, which has to be sorted itself.
    std::sort(inFolders.begin(), inFolders.end());

    std::ifstream index(DAUB_RESOURCE_INDEX);
    ASSERT_TRUE(index.is_open()) << DAUB_RESOURCE_INDEX;
    std::vector<std::string> listed;
    for (std::string line; std::getline(index, line);) listed.push_back(line);
    EXPECT_EQ(listed, inFolders);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_GT(listed.size(), 100u);  // the pack's lists are in it, not only the tutorial
}

class IndexedResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // Written out of name order, so the sorted listings the tests expect cannot come from the
        // order of creation.
        for (const char* name : {"Qel0002", "Qel0001", "Unlisted"})
            folder.write(std::string("Assets/Resources/Levels/MAIN_LEVELS/") + name + ".json",
                         name);
        folder.write("secret.json", "outside Assets");
        engine.addService<ResourcesService>(folder.path() / "Assets");
    }
    void writeIndex(std::string_view lines) {
        // The index lies directly in Resources, and its lines are paths relative to that folder.
        folder.write(fs::path("Assets/Resources") / Resources::kIndexFile, lines);
    }

    TempFolder folder;
    Engine engine;
};

TEST_F(IndexedResourcesTest, WithNoIndexTheFolderIsListed) {
    EXPECT_EQ(namesOf(Resources::listDocuments("Levels/MAIN_LEVELS")),
              (std::vector<std::string>{"Qel0001", "Qel0002", "Unlisted"}));
}

TEST_F(IndexedResourcesTest, WithAnIndexTheFolderHoldsWhatItLists) {
    // Qel0002 is listed before Qel0001, yet the listing comes back in name order. Unlisted.json is
    // on disk but has no line here, so it is left out.
    writeIndex(
        "Levels/MAIN_LEVELS/Qel0002.json\n"
        "Levels/MAIN_LEVELS/Qel0001.json\n"
        "Levels/MAIN_LEVELS/Gone.json\n"             // listed, not packaged: skipped
        "Levels/MAIN_LEVELS/Old/Qel0000.json\n"      // a subfolder's
        "Levels/MAIN_LEVELS/../../../secret.json\n"  // climbs out: never read
        "Levels/HARD_LEVELS/Qel0001.json\n");
    Log::Capture log;
    // A trailing slash, a leading dot and a doubled slash all name the same folder.
    for (std::string_view folderName :
         {"Levels/MAIN_LEVELS", "Levels/MAIN_LEVELS/", "./Levels//MAIN_LEVELS"})
        EXPECT_EQ(namesOf(Resources::listDocuments(folderName)),
                  (std::vector<std::string>{"Qel0001", "Qel0002"}))
            << folderName;
    // The only line for HARD_LEVELS has no file behind it, and Levels has documents only in its
    // subfolders, so both are empty without a log line.
    EXPECT_TRUE(Resources::listDocuments("Levels/HARD_LEVELS").empty());
    EXPECT_TRUE(Resources::listDocuments("Levels").empty());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
