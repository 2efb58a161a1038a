#include "platform/resources/assets_directory.h"

#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {
bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// A stray "Assets" folder higher up (another program's) is passed over: ours holds Resources.
bool isAssetsFolder(const fs::path& path) {
    return isDirectory(path / "Resources");
}

// The install layout: <prefix>/bin/daub with its Assets in <prefix>/share/daub.
std::optional<fs::path> installedBeside(const fs::path& folder) {
    const fs::path shared = folder / ".." / "share" / "daub";
    if (!isAssetsFolder(shared)) return std::nullopt;
    std::error_code ec;
    const fs::path tidy = fs::weakly_canonical(shared, ec);
    return ec ? shared : tidy;
}

// Build trees: an Assets folder in the executable's folder or in one of its parents.
std::optional<fs::path> aboveExecutable(const fs::path& executableFolder) {
    std::error_code ec;
    // Through symbolic links, so that a linked folder finds the real one's neighbours.
    fs::path folder = fs::weakly_canonical(executableFolder, ec);
    if (ec) return std::nullopt;
    if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
    for (;; folder = folder.parent_path()) {
        if (isAssetsFolder(folder / "Assets")) return folder / "Assets";
        if (folder == folder.parent_path()) return std::nullopt;
    }
}
}  // namespace

std::optional<fs::path> findAssetsDirectory(const fs::path& executableFolder,
                                            const std::optional<fs::path>& override) {
    if (override) {
        if (isDirectory(*override)) return *override;
        Log::warning("the assets folder " + override->string() + " does not exist");
        return std::nullopt;
    }
    if (!executableFolder.empty()) {
        if (std::optional<fs::path> installed = installedBeside(executableFolder)) return installed;
        if (std::optional<fs::path> built = aboveExecutable(executableFolder)) return built;
    }
    Log::warning("no Assets folder found in " + executableFolder.string() +
                 "/../share/daub, beside it or above it");
    return std::nullopt;
}

fs::path installedIconOf(const fs::path& assets, std::string_view appId) {
    // The folder above the Assets as named, not as linked: a build tree's link leads elsewhere.
    const fs::path named = assets.has_filename() ? assets : assets.parent_path();
    const fs::path icon = named.parent_path() / "icons" / "hicolor" / "48x48" / "apps" /
                          (std::string(appId) + ".png");
    std::error_code ec;
    return fs::is_regular_file(icon, ec) ? icon : fs::path();
}
