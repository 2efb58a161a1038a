// daub edit [FILE] and daub board: the makers' editor and overview board in a window. Both write
// into the Assets folder in use, which must be writable.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/subcommand.h"
#include "authoring/level_editor.h"
#include "core/level_document.h"
#include "core/level_files.h"

namespace {

bool assetsWritable(const AppOptions& options) {
    PlatformOptions platform;
    return writablePlatformOptionsOf(options, platform);
}

// A file to edit must read as a level document; its faults are the editor's to mend, but text
// that is not JSON cannot be shown at all.
bool editableFile(const std::string& file) {
    const LevelFileRead read = readLevelFile(file);
    if (!read.text) {
        std::fprintf(stderr, "daub: %s: %s\n", file.c_str(), read.error.c_str());
        return false;
    }
    const LevelReadResult level = readLevelDocument(*read.text);
    if (level.document.grid.rows == 0) {
        const DocumentIssue issue =
            level.errors.empty() ? DocumentIssue{"no grid", ""} : level.errors.front();
        std::fprintf(stderr, "daub: %s: %s%s%s\n", file.c_str(), issue.what.c_str(),
                     issue.where.empty() ? "" : " at ", issue.where.c_str());
        return false;
    }
    return true;
}

int edit(const AppOptions& options, const std::string& file) {
    if (!assetsWritable(options)) return ExitCode::unusable;
    if (!file.empty()) {
        if (!editableFile(file)) return ExitCode::unusable;
        LevelEditor::editedFilePath = std::filesystem::absolute(file).lexically_normal().string();
    }
    LevelEditor::isEditingExistingLevel = false;
    LevelEditor::saveAsNew = false;
    return runGame(options, {.scene = "LevelEditor", .playedDocument = {}});
}
}  // namespace

Subcommand addEditCommand(CLI::App& app, AppOptions& options) {
    auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "edit", "Open the level editor on a level document, or on a new level of the main list");
    command->add_option("file", *file, "A level document (.json) to edit in place");
    return {command, [file, &options] { return edit(options, *file); }};
}

Subcommand addBoardCommand(CLI::App& app, AppOptions& options) {
    CLI::App* command = app.add_subcommand(
        "board", "Open the overview board of the main list: reorder, tag, delete, edit, play");
    return {command, [&options] {
                return assetsWritable(options)
                           ? runGame(options, {.scene = "LevelOverview", .playedDocument = {}})
                           : ExitCode::unusable;
            }};
}
