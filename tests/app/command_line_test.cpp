// The command line's conventions as a user meets them: every usage mistake exits 64 with a
// readable message and nothing on standard output; each help lists the exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/command_run.h"
#include "platform/json/json.h"
#include "platform/store/temp_folder.h"

namespace {

// Both path constants are quoted for the shell here once, so a test can join them straight into
// its arguments. Quoting them again would hand daub a path with literal apostrophes in it.
const std::string tutorial =
    quotedForShell(std::string(DAUB_SOURCE_ASSETS) + "/Resources/Levels/TUTORIAL/Tutorial1.json");

// The arguments go to the shell unquoted, so it splits them into words as it would a typed line; a
// path inside them has to bring its own quotes.
struct UsageMistake {
    std::string arguments;
    std::string message;  // a part of standard error
};

// Each row is a run of its own with --data-dir added at the end, so a row that got past the
// argument checks by mistake would write into the temporary folder, not the user's own data.
TEST(CommandLine, EveryUsageMistakeExits64WithAReadableMessage) {
    // Messages are matched as substrings, so a row quotes just the part that matters to it: the
    // range, the offending value or the suggested command. The upper bounds in them are the types'
    // limits: 2147483647 is 2^31 - 1, and 18446744073709551615 is 2^64 - 1, which the 23-digit
    // seed exceeds.
    const UsageMistake mistakes[] = {
        {"--frames 0", "--frames: expected a whole number from 1 to 2147483647, not \"0\""},
        {"--frames 99999999999999999999", "expected a whole number from 1"},
        {"--size 12x12junk", "--size: expected two whole numbers from 1 up"},
        {"--size 0x5", "--size: expected two whole numbers from 1 up"},
        {"--bogus", "--bogus"},
        {"validat x.json", "Did you mean \"validate\"?"},
        {"slove x.json", "Did you mean \"solve\"?"},
        {"generate --out x --min-greedy 0.6 --max-greedy 0.4",
         "--min-greedy cannot exceed --max-greedy"},
        {"--screenshot shot.png", "--screenshot requires --frames"},
        {"generate --jobs 100 --out out", "--jobs"},
        {"generate --colors 9 --out out", "--colors must be from 1 to 4"},
        {"generate --timeout -1 --out out", "--timeout: expected seconds, 0 or more, not \"-1\""},
        {"generate --max-attempts x --out out", "--max-attempts: expected a whole number from 0"},
        {"generate --size 4x --out out", "--size: expected two whole numbers from 1 up"},
        {"validate --max-states 5 " + tutorial, "--max-states requires --solve"},
        {"validate --timeout 5 " + tutorial, "--timeout requires --solve"},
        {"solve " + tutorial + " --skill 5", "--skill 5 names no alternative"},
        {"simulate " + tutorial + " --skill 1 --moves 0:UP", "the level has 0 alternatives"},
        {"solve", "file is required"},
        {"replay " + tutorial + " --moves 0:UP --after nan", "--after: expected seconds"},
        {"replay " + tutorial + " --moves 0:UP --after inf", "--after: expected seconds"},
        {"replay " + tutorial + " --moves 0:UP --after -infinity", "--after: expected seconds"},
        {"solve " + tutorial + " --timeout nan", "--timeout: expected seconds"},
        {"--seed 99999999999999999999999 --headless --frames 1",
         "--seed: expected a whole number from 0 to 18446744073709551615, not "
         "\"99999999999999999999999\""},
        {"--seed -1 --headless --frames 1", "--seed: expected a whole number from 0"},
        {"generate --seed 1.5 --out out", "--seed: expected a whole number from 0"},
        // Out of range, the value is quoted as given, not as a 309-digit number.
        {"generate --count 1e400 --out out",
         "--count: expected a whole number from 1 to 2147483647, not \"1e400\""},
        {"generate --min-dead-ends 1e308 --out out",
         "--min-dead-ends: expected a share from 0 to 1, not \"1e308\""},
        {"generate --max-random-wins nan --out out", "--max-random-wins: expected a share"},
        {"autoplay --levels 0", "--levels: expected a whole number from 1"},
    };
    for (const UsageMistake& mistake : mistakes) {
        // The checks below don't stop the loop, so one run can report several bad rows; the trace
        // tells which row each failure belongs to.
        SCOPED_TRACE(mistake.arguments);
        TempFolder folder;
        const CommandRun run = runDaub(
            folder, mistake.arguments + " --data-dir " + quotedForShell(folder.path().string()));
        EXPECT_EQ(run.code, ExitCode::usageMistake) << run.err;
        EXPECT_NE(run.err.find(mistake.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, EachHelpListsTheExitCodes) {
    // The empty name runs plain "daub --help", which has to list the codes as the subcommands do.
    for (const std::string command :
         {"", "validate", "solve", "simulate", "generate", "replay", "sounds"}) {
        SCOPED_TRACE(command);
        TempFolder folder;
        const CommandRun run = runDaub(folder, command + " --help");
        EXPECT_EQ(run.code, 0);
        // The spaces are part of the check: "  0   " and "  64  " are both six characters wide, so
        // the descriptions start in the same column. The newline before 64 makes sure that it
        // begins a line of its own.
        EXPECT_NE(run.out.find("Exit codes:\n  0   "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\n  64  a usage mistake"), std::string::npos) << run.out;
    }
}

// This is a folder, not a file: validate takes it as one argument and reports on the documents it
// finds there.
const std::string malformed = quotedForShell(std::string(DAUB_TEST_DATA) + "/levels/malformed");

TEST(CommandLine, ValidateJsonIsOneReportOnStandardOutput) {
    TempFolder folder;
    // The tutorial is named first so that it's entry 0 of the report; the corpus supplies the
    // other 23. The totals below must add up to the same number: 1 + 17 + 6 = 24. A document added
    // to the corpus changes these counts, and those in StandardOutputHoldsOnlyData too.
    const CommandRun run = runDaub(folder, "validate --solve --json " + tutorial + " " + malformed);
    // Six files of the corpus are no JSON at all: unusable input, which outweighs the invalid.
    EXPECT_EQ(run.code, ExitCode::unusable);
    const Json report = Json::parse(run.out);  // throws, failing the test, on anything else
    ASSERT_EQ(report["files"].size(), 24u);
    EXPECT_EQ(report["valid"], 1);
    EXPECT_EQ(report["invalid"], 17);
    EXPECT_EQ(report["unreadable"], 6);
    const Json& first = report["files"][0];
    EXPECT_EQ(first["valid"], true);
    EXPECT_EQ(first["versions"][0]["name"], "base");
    EXPECT_EQ(first["versions"][0]["verdict"], "solved");
    EXPECT_EQ(first["versions"][0]["par"], 4);
    // Starts at 1 to pass over the tutorial. Invalid and unreadable files are held to the same
    // shape: not valid, with at least one error.
    for (std::size_t i = 1; i < report["files"].size(); ++i) {
        const Json& file = report["files"][i];
        EXPECT_EQ(file["valid"], false);
        // An ASSERT, since the lines below index the first error and must not run on an empty
        // list.
        ASSERT_FALSE(file["errors"].empty()) << file["path"];
        EXPECT_TRUE(file["errors"][0].contains("entry"));
        // Each problem is also on standard error, as the plain run gives it.
        EXPECT_NE(run.err.find(file["path"].get<std::string>() + ": " +
                               file["errors"][0]["message"].get<std::string>()),
                  std::string::npos);
    }
}

// The tutorial's ring: nothing to lose, and every swipe of its one shortest solution paints the
// most of the picture.
TEST(CommandLine, ValidateStatsGiveThePlayerSideBesideTheScore) {
    TempFolder folder;
    const CommandRun run = runDaub(folder, "validate --solve --stats --json " + tutorial);
    EXPECT_EQ(run.code, 0);
    const Json stats = Json::parse(run.out)["files"][0]["versions"][0]["stats"];
    EXPECT_EQ(stats["par"], 4);
    EXPECT_EQ(stats["undecidedRate"], Json::array({0, 0, 0}));
    EXPECT_EQ(stats["deadEndRate"], Json::array({0, 0, 0}));
    EXPECT_EQ(stats["counterIntuitiveSteps"], 0);
    EXPECT_GT(stats["greedyWinRate"].get<double>(), 0.5);
    // No win can take fewer swipes than the par of 4, so 4 is a floor here and not an expected
    // value.
    EXPECT_GE(stats["greedySwipes"].get<double>(), 4);
    EXPECT_GT(stats["playerDifficulty"].get<double>(), 0);
    // The second run overwrites the stdout file in the same folder; the first run's statistics
    // were already parsed into a value of their own.
    const CommandRun plain = runDaub(folder, "validate --solve --stats " + tutorial);
    EXPECT_NE(plain.out.find("(undecided 0 % / 0 % / 0 %)"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("0 counter-intuitive steps, player-side difficulty "),
              std::string::npos)
        << plain.out;
}

TEST(CommandLine, StandardOutputHoldsOnlyData) {
    TempFolder folder;
    const CommandRun plain = runDaub(folder, "validate --solve " + tutorial + " " + malformed);
    // Compared whole, so a single line about a malformed file on standard output fails the test.
    // The path stands as it was given, without the quotes, which the shell removed.
    EXPECT_EQ(plain.out, std::string(DAUB_SOURCE_ASSETS) +
                             "/Resources/Levels/TUTORIAL/Tutorial1.json (base): solvable, par 4 "
                             "(17 states)\n1 valid, 17 invalid, 6 unreadable\n");
    // One swipe can't solve a level whose par is 4. The run still exits 0: an unsolved board is a
    // result, not an error.
    const CommandRun simulate = runDaub(folder, "simulate " + tutorial + " --moves 0:DOWN");
    EXPECT_EQ(simulate.code, 0);
    EXPECT_EQ(Json::parse(simulate.out)["solved"], false);
    EXPECT_EQ(simulate.err, "");
}

TEST(CommandLine, ProgressStaysInTheDataFolderAndTheLogInTheStateFolder) {
    TempFolder folder;
    // Passed as runDaub's prefix, the assignments stand before the executable and hold for that
    // one process. The trailing space keeps the last one apart from the command's name.
    const std::string environment =
        "XDG_DATA_HOME=" + quotedForShell((folder.path() / "data").string()) +
        " XDG_STATE_HOME=" + quotedForShell((folder.path() / "state").string()) + " ";
    // Past the title (under a second), into the tutorial, whose start is reported.
    const CommandRun run = runDaub(folder, "--headless --frames 60", environment);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data/daub/settings.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "state/daub/analytics.jsonl"));
    EXPECT_EQ(folder.read("state/daub/daub.log"), run.err) << "the log holds what stderr showed";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/daub/daub.log"));
    // Every file of the run, where it landed: the analytics are written once, to the state folder.
    std::set<std::string> landed;
    // Files directly in the folder are skipped because runDaub puts its own stdout and stderr
    // there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file() && entry.path().parent_path() != folder.path())
            landed.insert(entry.path().lexically_relative(folder.path()).string());
    const std::set<std::string> expected = {"data/daub/settings.sqlite3", "data/daub/daub.lock",
                                            "state/daub/daub.log", "state/daub/analytics.jsonl"};
    // Comparing whole sets also catches a file that should not be there, such as a second
    // analytics file below data; the order in which the folder is walked plays no part.
    EXPECT_EQ(landed, expected);
    EXPECT_NE(folder.read("state/daub/analytics.jsonl").find(R"("status":"start")"),
              std::string::npos)
        << "the entry scene's start event reached the file";

    // With --data-dir the three files share one folder, with no daub folder inside it. The name
    // "one" is new, so nothing left by the first run can satisfy these checks.
    const CommandRun together =
        runDaub(folder, "--headless --frames 2 --data-dir " +
                            quotedForShell((folder.path() / "one").string()));
    ASSERT_EQ(together.code, 0) << together.err;
    for (const char* file : {"settings.sqlite3", "analytics.jsonl", "daub.log"})
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "one" / file)) << file;
}

// A start of the game, into the tutorial and a few frames of it: every line the log prints has
// its time and level, and the developers' traces of the level set-up are not among them.
TEST(CommandLine, EveryLogLineOfAStartHasItsTimeAndLevelAndNoTrace) {
    TempFolder folder;
    const CommandRun run = runDaub(folder, "--headless --frames 120 --data-dir " +
                                               quotedForShell((folder.path() / "data").string()));
    ASSERT_EQ(run.code, 0) << run.err;
    // Just two levels are accepted, so a line logged as an error fails the test too, as does a
    // blank line or a message spread over several lines.
    const std::regex line(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (info|warning): .+$)");
    std::istringstream lines(run.err);
    int count = 0;
    for (std::string text; std::getline(lines, text); ++count) {
        EXPECT_TRUE(std::regex_match(text, line)) << text;
        // These are searched for anywhere in the line. The space in ": 0" matters: without it, the
        // time's own colons, as in "12:05", would match.
        for (const char* trace : {": initLevel", ": GetCameraHeight", ": height ", ": 0"})
            EXPECT_EQ(text.find(trace), std::string::npos) << text;
    }
    // With nothing on standard error the loop would not run once and the test would pass without
    // checking a line.
    EXPECT_GT(count, 0) << "the start is logged";
}

TEST(CommandLine, ReadSizeTakesTwoPositiveNumbersAndNothingMore) {
    // The refused texts cover trailing junk, a zero, a negative, a number missing on either side,
    // an empty text, a leading space and a number too large for a 32-bit int.
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"450x975", true}, {"1x1", true},           {"12x12junk", false}, {"0x5", false},
                 {"5x-1", false},   {"x5", false},           {"5x", false},        {"", false},
                 {" 5x5", false},   {"99999999999x5", false}};
    for (const auto& c : cases) {
        int first = 0, second = 0;
        EXPECT_EQ(readSize(c.text, first, second), c.read) << c.text;
    }
    // The two numbers differ, so a swapped pair would show: the first is the rows, the second the
    // columns.
    int rows = 0, cols = 0;
    ASSERT_TRUE(readSize("4x7", rows, cols));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 7);
}

}  // namespace
