// daub capture: level pictures made headless on the game scene, each written beside its document
// (the makers' folder's, a named folder's, or a named document's), with progress on standard
// error. The Assets are only read.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/level_input.h"
#include "app/makers_workspace.h"
#include "app/stop_signals.h"
#include "app/subcommand.h"
#include "authoring/level_image_generator.h"
#include "authoring/makers_folder.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "core/level_document.h"
#include "core/level_files.h"
#include "platform/core/ref.h"
#include "platform/files/folder_files.h"
#include "platform/render/camera.h"
#include "platform/store/instance_lock.h"

namespace fs = std::filesystem;

namespace {
// Long enough for the level's opening to settle before it is pictured. Each frame draws the whole
// screen, and steps of half a second come to the same picture, pixel for pixel, as frames of a
// sixtieth (steps of a second do not): so the opening is played in four frames.
constexpr double kSettleSeconds = 2.0;
constexpr int kSettleSteps = 4;

// Filled by the parser. When both are given, --all wins and the listed files are not read.
struct CaptureArguments {
    bool all = false;
    std::vector<std::string> files;
};

// A document as the messages name it, and where its picture goes.
struct CaptureDocument {
    std::string file;
    TextAsset asset;
    fs::path pictureFolder;
};

// The documents named (a folder names its own documents), or those of the makers' workspace.
bool listDocuments(const AppOptions& options, const CaptureArguments& arguments,
                   std::vector<fs::path>& files) {
    std::vector<fs::path> named(arguments.files.begin(), arguments.files.end());
    if (arguments.all) {
        fs::path workspace;
        if (!chooseMakersFolder(options, {}, workspace)) return false;
        named.push_back(workspace);
    }
    std::error_code error;
    for (const fs::path& path : named) {
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        const std::vector<std::string> names = Files::listFiles(path.string(), ".json");
        if (names.empty()) {
            std::fprintf(stderr, "daub: %s: holds no level documents\n", path.c_str());
            return false;
        }
        for (const std::string& name : names) files.push_back(path / name);
    }
    return true;
}

// Each picture goes where the board looks for it: beside its document, or in the Assets'
// LevelImgs for the Assets' own main list. Every such folder must be writable.
bool pictureFoldersOf(const std::vector<fs::path>& files, const fs::path& assets,
                      std::vector<fs::path>& folders) {
    for (const fs::path& file : files) {
        const fs::path documents = fs::absolute(file).parent_path();
        folders.push_back(MakersLevels::foldersOf(documents, assets).pictures);
        if (!isWritableFolder(folders.back())) {
            std::fprintf(stderr, "daub: %s: the folder of its picture is not writable\n",
                         folders.back().c_str());
            return false;
        }
    }
    return true;
}

// The documents to capture; an unreadable file is named and counted in `unusable`.
std::vector<CaptureDocument> readDocuments(const std::vector<fs::path>& files,
                                           const std::vector<fs::path>& pictureFolders,
                                           int& unusable) {
    std::vector<CaptureDocument> documents;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string file = files[i].string();
        const LevelFileRead read = readLevelFile(file);
        if (!read.text) {
            printUnreadable(std::cerr, file, read.error, "file");
            ++unusable;
            continue;
        }
        documents.push_back({file, {files[i].stem().string(), *read.text}, pictureFolders[i]});
    }
    return documents;
}

// The game counts the empty board of a document it cannot use as won and leaves the scene, so
// such a document is named with its faults and never played.
bool playable(const CaptureDocument& document) {
    LevelReadResult read = readLevelDocument(document.asset.text);
    checkSceneSize(read);
    printIssues(std::cerr, document.file, read.errors);
    return read.usable();
}

bool capture(Engine& engine, const CaptureDocument& document) {
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    setCurrentLevelDocument(engine.activeScene(), document.asset);
    // Inactive, so that only this call captures; it also tells whether the scene was left.
    Node& holder = engine.activeScene().createNode("LevelImageGenerator");
    holder.setActive(false);
    const Ref<LevelImageGenerator> generator(holder.addComponent<LevelImageGenerator>());
    for (int i = 0; i < kSettleSteps; ++i) engine.step(kSettleSeconds / kSettleSteps);
    if (!generator) {
        std::fprintf(stderr, "%s: the level ended before it could be pictured\n",
                     document.file.c_str());
        return false;
    }
    generator->camera = Camera::main();
    generator->pictureFolder = document.pictureFolder;
    if (generator->takeScreenCap()) return true;
    std::fprintf(stderr, "%s: no picture was written (see the log)\n", document.file.c_str());
    return false;
}

int captureLevels(const AppOptions& options, const CaptureArguments& arguments) {
    if (!arguments.all && arguments.files.empty()) {
        std::fprintf(stderr, "daub capture: give --all or level documents\n");
        return ExitCode::usageMistake;
    }
    PlatformOptions platform;
    if (!platformOptionsOf(options, platform)) return ExitCode::unusable;
    platform.display = RenderMode::Offscreen;
    platform.audio = AudioOutput::Silent;
    platform.rumble = false;
    if (options.dataDir.empty()) platform.dataDirectory.reset();
    platform.stateDirectory = platform.dataDirectory;
    std::vector<fs::path> files, pictureFolders;
    if (!listDocuments(options, arguments, files) ||
        !pictureFoldersOf(files, platform.assets, pictureFolders))
        return ExitCode::unusable;

    std::unique_ptr<InstanceLock> lock;
    if (!lockDataFolder(platform, lock)) return ExitCode::unusable;
    Engine engine;
    const StopOnSignals stopOnSignals(&engine);
    if (const auto failure = Platform::start(engine, platform)) {
        std::fprintf(stderr, "daub: %s\n", failure->reason.c_str());
        return ExitCode::unusable;
    }
    registerGameScenes(engine.scenes());
    int failed = 0;
    const std::vector<CaptureDocument> documents = readDocuments(files, pictureFolders, failed);
    for (size_t i = 0; i < documents.size() && !engine.quitRequested(); ++i) {
        std::fprintf(stderr, "capture %zu/%zu %s\n", i + 1, documents.size(),
                     documents[i].asset.name.c_str());
        if (!playable(documents[i]) || !capture(engine, documents[i])) ++failed;
    }
    return failed == 0 ? ExitCode::done : ExitCode::unusable;
}
}  // namespace

Subcommand addCaptureCommand(CLI::App& app, AppOptions& options) {
    auto arguments = std::make_shared<CaptureArguments>();
    CLI::App* command = app.add_subcommand(
        "capture", "Write level pictures beside their documents, headless, for the board");
    command->add_flag("--all", arguments->all,
                      std::string("Every document of ") + kMakersWorkspaceHelp);
    command->add_option("files", arguments->files,
                        "Level documents (.json), or folders of them (each of its documents)");
    command->footer(
        exitCodesFooter({{ExitCode::done, "every picture was written"},
                         {ExitCode::unusable,
                          "a document or folder cannot be read, a picture's folder is not "
                          "writable, or a picture could not be made"}}));
    return {command, [arguments, &options] { return captureLevels(options, *arguments); }};
}
