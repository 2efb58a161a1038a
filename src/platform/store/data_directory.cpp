/*
 * Works out the per-user folders from the environment; it only builds paths and creates nothing.
 */
#include "platform/store/data_directory.h"

#include <cstdlib>

namespace {
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    std::filesystem::path path(value);
    // An empty or relative value counts as unset, so the caller falls through: XDG_DATA_HOME=data
    // with HOME=/home/player gives /home/player/.local/share/daub. A relative HOME gives no
    // folder.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// $VARIABLE/daub, else $HOME/<belowHome>/daub.
std::optional<std::filesystem::path> xdgFolder(const char* variable,
                                               const std::filesystem::path& belowHome) {
    if (auto base = absoluteFromEnvironment(variable)) return *base / "daub";
    if (auto home = absoluteFromEnvironment("HOME")) return *home / belowHome / "daub";
    return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> defaultDataDirectory() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::filesystem::path> defaultStateDirectory() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

std::optional<std::filesystem::path> defaultCacheDirectory() {
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}
