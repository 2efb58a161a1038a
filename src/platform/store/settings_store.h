#pragma once
// The settings store: integers and strings by key, kept between runs. A key holds one value of
// one type; reading it as the other type gives the default (the key is still present).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

using SettingValue = std::variant<int, std::string>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value) { write(key, SettingValue(value)); }
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    void setString(std::string_view key, std::string_view value) {
        write(key, SettingValue(std::string(value)));
    }
    bool hasKey(std::string_view key) const { return read(key).has_value(); }
    void deleteAll() { eraseAll(); }
    // Moves committed writes from a write-ahead log into the store's file, if it keeps one. Every
    // write is safe without it; it keeps the log short, and costs a flush to disk.
    virtual void checkpoint() {}

private:
    virtual std::optional<SettingValue> read(std::string_view key) const = 0;
    virtual void write(std::string_view key, const SettingValue& value) = 0;
    virtual void eraseAll() = 0;
};
