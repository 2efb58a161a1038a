/*
 * Keeps the settings in a map, with no file behind it.
 */
#include "platform/store/memory_store.h"

std::optional<SettingValue> MemoryStore::read(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string MemoryStore::commit(const SettingsBatch& batch) {
    // Erasing comes first, so values in the same batch survive it.
    if (batch.eraseAll) values_.clear();
    for (const auto& [key, value] : batch.values) values_.insert_or_assign(key, value);
    return {};
}
