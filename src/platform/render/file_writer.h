#pragma once
// Atomic file writes for pictures: a temporary file in the same folder, flushed to disk, renamed
// over the old file, then the folder flushed, so a crash leaves the old file or the new one.
#include <cstdint>
#include <string>
#include <vector>

// False (with the file and the reason in `error`) when the file could not be written; the old
// file, if any, is then left as it was.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* error = nullptr);
