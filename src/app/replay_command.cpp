// daub replay: swipes played by a scripted finger on the real game scene, headless; the board,
// the stored keys and the log as one JSON object.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/game_session.h"
#include "app/level_input.h"
#include "content/main_final/level_replay.h"
#include "content/scene_list.h"
#include "core/level_files.h"
#include "core/move_list.h"
#include "flow/global_ref.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/physics/physics.h"
#include "platform/render/graphics.h"
#include "platform/resources/assets_directory.h"
#include "platform/resources/resources.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"

namespace {
constexpr int unusableInput = 2;

struct ReplayArguments {
    std::string file;
    std::string moves;
    double after = 2.0;
    int skill = 0;
};

// The store is the data folder's when one is given, else a fresh one in memory.
bool prepare(const AppOptions& options, PlatformSetup& setup, MemoryStore& memory) {
    if (!options.dataDir.empty()) return preparePlatform(options, setup);
    std::optional<std::filesystem::path> override;
    if (!options.assets.empty()) override = std::filesystem::path(options.assets);
    const auto assets = findAssetsDirectory(options.executablePath, override, DAUB_SOURCE_ASSETS);
    if (!assets) {
        std::fprintf(stderr, "daub: no Assets folder found (give one with --assets DIR)\n");
        return false;
    }
    Resources::setRoot(*assets);
    Settings::install(&memory);
    return true;
}

int replay(const AppOptions& options, const ReplayArguments& arguments) {
    const std::optional<LevelDocument> document =
        readPlayedLevelFile(arguments.file, arguments.skill);
    if (!document) return unusableInput;
    const MoveListRead moves =
        readMoveList(arguments.moves, static_cast<int>(document->sponges.size()));
    if (!moves.error.empty()) {
        std::cerr << arguments.file << ": " << moves.error << " (--moves)\n";
        return unusableInput;
    }
    PlatformSetup setup;
    MemoryStore memory;
    if (!prepare(options, setup, memory)) return unusableInput;

    ReplayRun run;
    run.document = {std::filesystem::path(arguments.file).stem().string(),
                    readLevelFile(arguments.file).value_or("")};
    run.moves = moves.moves;
    run.afterSeconds = arguments.after;
    GlobalRef::playerLevelStandIn = arguments.skill;

    Log::Capture log;
    ReplayReport report;
    {
        EngineOptions engineOptions;
        engineOptions.seed = options.seed;
        Engine engine(engineOptions);
        if (!Graphics::start(engine, RenderMode::Null, Screen::kDefaultWidth,
                             Screen::kDefaultHeight))
            return unusableInput;
        InputService::get();
        Physics::world();
        registerGameScenes(engine.scenes());
        report = replayLevel(engine, run);
    }
    if (options.dataDir.empty()) Settings::install(nullptr);
    Json lines = Json::array();
    for (const LogLine& line : log.lines()) lines.push_back(line.text);
    report.board["log"] = std::move(lines);
    std::cout << writeCompact(report.board) << '\n';
    return 0;
}
}  // namespace

void addReplayCommand(CLI::App& app, AppOptions& options) {
    auto arguments = std::make_shared<ReplayArguments>();
    CLI::App* command = app.add_subcommand(
        "replay",
        "Play swipes on the game scene, headless, and print the board, keys and log as JSON");
    command->add_option("file", arguments->file, "The level document (.json)")->required();
    command->add_option(
        "--moves", arguments->moves,
        "Swipes \"K:DIR K:DIR ...\": K the sponge's number, DIR UP, DOWN, LEFT or RIGHT");
    command->add_option("--after", arguments->after, "Seconds to go on after the last move")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--skill", arguments->skill,
                        "Skill level: above 0 plays alternative N - 1 when there is one");
    command->callback(
        [arguments, &options] { throw CLI::RuntimeError(replay(options, *arguments)); });
}
