/*
 * Forwards each settings call to the current engine's store, which find() looks up afresh every
 * time, so no pointer outlives its engine here. Reads go through find() and quietly fall back; the
 * single writes and deleteAll go through storeFor(), which warns when there is no store.
 */
#include "platform/store/settings.h"

#include <cassert>
#include <string>

#include "platform/core/log.h"

SettingsService::SettingsService(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {
    assert(store_ && "a settings service needs a store");
}

namespace Settings {
namespace {
// A write with nowhere to go is a set-up fault: say so rather than drop it silently.
SettingsStore* storeFor(std::string_view key) {
    SettingsStore* store = find();
    if (!store) Log::warning("settings: no store is running; " + std::string(key) + " is not kept");
    return store;
}
}  // namespace

SettingsStore* find() {
    SettingsService* service = Engine::currentService<SettingsService>();
    return service ? &service->store() : nullptr;
}

int getInt(std::string_view key, int defaultValue) {
    const SettingsStore* store = find();
    return store ? store->getInt(key, defaultValue) : defaultValue;
}
void setInt(std::string_view key, int value) {
    if (SettingsStore* store = storeFor(key)) store->setInt(key, value);
}
std::string getString(std::string_view key, std::string_view defaultValue) {
    const SettingsStore* store = find();
    return store ? store->getString(key, defaultValue) : std::string(defaultValue);
}
void setString(std::string_view key, std::string_view value) {
    if (SettingsStore* store = storeFor(key)) store->setString(key, value);
}
bool hasKey(std::string_view key) {
    const SettingsStore* store = find();
    // Without a store every key counts as absent.
    return store && store->hasKey(key);
}
void deleteAll() {
    // The text stands in for a key, to complete the warning's sentence.
    if (SettingsStore* store = storeFor("the erasing of every key")) store->deleteAll();
}
void transaction(const std::function<void()>& writes) {
    // Uses find() rather than storeFor(), so the transaction adds no warning of its own; `writes`
    // runs even without a store.
    if (SettingsStore* store = find())
        store->transaction(writes);
    else
        writes();  // each write warns that it is not kept
}
}  // namespace Settings
