/*
 * Layers writes not yet stored over a backend that derived classes supply through read,
 * storedEntries and commit. Reads look in unsaved_ first and then in the backend, so a write is
 * visible before it lands. Writes go through stage or deleteAll into unsaved_, and commitUnsaved
 * passes them on once no transaction is open. A failed commit leaves unsaved_ as it was and sets
 * failure_, which holds back further commits until retryUnsavedWrites succeeds.
 */
#include "platform/store/settings_store.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/log.h"

void SettingsBatch::set(std::string_view key, SettingValue value) {
    for (SettingEntry& entry : values)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    values.emplace_back(std::string(key), std::move(value));
}

const SettingValue* SettingsBatch::find(std::string_view key) const {
    for (const SettingEntry& entry : values)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const std::optional<SettingValue> found = value(key);
    const int* number = found ? std::get_if<int>(&*found) : nullptr;
    return number ? *number : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::optional<SettingValue> found = value(key);
    std::string* text = found ? std::get_if<std::string>(&*found) : nullptr;
    return text ? std::move(*text) : std::string(defaultValue);
}

std::optional<SettingValue> SettingsStore::value(std::string_view key) const {
    if (const SettingValue* staged = unsaved_.find(key)) return *staged;
    // A pending erasure hides what is still stored, so a key not staged since then counts as
    // absent.
    if (unsaved_.eraseAll) return std::nullopt;
    return read(key);
}

std::vector<SettingEntry> SettingsStore::entries() const {
    std::map<std::string, SettingValue, std::less<>> merged;
    if (!unsaved_.eraseAll)
        for (SettingEntry& entry : storedEntries()) merged.insert(std::move(entry));
    for (const auto& [key, staged] : unsaved_.values) merged.insert_or_assign(key, staged);
    return {merged.begin(), merged.end()};
}

void SettingsStore::deleteAll() {
    // Earlier staged writes are dropped because the erasure comes first in a batch: kept, they
    // would be written again after it.
    unsaved_ = SettingsBatch{true, {}};
    commitUnsaved();
}

void SettingsStore::stage(std::string_view key, SettingValue value) {
    unsaved_.set(key, std::move(value));
    commitUnsaved();
}

void SettingsStore::transaction(const std::function<void()>& writes) {
    // The copy also holds writes left by a failed commit or an enclosing transaction, so a throw
    // undoes this body's writes and no others.
    const SettingsBatch before = unsaved_;
    ++depth_;
    try {
        writes();
    } catch (...) {
        --depth_;
        unsaved_ = before;
        throw;
    }
    --depth_;
    commitUnsaved();
}

// While commits fail, writes wait for the retry at the next scene load rather than hitting the
// full disk once each.
void SettingsStore::commitUnsaved() {
    if (depth_ > 0 || unsaved_.empty() || !failure_.empty()) return;
    retryUnsavedWrites();
}

void SettingsStore::retryUnsavedWrites() {
    // A retry in the middle of a transaction would store half of it.
    if (depth_ > 0 || unsaved_.empty()) return;
    const std::string cause = commit(unsaved_);
    if (!cause.empty()) {
        if (failure_.empty())
            Log::warning("settings: progress cannot be saved: " + cause +
                         "; the game goes on and saves again at the next scene");
        failure_ = cause;
        return;
    }
    if (!failure_.empty()) Log::info("settings: the progress kept in memory is saved");
    // Cleared before the hook runs, so the hook finds nothing pending and the batch is not
    // committed twice.
    unsaved_ = {};
    failure_.clear();
    failureTaken_ = false;
    if (commitHook_) commitHook_();
}

std::optional<std::string> SettingsStore::takeSaveFailure() {
    if (failure_.empty() || failureTaken_) return std::nullopt;
    failureTaken_ = true;
    return failure_;
}
