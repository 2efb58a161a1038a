#include "platform/store/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"

// Sections: connection and statements; opening and checking a file; keeping a bad file aside;
// the store's reads and writes.

namespace {
// The layout this build writes, kept in PRAGMA user_version; 0 is an empty, new file.
constexpr int storeFormat = 1;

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

bool isDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Verdict { usable, keepAside, failed };

struct Attempt {
    Verdict verdict = Verdict::failed;
    std::string problem;  // completes "settings store <file> …"
};

Attempt keepAside(std::string problem) {
    return {Verdict::keepAside, std::move(problem)};
}
Attempt failed(std::string problem) {
    return {Verdict::failed, std::move(problem)};
}

// An error of a step that only reads tells damage from trouble with the disk or the folder.
Attempt readFailure(sqlite3* db, int resultCode) {
    const std::string message = sqlite3_errmsg(db);
    if (isDamage(resultCode)) return keepAside("is damaged (" + message + ")");
    return failed("cannot be read: " + message);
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
    Statement upsert;
    Statement eraseAll;

    // --- opening and checking a file ------------------------------------------------------------

    // Everything that judges the file only reads it, so that a file kept aside keeps its bytes.
    Attempt open() {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) return failed("cannot be opened: " + errorMessage());
        if (sqlite3_db_readonly(db.get(), "main") == 1) return failed("is read-only");

        const Row version = firstRow(db.get(), "PRAGMA user_version");
        if (version.resultCode != SQLITE_OK) return readFailure(db.get(), version.resultCode);
        const int format = std::atoi(version.text.c_str());
        if (format > storeFormat)
            return keepAside("was written by a newer version of the game (store format " +
                             std::to_string(format) + ", this one reads up to " +
                             std::to_string(storeFormat) + ")");

        const Row check = firstRow(db.get(), "PRAGMA quick_check");
        if (check.resultCode != SQLITE_OK) return readFailure(db.get(), check.resultCode);
        if (check.text != "ok")
            return keepAside("is damaged (integrity check: " + check.text + ")");

        const bool fresh = format == 0;
        if (fresh) {
            const Row tables = firstRow(db.get(), "SELECT count(*) FROM sqlite_schema");
            if (tables.resultCode != SQLITE_OK) return readFailure(db.get(), tables.resultCode);
            if (tables.text != "0")
                return keepAside("is not a settings store (it holds other tables)");
        } else if (!prepareStatements()) {
            return keepAside("is not laid out as a settings store (" + errorMessage() + ")");
        }

        if (Attempt setUp = prepareForWriting(fresh); setUp.verdict != Verdict::usable)
            return setUp;
        if (fresh && !prepareStatements()) return failed("cannot be set up: " + errorMessage());
        return {Verdict::usable, {}};
    }

    Attempt prepareForWriting(bool fresh) {
        const Row journal = firstRow(db.get(), "PRAGMA journal_mode = WAL");
        if (journal.resultCode != SQLITE_OK)
            return failed("cannot switch to a write-ahead log: " + errorMessage());
        if (journal.text != "wal")
            return failed("cannot switch to a write-ahead log (journal mode stays " + journal.text +
                          ")");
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

    bool prepareStatements() {
        select = prepare(db.get(), "SELECT value FROM settings WHERE key = ?1");
        upsert = prepare(db.get(), "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        eraseAll = prepare(db.get(), "DELETE FROM settings");
        return select && upsert && eraseAll;
    }

    std::string errorMessage() const { return db ? sqlite3_errmsg(db.get()) : "out of memory"; }

    void close() {
        select.reset();
        upsert.reset();
        eraseAll.reset();
        db.reset();
    }

    void warn(std::string_view failure) const {
        Log::warning("settings store " + file.string() + ": " + std::string(failure) + ": " +
                     errorMessage());
    }
};

namespace {
// --- keeping a bad file aside -----------------------------------------------------------------

// The write-ahead log may hold the file's latest writes: it moves with the file, so that what is
// kept is whole (the fresh store would delete it).
constexpr const char* companionSuffixes[] = {"", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool anyCompanionExists(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : companionSuffixes)
        if (std::filesystem::exists(withSuffix(file, suffix), ignored)) return true;
    return false;
}

// A name no earlier kept-aside file holds, so that nothing kept is ever overwritten.
std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::filesystem::path base = withSuffix(file, ".damaged-" + localTimeStamp());
    std::filesystem::path name = base;
    for (int n = 2; anyCompanionExists(name); ++n) name = withSuffix(base, "-" + std::to_string(n));
    return name;
}

struct MoveAside {
    std::filesystem::path keptAs;
    std::string error;  // empty when every file moved
};

MoveAside moveAside(const std::filesystem::path& file) {
    MoveAside result{asideName(file), {}};
    for (const char* suffix : companionSuffixes) {
        const std::filesystem::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, withSuffix(result.keptAs, suffix), ec);
        if (ec) {
            result.error = "cannot rename " + from.string() + ": " + ec.message();
            return result;
        }
    }
    return result;
}
}  // namespace

// --- the store --------------------------------------------------------------------------------

SqliteStoreOpening SqliteStore::open(const std::filesystem::path& dataDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec)
        return {nullptr,
                "cannot create the data folder " + dataDirectory.string() + ": " + ec.message()};

    auto connection = std::make_unique<Connection>();
    connection->file = dataDirectory / fileName;
    const std::string named = "settings store " + connection->file.string() + " ";
    Attempt attempt = connection->open();
    if (attempt.verdict == Verdict::keepAside) {
        connection->close();
        const MoveAside moved = moveAside(connection->file);
        if (!moved.error.empty())
            return {nullptr,
                    named + attempt.problem + " and could not be kept aside: " + moved.error};
        Log::warning(named + attempt.problem + "; kept it as " + moved.keptAs.string() +
                     " and started a fresh store");
        attempt = connection->open();
    }
    if (attempt.verdict != Verdict::usable) return {nullptr, named + attempt.problem};
    return {std::unique_ptr<SqliteStore>(new SqliteStore(std::move(connection))), {}};
}

SqliteStore::SqliteStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SqliteStore::~SqliteStore() = default;

const std::filesystem::path& SqliteStore::file() const {
    return connection_->file;
}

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
    if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
        return SettingValue(sqlite3_column_int(statement, 0));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (!text) return SettingValue(std::string());
    return SettingValue(
        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))));
}

void SqliteStore::write(std::string_view key, const SettingValue& value) {
    sqlite3_stmt* statement = connection_->upsert.get();
    StatementUse use(statement);
    use.bindText(1, key);
    if (const int* number = std::get_if<int>(&value))
        sqlite3_bind_int(statement, 2, *number);
    else
        use.bindText(2, std::get<std::string>(value));
    if (use.step() != SQLITE_DONE) connection_->warn("cannot write \"" + std::string(key) + "\"");
}

void SqliteStore::eraseAll() {
    StatementUse use(connection_->eraseAll.get());
    if (use.step() != SQLITE_DONE) connection_->warn("cannot erase the keys");
}
