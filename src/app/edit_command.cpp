// daub edit [FILE] and daub board [FOLDER]: the makers' editor and overview board in a window, on
// a folder of levels of the maker's own (FILE's folder, FOLDER, or the makers' workspace). The
// game's catalogues and scenes come from the Assets, which are only read.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/makers_workspace.h"
#include "app/subcommand.h"
#include "authoring/level_editor.h"
#include "core/level_document.h"
#include "core/level_files.h"

namespace fs = std::filesystem;

namespace {
// A file to edit must read as a level document that the editor can show.
bool editableFile(const std::string& file) {
    // The file is tried here, before any window opens, so a bad document ends in a message on the
    // terminal. Text that cannot be read and text that reads but cannot be edited are told apart
    // only by the message.
    const LevelFileRead read = readLevelFile(file);
    if (!read.text) {
        std::fprintf(stderr, "daub: %s: %s\n", file.c_str(), read.error.c_str());
        return false;
    }
    const std::optional<DocumentIssue> issue = editorIssue(readLevelDocument(*read.text));
    if (!issue) return true;
    // The place is added only when the issue has one, so a fault of the whole document does not
    // end in a dangling "at".
    std::fprintf(stderr, "daub: %s: %s%s%s\n", file.c_str(), issue->what.c_str(),
                 issue->where.empty() ? "" : " at ", issue->where.c_str());
    return false;
}

// Without a file the path stays empty all the way through: no document check, an empty folder
// handed to chooseMakersFolder, and an empty path for the editor.
int edit(const AppOptions& options, const std::string& file) {
    if (!file.empty() && !editableFile(file)) return ExitCode::unusable;
    // Made absolute before its parent is taken, since a bare "a.json" has an empty parent and
    // would look like no folder given. From /work, "levels/../a.json" becomes /work/a.json, with
    // /work as the makers' folder.
    const fs::path edited = file.empty() ? fs::path() : fs::absolute(file).lexically_normal();
    fs::path folder;
    if (!chooseMakersFolder(options, edited.parent_path(), folder)) return ExitCode::unusable;
    // These are static fields, not arguments of runGame, so they must be set before it starts the
    // editor scene. The two flags are false whether or not a file was named; only the path
    // differs.
    LevelEditor::editedFilePath = edited.string();
    LevelEditor::isEditingExistingLevel = false;
    LevelEditor::saveAsNew = false;
    return runGame(options, {.scene = "LevelEditor", .playedDocument = {}, .makersFolder = folder});
}

struct BoardArguments {
    std::string folder;
    bool init = false;
};

int board(const AppOptions& options, const BoardArguments& arguments) {
    fs::path folder;
    if (arguments.init) {
        // Needed only to find the Assets to copy from. runGame works out its own platform options
        // again from the same command line.
        PlatformOptions platform;
        if (!platformOptionsOf(options, platform)) return ExitCode::unusable;
        // With no folder named, the copy goes to the makers' workspace, which may have no
        // location; that ends the command just as a refused copy does.
        const std::optional<fs::path> target =
            arguments.folder.empty() ? makersWorkspaceOf(options) : fs::path(arguments.folder);
        if (!target || !copyMainList(platform.assets, *target)) return ExitCode::unusable;
    }
    // Comes after the copy, because --init may have just made the folder that is chosen here.
    // Without --init the folder has to be there already.
    if (!chooseMakersFolder(options, arguments.folder, folder)) return ExitCode::unusable;
    return runGame(options,
                   {.scene = "LevelOverview", .playedDocument = {}, .makersFolder = folder});
}
}  // namespace

Subcommand addEditCommand(CLI::App& app, AppOptions& options) {
    // Shared with the callback, which runs after this function has returned; the parser writes the
    // name into the same string.
    auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "edit", std::string("Open the level editor on a level document, or on a new level of "
                            "the makers' folder (") +
                    kMakersWorkspaceHelp + ")");
    command->add_option("file", *file,
                        "A level document (.json) to edit in place; its folder, which must be "
                        "writable, is the makers' folder");
    command->footer(
        exitCodesFooter({{ExitCode::done, "the editor was closed"},
                         {ExitCode::negative, "no window could be opened"},
                         {ExitCode::unusable,
                          "the document cannot be shown, its folder is not writable, there "
                          "is no display (use --headless), or no Assets"}}));
    return {command, [file, &options] { return edit(options, *file); }};
}

Subcommand addBoardCommand(CLI::App& app, AppOptions& options) {
    // Held by the callback as well, so that what the parser stores here is still alive when the
    // board is opened.
    auto arguments = std::make_shared<BoardArguments>();
    CLI::App* command = app.add_subcommand(
        "board", "Open the overview board of a folder of levels: reorder, tag, delete, edit, play");
    command->add_option("folder", arguments->folder,
                        std::string("A writable folder of level documents and their pictures "
                                    "(default: ") +
                            kMakersWorkspaceHelp + ")");
    command->add_flag("--init", arguments->init,
                      "First copy the game's main list, documents and pictures, into the folder "
                      "(made when missing; refused when it holds levels already)");
    command->footer(
        exitCodesFooter({{ExitCode::done, "the board was closed"},
                         {ExitCode::negative, "no window could be opened"},
                         {ExitCode::unusable,
                          "the folder is missing or not writable, --init found levels in it, "
                          "there is no display (use --headless), or no Assets"}}));
    return {command, [arguments, &options] { return board(options, *arguments); }};
}
