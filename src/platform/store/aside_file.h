#pragma once
// Moving a file that cannot be used out of the way, under a name of its own, so that its bytes
// are kept for the player or a developer to look at and nothing earlier kept is overwritten.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct MovedAside {
    std::filesystem::path keptAs;
    std::string error;  // empty when every file moved
};

// Renames `file` to <file>.<label>-<local time>[-n], the first such name that none of the
// companions holds, and each existing companion (<file><suffix>) with it; "" names the file.
MovedAside moveAside(const std::filesystem::path& file, std::string_view label,
                     std::span<const char* const> companionSuffixes);

// <file><suffix>
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
