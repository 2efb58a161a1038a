// The analytics file: whole lines in order, kept across restarts, never a torn line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics_event.h"
#include "platform/services/analytics_sink.h"

namespace {

struct AnalyticsFile : testing::Test {
    // Members are initialised in the order they are declared, so the folder must stand above the
    // file path built from it.
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / folderName();
    std::filesystem::path file = folder / "analytics.jsonl";
    Log::Capture log;

    // One of its own per test; a parameterised test's name holds a '/'.
    static std::string folderName() {
        std::string name = std::string("analytics-") +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
        // A '/' left in the name would be read as a path separator and put the test's folder
        // inside another one.
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    // Clears the folder before the test as well as after it, since a run that was cut short may
    // have left files behind.
    AnalyticsFile() { std::filesystem::remove_all(folder); }
    ~AnalyticsFile() override { std::filesystem::remove_all(folder); }

    std::string contents() const { return contentsOf(file); }

    std::string contentsOf(const std::filesystem::path& path) const {
        // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an
        // empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every line parsed; a line that is not a JSON object fails the test.
    std::vector<Json> lines() const { return linesOf(file); }

    std::vector<Json> linesOf(const std::filesystem::path& path) const {
        std::vector<Json> parsed;
        std::istringstream in(contentsOf(path));
        // getline also returns a last piece that has no line feed, so a torn end is parsed too and
        // fails the check.
        for (std::string line; std::getline(in, line);) {
            JsonReadResult read = readJson(line);
            // An EXPECT, because ASSERT cannot be used in a function that returns a value; the
            // line is still added, so the count stays true.
            EXPECT_TRUE(read && read.value.is_object()) << line;
            parsed.push_back(read.value);
        }
        return parsed;
    }

    // Files of the folder other than the live one.
    std::vector<std::filesystem::path> keptFiles() const {
        std::vector<std::filesystem::path> kept;
        // Looks only at the top level and in no fixed order, so tests read an entry by index only
        // after checking that there is just one.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path() != file) kept.push_back(entry.path());
        return kept;
    }
};

TEST_F(AnalyticsFile, HoldsOneCompactObjectPerEventInOrderAndLogsEach) {
    AnalyticsSink sink(folder);
    ASSERT_EQ(sink.error(), "");
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    sink.send(progressionEvent(ProgressionStatus::Complete, "Level 3 - Qel0003", 0));
    // The quotes and the line feed in this name have to be escaped; a raw line feed would split
    // the event over two lines.
    sink.send(progressionEvent(ProgressionStatus::Fail, "Level 4 - \"Qel\"\n0004", 0));

    // The sink is still open here, so each event must have reached the file by the time send
    // returns.
    EXPECT_EQ(
        contents(),
        "{\"event\":\"progression\",\"status\":\"start\",\"name\":\"Tutorial\"}\n"
        "{\"event\":\"progression\",\"status\":\"complete\",\"name\":\"Level 3 - Qel0003\","
        "\"score\":0}\n"
        "{\"event\":\"progression\",\"status\":\"fail\",\"name\":\"Level 4 - \\\"Qel\\\"\\n0004\","
        "\"score\":0}\n");
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_TRUE(log.contains(
        "Analytics: {\"event\":\"progression\",\"status\":\"start\",\"name\":\"Tutorial\"}"));
}

TEST_F(AnalyticsFile, SurvivesARestartAndAppendsAfterTheOldLines) {
    // This sink is a temporary that is destroyed at the end of the statement, so the next one
    // opens a file that is no longer in use.
    AnalyticsSink(folder).send(progressionEvent(ProgressionStatus::Start, "Level 1 - Qel0001"));
    {
        AnalyticsSink restarted(folder);
        restarted.send(progressionEvent(ProgressionStatus::Complete, "Level 1 - Qel0001", 0));
        restarted.send({{"event", "custom"}, {"name", "other kinds fit too"}});
    }
    const std::vector<Json> events = lines();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["status"], "start");
    EXPECT_EQ(events[1]["status"], "complete");
    EXPECT_EQ(events[2]["event"], "custom");
}

TEST_F(AnalyticsFile, AnUnfinishedLastLineFromACrashIsDroppedAtOpen) {
    std::filesystem::create_directories(folder);
    // The second piece, from the brace to "prog", is 14 bytes long, the number expected in the log
    // below. If it stayed, the next event would be joined to it and neither could be parsed.
    std::ofstream(file, std::ios::binary) << "{\"event\":\"progression\"}\n{\"event\":\"prog";
    AnalyticsSink sink(folder);
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    const std::vector<Json> events = lines();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "Tutorial");
    EXPECT_TRUE(log.contains("analytics: " + file.string() +
                             ": dropped an unfinished last line of 14 bytes"));
}

// A file whose end is no torn event: no line feed at all, or none in the last 64 KB.
struct DamagedEnd {
    const char* name;
    std::string bytes;
};

class AnalyticsDamagedFile : public AnalyticsFile,
                             public testing::WithParamInterface<DamagedEnd> {};

// Without a line feed near the end there is no known good point to cut at, so the whole file is
// moved aside and nothing in it is dropped.
TEST_P(AnalyticsDamagedFile, IsKeptAsideWholeAndANewFileBegins) {
    std::filesystem::create_directories(folder);
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    {
        AnalyticsSink sink(folder);
        EXPECT_EQ(sink.error(), "");
        sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    }
    ASSERT_EQ(lines().size(), 1u);
    const std::vector<std::filesystem::path> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].filename().string().starts_with("analytics.jsonl.damaged-")) << kept[0];
    // The bytes must match exactly: the file was renamed or copied, not trimmed.
    EXPECT_EQ(contentsOf(kept[0]), GetParam().bytes);
    const std::string reported = "analytics: " + file.string() + ": has no line end in its last";
    // One and the same line has to name both the original file and the place where its content
    // went.
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
        return line.text.starts_with(reported) &&
               line.text.find(kept[0].string()) != std::string::npos;
    }));
}

// The first two inputs hold no line feed at all. In the third, the only one is byte 24 of 70024,
// while the last 64 KB begin after byte 4488, so it lies outside the part that is searched.
INSTANTIATE_TEST_SUITE_P(
    Files, AnalyticsDamagedFile,
    testing::Values(DamagedEnd{"OneShortLine", "{\"event\":\"prog"},
                    DamagedEnd{"OneLongLine", std::string(10000, 'x')},  // over a read chunk
                    DamagedEnd{"WholeLinesThenAHugeTail",
                               "{\"event\":\"progression\"}\n" + std::string(70000, 'x')}),
    [](const testing::TestParamInfo<DamagedEnd>& info) { return info.param.name; });

TEST_F(AnalyticsFile, AGigabyteWithoutALineFeedIsKeptAsideWithoutReadingItAll) {
    std::filesystem::create_directories(folder);
    std::ofstream(file, std::ios::binary) << "x";
    // Growing the file fills it with zero bytes, so it still has no line feed, and reading it
    // whole would make the test slow.
    std::filesystem::resize_file(file, 1LL << 30);  // sparse: no disk space taken
    AnalyticsSink sink(folder);
    EXPECT_EQ(sink.error(), "");
    // A new live file exists as soon as the sink is built, and it is empty because nothing has
    // been sent.
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    const std::vector<std::filesystem::path> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(kept[0]), 1u << 30);
}

TEST_F(AnalyticsFile, RotatesAtTheBoundAndKeepsTheLastTwoFiles) {
    constexpr int events = 40;
    {
        // A line takes 25 bytes for a one-digit number and 26 for two digits, so 40 events make 10
        // * 25 + 30 * 26 = 1030 bytes. Three files of at most 300 bytes hold 900, so the oldest
        // events have to go.
        AnalyticsSink sink(folder, 300);
        for (int i = 0; i < events; ++i) sink.send({{"event", "custom"}, {"n", i}});
    }
    const std::filesystem::path older = folder / "analytics.jsonl.2",
                                old = folder / "analytics.jsonl.1";
    EXPECT_EQ(keptFiles().size(), 2u);
    std::vector<int> numbers;
    // Read from the oldest file to the live one, so the numbers should rise throughout.
    for (const auto& path : {older, old, file}) {
        EXPECT_LE(std::filesystem::file_size(path), 300u) << path;
        for (const Json& line : linesOf(path)) numbers.push_back(line["n"].get<int>());
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), events - 1);
    // Steps of exactly one, also from file to file, show that no event was lost or written twice
    // when the files changed over.
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST_F(AnalyticsFile, AFileThatIsASymbolicLinkIsNotWrittenThrough) {
    // The link's target lies inside the test's folder, so it is removed along with it.
    std::filesystem::create_directories(folder / "outside");
    std::ofstream(folder / "outside" / "mine.txt") << "mine\n";
    std::filesystem::create_symlink(folder / "outside" / "mine.txt", file);
    AnalyticsSink sink(folder);
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    EXPECT_NE(sink.error().find(file.string()), std::string::npos) << sink.error();
    // The target still holds its single line: the event went nowhere near it, and opening did not
    // empty it.
    EXPECT_EQ(contentsOf(folder / "outside" / "mine.txt"), "mine\n");
}

TEST_F(AnalyticsFile, ADataDirectoryThatCannotHoldTheFileIsReportedAndEventsStillLogged) {
    // A directory of that name cannot be opened for writing, which makes the sink fail without any
    // change of permissions.
    std::filesystem::create_directories(file);  // a folder where the file should be
    AnalyticsSink sink(folder);
    EXPECT_NE(sink.error().find(file.string()), std::string::npos) << sink.error();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    sink.send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    // The failure is logged with a small "analytics: ", the event with a capital one, so the two
    // kinds of line can be told apart.
    EXPECT_TRUE(log.contains("analytics: " + sink.error()));
    EXPECT_TRUE(
        log.contains("Analytics: {\"event\":\"progression\",\"status\":\"start\","
                     "\"name\":\"Tutorial\"}"));
}

TEST_F(AnalyticsFile, AMissingDataDirectoryIsMade) {
    // Two levels have to be made, since the fixture has already removed the outer folder.
    AnalyticsSink(folder / "deeper").send(progressionEvent(ProgressionStatus::Start, "Tutorial"));
    EXPECT_TRUE(std::filesystem::exists(folder / "deeper" / "analytics.jsonl"));
}

TEST(AnalyticsSinkWithoutFolder, OnlyLogs) {
    Log::Capture log;
    // No folder is a valid choice and not a failure, so the error stays empty.
    AnalyticsSink sink(std::nullopt);
    sink.send(progressionEvent(ProgressionStatus::Fail, "Level 2 - Qel0002", 0));
    EXPECT_EQ(sink.error(), "");
    EXPECT_TRUE(
        log.contains("Analytics: {\"event\":\"progression\",\"status\":\"fail\","
                     "\"name\":\"Level 2 - Qel0002\",\"score\":0}"));
}

}  // namespace
