#pragma once
// The settings store on disk: one SQLite file, settings.sqlite3, in the data directory. Every
// batch is one transaction, committed before it returns (write-ahead log, synchronous=NORMAL): a
// killed process loses nothing, and a commit costs microseconds rather than an fsync.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/settings_store.h"
#include "platform/store/store_report.h"

class SqliteStore;

struct SqliteStoreOpening {
    std::unique_ptr<SqliteStore> store;       // empty when the store could not be opened
    std::string error;                        // then: what is wrong, naming the folder or file
    std::optional<KeptAsideStore> keptAside;  // a file that could not be used, moved aside
};

class SqliteStore final : public SettingsStore {
public:
    static constexpr std::string_view fileName = "settings.sqlite3";

    // Creates the folder when missing. A damaged file, or one from a newer version of the game,
    // is kept aside under a new name (settings.sqlite3.damaged-<time>, .newer-<time>), reported
    // through the log and the opening, and a fresh store begins. A store file that is a symbolic
    // link, or not a regular file, is refused: it would write outside the data folder.
    static SqliteStoreOpening open(const std::filesystem::path& dataDirectory);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& file() const;
    // A passive checkpoint: it waits for no reader and never loses a write.
    void checkpoint() override;

    struct Connection;  // defined beside the SQLite code

private:
    explicit SqliteStore(std::unique_ptr<Connection> connection);

    std::optional<SettingValue> read(std::string_view key) const override;
    std::vector<SettingEntry> storedEntries() const override;
    std::string commit(const SettingsBatch& batch) override;

    std::unique_ptr<Connection> connection_;
};
