#pragma once
// Finding the game's Assets folder at start-up.
#include <filesystem>
#include <optional>

// The --assets override when given (it must be a folder); else an Assets folder holding
// Resources next to the executable or next to one of its parent folders (install layout, build
// trees); else `sourceAssets`, the source tree's folder. Nothing, with a log line, when none is.
std::optional<std::filesystem::path> findAssetsDirectory(
    const std::filesystem::path& executablePath,
    const std::optional<std::filesystem::path>& override,
    const std::filesystem::path& sourceAssets);
