#include "platform/store/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/aside_file.h"

// Sections: connection and statements; opening and checking a file; the store (opening, keeping
// a bad file aside, reads, writes and checkpoints).

namespace {
// The layout this build writes, kept in PRAGMA user_version; 0 is an empty, new file.
constexpr int storeFormat = 1;

// How long a write waits for another connection's write lock (a makers' tool, a second process)
// before it gives up; a write itself takes microseconds.
constexpr int busyTimeoutMilliseconds = 2000;

// A log this long is moved into the file by the write that made it, should no scene load have
// done so (a session that never loads a scene): about 16 MB at 4 KB pages.
constexpr int longestLogPages = 4000;

// The write-ahead log may hold the file's latest writes: it moves with the file, so that what is
// kept is whole (the fresh store would delete it).
constexpr const char* companionSuffixes[] = {"", "-wal", "-shm"};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a kept statement when one use of it ends, so it is ready again and holds no borrowed text.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // The text must outlive this use; an empty view may have no data, which SQLite reads as NULL.
    void bindText(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int step() { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

// What went wrong, in words a player can act on: a full disk says so, rather than SQLite's
// "disk I/O error" for a write-ahead index it could not grow.
std::string failureCause(sqlite3* db) {
    if (!db) return "out of memory";
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    const int systemError = sqlite3_system_errno(db);
    if (primary == SQLITE_FULL || systemError == ENOSPC) return "the disk is full";
    if (systemError == EDQUOT) return "the disk quota is used up";
    if (primary == SQLITE_READONLY || systemError == EROFS) return "the data folder is read-only";
    std::string message = sqlite3_errmsg(db);
    if (primary == SQLITE_IOERR && systemError != 0)
        message += std::string(" (") + std::strerror(systemError) + ")";
    return message;
}

bool isDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Verdict { usable, damaged, newer, failed };

struct Attempt {
    Verdict verdict = Verdict::failed;
    std::string problem;  // completes "settings store <file> …"

    bool keepsAside() const { return verdict == Verdict::damaged || verdict == Verdict::newer; }
};

Attempt damaged(std::string problem) {
    return {Verdict::damaged, std::move(problem)};
}
Attempt failed(std::string problem) {
    return {Verdict::failed, std::move(problem)};
}

// SQLite writes through a symbolic link, and beside it (its -wal and -shm files): every file of
// the store must be a plain file of the data folder, or the store writes somewhere else.
Attempt refuseForeignFiles(const std::filesystem::path& file) {
    for (const char* suffix : companionSuffixes) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(companion, ec);
        if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) continue;
        const std::string what =
            std::filesystem::is_symlink(status) ? "a symbolic link" : "not a regular file";
        return failed("is not used: " + companion.string() + " is " + what +
                      " (the store must be a regular file inside the data folder; move it away "
                      "to start a fresh store)");
    }
    return {Verdict::usable, {}};
}

// Takes the place of SQLite's automatic checkpoint, which runs an fsync inside about one write in
// a thousand: scene loads checkpoint instead, this only bounds the log.
int checkpointLongLog(void*, sqlite3* db, const char* name, int pages) {
    if (pages >= longestLogPages)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

// An error of a step that only reads tells damage from trouble with the disk or the folder.
Attempt readFailure(sqlite3* db, int resultCode) {
    const std::string message = failureCause(db);
    if (isDamage(resultCode)) return damaged("is damaged (" + message + ")");
    return failed("cannot be opened: " + message);
}

struct Row {
    int resultCode;
    std::string text;  // the first column of the first row
};

Row firstRow(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return {rc, {}};
    rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return {SQLITE_OK, {}};
    if (rc != SQLITE_ROW) return {rc, {}};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return {SQLITE_OK, text ? text : ""};
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}
}  // namespace

struct SqliteStore::Connection {
    std::filesystem::path file;
    Database db;
    Statement select;
    Statement selectAll;
    Statement upsert;
    Statement eraseAll;
    Statement begin;
    Statement commit;
    Statement rollback;

    // --- opening and checking a file ------------------------------------------------------------

    // Everything that judges the file only reads it, so that a file kept aside keeps its bytes.
    Attempt open() {
        if (Attempt foreign = refuseForeignFiles(file); foreign.verdict != Verdict::usable)
            return foreign;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
            nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) return failed("cannot be opened: " + errorMessage());
        sqlite3_busy_timeout(db.get(), busyTimeoutMilliseconds);
        if (sqlite3_db_readonly(db.get(), "main") == 1) return failed("is read-only");

        const Row version = firstRow(db.get(), "PRAGMA user_version");
        if (version.resultCode != SQLITE_OK) return readFailure(db.get(), version.resultCode);
        const int format = std::atoi(version.text.c_str());
        if (format > storeFormat)
            return {Verdict::newer, "was written by a newer version of the game (store format " +
                                        std::to_string(format) + ", this one reads up to " +
                                        std::to_string(storeFormat) + ")"};

        const Row check = firstRow(db.get(), "PRAGMA quick_check");
        if (check.resultCode != SQLITE_OK) return readFailure(db.get(), check.resultCode);
        if (check.text != "ok") return damaged("is damaged (integrity check: " + check.text + ")");

        const bool fresh = format == 0;
        if (fresh) {
            const Row tables = firstRow(db.get(), "SELECT count(*) FROM sqlite_schema");
            if (tables.resultCode != SQLITE_OK) return readFailure(db.get(), tables.resultCode);
            if (tables.text != "0")
                return damaged("is not a settings store (it holds other tables)");
        } else if (const std::string fault = prepareStatements(); !fault.empty()) {
            return damaged("is not laid out as a settings store (" + fault + ")");
        }

        if (Attempt setUp = prepareForWriting(fresh); setUp.verdict != Verdict::usable)
            return setUp;
        if (const std::string fault = fresh ? prepareStatements() : ""; !fault.empty())
            return failed("cannot be set up: " + fault);
        return {Verdict::usable, {}};
    }

    Attempt prepareForWriting(bool fresh) {
        const Row journal = firstRow(db.get(), "PRAGMA journal_mode = WAL");
        if (journal.resultCode != SQLITE_OK)
            return failed("cannot switch to a write-ahead log: " + errorMessage());
        if (journal.text != "wal")
            return failed("cannot switch to a write-ahead log (journal mode stays " + journal.text +
                          ")");
        sqlite3_wal_hook(db.get(), checkpointLongLog, nullptr);
        // BEGIN IMMEDIATE takes the write lock: an existing file proves here that it can be
        // written.
        std::string setUp = "PRAGMA synchronous = NORMAL; BEGIN IMMEDIATE;";
        if (fresh)
            setUp +=
                "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
                " WITHOUT ROWID;"
                "PRAGMA user_version = " +
                std::to_string(storeFormat) + ";";
        setUp += "COMMIT;";
        if (sqlite3_exec(db.get(), setUp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failed("cannot be written: " + errorMessage());
        return {Verdict::usable, {}};
    }

    // Empty when every statement is ready; else the message of the first that is not, read
    // before a later statement's success overwrites it.
    std::string prepareStatements() {
        const std::pair<Statement*, const char*> statements[] = {
            {&select, "SELECT value FROM settings WHERE key = ?1"},
            {&selectAll, "SELECT key, value FROM settings ORDER BY key"},
            {&upsert, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)"},
            {&eraseAll, "DELETE FROM settings"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"}};
        for (const auto& [statement, sql] : statements) {
            *statement = prepare(db.get(), sql);
            if (!*statement) return errorMessage();
        }
        return {};
    }

    std::string errorMessage() const { return failureCause(db.get()); }

    void close() {
        select.reset();
        selectAll.reset();
        upsert.reset();
        eraseAll.reset();
        begin.reset();
        commit.reset();
        rollback.reset();
        db.reset();
    }

    void warn(std::string_view failure) const {
        Log::warning("settings store " + file.string() + ": " + std::string(failure) + ": " +
                     errorMessage());
    }
};

// --- the store --------------------------------------------------------------------------------

namespace {
SqliteStoreOpening refused(std::string error) {
    return {nullptr, std::move(error), std::nullopt};
}
}  // namespace

SqliteStoreOpening SqliteStore::open(const std::filesystem::path& dataDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec)
        return refused("cannot create the data folder " + dataDirectory.string() + ": " +
                       ec.message());

    auto connection = std::make_unique<Connection>();
    connection->file = dataDirectory / fileName;
    const std::string named = "settings store " + connection->file.string() + " ";
    Attempt attempt = connection->open();
    std::optional<KeptAsideStore> keptAside;
    if (attempt.keepsAside()) {
        connection->close();
        const bool newer = attempt.verdict == Verdict::newer;
        const MovedAside moved =
            moveAside(connection->file, newer ? "newer" : "damaged", companionSuffixes);
        if (!moved.error.empty())
            return refused(named + attempt.problem +
                           " and could not be kept aside: " + moved.error);
        Log::warning(named + attempt.problem + "; kept it as " + moved.keptAs.string() +
                     " and started a fresh store");
        keptAside = KeptAsideStore{
            newer ? KeptAsideStore::Reason::newer : KeptAsideStore::Reason::damaged, moved.keptAs};
        attempt = connection->open();
    }
    if (attempt.verdict != Verdict::usable) return refused(named + attempt.problem);
    return {std::unique_ptr<SqliteStore>(new SqliteStore(std::move(connection))), {}, keptAside};
}

SqliteStore::SqliteStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SqliteStore::~SqliteStore() = default;

const std::filesystem::path& SqliteStore::file() const {
    return connection_->file;
}

namespace {
std::string textColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

SettingValue valueColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return SettingValue(sqlite3_column_int(statement, column));
    return SettingValue(textColumn(statement, column));
}
}  // namespace

std::optional<SettingValue> SqliteStore::read(std::string_view key) const {
    sqlite3_stmt* statement = connection_->select.get();
    StatementUse use(statement);
    use.bindText(1, key);
    const int rc = use.step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        connection_->warn("cannot read \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    return valueColumn(statement, 0);
}

std::vector<SettingEntry> SqliteStore::storedEntries() const {
    std::vector<SettingEntry> found;
    StatementUse use(connection_->selectAll.get());
    int rc = SQLITE_ROW;
    while ((rc = use.step()) == SQLITE_ROW)
        found.emplace_back(textColumn(connection_->selectAll.get(), 0),
                           valueColumn(connection_->selectAll.get(), 1));
    if (rc != SQLITE_DONE) connection_->warn("cannot list the keys");
    return found;
}

namespace {
bool stepsDone(sqlite3_stmt* statement) {
    return StatementUse(statement).step() == SQLITE_DONE;
}

bool upsert(sqlite3_stmt* statement, std::string_view key, const SettingValue& value) {
    StatementUse use(statement);
    use.bindText(1, key);
    if (const int* number = std::get_if<int>(&value))
        sqlite3_bind_int(statement, 2, *number);
    else
        use.bindText(2, std::get<std::string>(value));
    return use.step() == SQLITE_DONE;
}
}  // namespace

std::string SqliteStore::commit(const SettingsBatch& batch) {
    Connection& c = *connection_;
    if (!stepsDone(c.begin.get())) {
        c.warn("cannot begin a transaction");
        return c.errorMessage();
    }
    bool written = !batch.eraseAll || stepsDone(c.eraseAll.get());
    for (const auto& [key, value] : batch.values)
        written = written && upsert(c.upsert.get(), key, value);
    if (written && stepsDone(c.commit.get())) return {};
    // The cause is read before the rollback's success clears it.
    const std::string cause = c.errorMessage();
    c.warn("cannot commit " + std::to_string(batch.values.size()) + " settings");
    if (sqlite3_get_autocommit(c.db.get()) == 0) stepsDone(c.rollback.get());
    return cause;
}

void SqliteStore::checkpoint() {
    sqlite3* db = connection_->db.get();
    int logFrames = 0, movedFrames = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &movedFrames);
    // Busy: another connection holds the log; the next scene load tries again.
    if (rc != SQLITE_OK) {
        if (rc != SQLITE_BUSY) connection_->warn("cannot checkpoint its log");
        return;
    }
    if (logFrames == 0 || movedFrames < logFrames) return;
    // The first write into a log that starts over syncs the log's header: let that be this
    // unchanged write here, not the player's next one.
    const std::string restart = "PRAGMA user_version = " + std::to_string(storeFormat);
    if (sqlite3_exec(db, restart.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        connection_->warn("cannot start its log over");
}
