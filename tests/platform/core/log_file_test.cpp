/*
 * Exercises the log's file output on real files in a temporary folder. Constructing a sink opens
 * its file and attaches it to the global log; while it lives, logged lines also go there, and its
 * destruction ends that. Failures to open come back through error() and failures to write go to
 * standard error, so logging carries on either way. The expected texts leave the times out, since
 * those differ from run to run.
 */
#include "platform/core/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing log shows up as a mismatch in the
// comparison.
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
        // A line without a time fails the test here but is still kept, so the later comparison
        // shows it too.
        EXPECT_TRUE(std::regex_search(line, stamp)) << line;
        kept += std::regex_replace(line, stamp, "") + "\n";
    }
    return kept;
}

TEST(LogFile, EveryPrintedLineIsAppendedToTheFileInANewFolder) {
    TempFolder folder;
    const fs::path file = folder.path() / "state/daub/daub.log";
    {
        // The inner block ends the sink's life before the next line is logged; that line must be
        // absent from the file.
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
    // Four entries cause three rotations, and the first entry falls off the end.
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

// The log must append to nothing outside its folder, nor hang on a pipe left in its place.
TEST(LogFile, ALinkOrAPipeInTheFilesPlaceIsRefusedAndLeftAsItWas) {
    TempFolder folder;
    folder.write("outside/store", "kept");
    fs::create_symlink(folder.path() / "outside/store", folder.path() / "linked.log");
    // Opening a pipe for writing normally blocks until a reader comes, and none does here.
    ASSERT_EQ(::mkfifo((folder.path() / "piped.log").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"linked.log", "it is a symbolic link, which the log does not follow"},
                 {"piped.log", "it is a pipe that nothing reads"}};
    for (const auto& refused : cases) {
        const fs::path file = folder.path() / refused.name;
        Log::FileSink sink(file);
        EXPECT_EQ(sink.error(), file.string() + ": cannot be opened: " + refused.reason);
        Log::info("not in the file");
    }
    EXPECT_EQ(folder.read("outside/store"), "kept");
}

TEST(LogFile, AFullDeviceIsToldOnceOnStandardError) {
    // This device opens normally but fails each write for lack of space, so the error appears only
    // at the first line.
    Log::FileSink sink("/dev/full");
    ASSERT_EQ(sink.error(), "");
    testing::internal::CaptureStderr();
    Log::info("first line lost");
    Log::info("second line lost");
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string failure =
        "daub: log: /dev/full: cannot be written: No space left on device; the log goes on on "
        "standard error\n";
    EXPECT_NE(told.find(failure), std::string::npos) << told;
    // First and last occurrence coincide only if the message was printed once; the check above
    // rules out that both are missing.
    EXPECT_EQ(told.find(failure), told.rfind(failure)) << told;
    EXPECT_NE(told.find("info: second line lost"), std::string::npos) << told;
}

}  // namespace
