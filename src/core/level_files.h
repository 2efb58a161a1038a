#pragma once
// Level documents as files on the makers' machine (the game itself reads them as resources).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> readLevelFile(const std::filesystem::path& path);

// The ".json" files below a folder, its subfolders included, in path order.
std::vector<std::filesystem::path> levelFilesIn(const std::filesystem::path& folder);
