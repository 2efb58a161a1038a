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

// The document played at `skill`, or nothing when it cannot be used; its faults and warnings go
// to stderr.
std::optional<LevelDocument> readPlayedLevelFile(const std::string& file, int skill);
