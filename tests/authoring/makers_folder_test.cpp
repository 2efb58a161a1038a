// The makers' scenes on a folder of levels of the maker's own: the editor saves into it with its
// backups inside it, the single-level scene pictures the level beside its document, and the board
// shows and renames what the folder holds; the Assets' main list is never touched.
#include "authoring/makers_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/image_grid_generator.h"
#include "authoring/level_editor.h"
#include "authoring/level_overview_controller.h"
#include "makers_fixture.h"
#include "platform/files/folder_files.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {
namespace fs = std::filesystem;

// Seeds a folder with two levels and their pictures, registers it as a MakersFolder service, and
// lists the main levels and pictures so that TearDown can compare them after each test.
class MakersFolderTest : public MakersTest {
protected:
    void SetUp() override {
        MakersTest::SetUp();
        fs::create_directories(mine());
        // Having Qel0001 and Qel0002 in place makes Qel0003 the next free number, which the saving
        // test relies on.
        for (const char* name : {"Qel0001", "Qel0002"}) {
            fs::copy_file(levels() / (std::string(name) + ".json"),
                          mine() / (std::string(name) + ".json"));
            fs::copy_file(pictures() / (std::string(name) + ".png"),
                          mine() / (std::string(name) + ".png"));
        }
        // Registered before a test opens its scene, so the scene's components can find the folder
        // from the start.
        engine.addService<MakersFolder>(mine());
        mainListBefore = Files::listFiles(levels().string(), ".json");
        picturesBefore = Files::listFiles(pictures().string(), ".png");
    }
    // These checks run after every test here, so a save, backup or rename that adds or removes a
    // file in the main list fails the test that did it.
    void TearDown() override {
        EXPECT_EQ(Files::listFiles(levels().string(), ".json"), mainListBefore);
        EXPECT_EQ(Files::listFiles(pictures().string(), ".png"), picturesBefore);
        EXPECT_FALSE(fs::exists(levels() / ".backup"));
    }
    fs::path mine() const { return folder.path() / "mine"; }

    std::vector<std::string> mainListBefore, picturesBefore;
};

TEST_F(MakersFolderTest, ANewLevelIsSavedNumberedAndPicturedInTheFolder) {
    Settings::setInt(Keys::currentEdit_ROW, 3);
    Settings::setInt(Keys::currentEdit_COL, 3);
    LevelEditor& editor = *open("LevelEditor").findComponent<LevelEditor>();
    ASSERT_TRUE(editor.saveLevel());
    EXPECT_EQ(fs::path(LevelEditor::lastSavedPath), mine() / "Qel0003.json");
    // The save leads on to the SingleLevel scene, and these steps give it time to open and write
    // the picture.
    stepSeconds(0.2);
    EXPECT_EQ(engine.activeScene().name(), "SingleLevel");
    EXPECT_TRUE(fs::exists(mine() / "Qel0003.png"));
}

TEST_F(MakersFolderTest, AnEditedLevelKeepsItsOldTextInTheFoldersBackup) {
    // Read before the save, because saving replaces this text and only the backup still holds it.
    const std::string old = folder.read("mine/Qel0002.json");
    LevelEditor::isEditingExistingLevel = true;
    Settings::setString(Keys::currentTestingLevel, "Qel0002");
    LevelEditor& editor = *open("LevelEditor").findComponent<LevelEditor>();
    ASSERT_TRUE(editor.saveLevel());
    const std::vector<std::string> backups =
        Files::listFiles((mine() / ".backup").string(), ".json");
    // Stops the test here unless there is exactly one backup, since the next line indexes the
    // first entry.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(folder.read(fs::path("mine/.backup") / backups[0]), old);
    EXPECT_FALSE(fs::exists(folder.path() / ".backup")) << "nothing above the maker's folder";
}

TEST_F(MakersFolderTest, TheBoardShowsAndMovesTheFoldersLevels) {
    Settings::setInt(Keys::currentOverviewState, 0);
    auto& board = *open("LevelOverview").findComponent<LevelOverviewController>();
    ASSERT_EQ(board.imGrGnrt->levelImgsList.size(), 2u);
    // Taken before the move, because afterwards the same text is expected under the second name:
    // position 0 goes to position 1, so Qel0001's content becomes Qel0002's.
    const std::string first = folder.read("mine/Qel0001.json");
    ASSERT_TRUE(board.moveLevel(0, 1));
    EXPECT_EQ(folder.read("mine/Qel0002.json"), first);
}

}  // namespace
