/*
 * Exercises listing, writing and removing files by name in one temporary folder. Results are
 * compared with a snapshot that includes hidden entries, so a forgotten temporary file fails a
 * test as surely as wrong contents do. Write failures are forced through a hook that is called
 * with the number of each step and stops the write by returning false.
 */
#include "platform/files/folder_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/files_fixture.h"

namespace {

using FolderFilesTest = FilesTest;

TEST_F(FolderFilesTest, ListsOneFoldersPlainFilesOfTheExtensionInNameOrder) {
    // Written out of order so that the sorting shows. The last name contains .json but does not
    // end in it.
    for (const char* name : {"Qel0010.json", "Qel0002.json", "Qel0001.json", "notes.txt",
                             ".hidden.json", "Qel0003.json.tmpAbCdEf"})
        put(name, "x");
    // A folder is skipped even when its name ends in the extension, and the file put inside it
    // shows that the listing does not descend.
    std::filesystem::create_directory(std::filesystem::path(folder) / "sub.json");
    put("sub.json/Qel0004.json", "x");
    // The link is left out too; its target does not exist.
    std::filesystem::create_symlink(root / "elsewhere.json",
                                    std::filesystem::path(folder) / "link.json");
    EXPECT_EQ(Files::listFiles(folder, ".json"),
              (std::vector<std::string>{"Qel0001.json", "Qel0002.json", "Qel0010.json"}));
}

TEST_F(FolderFilesTest, AMissingFolderListsNothingAndSaysWhy) {
    std::string error;
    EXPECT_TRUE(Files::listFiles(folder + "/missing", ".json", &error).empty());
    EXPECT_NE(error.find("missing: cannot list the folder"), std::string::npos) << error;
}

TEST_F(FolderFilesTest, WritesReplacesAndRemovesByName) {
    std::string error;
    ASSERT_TRUE(Files::writeFile(folder, "Qel0001.json", {'a', 'b'}, &error)) << error;
    ASSERT_TRUE(Files::writeFile(folder, "Qel0001.json", {'c'}, &error)) << error;
    EXPECT_EQ(snapshot(), (std::map<std::string, std::string>{{"Qel0001.json", "c"}}));
    ASSERT_TRUE(Files::removeFile(folder, "Qel0001.json", &error)) << error;
    EXPECT_TRUE(snapshot().empty());
    // A second removal is an error, not a silent success.
    EXPECT_FALSE(Files::removeFile(folder, "Qel0001.json", &error));
    EXPECT_NE(error.find("Qel0001.json: cannot remove it"), std::string::npos) << error;
}

TEST_F(FolderFilesTest, AFailedWriteAtAnyStepLeavesTheOldFileAndNoTemporary) {
    put("Qel0001.json", "old");
    // Steps 0, 1 and 2 are refused in turn. The old text must survive a failure at the last of
    // them too.
    for (int failing = 0; failing < 3; ++failing) {
        std::string error;
        EXPECT_FALSE(Files::writeFile(folder, "Qel0001.json", {'n', 'e', 'w'}, &error,
                                      [&](int step) { return step != failing; }));
        EXPECT_NE(error.find("Qel0001.json"), std::string::npos) << error;
        EXPECT_EQ(snapshot(), (std::map<std::string, std::string>{{"Qel0001.json", "old"}}));
    }
}

}  // namespace
