/*
 * Carries out a set of renames in two halves, old names to numbered temporary names and then to
 * the new names, with a journal on disk telling which half is under way. renameFiles first clears
 * any leftover batch, checks the new one, writes the journal and moves the files. settle is the
 * common end for success, failure and recovery: it brings files still under temporary names to
 * where the journal's half says, then removes the journal. Flushes between the phases keep the
 * journal from getting ahead of the renames it describes.
 */
#include "platform/files/rename_batch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/files/file_name.h"
#include "platform/files/file_writer.h"
#include "platform/files/folder_files.h"

namespace fs = std::filesystem;

namespace Files {
namespace {

// Covers both the temporary names and the journal's own name, so a batch cannot rename onto
// either.
constexpr std::string_view kReservedPrefix = ".daub-rename";
constexpr const char* kJournalHeader = "daub renames 1";
constexpr const char* kFirstHalf = "hiding";
constexpr const char* kSecondHalf = "placing";

// A rename's position in the list gives its temporary name, so the order must survive writing and
// reading.
struct Journal {
    bool secondHalf = false;
    std::vector<Rename> renames;
};

std::string pathOf(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::string temporaryName(size_t index) {
    return ".daub-rename-" + std::to_string(index);
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Swapping a and b gives the header, "hiding", then "a", tab, "b" and "b", tab, "a" on two lines.
// Names need no escaping, since batchProblem has refused control characters, tab and newline
// included.
bool writeJournal(const std::string& folder, const Journal& journal, std::string* error) {
    std::string text =
        std::string(kJournalHeader) + "\n" + (journal.secondHalf ? kSecondHalf : kFirstHalf) + "\n";
    for (const Rename& rename : journal.renames) text += rename.from + "\t" + rename.to + "\n";
    return writeAtomically(pathOf(folder, kRenameJournal),
                           std::vector<uint8_t>(text.begin(), text.end()), error);
}

// Any malformed line rejects the whole journal: acting on part of it would leave some temporary
// files without a known name.
std::optional<Journal> readJournal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header, half, line;
    if (!std::getline(in, header) || header != kJournalHeader || !std::getline(in, half))
        return std::nullopt;
    if (half != kFirstHalf && half != kSecondHalf) return std::nullopt;
    Journal journal{half == kSecondHalf, {}};
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return std::nullopt;
        Rename rename{line.substr(0, tab), line.substr(tab + 1)};
        // Names from disk get the same check as names from a caller, since they become paths to
        // rename.
        if (nameProblem(rename.from) || nameProblem(rename.to)) return std::nullopt;
        journal.renames.push_back(std::move(rename));
    }
    return journal;
}

// Moves `from` to `to` unless `from` is already gone; never replaces an existing `to`.
bool moveIfPresent(const std::string& folder, const std::string& from, const std::string& to,
                   std::string* error) {
    const std::string source = pathOf(folder, from), target = pathOf(folder, to);
    std::error_code failure;
    // A missing source counts as done, which lets settle run again over a batch that is partly
    // moved.
    if (!fs::exists(fs::symlink_status(source, failure))) return true;
    // rename would silently replace an existing target, so it is looked for first.
    if (fs::exists(fs::symlink_status(target, failure)))
        return fail(error, folder + ": " + to + ": is in the way of " + from);
    if (::rename(source.c_str(), target.c_str()) != 0)
        return fail(error, folder + ": cannot rename " + from + " to " + to + " (" +
                               std::strerror(errno) + ")");
    return true;
}

// Rolls back to `from` in the first half and finishes to `to` in the second. If a swap of a and b
// stops after a became .daub-rename-0, b is untouched: entry 0 goes back to a, and entry 1 has no
// temporary file and is skipped.
bool settle(const std::string& folder, const Journal& journal, std::string* error) {
    for (size_t i = 0; i < journal.renames.size(); ++i) {
        const Rename& rename = journal.renames[i];
        const std::string& back = journal.secondHalf ? rename.to : rename.from;
        if (!moveIfPresent(folder, temporaryName(i), back, error)) return false;
    }
    // The moves must be on disk before the journal goes, or a crash could leave temporary files
    // with nothing to explain them.
    syncFolder(folder);
    // An already absent journal is fine, so a repeated call succeeds.
    if (::unlink(pathOf(folder, kRenameJournal).c_str()) != 0 && errno != ENOENT)
        return fail(error, folder + ": cannot remove the rename journal");
    syncFolder(folder);
    return true;
}

std::optional<std::string> batchProblem(const std::string& folder,
                                        const std::vector<Rename>& renames) {
    std::set<std::string> sources, targets;
    for (const Rename& rename : renames) {
        for (const std::string* name : {&rename.from, &rename.to}) {
            if (auto problem = entryProblem(folder, *name)) return refusal(folder, *name, *problem);
            if (name->starts_with(kReservedPrefix))
                return refusal(folder, *name, "the name is kept for the rename journal");
        }
        if (!fileExists(folder, rename.from)) return refusal(folder, rename.from, "no such file");
        if (!sources.insert(rename.from).second)
            return refusal(folder, rename.from, "is renamed twice");
        if (!targets.insert(rename.to).second)
            return refusal(folder, rename.to, "is the new name of two files");
    }
    // A target may exist if it is itself being renamed away. With a to b and b to c, b is allowed
    // because it is also a source, while an existing c refuses the batch.
    for (const std::string& target : targets)
        if (!sources.count(target) && fs::exists(fs::symlink_status(pathOf(folder, target))))
            return refusal(folder, target, "already exists and would be overwritten");
    return std::nullopt;
}

// Dropping unchanged names also takes them out of the sources, so a to a together with b to a is
// refused as overwriting a.
std::vector<Rename> withoutStays(const std::vector<Rename>& renames) {
    std::vector<Rename> moves;
    for (const Rename& rename : renames)
        if (rename.from != rename.to) moves.push_back(rename);
    return moves;
}

}  // namespace

std::optional<std::string> renameProblem(const std::string& folder,
                                         const std::vector<Rename>& renames) {
    // Filters as renameFiles does, so both judge the same list.
    return batchProblem(folder, withoutStays(renames));
}

bool recoverRenames(const std::string& folder, std::string* error) {
    const std::string path = pathOf(folder, kRenameJournal);
    std::error_code failure;
    if (!fs::exists(fs::symlink_status(path, failure))) return true;
    const std::optional<Journal> journal = readJournal(path);
    if (!journal)
        return fail(error, path + ": the rename journal is unreadable; nothing was moved");
    return settle(folder, *journal, error);
}

bool renameFiles(const std::string& folder, const std::vector<Rename>& renames, std::string* error,
                 const StepHook& hook) {
    // Must come first: a new journal would overwrite the old one, and leftover temporary files
    // would block the numbered names.
    if (!recoverRenames(folder, error)) return false;
    Journal journal{false, withoutStays(renames)};
    if (auto problem = batchProblem(folder, journal.renames)) return fail(error, *problem);
    if (journal.renames.empty()) return true;

    const size_t count = journal.renames.size();
    int step = 0;
    // Each step is a journal write or a rename; a failed one leaves the batch for `settle`.
    auto run = [&](auto&& action) {
        // The counter advances on each attempt. Two renames use step 0 for the journal, 1 and 2
        // for hiding, 3 for the switch, 4 and 5 for placing and 6 for settling.
        if (!stepAllowed(hook, step++)) {
            errno = EIO;
            return fail(error, folder + ": a rename step failed (" + std::strerror(errno) + ")");
        }
        return action();
    };
    bool done = run([&] { return writeJournal(folder, journal, error); });
    if (!done) return false;  // no journal, nothing moved
    for (size_t i = 0; i < count && done; ++i)
        done = run([&] {
            return moveIfPresent(folder, journal.renames[i].from, temporaryName(i), error);
        });
    if (done) {
        // Flushed before the journal says "placing". Otherwise a crash could leave that journal
        // beside a file still under its old name, and settle would skip it and count the batch as
        // finished.
        syncFolder(folder);
        journal.secondHalf = true;
        done = run([&] { return writeJournal(folder, journal, error); });
        // The journal on disk still says "hiding", so the copy in memory must agree for settle to
        // roll back.
        if (!done) journal.secondHalf = false;
    }
    for (size_t i = 0; i < count && done; ++i)
        done = run(
            [&] { return moveIfPresent(folder, temporaryName(i), journal.renames[i].to, error); });
    // By now no temporary files remain, so settle just flushes and removes the journal.
    if (done) done = run([&] { return settle(folder, journal, error); });
    if (done) return true;
    std::string ignored;
    // The caller keeps the first error; one from settle goes to `ignored`. In the second half this
    // may complete the batch, so false can be returned with the new names in place.
    settle(folder, journal, &ignored);
    return false;
}

}  // namespace Files
