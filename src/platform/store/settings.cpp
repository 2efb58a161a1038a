#include "platform/store/settings.h"

#include "platform/store/memory_store.h"

namespace Settings {
namespace {
SettingsStore* installed = nullptr;
}

void install(SettingsStore* store) {
    installed = store;
}

SettingsStore& store() {
    static MemoryStore fallback;
    return installed ? *installed : fallback;
}

int getInt(std::string_view key, int defaultValue) {
    return store().getInt(key, defaultValue);
}
void setInt(std::string_view key, int value) {
    store().setInt(key, value);
}
std::string getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
void setString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
bool hasKey(std::string_view key) {
    return store().hasKey(key);
}
void deleteAll() {
    store().deleteAll();
}
}  // namespace Settings
