/*
 * Checks which file names the folder operations accept. A table of bad names goes through writing,
 * removing and renaming, and each call must fail with a message while the folder and a file
 * outside it stay as they were. The other tests call the name check directly with ordinary names
 * and with one of exactly the greatest length, and look at the text of a refusal.
 */
#include "platform/files/file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/files_fixture.h"
#include "platform/files/folder_files.h"
#include "platform/files/rename_batch.h"

namespace {

struct HostileName {
    const char* label;
    std::string name;
};

const std::vector<HostileName>& hostileNames() {
    // Static, so the returned reference stays valid. The NUL entry gives its length of 8, as the
    // string would otherwise end after "a". The symlink entry relies on the link made in SetUp.
    static const std::vector<HostileName> names = {
        {"empty", ""},
        {"parent", ".."},
        {"dots inside", "a..json"},
        {"self", "."},
        {"absolute", "/abs"},
        {"slash", "a/b"},
        {"backslash", "a\\b"},
        {"nul", std::string("a\0b.json", 8)},
        {"4 KB", std::string(4096, 'q')},
        {"one over the limit", std::string(Files::kMaxNameBytes + 1, 'q')},
        {"non-UTF-8", "Qel\xff\xfe.json"},
        {"truncated UTF-8", "Qel\xc3"},
        {"overlong UTF-8", "\xc0\xaf.json"},
        {"newline", "Qel\n0001.json"},
        {"symlink leading out", "out.json"},
    };
    return names;
}

class FileNameTest : public FilesTest {
protected:
    // The base comes first because it creates the folder that put and the link need.
    void SetUp() override {
        FilesTest::SetUp();
        put("Qel0001.json", "one");
        outside = (root / "outside.json").string();
        std::ofstream(outside) << "outside";
        std::filesystem::create_symlink(outside, std::filesystem::path(folder) / "out.json");
    }
    std::string outside;
};

TEST_F(FileNameTest, EveryHostileNameIsRefusedByEveryOperationWithNothingTouched) {
    // A snapshot records a link by its target and does not follow it, so the outside file needs
    // its own check in the loop.
    const auto before = snapshot();
    for (const HostileName& hostile : hostileNames()) {
        SCOPED_TRACE(hostile.label);
        std::string error;
        EXPECT_FALSE(Files::writeFile(folder, hostile.name, {'x'}, &error));
        EXPECT_NE(error.find(folder + ": "), std::string::npos) << error;
        // Cleared between calls, so that a message left by the previous one cannot satisfy the
        // next check.
        error.clear();
        EXPECT_FALSE(Files::removeFile(folder, hostile.name, &error));
        EXPECT_FALSE(error.empty());
        error.clear();
        // The bad name is tried as the new name of a real file here, and as the old name in the
        // call after it.
        EXPECT_FALSE(Files::renameFiles(folder, {{"Qel0001.json", hostile.name}}, &error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(Files::renameFiles(folder, {{hostile.name, "Qel0009.json"}}, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(read(outside), "outside");
    }
}

TEST(FileName, OrdinaryNamesPass) {
    for (const char* name : {"Qel0001.json", "Level one.json", "Niveau été.json", ".backup", "a.b"})
        EXPECT_EQ(Files::nameProblem(name), std::nullopt) << name;
}

// Together with the entry one byte longer in the table, this pins the limit exactly.
TEST(FileName, TheLimitItselfPasses) {
    EXPECT_EQ(Files::nameProblem(std::string(Files::kMaxNameBytes, 'q')), std::nullopt);
}

TEST(FileName, ARefusalShowsAControlCharacterHarmlessly) {
    EXPECT_EQ(Files::refusal("L", "a\nb", "bad"), "L: a?b: bad");
}

}  // namespace
