#pragma once
// The settings store: integers and strings by key, kept between runs. A key holds one value of
// one type; reading it as the other type gives the default (the key is still present).
//
// Writes land whole or not at all: each write outside a transaction is committed by itself, and
// `transaction` commits every write of its body at once. A commit that fails (a full disk) keeps
// its writes in memory, where reads find them, and they join the next retry, which a scene load
// makes: what is stored is always what some run of whole transactions left.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using SettingValue = std::variant<int, std::string>;
using SettingEntry = std::pair<std::string, SettingValue>;

// Writes that land together: the erasure of every key first when asked, then the values, in the
// order their keys were first written.
struct SettingsBatch {
    bool eraseAll = false;
    std::vector<SettingEntry> values;

    bool empty() const { return !eraseAll && values.empty(); }
    void set(std::string_view key, SettingValue value);
    const SettingValue* find(std::string_view key) const;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value) { stage(key, SettingValue(value)); }
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value) {
        stage(key, SettingValue(std::string(value)));
    }
    bool hasKey(std::string_view key) const { return value(key).has_value(); }
    void deleteAll();
    // Runs `writes` and commits all it writes as one transaction when it returns; a transaction
    // begun inside it joins it. Should `writes` throw, none of its writes is kept.
    void transaction(const std::function<void()>& writes);
    // Every key with its value, in key order, as reads see them: a read-only view of the progress
    // for the page's tests and for diagnostics.
    std::vector<SettingEntry> entries() const;
    // Called once after each committed transaction. Where the files under the store are not
    // lasting by themselves (a browser's in-memory file system), this copies them out.
    void setCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }
    // Moves committed writes from a write-ahead log into the store's file, if it keeps one. Every
    // write is safe without it; it keeps the log short, and costs a flush to disk.
    virtual void checkpoint() {}

    // Commits what a failed commit left in memory; the engine calls it at every scene load.
    void retryUnsavedWrites();
    bool hasUnsavedWrites() const { return !unsaved_.empty() && depth_ == 0; }
    // Why progress cannot be saved, in the player's words ("the disk is full"): given once per
    // run of failures, which ends at the next commit that lands.
    std::optional<std::string> takeSaveFailure();

private:
    virtual std::optional<SettingValue> read(std::string_view key) const = 0;
    virtual std::vector<SettingEntry> storedEntries() const = 0;
    // Commits the batch whole or not at all; empty when it landed, else the cause in the
    // player's words.
    virtual std::string commit(const SettingsBatch& batch) = 0;

    std::optional<SettingValue> value(std::string_view key) const;
    void stage(std::string_view key, SettingValue value);
    void commitUnsaved();

    SettingsBatch unsaved_;  // the open transaction's writes and those a failed commit left
    int depth_ = 0;          // open transactions
    std::string failure_;    // the cause while commits fail
    bool failureTaken_ = false;
    std::function<void()> commitHook_;
};
