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

std::optional<fs::path> besideExecutable(const fs::path& executablePath) {
    if (executablePath.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path absolute = fs::absolute(executablePath, ec);
    if (ec) return std::nullopt;
    // Through symbolic links, so that a linked executable finds the folder of the real one.
    fs::path folder = fs::weakly_canonical(absolute, ec).parent_path();
    if (ec) return std::nullopt;
    for (;; folder = folder.parent_path()) {
        if (isAssetsFolder(folder / "Assets")) return folder / "Assets";
        if (folder == folder.parent_path()) return std::nullopt;
    }
}
}  // namespace

std::optional<fs::path> findAssetsDirectory(const fs::path& executablePath,
                                            const std::optional<fs::path>& override,
                                            const fs::path& sourceAssets) {
    if (override) {
        if (isDirectory(*override)) return *override;
        Log::warning("the assets folder " + override->string() + " does not exist");
        return std::nullopt;
    }
    if (std::optional<fs::path> installed = besideExecutable(executablePath)) return installed;
    if (!sourceAssets.empty() && isAssetsFolder(sourceAssets)) return sourceAssets;
    Log::warning("no Assets folder found beside " + executablePath.string() +
                 " or above it, nor at " + sourceAssets.string());
    return std::nullopt;
}
