#pragma once
// Level documents as files on the makers' machine (the game itself reads them as resources).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A level is a few kilobytes; the bound keeps a wrong file from taking the memory of its whole
// size and more while it is parsed.
inline constexpr std::uintmax_t maxLevelFileBytes = 16u << 20;

struct LevelFileRead {
    std::optional<std::string> text;  // the whole file as bytes
    std::string error;                // why there is none: the system's reason, or the size
};
LevelFileRead readLevelFile(const std::filesystem::path& path);

struct UnreadablePath {
    std::filesystem::path path;
    std::string reason;
};
struct LevelFolderListing {
    std::vector<std::filesystem::path> files;  // in path order
    std::vector<UnreadablePath> unreadable;    // folders whose entries could not be listed
};
// The ".json" files below a folder, its subfolders included (not hidden ones, nor through symbolic
// links to folders). A folder that cannot be read is named and the walk goes on.
LevelFolderListing levelFilesIn(const std::filesystem::path& folder);
