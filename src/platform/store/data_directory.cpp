#include "platform/store/data_directory.h"

#include <cstdlib>

namespace {
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}
}  // namespace

std::optional<std::filesystem::path> defaultDataDirectory() {
    if (auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / "daub";
    if (auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "daub";
    return std::nullopt;
}
