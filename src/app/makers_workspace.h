#pragma once
// The folder of levels that `edit`, `board` and `capture` work on: the one the maker names, else
// the makers' workspace in the data folder. It must be writable; the game's Assets are only read.
#include <filesystem>
#include <optional>

#include "app/app_options.h"

inline constexpr const char* kMakersWorkspaceHelp =
    "the makers' workspace, $XDG_DATA_HOME/daub/levels or levels in --data-dir";

// <data folder>/levels: $XDG_DATA_HOME/daub/levels, or levels in --data-dir; nothing (with the
// reason on stderr) when there is no data folder.
std::optional<std::filesystem::path> makersWorkspaceOf(const AppOptions& options);

// `named` when given, else the workspace (made when it is missing). False, with the folder and
// the reason on stderr, when it is missing, not a folder or not writable.
bool chooseMakersFolder(const AppOptions& options, const std::filesystem::path& named,
                        std::filesystem::path& folder);
bool isWritableFolder(const std::filesystem::path& folder);

// Copies the main list of `assets` (documents and pictures) into `folder`, made when missing.
// Refused, with the reason on stderr, when the folder already holds level documents: a maker's
// levels are never written over.
bool copyMainList(const std::filesystem::path& assets, const std::filesystem::path& folder);
