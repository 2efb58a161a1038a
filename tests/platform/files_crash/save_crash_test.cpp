/*
 * Kills a child process at a random step of a save, a hundred times over, and reads the document
 * back from the parent. The outcome of one run is the starting point of the next, so saves also
 * run after earlier interrupted ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/files/files_fixture.h"
#include "platform/files/folder_files.h"

namespace {

using SaveCrashTest = FilesTest;

// A save killed at a random point leaves the whole old document or the whole new one.
TEST_F(SaveCrashTest, ASaveKilledAnywhereLeavesTheOldOrTheNewDocumentWhole) {
    std::mt19937 random(20);
    std::string current(1000, 'a');
    put("Qel0001.json", current);
    for (int run = 0; run < 100; ++run) {
        // A kill at 0, 1 or 2 must leave the old text; 3 lets the save end first.
        const int killAt = std::uniform_int_distribution<int>(0, 3)(random);
        // The fill letter cycles from b to u, so it differs from the run before.
        const std::string next(std::uniform_int_distribution<int>(1, 200000)(random),
                               static_cast<char>('b' + run % 20));
        ASSERT_TRUE(killedAt(killAt, [&](const Files::StepHook& hook) {
            Files::writeFile(folder, "Qel0001.json", {next.begin(), next.end()}, nullptr, hook);
        }));
        const std::string after = read(std::filesystem::path(folder) / "Qel0001.json");
        ASSERT_TRUE(after == current || after == next) << "run " << run << ": " << after.size();
        EXPECT_EQ(after == next, killAt == 3) << "run " << run;
        current = after;
        EXPECT_EQ(Files::listFiles(folder, ".json"), std::vector<std::string>{"Qel0001.json"});
    }
}

}  // namespace
