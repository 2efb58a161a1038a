/*
 * Checks a batch of renames as one unit: it moves every file or none. A rotation of fifty names
 * must succeed although each new name is already in use, while batches that would lose or double a
 * file are refused before anything moves. A journal that cannot be read blocks both recovery and
 * new batches.
 */
#include "platform/files/rename_batch.h"

#include <gtest/gtest.h>

#include "platform/files/rename_batch_fixture.h"

namespace {

TEST_F(RenameBatchTest, RenamesAllAtOnceAndLeavesNoJournal) {
    std::string error;
    ASSERT_TRUE(Files::renameFiles(folder, rotation(), &error)) << error;
    // The snapshot lists hidden entries too, so equality also proves that no journal is left.
    EXPECT_EQ(snapshot(), rotated());
}

TEST_F(RenameBatchTest, ABatchThatWouldLoseOrDoubleAFileIsRefusedUntouched) {
    struct Case {
        const char* label;
        std::vector<Files::Rename> renames;
    };
    // The first case fails because the second file is not renamed itself; in the rotation a taken
    // name is free to use, as its holder moves away in the same batch.
    const std::vector<Case> cases = {
        {"onto a file that stays", {{levelName(1), levelName(2)}}},
        {"two files to one name", {{levelName(1), "X.json"}, {levelName(2), "X.json"}}},
        {"one file renamed twice", {{levelName(1), "X.json"}, {levelName(1), "Y.json"}}},
        {"a missing file", {{"Qel0099.json", "X.json"}}},
        {"the journal's own name", {{levelName(1), Files::kRenameJournal}}},
    };
    for (const Case& bad : cases) {
        std::string error;
        EXPECT_FALSE(Files::renameFiles(folder, bad.renames, &error)) << bad.label;
        EXPECT_NE(error.find(folder + ": "), std::string::npos) << bad.label << ": " << error;
        EXPECT_EQ(snapshot(), original) << bad.label;
    }
}

TEST_F(RenameBatchTest, AnUnreadableJournalMovesNothingAndStays) {
    put(Files::kRenameJournal, "not a journal");
    std::string error;
    EXPECT_FALSE(Files::recoverRenames(folder, &error));
    EXPECT_NE(error.find("unreadable"), std::string::npos) << error;
    EXPECT_FALSE(Files::renameFiles(folder, rotation(), &error));
    auto expected = original;
    expected[Files::kRenameJournal] = "not a journal";
    EXPECT_EQ(snapshot(), expected);
}

}  // namespace
