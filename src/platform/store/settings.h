#pragma once
// Game code's door to the settings store: forwards to the store the engine installed, or to an
// in-memory store while none is.
#include "platform/store/settings_store.h"

namespace Settings {
// The store is not owned; install(nullptr) goes back to the in-memory one.
void install(SettingsStore* store);
SettingsStore& store();

int getInt(std::string_view key, int defaultValue);
void setInt(std::string_view key, int value);
std::string getString(std::string_view key, std::string_view defaultValue = "");
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
void deleteAll();
}  // namespace Settings
