/*
 * Drives the static Input and Screen readers through an InputService and checks what each frame
 * sees. Events come from a timed script, from a polled source or straight from queue(), and take
 * effect when the engine steps. Script times are in engine seconds, and the first step already
 * stands at 1/60 s, so an event at n * kFrame shows in the n-th step. Down, up, scroll and text
 * last for one frame, while held state and position persist. Each test must therefore read Input
 * between two steps.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"

namespace {
// The primary button as the frame saw it: 'd'own, 'h'eld, 'u'p, in that order; '-' for nothing.
std::string primaryButton() {
    // The three reads are independent, so one frame can show several letters: "dh" is a fresh
    // press that is still held, "du" a press already released within the frame.
    std::string seen;
    if (Input::getMouseButtonDown(0)) seen += 'd';
    if (Input::getMouseButton(0)) seen += 'h';
    if (Input::getMouseButtonUp(0)) seen += 'u';
    return seen.empty() ? "-" : seen;
}

// Steps `frames` frames of 1/60 s and notes the primary button of each.
std::vector<std::string> buttonPerFrame(Engine& engine, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        // The step comes before the note, so entry 0 describes the frame at 1/60 s and not the
        // state before any frame.
        engine.step();
        seen.push_back(primaryButton());
    }
    return seen;
}

constexpr double kFrame = 1.0 / 60.0;
using Frames = std::vector<std::string>;
}  // namespace

TEST(InputScript, ThePointerIsDownHeldAndUpInItsFrames) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    // The press at frame 2 gives "dh" and the release at frame 4 gives "u" without "h": the button
    // no longer counts as held in the frame that releases it.
    input.script().press(Vec2(100, 200), 2 * kFrame).release(Vec2(100, 200), 4 * kFrame);
    EXPECT_EQ(buttonPerFrame(engine, 5), (Frames{"-", "dh", "h", "u", "-"}));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
}

TEST(InputScript, APressAndAReleaseInOneFrameAreBothSeen) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    // The press at 1.5 frames and the release at 1.7 both fall due in frame 2. Neither may be
    // lost, although the button is not held when the frame reads it.
    input.script().click(Vec2(5, 5), 1.5 * kFrame, 0.2 * kFrame);
    EXPECT_EQ(buttonPerFrame(engine, 3), (Frames{"-", "du", "-"}));
}

TEST(InputScript, AnEventIsAppliedInTheFirstFrameWhoseTimeReachesIt) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    // Half a second is frame 30, although thirty additions of 1/60 do not make exactly 0.5.
    input.script().press(Vec2(0, 0), 0.5);
    // Step 29 stands at about 0.483 s, short of the event; step 30 is the one meant to reach 0.5
    // s, even if the summed time falls a rounding error below it.
    engine.stepFrames(29);
    EXPECT_FALSE(Input::getMouseButton(0));
    engine.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
}

TEST(InputScript, ADragPressesMovesEvenlyAndReleasesAtTheEnd) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    InputScript& script = input.script();
    // The press lands in frame 1 at height 100, and four moves of 100 follow in frames 2 to 5. The
    // last move and the release share frame 5, which gives the end time of 5 * kFrame.
    script.drag(Vec2(100, 100), Vec2(100, 500), kFrame, 4 * kFrame, 4);
    EXPECT_DOUBLE_EQ(script.endTime(), 5 * kFrame);
    std::vector<float> heights;
    Frames buttons;
    for (int i = 0; i < 6; ++i) {
        engine.step();
        heights.push_back(Input::mousePosition().y);
        buttons.push_back(primaryButton());
    }
    // The sixth frame has no event and repeats 500, as the pointer stays where it was let go.
    EXPECT_EQ(heights, (std::vector<float>{100, 200, 300, 400, 500, 500}));
    EXPECT_EQ(buttons, (Frames{"dh", "h", "h", "h", "u", "-"}));
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, KeysArePressedThisFrameHeldAndReleased) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    // Q is held for two frames, from frame 1 to its release in frame 3. Alpha3 is given no
    // duration and so goes down and up within frame 1.
    input.script().keyPress(Key::Q, kFrame, 2 * kFrame).keyPress(Key::Alpha3, kFrame);
    engine.step();
    EXPECT_TRUE(Input::getKeyDown(Key::Q));
    EXPECT_TRUE(Input::getKey(Key::Q));
    EXPECT_TRUE(Input::getKeyDown(Key::Alpha3));
    EXPECT_FALSE(Input::getKey(Key::Alpha3));
    EXPECT_TRUE(Input::getKeyUp(Key::Alpha3));
    engine.step();
    EXPECT_FALSE(Input::getKeyDown(Key::Q));
    EXPECT_TRUE(Input::getKey(Key::Q));
    engine.step();
    EXPECT_TRUE(Input::getKeyUp(Key::Q));
    EXPECT_FALSE(Input::getKey(Key::Q));
    EXPECT_FALSE(Input::getKey(Key::W));
}

TEST(InputScript, TheScrollWheelCountsThisFramesSteps) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    // Two scrolls due in one frame add up, 1 + 2 = 3. The next frame starts again from zero and so
    // reads -1, not 2.
    input.script().scroll(1.0f, kFrame).scroll(2.0f, kFrame).scroll(-1.0f, 2 * kFrame);
    engine.step();
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 3.0f);
    engine.step();
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), -1.0f);
    engine.step();
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputScript, TheFirstFingerIsThePrimaryButton) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    // Finger 7 lands first and acts as the pointer until it lifts in frame 4. Finger 8 lands,
    // moves and outlasts it, yet must neither move the pointer nor take over the button.
    input.script()
        .touch(Vec2(10, 10), kFrame, 7)
        .touch(Vec2(900, 900), 2 * kFrame, 8)
        .touchMove(Vec2(950, 950), 2 * kFrame, 8)
        .touchMove(Vec2(20, 30), 3 * kFrame, 7)
        .untouch(Vec2(20, 30), 4 * kFrame, 7)
        .untouch(Vec2(950, 950), 5 * kFrame, 8);
    Frames buttons;
    std::vector<int> touches;
    std::vector<Vec2> positions;
    for (int i = 0; i < 5; ++i) {
        engine.step();
        buttons.push_back(primaryButton());
        touches.push_back(Input::touchCount());
        positions.push_back(Input::mousePosition());
    }
    EXPECT_EQ(buttons, (Frames{"dh", "h", "h", "u", "-"}));
    // A finger leaves the count in the frame that lifts it: frame 4 counts only finger 8, and
    // frame 5 none.
    EXPECT_EQ(touches, (std::vector<int>{1, 2, 2, 1, 0}));
    EXPECT_EQ(positions, (std::vector<Vec2>{{10, 10}, {10, 10}, {20, 30}, {20, 30}, {20, 30}}));
}

namespace {
// Hands over whatever a test put into `pending` at the next poll, which lets a test choose the
// frame of an event without giving it a time.
class QueueingSource : public InputSource {
public:
    std::vector<InputEvent> pending;
    void poll(std::vector<InputEvent>& out) override {
        // Appends instead of assigning, so events already gathered in `out` stay ahead of these.
        out.insert(out.end(), pending.begin(), pending.end());
        // Without the clear, the second step of the test below would deliver "ab" again.
        pending.clear();
    }
};
}  // namespace

TEST(InputService, ASourcesEventsCountInTheFrameThatPollsThem) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    QueueingSource source;
    input.addSource(source);
    source.pending.push_back({.type = InputEventType::PointerDown, .position = Vec2(3, 4)});
    source.pending.push_back({.type = InputEventType::Text, .text = "ab"});
    engine.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::inputString(), "ab");
    source.pending.push_back({.type = InputEventType::Quit});
    engine.step();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(engine.quitRequested());
    // The source is a local declared after the engine and is destroyed before it, so it is taken
    // out while both still exist.
    input.removeSource(source);
}

TEST(InputService, TheScreenIsPortraitUntilSetOrResized) {
    Engine engine;
    InputService& input = engine.addService<InputService>();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    // setSize() shows at once, whereas the queued resize below needs a step before the new height
    // can be read.
    Screen::setSize(720, 1280);
    EXPECT_EQ(Screen::size(), Vec2(720, 1280));
    input.queue({.type = InputEventType::Resize, .width = 1440, .height = 3120});
    engine.step();
    EXPECT_EQ(Screen::height(), 3120);
}

TEST(Input, ReadsNothingWithoutAnInputService) {
    Engine engine;
    // Stepping an engine that has no input service must work too, and the readers then fall back
    // to no button, position zero and the portrait size.
    engine.step();
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(0.0f));
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_EQ(InputService::find(), nullptr);
}
