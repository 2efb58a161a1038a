/*
 * Checks the log's file sink, which copies printed lines to a file for as long as it lives. A test
 * writes through the global log inside its own temporary folder and reads the files back as text.
 * The sink makes missing folders and keeps earlier contents, and a failure to open is reported by
 * error().
 */
#include "platform/core/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, EveryPrintedLineIsAppendedToTheFileInANewFolder) {
    TempFolder folder;
    const fs::path file = folder.path() / "state/daub/daub.log";
    {
        Log::FileSink sink(file);
        EXPECT_EQ(sink.error(), "");
        Log::info("first");
        Log::warning("second");
    }
    Log::info("after the sink is gone");
    EXPECT_EQ(contents(file), "first\nwarning: second\n");

    Log::FileSink again(file);  // appends to what an earlier run left
    Log::info("third");
    EXPECT_EQ(contents(file), "first\nwarning: second\nthird\n");
}

TEST(LogFile, RotatesAtTheBoundKeepingTheTwoBefore) {
    TempFolder folder;
    const fs::path file = folder.path() / "daub.log";
    // A line takes 14 bytes with its newline, so a second would make 28 and pass the bound of 20.
    // Each line gets a file of its own, and the fourth drops the first.
    Log::FileSink sink(file, 20);
    for (const char* line : {"line 1 of ten", "line 2 of ten", "line 3 of ten", "line 4 of ten"})
        Log::info(line);
    EXPECT_EQ(contents(file), "line 4 of ten\n");
    EXPECT_EQ(contents(folder.path() / "daub.log.1"), "line 3 of ten\n");
    EXPECT_EQ(contents(folder.path() / "daub.log.2"), "line 2 of ten\n");
    EXPECT_FALSE(fs::exists(folder.path() / "daub.log.3"));
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogOnStandardError) {
    TempFolder folder;
    // A plain file of this name prevents a folder from being made there.
    folder.write("taken", "a file where the folder should be");
    Log::FileSink sink(folder.path() / "taken/daub.log");
    EXPECT_NE(sink.error().find("taken/daub.log: cannot be opened"), std::string::npos)
        << sink.error();
    Log::info("still printed");  // no crash, no file
    EXPECT_FALSE(fs::exists(folder.path() / "taken/daub.log"));
}

}  // namespace
