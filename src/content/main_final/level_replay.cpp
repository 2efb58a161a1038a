/*
 * Plays a level by feeding pointer events to the input service and reads the outcome from the
 * scene as JSON. replayLevel loads the scene, puts the run's document in the current level's place
 * and hands over to playOnActiveScene, which adds a finger component and steps the engine until
 * that component is finished. The finger and the loop share one report: the finger fills in the
 * board, the loop adds the time. The document must go in after the load is applied and before the
 * first step.
 */
#include "content/main_final/level_replay.h"

#include <algorithm>

#include "content/main_final/main_final_scene.h"
#include "content/main_final/screen_layout_report.h"
#include "core/components/level_controller.h"
#include "flow/game_controller.h"
#include "flow/level_system.h"
#include "painting/path_block.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/store/settings.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"
#include "services/player_skill_tracking.h"

namespace {
// With 3, the pointer moves to 1/3, 2/3 and the whole of the offset, and is released on the fourth
// frame.
constexpr int kDragFrames = 3;
// A run that never settles (a sponge sliding for ever) ends here.
constexpr double kLongestRun = 3600.0;

// A key with no stored value reports its default here: 1 for the next level's index, 0 for the
// others.
Json keysJson() {
    Json keys = Json::object();
    keys[Keys::IN_GAME_LVL] = Settings::getInt(Keys::IN_GAME_LVL, 0);
    keys[Keys::Money] = Settings::getInt(Keys::Money, 0);
    keys[Keys::RETRIES] = Settings::getInt(Keys::RETRIES, 0);
    keys[Keys::CURR_LVL_IND] = Settings::getInt(Keys::CURR_LVL_IND, 0);
    keys[Keys::NEXT_LVL_IND] = Settings::getInt(Keys::NEXT_LVL_IND, 1);
    return keys;
}

// Sponges and tiles store their cells the other way round: getIndexAtPos gives the column in x and
// the row in y, while a tile's gridPos has the row in x. Empty references are skipped, so a place
// in "sponges" need not equal a move's sponge number.
Json boardJson(const GameController& game) {
    const LevelController* grid = GlobalRef::levelControllerScript.get();
    Json sponges = Json::array();
    for (const Ref<DrawObjectController>& controller : game.drawObjectControllers) {
        if (!controller || !grid) continue;
        const Vec2 cell = grid->getIndexAtPos(controller->node().position());
        const DrawObject* drawObject = controller->getComponent<DrawObject>();
        sponges.push_back({{"row", static_cast<int>(cell.y)},
                           {"col", static_cast<int>(cell.x)},
                           {"colorCode", drawObject ? drawObject->colorInd : 0},
                           {"patternCode", drawObject ? drawObject->patternCode : -1}});
    }
    Json tiles = Json::array();
    for (const Ref<PathBlock>& tile : game.pathBlocks) {
        if (!tile) continue;
        tiles.push_back({{"row", static_cast<int>(tile->gridPos.x)},
                         {"col", static_cast<int>(tile->gridPos.y)},
                         {"goalColor", tile->goalColorInd},
                         {"goalPattern", tile->goalPatternInd},
                         {"color", tile->currentColInd},
                         {"pattern", tile->currentPatternInd}});
    }
    return {
        {"solved", game.isBoardSolved()}, {"coloredCorrectly", grid && grid->isColoredCorrectly()},
        {"sponges", std::move(sponges)},  {"tiles", std::move(tiles)},
        {"gameOver", game.gameOver},      {"keys", keysJson()}};
}

// The finger: each move presses on the sponge, drags a tenth of the screen height over three
// frames and lets go; the next waits until no sponge is colouring. A pointer script instead goes
// to the input service as it is, timed from the level's first frame.
class ReplayFinger : public Component {
public:
    // The run and the report are borrowed, and must be set before start, which already reads the
    // run's script.
    const ReplayRun* run = nullptr;
    ReplayReport* report = nullptr;
    bool finished = false;

    void start() override {
        startRoutine(watchForLoads());
        // Script times count from the level's start, so they are shifted to the clock: a step at
        // 1.5 in a level started at 4.0 plays at 5.5.
        InputScript& script = Engine::currentService<InputService>()->script();
        for (const PointerScriptEvent& step : run->pointerScript)
            script.add(step.event, Time::unscaledTime() + step.seconds);
    }

    // Takes one action a frame, in order of urgency: a pointer script replaces the moves
    // altogether, a drag under way goes on, then the next move is pressed once the board is
    // settled, and last comes the closing wait.
    void update() override {
        GameController* game = GlobalRef::gameControllerScript.get();
        if (finished || !game) return;
        if (!run->pointerScript.empty()) {
            if (Engine::currentService<InputService>()->script().finished()) waitAfter(*game);
            return;
        }
        if (frame_ > 0) {
            drag();
            return;
        }
        if (next_ < run->moves.size()) {
            if (!settled(*game)) return;
            press(*game, run->moves[next_++]);
            return;
        }
        waitAfter(*game);
    }

private:
    void waitAfter(const GameController& game) {
        // For moves, the wait counts from the last release and not from when the sponges come to
        // rest, so afterSeconds has to cover the last slide. The tiny margin absorbs the rounding
        // of many added frame times.
        quietSeconds_ += Time::deltaTime();
        if (quietSeconds_ + 1e-9 >= run->afterSeconds) finish(game);
    }

    static bool settled(const GameController& game) {
        return std::none_of(game.drawObjectControllers.begin(), game.drawObjectControllers.end(),
                            [](const Ref<DrawObjectController>& c) {
                                // A saved move counts as unsettled too, since it is still to be
                                // played.
                                return c && (c->coloring || c->moving || c->hasSavedMove);
                            });
    }

    void press(const GameController& game, SpongeMove move) {
        // A negative sponge number turns into a huge index here and fails the range check. A move
        // that can't be pressed is dropped, as the caller has already counted it.
        const auto k = static_cast<size_t>(move.sponge);
        const Camera* camera = Camera::main();
        if (k >= game.drawObjectControllers.size() || !game.drawObjectControllers[k] || !camera)
            return;
        const Vec3 screen =
            camera->worldToScreenPoint(game.drawObjectControllers[k]->node().position());
        from_ = Vec2(screen.x, screen.y);
        // On a screen 1920 high the reach is 192, so a move one column to the right passes 64, 128
        // and 192 pixels from the press.
        const float reach = static_cast<float>(Screen::height()) / 10.0f;
        const GridStep step = stepOf(move.direction);
        // Screen y grows upward, toward the level's far edge (row - 1).
        offset_ = Vec2(static_cast<float>(step.col), static_cast<float>(-step.row)) * reach;
        queue(InputEventType::PointerDown, from_);
        frame_ = 1;
    }

    void drag() {
        if (frame_ <= kDragFrames) {
            queue(InputEventType::PointerMove,
                  from_ + offset_ * (static_cast<float>(frame_) / kDragFrames));
            ++frame_;
            return;
        }
        queue(InputEventType::PointerUp, from_ + offset_);
        frame_ = 0;
        quietSeconds_ = 0.0;
    }

    static void queue(InputEventType type, Vec2 at) {
        InputEvent event;
        event.type = type;
        event.position = at;
        Engine::currentService<InputService>()->queue(event);
    }

    void finish(const GameController& game) {
        report->board = boardJson(game);
        if (run->layout) report->board["layout"] = screenLayoutJson(scene());
        finished = true;
    }

    // A load happens at the end of the frame that asks for it: the board is read just before.
    Routine watchForLoads() {
        for (;;) {
            co_await Wait::endOfFrame();
            // Keeps waiting after the run has finished too, but then leaves the report as it is.
            if (finished || !scene().engine().scenes().loadPending()) continue;
            if (const GameController* game = GlobalRef::gameControllerScript.get()) finish(*game);
            report->loadRequested = true;
            finished = true;
        }
    }

    size_t next_ = 0;
    int frame_ = 0;  // 0: between moves; 1 to 3: the drag's frames; 4: the release
    Vec2 from_{0.0f};
    Vec2 offset_{0.0f};
    double quietSeconds_ = 0.0;
};
}  // namespace

// Changes the scene's list and leaves the stored indices alone. A hard slot with no hard levels
// uses the normal list, and the index is read from the key that belongs to the chosen list.
void setCurrentLevelDocument(Scene& scene, const TextAsset& document) {
    LevelSystem* progression = scene.findComponent<LevelSystem>(true);
    if (!progression) return;
    const int position = Settings::getInt(Keys::IN_GAME_LVL, 0);
    std::vector<TextAsset>& list =
        GlobalRef::isHardSlot(position) && !progression->hardLevelFiles.empty()
            ? progression->hardLevelFiles
            : progression->levelFiles;
    const int stored = Settings::getInt(
        &list == &progression->levelFiles ? Keys::CURR_LVL_IND : Keys::CURR_HARD_LVL_IND, 0);
    if (list.empty()) {
        list.push_back(document);
        return;
    }
    // The index is clamped into the list: with 5 levels, a stored 7 replaces the one at 4.
    list[static_cast<size_t>(std::clamp(stored, 0, static_cast<int>(list.size()) - 1))] = document;
}

// The run's skill goes through the tracker that the entry scene would have made.
static void useSkillTracker(Engine& engine, int playerLevel) {
    // The tracker is made once, in the persistent scene, and later runs reuse it. Instance has to
    // be set by the time addComponent returns, as the next statement reads it.
    if (!PlayerSkillTracking::Instance)
        engine.scenes()
            .persistentScene()
            .createNode("PlayerSkillTracking")
            .addComponent<PlayerSkillTracking>();
    PlayerSkillTracking::Instance->playerLevel = playerLevel;
}

ReplayReport replayLevel(Engine& engine, const ReplayRun& run) {
    useSkillTracker(engine, run.playerLevel);
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    setCurrentLevelDocument(engine.activeScene(), run.document);
    return playOnActiveScene(engine, run);
}

ReplayReport playOnActiveScene(Engine& engine, const ReplayRun& run) {
    ReplayReport report;
    auto& finger = engine.activeScene().createNode("ReplayFinger").addComponent<ReplayFinger>();
    finger.run = &run;
    finger.report = &report;
    Ref<ReplayFinger> watched(finger);
    const double start = engine.clock().time;
    // A load can take the finger away with its scene, so the reference is tested before its flag
    // is read.
    while (watched && !watched->finished && engine.clock().time - start < kLongestRun &&
           !engine.quitRequested())
        engine.step();
    report.gameSeconds = engine.clock().time - start;
    // A run ended by the time limit or a quit has no board yet, so it is read as it stands now.
    if (report.board.is_null())
        if (const GameController* game = GlobalRef::gameControllerScript.get())
            report.board = boardJson(*game);
    return report;
}
