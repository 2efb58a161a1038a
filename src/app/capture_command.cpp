// daub capture: level pictures made headless on the game scene, written into the Assets folder's
// picture folder, with progress on standard error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/level_input.h"
#include "app/subcommand.h"
#include "authoring/level_image_generator.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "core/level_document.h"
#include "core/level_files.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "registry/global_ref.h"

namespace {
// Long enough for the level's opening to settle before it is pictured.
constexpr double kSettleSeconds = 2.0;

struct CaptureArguments {
    bool all = false;
    std::vector<std::string> files;
};

// A document as the messages name it: the file given, or the main list's file.
struct CaptureDocument {
    std::string file;
    TextAsset asset;
};

// The documents to capture; an unreadable file is named and counted in `unusable`.
std::vector<CaptureDocument> readDocuments(const CaptureArguments& arguments, int& unusable) {
    std::vector<CaptureDocument> documents;
    if (arguments.all) {
        const std::filesystem::path folder =
            Resources::root() / "Resources" / GlobalRef::mainLevelsFolderPath_json;
        for (TextAsset& asset : Resources::listDocuments(GlobalRef::mainLevelsFolderPath_json))
            documents.push_back({(folder / (asset.name + ".json")).string(), std::move(asset)});
        return documents;
    }
    for (const std::string& file : arguments.files) {
        const LevelFileRead read = readLevelFile(file);
        if (!read.text) {
            printUnreadable(std::cerr, file, read.error, "file");
            ++unusable;
            continue;
        }
        documents.push_back({file, {std::filesystem::path(file).stem().string(), *read.text}});
    }
    return documents;
}

// The game counts the empty board of a document it cannot use as won and leaves the scene, so
// such a document is named with its faults and never played.
bool playable(const CaptureDocument& document) {
    const LevelReadResult read = readLevelDocument(document.asset.text);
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
    engine.stepSeconds(kSettleSeconds);
    if (!generator) {
        std::fprintf(stderr, "%s: the level ended before it could be pictured\n",
                     document.file.c_str());
        return false;
    }
    generator->camera = Camera::main();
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
    if (!writablePlatformOptionsOf(options, platform)) return ExitCode::unusable;
    platform.display = RenderMode::Offscreen;
    platform.audio = AudioOutput::Silent;
    platform.rumble = false;
    if (options.dataDir.empty()) platform.dataDirectory.reset();

    Engine engine;
    if (const auto failure = Platform::start(engine, platform)) {
        std::fprintf(stderr, "daub: %s\n", failure->reason.c_str());
        return ExitCode::unusable;
    }
    registerGameScenes(engine.scenes());
    int failed = 0;
    const std::vector<CaptureDocument> documents = readDocuments(arguments, failed);
    for (size_t i = 0; i < documents.size(); ++i) {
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
        "capture", "Write level pictures into the Assets folder's LevelImgs, headless");
    command->add_flag("--all", arguments->all, "Every document of the main list");
    command->add_option("files", arguments->files, "Level documents (.json)");
    return {command, [arguments, &options] { return captureLevels(options, *arguments); }};
}
