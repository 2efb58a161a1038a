// Renumbering a folder pair of pictures and documents, through the crash-safe rename batch.
#include "authoring/rename_multiple_files.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/engine.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Mode = RenameMultipleFiles::ChangeNameMode;

class RenameMultipleFilesTest : public testing::Test {
protected:
    // A picture and a document for each name, each holding its own name as its contents.
    void pairs(std::initializer_list<const char*> names) const {
        for (const char* name : names) {
            // The contents stay with a file through a rename, so they later tell which old file
            // now has a given name.
            folder.write(std::string("img/") + name + ".png", name);
            folder.write(std::string("json/") + name + ".json", name);
        }
    }

    // Maps each file name to its contents. Folders are skipped, so one that merely has a
    // document's name is not listed.
    std::map<std::string, std::string> files(const char* sub) const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path() / sub))
            if (entry.is_regular_file())
                found[entry.path().filename().string()] =
                    folder.read(fs::path(sub) / entry.path().filename());
        return found;
    }

    // Passes the pictures first and the documents second; false means that the renumbering was
    // refused.
    bool renumber(int fromIndex) {
        return renamer.renumber((folder.path() / "img").string(), (folder.path() / "json").string(),
                                fromIndex);
    }

    TempFolder folder;
    Engine engine;
    // Built from the engine's active scene, so this member has to stay below the engine.
    RenameMultipleFiles& renamer =
        engine.activeScene().createNode("Renamer").addComponent<RenameMultipleFiles>();
};

TEST_F(RenameMultipleFilesTest, RenumberingFromTheGapClosesItInTheOldOrder) {
    pairs({"Qel0001", "Qel0002", "Qel0004", "Qel0005"});
    renamer.currentMode = Mode::REPLACE_NAME_ADD_PREFIX;
    // The index counts from 0, so the first two pairs keep their names. Qel0004 at index 2 gets
    // number 3, and Qel0005 at index 3 gets number 4.
    ASSERT_TRUE(renumber(2));
    // On each line the new name stands beside the old one, which proves the order as well as the
    // names.
    EXPECT_EQ(files("img"), (std::map<std::string, std::string>{{"Qel0001.png", "Qel0001"},
                                                                {"Qel0002.png", "Qel0002"},
                                                                {"Qel0003.png", "Qel0004"},
                                                                {"Qel0004.png", "Qel0005"}}));
    EXPECT_EQ(files("json"), (std::map<std::string, std::string>{{"Qel0001.json", "Qel0001"},
                                                                 {"Qel0002.json", "Qel0002"},
                                                                 {"Qel0003.json", "Qel0004"},
                                                                 {"Qel0004.json", "Qel0005"}}));
}

TEST_F(RenameMultipleFilesTest, TheNumberCanGoInFrontOfTheOldName) {
    pairs({"A", "B", "Level"});
    renamer.currentMode = Mode::ADD_NUM_TO_BEGINIG;
    // Level is at index 2, so its number is 3, and the padded "0003" goes in front of the old
    // name.
    ASSERT_TRUE(renumber(2));
    EXPECT_EQ(files("img").count("0003Level.png"), 1u);
    EXPECT_EQ(files("json").count("0003Level.json"), 1u);
}

TEST_F(RenameMultipleFilesTest, ANameHeldOutsideTheRenumberingRefusesBothFoldersUntouched) {
    // Closing the gap gives Qel0003 the name Qel0002, which a folder beside the documents holds.
    pairs({"Qel0001", "Qel0003"});
    // As a folder it is not one of the documents to renumber, yet it still occupies the name.
    fs::create_directory(folder.path() / "json/Qel0002.json");
    renamer.currentMode = Mode::REPLACE_NAME_ADD_PREFIX;
    // Qel0002.png is free, so the pictures alone could be renamed. They must stay as well, or the
    // pairs would come apart.
    const auto pictures = files("img"), documents = files("json");
    EXPECT_FALSE(renumber(1));
    EXPECT_EQ(files("img"), pictures);
    EXPECT_EQ(files("json"), documents);
}

TEST_F(RenameMultipleFilesTest, FoldersThatDoNotPairUpAreLeftAlone) {
    pairs({"Qel0001", "Qel0003"});
    // Makes three pictures against two documents, so the last picture has no partner.
    folder.write("img/Qel0004.png", "lonely");
    const auto pictures = files("img");
    EXPECT_FALSE(renumber(0));
    // Not even the pairs that do match may be renumbered.
    EXPECT_EQ(files("img"), pictures);
}

}  // namespace
