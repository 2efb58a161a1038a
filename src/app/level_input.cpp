/*
 * Reads a level file for the commands and turns each way it can fail into a message on stderr and
 * an exit code. The text is read first, then the skill is checked against the level's
 * alternatives, and only then is the played document built; a caller gets either a document or the
 * code to exit with.
 */
#include "app/level_input.h"

#include <iostream>

#include "app/command_line.h"
#include "core/level_files.h"

void printIssues(std::ostream& out, const std::string& file,
                 const std::vector<DocumentIssue>& issues, const char* kind) {
    for (const DocumentIssue& issue : issues)
        out << file << ": " << kind << issue.what << " (" << issue.where << ")\n";
}

void printUnreadable(std::ostream& out, const std::string& path, const std::string& reason,
                     const char* kind) {
    out << path << ": cannot be read: " << reason << " (" << kind << ")\n";
}

PlayedLevelRead readPlayedLevelFile(const std::string& file, int skill, LevelUse use) {
    const LevelFileRead text = readLevelFile(file);
    if (!text.text) {
        printUnreadable(std::cerr, file, text.error, "file");
        return {std::nullopt, ExitCode::unusable};
    }
    // With two alternatives, skills 1 and 2 pass and 3 is a usage mistake. An unusable base
    // document is let through, so that its faults are reported below.
    if (skill > 0) {
        const LevelReadResult base = readLevelDocument(*text.text);
        const auto alternatives = base.document.alternatives.size();
        if (base.usable() && static_cast<std::size_t>(skill) > alternatives) {
            std::cerr << file << ": --skill " << skill << " names no alternative: the level has "
                      << alternatives << (alternatives == 1 ? " alternative" : " alternatives")
                      << '\n';
            return {std::nullopt, ExitCode::usageMistake};
        }
    }
    LevelReadResult read = readPlayedDocument(*text.text, skill);
    // Comes before the printing and the usable() test so that a grid unfit for the scenes is
    // treated like any other fault.
    if (use == LevelUse::Scene) checkSceneSize(read);
    printIssues(std::cerr, file, read.errors);
    printIssues(std::cerr, file, read.warnings, "warning: ");
    if (!read.usable()) return {std::nullopt, ExitCode::unusable};
    return {std::move(read.document), ExitCode::done};
}
