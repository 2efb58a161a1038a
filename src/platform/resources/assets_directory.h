#pragma once
// Finding the game's Assets folder at start-up.
#include <filesystem>
#include <optional>

// The --assets override when given (it must be a folder); else the installed share/daub beside
// the executable's folder (<prefix>/bin and <prefix>/share/daub); else an Assets folder holding
// Resources in that folder or one of its parents (build trees); else `sourceAssets`, the source
// tree's folder. Nothing, with a log line, when none is.
std::optional<std::filesystem::path> findAssetsDirectory(
    const std::filesystem::path& executableFolder,
    const std::optional<std::filesystem::path>& override,
    const std::filesystem::path& sourceAssets);
