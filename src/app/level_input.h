#pragma once
// Level files as the commands read them: every fault reported as "FILE: what is wrong (where)".
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/level_document.h"

void printIssues(std::ostream& out, const std::string& file,
                 const std::vector<DocumentIssue>& issues, const char* kind = "");

// "PATH: cannot be read: REASON (KIND)", KIND "file" or "folder".
void printUnreadable(std::ostream& out, const std::string& path, const std::string& reason,
                     const char* kind);

struct PlayedLevelRead {
    std::optional<LevelDocument> document;  // nothing when it cannot be used
    int failureExit = 0;                    // the exit code when there is no document
};

// What a document is read for: the game's scenes take smaller grids than the analysis does.
enum class LevelUse { Analysis, Scene };

// The document played at `skill`; its faults and warnings go to stderr. A skill above 0 must
// name one of the level's alternatives: asking for one it lacks is a usage mistake.
PlayedLevelRead readPlayedLevelFile(const std::string& file, int skill, LevelUse use);
