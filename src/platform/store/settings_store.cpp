/*
 * Turns a stored variant into the type asked for: a missing key and a value of the other type both
 * yield the default.
 */
#include "platform/store/settings_store.h"

#include <utility>

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    const std::optional<SettingValue> value = read(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::optional<SettingValue> value = read(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    // The text can be moved out because `value` is this call's own copy.
    return text ? std::move(*text) : std::string(defaultValue);
}
