/*
 * Replaces a level document only after its old text has been copied into the backup folder. The
 * write first checks the folder and name, then keeps the old file under the next free number, and
 * only then writes the new text; a failure at any of these points ends it with false. Old backups
 * are pruned after the new one is written, so a failed backup removes none.
 */
#include "authoring/level_file_backup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files/file_name.h"
#include "platform/files/folder_files.h"

namespace fs = std::filesystem;

namespace {
std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The backups of `name`, oldest first, and the number the next one takes.
std::vector<std::string> backupsOf(const std::string& backups, const std::string& name,
                                   int& nextNumber) {
    std::vector<std::pair<int, std::string>> found;
    const std::string stem = name + ".";
    for (const std::string& file : Files::listFiles(backups, ".json")) {
        if (file.rfind(stem, 0) != 0) continue;
        // The 5 is the length of ".json". For "Qel7.json.000012.json" the stem takes 10 of 21
        // characters, which leaves the 6 digits "000012".
        const std::string number = file.substr(stem.size(), file.size() - stem.size() - 5);
        if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) continue;
        found.emplace_back(std::stoi(number), file);
    }
    // Sorting by number keeps the order right even where digit counts differ.
    std::sort(found.begin(), found.end());
    // Counting on from the highest number, not from how many there are, keeps pruning from causing
    // a number to be used again.
    nextNumber = found.empty() ? 1 : found.back().first + 1;
    std::vector<std::string> names;
    for (auto& [number, file] : found) names.push_back(std::move(file));
    return names;
}

bool keepOldText(const std::string& folder, const std::string& name, std::string* error) {
    if (!Files::fileExists(folder, name)) return true;
    std::ifstream in(fs::path(folder) / name, std::ios::binary);
    const std::string old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened leaves the stream failed, and returning false stops the
    // write.
    if (!in.good() && !in.eof()) {
        if (error) *error = Files::refusal(folder, name, "cannot read it to keep a backup");
        return false;
    }
    const std::string backups = backupFolderOf(folder);
    std::error_code ignored;
    fs::create_directories(backups, ignored);
    int number = 1;
    // The list does not hold the backup about to be written, so the pruning loop adds 1: with ten
    // earlier ones, 0 + 10 < 11 removes the oldest and 1 + 10 < 11 ends it.
    std::vector<std::string> earlier = backupsOf(backups, name, number);
    std::string digits = std::to_string(number);
    // Pads to six digits, so 12 becomes "000012"; longer numbers are left as they are.
    digits.insert(0, digits.size() < 6 ? 6 - digits.size() : 0, '0');
    if (!Files::writeFile(backups, name + "." + digits + ".json", bytesOf(old), error))
        return false;
    // The oldest go once ten newer ones are kept.
    for (size_t i = 0; i + kBackupsKept < earlier.size() + 1; ++i)
        Files::removeFile(backups, earlier[i]);
    return true;
}
}  // namespace

std::string backupFolderOf(const std::string& levelFolder) {
    return (fs::path(levelFolder) / ".backup").lexically_normal().string();
}

bool writeLevelWithBackup(const std::string& folder, const std::string& name,
                          const std::string& text, std::string* error) {
    if (auto problem = Files::entryProblem(folder, name)) {
        if (error) *error = Files::refusal(folder, name, *problem);
        return false;
    }
    return keepOldText(folder, name, error) && Files::writeFile(folder, name, bytesOf(text), error);
}
