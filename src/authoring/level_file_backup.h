#pragma once
// Writing a level document over its old text with the old text kept: a `.backup` folder in the
// level folder, beside its documents, holds the last ten earlier texts of each document, named
// <name>.<number>.json with the number rising. It stays inside the folder the maker named, and
// the level listings pass over hidden folders.
#include <string>

inline constexpr int kBackupsKept = 10;

// The backup folder of the documents in `levelFolder`.
std::string backupFolderOf(const std::string& levelFolder);

// Writes `text` as `name` (a checked file name) in `folder` atomically, after keeping the file it
// replaces. False, with the file and the reason in `error`, when it was not written; a backup
// that cannot be made stops the write, so nothing is replaced without its copy.
bool writeLevelWithBackup(const std::string& folder, const std::string& name,
                          const std::string& text, std::string* error);
