// Pointer scripts, as daub replay --input plays them, on a row of three tiles with two sponges:
// each touch either slides a sponge or gets the sponge's answer.
#include "platform/haptics/haptics.h"
#include "scenes/main_final_fixture.h"

namespace {
const std::string kRow =
    levelDocument(R"([[1,1,1,1,1,1],[1,101,101,101,101,1],[1,1,1,1,1,1]])",
                  R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":1,"yInd":2,"colorCode":101}])");

// A point of the screen from the top-left, for a script, from a world point.
std::string scriptPoint(Vec3 world) {
    const Vec3 screen = Camera::main()->worldToScreenPoint(world);
    return std::to_string(screen.x) + " " + std::to_string(Screen::height() - screen.y);
}
}  // namespace

TEST(ScriptedInput, EveryTouchSlidesASpongeOrIsAnswered) {
    struct Case {
        const char* what;
        Vec3 from;  // from the second sponge, in cells
        Vec3 to;
        bool inOneFrame;         // the first movement and the release in one frame
        int secondSpongeColumn;  // in the grid, its border included
        size_t lightTaps;
    };
    const Case cases[] = {
        {"a flick released with its first movement", {0, 0, 0}, {1.5f, 0, 0}, true, 4, 0},
        {"a swipe into the neighbour", {0, 0, 0}, {-1.5f, 0, 0}, false, 2, 1},
        {"a tap", {0, 0, 0}, {0, 0, 0}, false, 2, 0},
        {"a press half a cell off", {0.5f, 0, 0.5f}, {2.0f, 0, 0.5f}, false, 4, 0},
    };
    for (const Case& c : cases) {
        MainFinalStage stage;
        stage.play(kRow);
        const Vec3 at = stage.position(1);
        const double frame = 1.0 / 60.0;
        const std::string press = "0.1 press " + scriptPoint(at + c.from) + "\n";
        const std::string end = scriptPoint(at + c.to);
        const std::string script =
            press +
            (c.inOneFrame ? "0.12 move " + end + "\n0.12 release " + end
                          : "0.12 move " + end + "\n" + std::to_string(0.12 + 2 * frame) +
                                " release " + end) +
            "\n";
        const PointerScriptRead read = readPointerScript(script, Screen::size());
        ASSERT_EQ(read.error, "") << c.what;
        ReplayRun run;
        run.afterSeconds = 1.5;
        run.pointerScript = read.events;
        const Json board = playOnActiveScene(stage.engine, run).board;
        EXPECT_EQ(board["sponges"][1]["col"], c.secondSpongeColumn) << c.what;
        size_t taps = 0;
        for (const HapticRequest& request : Haptics::find()->requests())
            taps += request.kind == HapticFeedback::CONTEXT_CLICK;
        EXPECT_EQ(taps, c.lightTaps) << c.what;
    }
}
