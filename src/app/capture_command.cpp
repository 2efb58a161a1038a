// daub capture: level pictures made headless on the game scene, written into the Assets folder's
// picture folder, with progress on standard error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_session.h"
#include "app/subcommand.h"
#include "authoring/level_image_generator.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "core/level_files.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "registry/global_ref.h"

namespace {
constexpr int unusableInput = 2;
// Long enough for the level's opening to settle before it is pictured.
constexpr double kSettleSeconds = 2.0;

struct CaptureArguments {
    bool all = false;
    std::vector<std::string> files;
};

bool readDocuments(const CaptureArguments& arguments, std::vector<TextAsset>& documents) {
    if (arguments.all) {
        documents = Resources::listDocuments(GlobalRef::mainLevelsFolderPath_json);
        return true;
    }
    for (const std::string& file : arguments.files) {
        const LevelFileRead read = readLevelFile(file);
        if (!read.text) {
            std::fprintf(stderr, "daub: %s: %s\n", file.c_str(), read.error.c_str());
            return false;
        }
        documents.push_back({std::filesystem::path(file).stem().string(), *read.text});
    }
    return true;
}

bool capture(Engine& engine, const TextAsset& document) {
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    Scene& scene = engine.activeScene();
    setCurrentLevelDocument(scene, document);
    engine.stepSeconds(kSettleSeconds);
    // Inactive, so that only this call captures.
    Node& holder = scene.createNode("LevelImageGenerator");
    holder.setActive(false);
    auto& generator = holder.addComponent<LevelImageGenerator>();
    generator.camera = Camera::main();
    return generator.takeScreenCap().has_value();
}

int captureLevels(const AppOptions& options, const CaptureArguments& arguments) {
    if (!arguments.all && arguments.files.empty()) {
        std::fprintf(stderr, "daub capture: give --all or level documents\n");
        return 64;
    }
    PlatformOptions platform;
    if (!writablePlatformOptionsOf(options, platform)) return unusableInput;
    platform.display = RenderMode::Offscreen;
    platform.audio = AudioOutput::Silent;
    platform.rumble = false;
    if (options.dataDir.empty()) platform.dataDirectory.reset();

    Engine engine;
    if (const auto failure = Platform::start(engine, platform)) {
        std::fprintf(stderr, "daub: %s\n", failure->reason.c_str());
        return unusableInput;
    }
    registerGameScenes(engine.scenes());
    std::vector<TextAsset> documents;
    if (!readDocuments(arguments, documents)) return unusableInput;
    int failed = 0;
    for (size_t i = 0; i < documents.size(); ++i) {
        std::fprintf(stderr, "capture %zu/%zu %s\n", i + 1, documents.size(),
                     documents[i].name.c_str());
        if (!capture(engine, documents[i])) {
            std::fprintf(stderr, "daub: %s: no picture was written (see the log)\n",
                         documents[i].name.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : unusableInput;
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
