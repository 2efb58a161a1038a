// daub replay: swipes played by a scripted finger on the real game scene, headless; the board,
// the stored keys and the log as one JSON object.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/level_input.h"
#include "app/stop_signals.h"
#include "app/subcommand.h"
#include "content/main_final/level_replay.h"
#include "content/scene_list.h"
#include "core/level_files.h"
#include "core/move_list.h"
#include "platform/core/log.h"
#include "platform/input/pointer_script.h"
#include "platform/input/screen.h"
#include "platform/render/screenshot.h"
#include "platform/store/instance_lock.h"

namespace {

// CLI11 writes into these fields while it parses, after addReplayCommand has returned, so the
// values set here are what an option left out keeps.
struct ReplayArguments {
    std::string file;
    std::string moves;
    double after = 2.0;
    int skill = 0;
    std::string input;  // a pointer script played in place of the moves
    bool layout = false;
    std::string screenshot;  // the last frame as a PNG, drawn off-screen
    std::string size = "1080x2340";
};

// The script's events, or false with the reason on stderr.
bool readInputScript(const std::string& path, Vec2 screen, std::vector<PointerScriptEvent>& out) {
    // The script is read with the level reader, used here just for its text or the reason it has
    // none; nothing is parsed as a level.
    const LevelFileRead file = readLevelFile(path);
    if (!file.text) {
        std::cerr << path << ": " << file.error << " (--input)\n";
        return false;
    }
    PointerScriptRead read = readPointerScript(*file.text, screen);
    if (!read.error.empty()) {
        std::cerr << path << ": " << read.error << " (--input)\n";
        return false;
    }
    // `out` is assigned only once the whole script has parsed, so a failure leaves the caller's
    // events as they were.
    out = std::move(read.events);
    return true;
}

// Checks every input before the engine is made, plays the level, then prints. Standard output gets
// its JSON object only on the last path, so a run that fails prints a reason but no partial
// report.
int replay(const AppOptions& options, const ReplayArguments& arguments) {
    const PlayedLevelRead played =
        readPlayedLevelFile(arguments.file, arguments.skill, LevelUse::Scene);
    if (!played.document) return played.failureExit;
    const std::optional<LevelDocument>& document = played.document;
    // The sponge count of the version chosen by --skill is handed over as the bound for K, so the
    // document has to be read first.
    const MoveListRead moves =
        readMoveList(arguments.moves, static_cast<int>(document->sponges.size()));
    if (!moves.error.empty()) {
        std::cerr << arguments.file << ": " << moves.error << " (--moves)\n";
        return ExitCode::unusable;
    }
    PlatformOptions platform;
    if (!headlessPlatformOptionsOf(options, platform)) return ExitCode::unusable;
    // Comes after headlessPlatformOptionsOf, so that --size overrides any size set there, and
    // before the pointer script is read, which needs the final width and height.
    readSize(arguments.size, platform.width, platform.height);  // checked by the parser
    if (!arguments.screenshot.empty()) platform.display = RenderMode::Offscreen;

    ReplayRun run;
    // The run takes the raw text rather than the parsed document, hence the second read. The stem
    // is its name: "levels/12.json" gives "12".
    run.document = {std::filesystem::path(arguments.file).stem().string(),
                    readLevelFile(arguments.file).text.value_or("")};
    run.moves = moves.moves;
    run.afterSeconds = arguments.after;
    run.playerLevel = arguments.skill;
    run.layout = arguments.layout;
    if (!arguments.input.empty() && !readInputScript(arguments.input,
                                                     Vec2(static_cast<float>(platform.width),
                                                          static_cast<float>(platform.height)),
                                                     run.pointerScript))
        return ExitCode::unusable;

    // With a data folder the replay plays on the player's own store: locked, as the game locks it.
    std::unique_ptr<InstanceLock> lock;
    // The lock is declared outside the engine's block, so it is released after the engine is
    // destroyed and covers whatever the engine still does while it shuts down.
    if (!lockDataFolder(platform, lock)) return ExitCode::unusable;
    // Capturing starts before the engine is made and the lines are collected after it is gone, so
    // the report can include start and shutdown messages.
    Log::Capture log;
    ReplayReport report;
    {
        EngineOptions engineOptions;
        engineOptions.seed = options.seed;
        Engine engine(engineOptions);
        // Declared after the engine and so destroyed before it: the signal handlers let go of the
        // pointer while the engine still exists.
        const StopOnSignals stopOnSignals(&engine);
        if (!startHeadlessGame(engine, platform)) return ExitCode::unusable;
        report = replayLevel(engine, run);
        std::string error;
        // The frame has to be saved inside this block, while the engine is alive and the replay's
        // last frame is the latest one. A failure here ends the command without the JSON, although
        // the replay itself has finished.
        if (!arguments.screenshot.empty() &&
            !Screenshot::saveFrame(arguments.screenshot, platform.width, platform.height, &error)) {
            std::cerr << "replay: " << error << " (--screenshot)\n";
            return ExitCode::unusable;
        }
    }
    Json lines = Json::array();
    for (const LogLine& line : log.lines()) lines.push_back(line.text);
    // The log joins the board's own object under "log", so the output stays a single JSON value.
    report.board["log"] = std::move(lines);
    std::cout << writeCompact(report.board) << '\n';
    return ExitCode::done;
}
}  // namespace

// The options hold plain references into `arguments`, and the returned `run` is what keeps that
// object alive. The caller must therefore keep the Subcommand until parsing is over.
Subcommand addReplayCommand(CLI::App& app, AppOptions& options) {
    auto arguments = std::make_shared<ReplayArguments>();
    CLI::App* command = app.add_subcommand(
        "replay",
        "Play swipes on the game scene, headless, and print the board, keys and log as JSON");
    command->footer(
        exitCodesFooter(
            {{ExitCode::done, "the game's state after the swipes was printed"},
             {ExitCode::unusable,
              "the document, the swipes or the data folder cannot be used, or another daub holds "
              "the data folder"}}) +
        "\n\nThe store is in memory unless --data-dir is given: then the replay plays on that "
        "folder's progress and writes to it, with the folder locked as the game locks it.");
    command->add_option("file", arguments->file, "The level document (.json)")->required();
    CLI::Option* moves = command->add_option(
        "--moves", arguments->moves,
        "Swipes \"K:DIR K:DIR ...\": K the sponge's number, DIR UP, DOWN, LEFT or RIGHT");
    // Excluding --moves makes CLI11 refuse a command line with both, so `replay` never has to
    // choose between them.
    command
        ->add_option("--input", arguments->input,
                     "A pointer script played in place of --moves: one event a line, \"SECONDS "
                     "press|move|release X Y\", seconds from the level's start, pixels from the "
                     "top-left corner")
        ->excludes(moves);
    command->add_flag("--layout", arguments->layout,
                      "Add the screen rectangles of the board, the goal page, the sponges and the "
                      "HUD at the last frame (\"layout\")");
    command->add_option("--after", arguments->after, "Seconds to go on after the last move")
        ->check(secondsCheck());
    command->add_option("--skill", arguments->skill,
                        "Skill level: above 0 plays alternative N - 1 when there is one");
    command->add_option("--screenshot", arguments->screenshot,
                        "Also save the last frame, drawn off-screen, as this PNG file");
    command->add_option("--size", arguments->size, "The screen's size as WxH")
        ->check(sizeCheck("1080x2340"))
        ->capture_default_str();
    // `options` is captured by reference and read when the command runs, so it must outlive the
    // Subcommand and shows the values parsed by then.
    return {command, [arguments, &options] { return replay(options, *arguments); }};
}
