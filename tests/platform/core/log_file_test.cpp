#include "platform/core/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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

// The lines with the time that starts each checked and taken off ("2027-01-02T01:45:00.123Z ").
std::string withoutTimes(const std::string& text) {
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(std::regex_search(line, stamp)) << line;
        kept += std::regex_replace(line, stamp, "") + "\n";
    }
    return kept;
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
    EXPECT_EQ(withoutTimes(contents(file)), "info: first\nwarning: second\n");

    Log::FileSink again(file);  // appends to what an earlier run left
    Log::info("third");
    EXPECT_EQ(withoutTimes(contents(file)), "info: first\nwarning: second\ninfo: third\n");
}

TEST(LogFile, RotatesAtTheBoundKeepingTheTwoBefore) {
    TempFolder folder;
    const fs::path file = folder.path() / "daub.log";
    Log::FileSink sink(file, 60);  // a line and its time fit once
    for (const char* line : {"line 1 of ten", "line 2 of ten", "line 3 of ten", "line 4 of ten"})
        Log::info(line);
    EXPECT_EQ(withoutTimes(contents(file)), "info: line 4 of ten\n");
    EXPECT_EQ(withoutTimes(contents(folder.path() / "daub.log.1")), "info: line 3 of ten\n");
    EXPECT_EQ(withoutTimes(contents(folder.path() / "daub.log.2")), "info: line 2 of ten\n");
    EXPECT_FALSE(fs::exists(folder.path() / "daub.log.3"));
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogOnStandardError) {
    TempFolder folder;
    folder.write("taken", "a file where the folder should be");
    Log::FileSink sink(folder.path() / "taken/daub.log");
    EXPECT_NE(sink.error().find("taken/daub.log: cannot be opened"), std::string::npos)
        << sink.error();
    Log::info("still printed");  // no crash, no file
    EXPECT_FALSE(fs::exists(folder.path() / "taken/daub.log"));
}

}  // namespace
