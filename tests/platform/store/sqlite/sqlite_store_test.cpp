/*
 * Checks what the SQLite store promises about its file: that values last across closing, a killed
 * process and a locked database, and that a file it cannot use is either refused or kept aside
 * under another name. Most tests open a store in a temporary folder, act on it, close it and open
 * it again, so that the second store can only know what reached the file. Others go round the
 * store, with a second SQLite connection, a child process or changed bytes, to set up or inspect
 * the file's state.
 */
#include "platform/store/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What a second connection reads for `key` (-1 when absent) is `expected`: the file's own state,
// not the store's memory.
bool fileReads(const fs::path& folder, const char* key, int expected) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / SqliteStore::fileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement, nullptr);
    // SQLITE_STATIC makes SQLite use the caller's text without copying it; `key` stays valid until
    // the statement is finalized.
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    // Only a returned row yields the stored value; a missing key ends the step without one and
    // gives -1.
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value == expected;
}

class SqliteStoreTest : public testing::Test {
protected:
    // A failed opening is recorded with its error and returns null. EXPECT is used because ASSERT
    // cannot leave a function that returns a value.
    std::unique_ptr<SqliteStore> open() {
        SqliteStoreOpening opening = SqliteStore::open(folder.path());
        EXPECT_TRUE(opening.store) << opening.error;
        return std::move(opening.store);
    }
    std::string storeFile() const { return std::string(SqliteStore::fileName); }

    // Files of the folder whose name starts with `prefix`.
    std::vector<fs::path> filesStartingWith(std::string_view prefix) const {
        // Holds bare file names, not full paths, in whatever order the directory gives them.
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
    // The child sends one byte through this pipe once its writes have returned, so the parent
    // kills it after them and not during them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteStoreOpening opening = SqliteStore::open(folder.path());
        // _exit ends the child without running destructors or the rest of the test program, which
        // belong to the parent.
        if (!opening.store) _exit(1);
        opening.store->setInt("IN_GAME_LVL", 42);
        opening.store->setString("randomCols", "{\"randomCols\":[\"BLUE\"]}");
        const char written = 'w';
        if (::write(ready[1], &written, 1) != 1) _exit(1);
        // Keeps the store open until the kill, so no destructor gets a chance to save anything
        // late.
        for (;;) pause();
    }
    // While the parent held its own copy of the write end, the read below would wait for ever if
    // the child left without writing. With it closed, that read returns 0.
    close(ready[1]);
    char signal = 0;
    const bool childWrote = ::read(ready[0], &signal, 1) == 1;
    // Also sent if the child has already left: it stays waitable until waitpid, so the process id
    // cannot have passed to another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(childWrote) << "the child could not open the store";
    // A child that ended by itself might have closed its store properly, which would prove nothing
    // about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    EXPECT_EQ(store->getInt("IN_GAME_LVL", 0), 42);
    EXPECT_EQ(store->getString("randomCols"), "{\"randomCols\":[\"BLUE\"]}");
}

// Another program holds the write lock past the store's wait: the transaction fails whole, its
// writes stay readable in memory and land, together, at the retry.
TEST_F(SqliteStoreTest, ATransactionThatCannotCommitIsKeptInMemoryUntilTheRetryLandsIt) {
    auto store = open();
    store->setInt("Money", 300);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / storeFile()).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write; reads by other
    // connections still go through, as fileReads needs.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::Capture log;
    store->transaction([&] {
        store->setInt("Money", 600);
        store->setInt("IN_GAME_LVL", 1);
    });
    EXPECT_TRUE(store->hasUnsavedWrites());
    EXPECT_EQ(store->getInt("Money", 0), 600);
    EXPECT_TRUE(warned(log, "progress cannot be saved"));
    EXPECT_TRUE(store->takeSaveFailure().has_value());
    EXPECT_FALSE(store->takeSaveFailure().has_value()) << "told once";
    store->setInt("TUTORIAL", 1);  // waits for the retry, behind the failed transaction
    EXPECT_TRUE(fileReads(folder.path(), "Money", 300));
    EXPECT_TRUE(fileReads(folder.path(), "IN_GAME_LVL", -1));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->retryUnsavedWrites();
    EXPECT_FALSE(store->hasUnsavedWrites());
    // Closed first, so the values below come from the file and not from the memory of the store
    // that retried.
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Money", 0), 600);
    EXPECT_EQ(reopened->getInt("IN_GAME_LVL", 0), 1);
    EXPECT_EQ(reopened->getInt("TUTORIAL", 0), 1);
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
    // A regular file stands where a parent folder is needed, so the folder cannot be created.
    const fs::path impossible = folder.path() / "plain-file" / "daub";
    const SqliteStoreOpening opening = SqliteStore::open(impossible);
    EXPECT_FALSE(opening.store);
    EXPECT_NE(opening.error.find(impossible.string()), std::string::npos) << opening.error;
}

TEST_F(SqliteStoreTest, AnOpeningWithNothingKeptAsideReportsNothing) {
    SqliteStoreOpening opening = SqliteStore::open(folder.path());
    ASSERT_TRUE(opening.store) << opening.error;
    EXPECT_FALSE(opening.keptAside);
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseIsKeptAsideAndReported) {
    std::string garbage;
    // Gives the same scattered bytes on every run, from 0 to 250: the first is 0, the second 7919
    // % 251 = 138. They do not begin with SQLite's header.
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

    // The opening left a working store under the usual name, and it keeps values like any other.
    store->setInt("Money", 5);
    store.reset();
    EXPECT_EQ(open()->getInt("Money", 0), 5);
}

TEST_F(SqliteStoreTest, EveryDamagedFileIsKeptUnderItsOwnName) {
    Log::Capture log;
    folder.write(storeFile(), std::string(5000, 'a'));
    open().reset();
    // Overwrites the new store that the first opening made, so the second opening has another
    // damaged file to keep, which must not replace the first.
    folder.write(storeFile(), std::string(5000, 'b'));
    open().reset();

    std::vector<std::string> keptBytes;
    for (const fs::path& kept : filesStartingWith(storeFile() + ".damaged-"))
        keptBytes.push_back(folder.read(kept));
    std::sort(keptBytes.begin(), keptBytes.end());
    EXPECT_EQ(keptBytes,
              (std::vector<std::string>{std::string(5000, 'a'), std::string(5000, 'b')}));
}

// Runs `body` in a child process; its argument waits until release() is called, so that several
// children can start their work at the same moment. exitCode() waits for the child.
class ChildProcess {
public:
    using Body = std::function<int(const std::function<void()>& awaitRelease)>;

    // The child runs the whole body inside this constructor and leaves through _exit, so only the
    // parent returns to the test. If the pipe cannot be made, no child is started and pid_ stays
    // -1.
    explicit ChildProcess(const Body& body) {
        if (pipe(gate_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(gate_[1]);
            _exit(body([this] {
                char go = 0;
                // The read blocks until release() sends its byte. A gate closed without one ends
                // the child with code 90.
                if (::read(gate_[0], &go, 1) != 1) _exit(90);
            }));
        }
        close(gate_[0]);
    }
    // Call it once, and before exitCode(): a body that waits at its gate does not end until the
    // byte arrives.
    void release() {
        const char go = 'g';
        if (::write(gate_[1], &go, 1) != 1) ADD_FAILURE() << "the child did not start";
        close(gate_[1]);
    }
    // Gives -1 when there is no child, the wait fails or a signal ended the child. A finished
    // child can be waited for only once, so a second call gives -1 too.
    int exitCode() {
        int status = 0;
        if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

private:
    int gate_[2] = {-1, -1};
    pid_t pid_ = -1;
};

TEST_F(SqliteStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int writesEach = 2000;
    auto writer = [&](char name) {
        // Expectations that fail in a child would not reach the parent's test result, so the
        // outcome travels as an exit code: 2 for no store, 1 for any logged line, 0 otherwise.
        return [this, name](const std::function<void()>& awaitRelease) {
            Log::Capture log;
            SqliteStoreOpening opening = SqliteStore::open(folder.path());
            if (!opening.store) return 2;
            // Waiting after the opening makes the two processes compete over their writes, not
            // over who opens first.
            awaitRelease();
            for (int i = 0; i < writesEach; ++i) {
                // The numbered keys, a0 to a1999 and b0 to b1999, belong to one process each, so
                // every one of them can be checked afterwards. Both processes keep overwriting
                // `last`.
                opening.store->setInt(std::string(1, name) + std::to_string(i), i);
                opening.store->setString("last", std::string(1, name));
            }
            return log.lines().empty() ? 0 : 1;
        };
    };
    open().reset();  // both find a store that exists, as two games would
    ChildProcess first(writer('a')), second(writer('b'));
    first.release();
    second.release();
    EXPECT_EQ(first.exitCode(), 0) << "a write of the first process failed";
    EXPECT_EQ(second.exitCode(), 0) << "a write of the second process failed";

    auto store = open();
    int missing = 0;
    for (char name : {'a', 'b'})
        for (int i = 0; i < writesEach; ++i)
            missing += store->getInt(std::string(1, name) + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
}

TEST_F(SqliteStoreTest, ACheckpointPutsTheWritesIntoTheStoreFileItself) {
    auto store = open();
    for (int i = 0; i < 50; ++i) store->setInt("key" + std::to_string(i), i);
    store->checkpoint();
    store->setInt("Money", 7);  // after the checkpoint: in the log only
    // The file alone, as a copy taken without its log would be.
    TempFolder copy;
    // Copied while the first store is still open, before closing it can move the log's writes into
    // the file.
    copy.write(storeFile(), folder.read(storeFile()));
    SqliteStoreOpening opening = SqliteStore::open(copy.path());
    ASSERT_TRUE(opening.store) << opening.error;
    EXPECT_EQ(opening.store->getInt("key49", -1), 49);
    EXPECT_FALSE(opening.store->hasKey("Money"));
    store.reset();
    EXPECT_EQ(open()->getInt("Money", 0), 7);
}

// A store file that leads out of the data folder, or is no file at all.
struct StrangeStoreFile {
    const char* name;
    const char* replaced;  // the store's file or one of its companions
    bool linkOutside;      // a symbolic link into the outside folder, else a folder in its place
    // The text expected right after the path and \" is \" in the error.
    const char* reported;
};

// The base is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SqliteStrangeFileTest : public SqliteStoreTest,
                              public testing::WithParamInterface<StrangeStoreFile> {
protected:
    // Pairs of name and content, sorted, so that comparing two snapshots shows a file added,
    // removed or changed.
    std::vector<std::pair<std::string, std::string>> outsideFiles() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(outside.path()))
            files.emplace_back(entry.path().filename(), outside.read(entry.path().filename()));
        std::sort(files.begin(), files.end());
        return files;
    }
    TempFolder outside;
};

TEST_P(SqliteStrangeFileTest, IsRefusedAndNothingIsWrittenOutsideOrMoved) {
    const StrangeStoreFile& strange = GetParam();
    outside.write("kept.txt", "the player's own file");
    const fs::path replaced = folder.path() / strange.replaced;
    // The link's target does not exist. A store that followed the link would create it, and it
    // would then show up in outsideFiles().
    if (strange.linkOutside)
        fs::create_symlink(outside.path() / "target", replaced);
    else
        fs::create_directory(replaced);
    const auto before = outsideFiles();

    const SqliteStoreOpening opening = SqliteStore::open(folder.path());
    EXPECT_FALSE(opening.store);
    EXPECT_NE(opening.error.find(replaced.string() + " is " + strange.reported), std::string::npos)
        << opening.error;
    EXPECT_EQ(outsideFiles(), before);
    // symlink_status looks at the link itself; a plain exists() would follow it to the missing
    // target and answer false.
    EXPECT_TRUE(fs::exists(fs::symlink_status(replaced)));
    // Files kept aside have a dot after the store's name, so this finds them but not the -wal and
    // -shm companions.
    EXPECT_TRUE(filesStartingWith(storeFile() + ".").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStrangeFileTest,
    testing::Values(
        StrangeStoreFile{"LinkedStore", "settings.sqlite3", true, "a symbolic link"},
        StrangeStoreFile{"LinkedLog", "settings.sqlite3-wal", true, "a symbolic link"},
        StrangeStoreFile{"LinkedSharedMemory", "settings.sqlite3-shm", true, "a symbolic link"},
        StrangeStoreFile{"FolderInItsPlace", "settings.sqlite3", false, "not a regular file"}),
    [](const testing::TestParamInfo<StrangeStoreFile>& info) { return info.param.name; });

TEST_F(SqliteStoreTest, ALinkToAStoreOutsideIsNotWrittenThrough) {
    TempFolder outside;
    // The temporary opening is destroyed at the end of this statement, so the store is closed
    // before its bytes are read.
    SqliteStore::open(outside.path()).store->setInt("Money", 1);
    const std::string bytes = outside.read(storeFile());
    fs::create_symlink(outside.path() / storeFile(), folder.path() / storeFile());
    EXPECT_FALSE(SqliteStore::open(folder.path()).store);
    EXPECT_EQ(outside.read(storeFile()), bytes);
}

// A real store file, changed in place so that it is no longer ours.
struct ForeignFile {
    const char* name;
    // A plain function pointer, which an instance of the templates below fits.
    void (*change)(std::string& bytes);
    const char* reported;
    KeptAsideStore::Reason reason;
};

// PRAGMA user_version is the big-endian integer at header bytes 60 to 63.
template <std::uint8_t version>
void setUserVersion(std::string& bytes) {
    // The version fits in the last byte, so the three above it are cleared: 99 is stored as 0, 0,
    // 0, 99.
    bytes[60] = bytes[61] = bytes[62] = 0;
    bytes[63] = static_cast<char>(version);
}

// Every `from` becomes `to` (the same length, so the file stays a sound database).
template <const char* from, const char* to>
void replaceAll(std::string& bytes) {
    const std::string_view before(from), after(to);
    for (std::size_t at = bytes.find(before); at != std::string::npos; at = bytes.find(before, at))
        bytes.replace(at, before.size(), after);
}
// The table's name stands in the schema text and the schema's name columns.
constexpr char settingsTable[] = "settings", otherTable[] = "settingz";
// The longer text limits the change to places where the column's name is followed by its
// constraint.
constexpr char valueColumn[] = "value NOT NULL", otherColumn[] = "valux NOT NULL";

class SqliteForeignFileTest : public SqliteStoreTest,
                              public testing::WithParamInterface<ForeignFile> {};

TEST_P(SqliteForeignFileTest, IsKeptAsideWithItsBytesAndReported) {
    {
        auto store = open();
        store->setInt("Money", 300);
    }
    // With no log left after closing, the main file holds the whole store, and changing its bytes
    // is enough.
    ASSERT_FALSE(fs::exists(folder.path() / (storeFile() + "-wal")));
    std::string bytes = folder.read(storeFile());
    // setUserVersion writes up to byte 63, so the header has to be there.
    ASSERT_GT(bytes.size(), 64u);
    GetParam().change(bytes);
    folder.write(storeFile(), bytes);

    Log::Capture log;
    SqliteStoreOpening opening = SqliteStore::open(folder.path());
    ASSERT_TRUE(opening.store) << opening.error;
    // The store handed back is a new, empty one; nothing is carried over from the file kept aside.
    EXPECT_FALSE(opening.store->hasKey("Money"));
    EXPECT_TRUE(warned(log, GetParam().reported));
    const bool newer = GetParam().reason == KeptAsideStore::Reason::newer;
    const std::vector<fs::path> kept =
        filesStartingWith(storeFile() + (newer ? ".newer-" : ".damaged-"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder.read(kept[0]), bytes);
    ASSERT_TRUE(opening.keptAside);
    EXPECT_EQ(opening.keptAside->reason, GetParam().reason);
    EXPECT_EQ(opening.keptAside->keptAs, folder.path() / kept[0]);
}

// Version 0 is what SQLite reports for a database whose version was never set. The last two cases
// leave the version as it was, so only the table's layout can give them away.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteForeignFileTest,
    testing::Values(ForeignFile{"NewerVersion", setUserVersion<99>, "written by a newer version",
                                KeptAsideStore::Reason::newer},
                    ForeignFile{"Unversioned", setUserVersion<0>, "is not a settings store",
                                KeptAsideStore::Reason::damaged},
                    ForeignFile{"OtherTable", replaceAll<settingsTable, otherTable>,
                                "is not laid out as a settings store (no such table: settings)",
                                KeptAsideStore::Reason::damaged},
                    ForeignFile{"MissingColumn", replaceAll<valueColumn, otherColumn>,
                                "is not laid out as a settings store (no such column: value)",
                                KeptAsideStore::Reason::damaged}),
    [](const testing::TestParamInfo<ForeignFile>& info) { return info.param.name; });

}  // namespace
