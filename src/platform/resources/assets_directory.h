#pragma once
// Finding the game's Assets folder at start-up.
#include <filesystem>
#include <optional>
#include <string_view>

// The --assets override when given (it must be a folder); else the installed share/daub beside
// the executable's folder (<prefix>/bin and <prefix>/share/daub); else an Assets folder holding
// Resources in that folder or one of its parents (build trees, which link the source tree's).
// Nothing, with a log line, when none is: no path known at build time serves.
std::optional<std::filesystem::path> findAssetsDirectory(
    const std::filesystem::path& executableFolder,
    const std::optional<std::filesystem::path>& override);

// The 48-pixel icon named `appId` where the install puts it beside the Assets: share/daub and
// share/icons/hicolor/48x48/apps (the build tree links it the same way). Empty when it is not
// there (an --assets folder of one's own, say).
std::filesystem::path installedIconOf(const std::filesystem::path& assets, std::string_view appId);
