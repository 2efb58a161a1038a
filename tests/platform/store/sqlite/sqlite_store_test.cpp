#include "platform/store/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public testing::Test {
protected:
    std::unique_ptr<SqliteStore> open() {
        SqliteStoreOpening opening = SqliteStore::open(folder.path());
        EXPECT_TRUE(opening.store) << opening.error;
        return std::move(opening.store);
    }
    std::string storeFile() const { return std::string(SqliteStore::fileName); }

    // Files of the folder whose name starts with `prefix`.
    std::vector<fs::path> filesStartingWith(std::string_view prefix) const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path().filename());
        return found;
    }

    bool warned(const Log::Capture& log, std::string_view part) const {
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    TempFolder folder;
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    {
        auto store = open();
        store->setInt("IN_GAME_LVL", 12);
        store->setString("recentTags", "{\"recentTags\":[\"a\"]}");
        store->setInt("Money", 300);
        store->setInt("Money", 100);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("IN_GAME_LVL", 0), 12);
    EXPECT_EQ(store->getString("recentTags"), "{\"recentTags\":[\"a\"]}");
    EXPECT_EQ(store->getInt("Money", 0), 100);
    EXPECT_EQ(store->file(), folder.path() / storeFile());
}

TEST_F(SqliteStoreTest, DeleteAllLastsAcrossReopen) {
    {
        auto store = open();
        store->setInt("Money", 300);
        store->deleteAll();
        store->setInt("RETRIES", 1);
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("Money"));
    EXPECT_EQ(store->getInt("RETRIES", 0), 1);
}

TEST_F(SqliteStoreTest, AWriteIsKeptWhenTheWritingProcessIsKilledRightAfterIt) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteStoreOpening opening = SqliteStore::open(folder.path());
        if (!opening.store) _exit(1);
        opening.store->setInt("IN_GAME_LVL", 42);
        opening.store->setString("randomCols", "{\"randomCols\":[\"BLUE\"]}");
        const char written = 'w';
        if (::write(ready[1], &written, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char signal = 0;
    const bool childWrote = ::read(ready[0], &signal, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(childWrote) << "the child could not open the store";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    EXPECT_EQ(store->getInt("IN_GAME_LVL", 0), 42);
    EXPECT_EQ(store->getString("randomCols"), "{\"randomCols\":[\"BLUE\"]}");
}

TEST_F(SqliteStoreTest, CreatesAMissingDataFolder) {
    const fs::path nested = folder.path() / "share" / "daub";
    SqliteStoreOpening opening = SqliteStore::open(nested);
    ASSERT_TRUE(opening.store) << opening.error;
    opening.store->setInt("Money", 1);
    EXPECT_TRUE(fs::exists(nested / storeFile()));
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeIsANamedError) {
    folder.write("plain-file", "x");
    const fs::path impossible = folder.path() / "plain-file" / "daub";
    const SqliteStoreOpening opening = SqliteStore::open(impossible);
    EXPECT_FALSE(opening.store);
    EXPECT_NE(opening.error.find(impossible.string()), std::string::npos) << opening.error;
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsKeptAsideAndReported) {
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    folder.write(storeFile(), garbage);

    Log::Capture log;
    auto store = open();
    ASSERT_TRUE(store);
    const std::vector<fs::path> kept = filesStartingWith(storeFile() + ".damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder.read(kept[0]), garbage);
    EXPECT_TRUE(warned(log, (folder.path() / storeFile()).string() + " is damaged"));
    EXPECT_TRUE(warned(log, kept[0].string()));

    store->setInt("Money", 5);
    store.reset();
    EXPECT_EQ(open()->getInt("Money", 0), 5);
}

TEST_F(SqliteStoreTest, EveryDamagedFileIsKeptUnderItsOwnName) {
    Log::Capture log;
    folder.write(storeFile(), std::string(5000, 'a'));
    open().reset();
    folder.write(storeFile(), std::string(5000, 'b'));
    open().reset();

    std::vector<std::string> keptBytes;
    for (const fs::path& kept : filesStartingWith(storeFile() + ".damaged-"))
        keptBytes.push_back(folder.read(kept));
    std::sort(keptBytes.begin(), keptBytes.end());
    EXPECT_EQ(keptBytes,
              (std::vector<std::string>{std::string(5000, 'a'), std::string(5000, 'b')}));
}

// A real store file, changed in place so that it is no longer ours.
struct ForeignFile {
    const char* name;
    void (*change)(std::string& bytes);
    const char* reported;
};

// PRAGMA user_version is the big-endian integer at header bytes 60 to 63.
template <std::uint8_t version>
void setUserVersion(std::string& bytes) {
    bytes[60] = bytes[61] = bytes[62] = 0;
    bytes[63] = static_cast<char>(version);
}

// The table's name stands in the schema text and the schema's name columns; same length, so the
// file stays a sound database.
void renameTable(std::string& bytes) {
    for (std::size_t at = bytes.find("settings"); at != std::string::npos;
         at = bytes.find("settings", at))
        bytes.replace(at, 8, "settingz");
}

class SqliteForeignFileTest : public SqliteStoreTest,
                              public testing::WithParamInterface<ForeignFile> {};

TEST_P(SqliteForeignFileTest, IsKeptAsideWithItsBytesAndReported) {
    {
        auto store = open();
        store->setInt("Money", 300);
    }
    ASSERT_FALSE(fs::exists(folder.path() / (storeFile() + "-wal")));
    std::string bytes = folder.read(storeFile());
    ASSERT_GT(bytes.size(), 64u);
    GetParam().change(bytes);
    folder.write(storeFile(), bytes);

    Log::Capture log;
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->hasKey("Money"));
    EXPECT_TRUE(warned(log, GetParam().reported));
    const std::vector<fs::path> kept = filesStartingWith(storeFile() + ".damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder.read(kept[0]), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteForeignFileTest,
    testing::Values(ForeignFile{"NewerVersion", setUserVersion<99>, "written by a newer version"},
                    ForeignFile{"Unversioned", setUserVersion<0>, "is not a settings store"},
                    ForeignFile{"OtherTable", renameTable,
                                "is not laid out as a settings store (no such table: settings)"}),
    [](const testing::TestParamInfo<ForeignFile>& info) { return info.param.name; });

}  // namespace
