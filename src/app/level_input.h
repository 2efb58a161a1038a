#pragma once
// Level files as the commands read them: every fault reported as "FILE: what is wrong (where)".
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/level_document.h"

void printIssues(std::ostream& out, const std::string& file,
                 const std::vector<DocumentIssue>& issues, const char* kind = "");

// The document played at `skill`, or nothing (its faults on stderr) when it cannot be used.
std::optional<LevelDocument> readPlayedLevelFile(const std::string& file, int skill);
