#pragma once
// Atomic file writes: a temporary file in the same folder, flushed to disk, renamed over the old
// file, then the folder flushed, so a crash leaves the old file or the new one, never a part.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_step.h"

namespace Files {
// False (with the file and the reason in `error`) when the file could not be written; the old
// file, if any, is then left as it was. The hook sees steps 0 (write), 1 (flush), 2 (rename).
bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string* error = nullptr, const StepHook& hook = {});

// Flushes a folder's entries (a rename or an unlink in it) to disk.
void syncFolder(const std::string& folder);
}  // namespace Files
