// Buttons and the pointer: a press on an interactable control goes to it and not to the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

// Game input as the world sees it: presses that the UI did not take.
struct WorldPresses : Component {
    int presses = 0;
    void update() override {
        // getMouseButtonDown is true only in the frame the press lands, so a held finger counts
        // once. The capture is asked in that same frame, so the UI must have claimed the press
        // before this update runs.
        if (Input::getMouseButtonDown(0) && !EventSystem::pointerCaptured()) ++presses;
    }
};

struct ClickCounter : Component {
    int clicks = 0;
    void listen(Button& button) {
        // One counter can listen to several buttons, and clicks is then their sum.
        button.onClick.addListener(*this, [this] { ++clicks; });
    }
};

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // The position is the centre, so the button spans x 390 to 690 and y 1110 to 1230. The
        // points pressed in the tests below are chosen against these edges.
        Node& node = element("Button", {540, 1170}, {300, 120});
        node.addComponent<Image>();
        button = &node.addComponent<Button>();
        counter.listen(*button);
    }

    // Null until SetUp runs. The two references below are bound while the fixture is constructed,
    // so SetUp can already use counter.
    Button* button = nullptr;
    ClickCounter& counter = engine.activeScene().createNode("Counter").addComponent<ClickCounter>();
    WorldPresses& world = engine.activeScene().createNode("World").addComponent<WorldPresses>();
};

// A gesture on the screen and who it reaches: the button's click listeners or the world's input.
struct Gesture {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*play)(InputScript&);
    int clicks;
    int worldPresses;
};

class ButtonGesture : public ButtonTest, public testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGesture, ReachesTheButtonOrTheWorld) {
    GetParam().play(script());
    // Long enough for every gesture in the table: the longest starts at 0.05 and is over by 0.25.
    engine.stepSeconds(0.5);
    EXPECT_EQ(counter.clicks, GetParam().clicks);
    EXPECT_EQ(world.presses, GetParam().worldPresses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonGesture,
    testing::Values(Gesture{"ClickOnTheButtonClicksOnceAndTheWorldDoesNotSeeIt",
                            [](InputScript& s) {
                                s.click({540, 1170}, 0.05, 0.1);
                            },
                            1, 0},
                    Gesture{"PressAndReleaseInOneFrameStillClicksOnce",
                            [](InputScript& s) {
                                // No hold time is given. A down and an up that arrive together
                                // must still make a click, and the capture must still keep the
                                // press from the world.
                                s.click({540, 1170}, 0.02);
                            },
                            1, 0},
                    Gesture{"PressBesideTheButtonGoesToTheWorld",
                            [](InputScript& s) {
                                // 310 units below the button's lower edge, with no other element
                                // there.
                                s.click({540, 800}, 0.05, 0.1);
                            },
                            0, 1},
                    // The press began on the button, so the world does not get it either.
                    Gesture{"ReleaseAwayFromTheButtonDoesNotClick",
                            [](InputScript& s) {
                                s.drag({540, 1170}, {540, 600}, 0.05, 0.2, 5);
                            },
                            0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, CaptureLastsFromPressThroughRelease) {
    script().press({540, 1170}, 0.05).release({540, 1170}, 0.31);
    // Stops between the press at 0.05 and the release at 0.31, while the finger is still down.
    engine.stepSeconds(0.1);
    EXPECT_TRUE(EventSystem::pointerCaptured());
    while (!Input::getMouseButtonUp(0)) engine.step();
    // Capture outlasts the release by design: a component that reacts to getMouseButtonUp in this
    // frame can still tell that the gesture belonged to the UI. One step later it is gone.
    EXPECT_TRUE(EventSystem::pointerCaptured()) << "the frame of the release";
    engine.step();
    EXPECT_FALSE(EventSystem::pointerCaptured());
}

// A button that takes no click. Its image, or an image over it, still stands between the finger
// and the world, so the press is the UI's; only a hidden button leaves it to the world.
struct Blocker {
    const char* name;
    // Receives the canvas node as well, for a case that blocks the button with another element and
    // not by changing the button itself.
    void (*apply)(Button&, Node& canvas);
    // There is no column for clicks, because every case expects none; the cases differ only in
    // whether the world gets the press.
    int worldPresses;
};

class BlockedButton : public ButtonTest, public testing::WithParamInterface<Blocker> {};

TEST_P(BlockedButton, TakesNoClick) {
    // The button is blocked before the press is scripted, so it is already in that state when the
    // finger comes down.
    GetParam().apply(*button, canvas.node());
    script().click({540, 1170}, 0.05, 0.1);
    engine.stepSeconds(0.5);
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_EQ(world.presses, GetParam().worldPresses);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedButton,
    testing::Values(Blocker{"NotInteractable", [](Button& b, Node&) { b.interactable = false; }, 0},
                    Blocker{"GroupNotInteractable",
                            [](Button& b, Node&) {
                                b.node().addComponent<CanvasGroup>().interactable = false;
                            },
                            0},
                    Blocker{"Hidden", [](Button& b, Node&) { b.node().setActive(false); }, 1},
                    Blocker{"GroupLetsPressesThrough",
                            [](Button& b, Node&) {
                                auto& group = b.node().addComponent<CanvasGroup>();
                                // This flag alone, as in the group case above, stops the click but
                                // keeps the press with the UI. Clearing blocksRaycasts too is what
                                // turns the expected world count from 0 to 1.
                                group.interactable = false;
                                group.blocksRaycasts = false;
                            },
                            1},
                    Blocker{"ImageOnTop",
                            [](Button&, Node& canvas) {
                                // Created after the button and stretched over the whole canvas, so
                                // it lies on top. It has an image but no Button, so it takes the
                                // press and nothing clicks.
                                Node& cover = canvas.createChild("Cover");
                                cover.addComponent<RectTransform>().stretchToParent();
                                cover.addComponent<Image>();
                            },
                            0}),
    [](const auto& info) { return std::string(info.param.name); });

// A press on a plain image (a window's shade), or on a caption over one, is the UI's from the
// press through the release, also while the finger drags off it; a press on text alone is the
// world's.
TEST_F(ButtonTest, APressOnAPlainImageIsCapturedUntilItsRelease) {
    // Covers x 0 to 300 over the full height, which leaves a gap before the button's left edge at
    // 390.
    Node& shade = element("Shade", {150, 1170}, {300, 2340});
    shade.addComponent<Image>();
    element("Caption", {150, 1170}, {300, 100}, &shade).addComponent<Text>().text = "on the card";
    // The press lands on the caption over the shade; the finger then slides to x 650, inside the
    // button, and lifts there.
    script().press({150, 1170}, 0.05).move({650, 1170}, 0.15).release({650, 1170}, 0.31);
    engine.stepSeconds(0.1);
    EXPECT_TRUE(EventSystem::pointerCaptured());
    // The condition is tested before each step and the capture after it, so the last pass through
    // the body checks the frame of the release itself.
    while (!Input::getMouseButtonUp(0)) {
        engine.step();
        EXPECT_TRUE(EventSystem::pointerCaptured());
    }
    engine.step();
    EXPECT_FALSE(EventSystem::pointerCaptured());
    EXPECT_EQ(world.presses, 0);
    EXPECT_EQ(counter.clicks, 0) << "a release on the button is no click of a press begun off it";

    // Spans x 750 to 1050, clear of both the button and the shade, so there is no image behind the
    // text.
    Node& words = element("Words", {900, 1170}, {300, 100});
    words.addComponent<Text>().text = "a caption";
    // Script times are measured on the engine's clock, which the first gesture has already moved
    // past 0.31, so this click is set relative to now.
    script().click({900, 1170}, engine.clock().time + 0.05, 0.1);
    engine.stepSeconds(0.5);
    // The first gesture left the count at 0, so this one press comes from the click on the words.
    EXPECT_EQ(world.presses, 1);
}

TEST_F(ButtonTest, ImageThatTakesNoRaycastsLetsThePressThrough) {
    Node& cover = canvas.node().createChild("Cover");
    cover.addComponent<RectTransform>().stretchToParent();
    // The same cover as in the ImageOnTop case but for this flag, so the press passes through it
    // to the button below.
    cover.addComponent<Image>().raycastTarget = false;
    script().click({540, 1170}, 0.05, 0.1);
    engine.stepSeconds(0.5);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ButtonTest, HigherCanvasTakesThePress) {
    auto& top = engine.activeScene().createNode("Top canvas").addComponent<Canvas>();
    // The sorting order puts this canvas above the fixture's, and its stretched button covers the
    // first one.
    top.sortingOrder = 1;
    Node& over = top.node().createChild("Over");
    over.addComponent<RectTransform>().stretchToParent();
    over.addComponent<Image>();
    auto& topButton = over.addComponent<Button>();
    // Both buttons feed the same counter, so a press that reached both would read 2.
    counter.listen(topButton);
    script().click({540, 1170}, 0.05, 0.1);
    engine.stepSeconds(0.5);
    EXPECT_EQ(counter.clicks, 1);
    // Once the click is over, no control may be left recorded as pressed.
    EXPECT_EQ(EventSystem::pressedControl(), nullptr);
}

TEST_F(ButtonTest, ScaledButtonIsHitWhereItIsDrawn) {
    button->node().setLocalScale({2, 2, 1});  // now 600 x 240 around its centre
    // x 790 lies beyond the unscaled edge at 690 but within the scaled one at 840, so the click
    // counts only if the hit test applies the node's scale.
    script().click({540 + 250, 1170}, 0.05, 0.1);
    engine.stepSeconds(0.5);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ButtonTest, ListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {};
    auto& owner = engine.activeScene().createNode("Thrower").addComponent<Thrower>();
    button->onClick.addListener(owner, [] { throw std::runtime_error("boom"); });
    // Must exist before the frames are stepped, since the line is logged while the click is being
    // delivered.
    Log::Capture log;
    script().click({540, 1170}, 0.05, 0.1);
    engine.stepSeconds(0.5);
    const auto& lines = log.lines();
    const auto failure = std::find_if(lines.begin(), lines.end(), [](const LogLine& line) {
        // The part after the colon is the exception's what() text.
        return line.text == "a control's click failed: boom";
    });
    // Fatal on purpose: the next line dereferences the iterator, which is not allowed at end().
    ASSERT_NE(failure, lines.end());
    EXPECT_EQ(failure->level, LogLevel::Warning);
}

}  // namespace
