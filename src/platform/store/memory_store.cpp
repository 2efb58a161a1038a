/*
 * Keeps settings in a map whose transparent comparison finds a string_view key directly; a
 * std::string key is built only for a first write.
 */
#include "platform/store/memory_store.h"

std::optional<SettingValue> MemoryStore::read(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void MemoryStore::write(std::string_view key, const SettingValue& value) {
    const auto found = values_.find(key);
    if (found == values_.end())
        values_.emplace(std::string(key), value);
    else
        found->second = value;
}
