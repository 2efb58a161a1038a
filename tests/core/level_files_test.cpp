// Level files on disk: the size bound and the walk of a folder.
#include "core/level_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/temp_folder.h"

// Files written to a temporary folder are read back through readLevelFile, which yields either the
// text or an error message, and a small tree is listed through levelFilesIn, which yields the
// files found and the paths it could not read. Failures are compared by their exact wording.
TEST(LevelFiles, TheSizeBoundIsInclusive) {
    TempFolder folder;
    folder.write("at.json", std::string(maxLevelFileBytes, ' '));
    folder.write("over.json", std::string(maxLevelFileBytes + 1, ' '));

    const LevelFileRead at = readLevelFile(folder.path() / "at.json");
    ASSERT_TRUE(at.text) << at.error;
    EXPECT_EQ(at.text->size(), maxLevelFileBytes);

    const LevelFileRead over = readLevelFile(folder.path() / "over.json");
    EXPECT_FALSE(over.text);
    EXPECT_EQ(over.error, "16777217 bytes, more than the 16777216 a level file may have");
}

TEST(LevelFiles, AFolderOrAMissingPathIsNoLevelFile) {
    TempFolder folder;
    EXPECT_EQ(readLevelFile(folder.path()).error, "not a regular file");
    EXPECT_EQ(readLevelFile(folder.path() / "none.json").error, "No such file or directory");
}

TEST(LevelFiles, TheWalkFindsJsonFilesInEverySubfolderButHiddenOnesInPathOrder) {
    TempFolder folder;
    for (const char* name : {"b/2.json", "a/deep/1.json", "a/0.json", "a/notes.txt", "c.json",
                             "a/.backup/0.json.000001.json"})
        folder.write(name, "{}");
    // The text file fails on its extension, and the backup ends in .json but lies under a dot
    // folder. Whole paths are compared, so a/0.json precedes a/deep/1.json.
    const LevelFolderListing listing = levelFilesIn(folder.path());
    EXPECT_TRUE(listing.unreadable.empty());
    const std::vector<std::filesystem::path> expected{
        folder.path() / "a/0.json", folder.path() / "a/deep/1.json", folder.path() / "b/2.json",
        folder.path() / "c.json"};
    EXPECT_EQ(listing.files, expected);

    const LevelFolderListing missing = levelFilesIn(folder.path() / "none");
    // A missing root gives one unreadable entry with its reason, not an empty listing.
    ASSERT_EQ(missing.unreadable.size(), 1u);
    EXPECT_EQ(missing.unreadable[0].reason, "No such file or directory");
}
