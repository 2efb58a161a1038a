// Saved progress survives a kill: daub autoplay on a data folder is killed with SIGKILL at 200
// random moments. After each, the store passes SQLite's integrity check, no store was kept aside,
// no committed win or coin is lost, and the next start goes on from the stored level.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKills = 200;
// Long enough for a life to win a level now and then: each one ends with the flight onto the
// notebook, half a second of frames here.
constexpr int kLongestLifeMs = 1500;

struct Stored {
    bool integrityOk = false;
    int position = 0;
    int tutorials = 0;
    int money = 0;
};

int intValue(sqlite3* db, const char* key, int fallback) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    int value = fallback;
    if (sqlite3_step(statement) == SQLITE_ROW &&
        sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// Read as the next start would: through the write-ahead log, which a killed writer leaves.
Stored readStore(const fs::path& file) {
    Stored stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return stored;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    stored.integrityOk =
        sqlite3_step(check) == SQLITE_ROW &&
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    stored.position = intValue(db, "IN_GAME_LVL", 0);
    stored.tutorials = intValue(db, "TUTORIAL", 0);
    stored.money = intValue(db, "Money", 0);
    sqlite3_close(db);
    return stored;
}

pid_t startAutoplay(const fs::path& data, int levels, const fs::path& out) {
    const pid_t child = fork();
    if (child == 0) {
        const int sink = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(sink, STDOUT_FILENO);
        dup2(sink, STDERR_FILENO);
        const std::string levelsText = std::to_string(levels);
        execl(DAUB_EXECUTABLE, DAUB_EXECUTABLE, "autoplay", "--levels", levelsText.c_str(),
              "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The first level a start plays, from the last start line of the folder's analytics.
size_t lineCount(const fs::path& file) {
    std::ifstream in(file);
    size_t count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
}

// The first level start after the first `skipped` lines: a run that wins the level before a hard
// slot takes the offer and starts the hard level too, so its last start is not its first.
std::string firstStartAfter(const fs::path& analytics, size_t skipped) {
    std::ifstream in(analytics);
    size_t number = 0;
    for (std::string line; std::getline(in, line);)
        if (++number > skipped && line.find(R"("status":"start")") != std::string::npos)
            return line;
    return {};
}

bool keptAsideIn(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

TEST(AutoplayKilled, LosesNoCommittedProgress) {
#ifndef NDEBUG
    GTEST_SKIP() << "a release build's test: the debug build plays too slowly to be killed often";
#endif
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> lifeMs(0, kLongestLifeMs);
    Stored before;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = startAutoplay(data, 1000, folder.path() / "out");
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!fs::exists(data / "settings.sqlite3")) continue;  // killed before the store opened

        const Stored after = readStore(data / "settings.sqlite3");
        ASSERT_TRUE(after.integrityOk);
        ASSERT_FALSE(keptAsideIn(data)) << "a killed store was taken for a damaged one";
        ASSERT_GE(after.tutorials, before.tutorials);
        ASSERT_GE(after.position, before.position) << "a committed win was lost";
        ASSERT_GE(after.money, before.money) << "committed coins were lost";
        before = after;
    }
    // The next start, left to finish, plays the stored level first.
    const size_t earlierLines = lineCount(data / "analytics.jsonl");
    const pid_t child = startAutoplay(data, 1, folder.path() / "out");
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string expected = before.tutorials == 0
                                     ? std::string(R"("name":"Tutorial")")
                                     : R"("name":"Level )" + std::to_string(before.position + 1);
    const std::string firstStart = firstStartAfter(data / "analytics.jsonl", earlierLines);
    EXPECT_NE(firstStart.find(expected), std::string::npos)
        << firstStart << " after position " << before.position;
    EXPECT_GT(before.position, 20) << "the kills let the road go on";
}

}  // namespace
