#pragma once
// A batch of renames in one folder that a crash cannot tear. Every file first moves to a
// temporary name, then to its new one; a journal written first says which half the batch is in,
// so the next start rolls an unfinished first half back and finishes a second half. Each file is
// always under exactly one of its old, temporary or new names, so none is lost, overwritten or
// doubled. (A rename is atomic, so the file system itself records each step.)
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_step.h"

namespace Files {
struct Rename {
    std::string from;
    std::string to;
};

inline constexpr const char* kRenameJournal = ".daub-renames";

// Renames every `from` to its `to` at once, so names may be swapped or shifted along. Refused,
// touching nothing, when a name is bad, a `from` is missing or doubled, or a `to` is doubled or
// names a file that stays. Steps for the hook: 0 the journal, 1..n the first half, n+1 the
// switch to the second half, n+2..2n+1 the second half, 2n+2 the journal's removal. When a step
// fails the batch is rolled back (first half) or finished (second half) before returning false.
bool renameFiles(const std::string& folder, const std::vector<Rename>& renames,
                 std::string* error = nullptr, const StepHook& hook = {});

// Why renameFiles would refuse the batch; nullopt when it would carry it out. Lets a caller
// check several folders' batches before it changes any.
std::optional<std::string> renameProblem(const std::string& folder,
                                         const std::vector<Rename>& renames);

// Rolls back or finishes a batch that a crash left in `folder`. True when no batch is left; false
// (the journal kept for another try) when a file cannot be moved or the journal is unreadable.
bool recoverRenames(const std::string& folder, std::string* error = nullptr);
}  // namespace Files
