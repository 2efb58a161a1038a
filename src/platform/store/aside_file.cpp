/*
 * Picks one free name for a file and its companions, then renames them one by one. moveAside
 * builds the base name from the label and the local time, tests it against every suffix, and only
 * then starts renaming, since a rename would replace a file already there.
 */
#include "platform/store/aside_file.h"

#include <ctime>
#include <system_error>

namespace {
std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool anyCompanionExists(const std::filesystem::path& file,
                        std::span<const char* const> companionSuffixes) {
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    std::error_code ignored;
    for (const char* suffix : companionSuffixes)
        if (std::filesystem::exists(
                std::filesystem::symlink_status(withSuffix(file, suffix), ignored)))
            return true;
    return false;
}
}  // namespace

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

MovedAside moveAside(const std::filesystem::path& file, std::string_view label,
                     std::span<const char* const> companionSuffixes) {
    const std::filesystem::path base =
        withSuffix(file, "." + std::string(label) + "-" + localTimeStamp());
    MovedAside result{base, {}};
    // The second candidate ends in -2, the third in -3; all suffixes must be free at once.
    for (int n = 2; anyCompanionExists(result.keptAs, companionSuffixes); ++n)
        result.keptAs = withSuffix(base, "-" + std::to_string(n));
    for (const char* suffix : companionSuffixes) {
        const std::filesystem::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        // The first failure stops the loop, and files renamed before it keep their new names.
        std::filesystem::rename(from, withSuffix(result.keptAs, suffix), ec);
        if (ec) {
            result.error = "cannot rename " + from.string() + ": " + ec.message();
            return result;
        }
    }
    return result;
}
