#pragma once
// A settings store that lives only as long as the object: tests, and engines with no data folder.
#include <functional>
#include <map>

#include "platform/store/settings_store.h"

class MemoryStore final : public SettingsStore {
private:
    std::optional<SettingValue> read(std::string_view key) const override;
    std::vector<SettingEntry> storedEntries() const override {
        return {values_.begin(), values_.end()};
    }
    std::string commit(const SettingsBatch& batch) override;

    std::map<std::string, SettingValue, std::less<>> values_;
};
