// Saving over a level document keeps its earlier texts, the last ten of each document, in the
// document's own folder.
#include "authoring/level_file_backup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/folder_files.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Writes level documents into a temporary folder through writeLevelWithBackup, then reads back the
// documents and the backup folder. One test covers which earlier texts are kept, the other that a
// refused name leaves no trace on disk.
TEST(LevelFileBackup, EachSaveKeepsThePreviousTextAndTheLastTenStay) {
    TempFolder folder;
    const std::string levels = (folder.path() / "Levels/MAIN_LEVELS").string();
    fs::create_directories(levels);
    std::string error;
    // The first save has nothing to keep, so 13 saves produce 12 earlier texts. The last ten of
    // those are 3 to 12.
    for (int i = 1; i <= 13; ++i)
        ASSERT_TRUE(
            writeLevelWithBackup(levels, "Qel0001.json", "text " + std::to_string(i), &error))
            << error;
    // A first save of another document adds no backup, so the count below stays at ten.
    ASSERT_TRUE(writeLevelWithBackup(levels, "Qel0002.json", "other", &error)) << error;
    EXPECT_EQ(folder.read("Levels/MAIN_LEVELS/Qel0001.json"), "text 13");
    const std::string backups = backupFolderOf(levels);
    EXPECT_EQ(fs::path(backups), folder.path() / "Levels/MAIN_LEVELS/.backup");
    const auto kept = Files::listFiles(backups, ".json");
    ASSERT_EQ(kept.size(), static_cast<size_t>(kBackupsKept));
    EXPECT_EQ(folder.read(fs::path("Levels/MAIN_LEVELS/.backup") / kept.front()), "text 3");
    EXPECT_EQ(folder.read(fs::path("Levels/MAIN_LEVELS/.backup") / kept.back()), "text 12");
    // The folder's own documents are still its two levels: the backups are no level of it.
    EXPECT_EQ(Files::listFiles(levels, ".json").size(), 2u);
}

TEST(LevelFileBackup, AHostileNameTouchesNothing) {
    TempFolder folder;
    const std::string levels = (folder.path() / "Levels/MAIN_LEVELS").string();
    fs::create_directories(levels);
    // Each name is something other than a plain file name: a way up, an absolute path, a subfolder
    // or the parent itself.
    for (const char* name : {"../escape.json", "/abs.json", "a/b.json", ".."}) {
        std::string error;
        EXPECT_FALSE(writeLevelWithBackup(levels, name, "x", &error)) << name;
        EXPECT_NE(error.find(levels), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "Levels/escape.json"));
    // The refusal has to come before the backup folder is created.
    EXPECT_FALSE(fs::exists(folder.path() / "Levels/MAIN_LEVELS/.backup"));
}

}  // namespace
