#pragma once
// The settings store: integers and strings by key, kept between runs. A key holds one value of
// one type; reading it as the other type gives the default (the key is still present).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using SettingValue = std::variant<int, std::string>;
using SettingEntry = std::pair<std::string, SettingValue>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value) {
        write(key, SettingValue(value));
        committed();
    }
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value) {
        write(key, SettingValue(std::string(value)));
        committed();
    }
    bool hasKey(std::string_view key) const { return read(key).has_value(); }
    void deleteAll() {
        eraseAll();
        committed();
    }
    // Every key with its value, in key order: a read-only view of the progress for the page's
    // tests and for diagnostics.
    virtual std::vector<SettingEntry> entries() const = 0;
    // Called after each change has been committed. Where the files under the store are not
    // lasting by themselves (a browser's in-memory file system), this copies them out.
    void setCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }
    // Moves committed writes from a write-ahead log into the store's file, if it keeps one. Every
    // write is safe without it; it keeps the log short, and costs a flush to disk.
    virtual void checkpoint() {}

private:
    virtual std::optional<SettingValue> read(std::string_view key) const = 0;
    virtual void write(std::string_view key, const SettingValue& value) = 0;
    virtual void eraseAll() = 0;
    void committed() {
        if (commitHook_) commitHook_();
    }

    std::function<void()> commitHook_;
};
