#pragma once
// A settings store that lives only as long as the object: tests, and engines with no data folder.
#include <functional>
#include <map>

#include "platform/store/settings_store.h"

class MemoryStore final : public SettingsStore {
public:
    std::vector<SettingEntry> entries() const override { return {values_.begin(), values_.end()}; }

private:
    std::optional<SettingValue> read(std::string_view key) const override;
    void write(std::string_view key, const SettingValue& value) override;
    void eraseAll() override { values_.clear(); }

    std::map<std::string, SettingValue, std::less<>> values_;
};
