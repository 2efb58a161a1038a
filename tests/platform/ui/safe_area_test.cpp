// The canvas keeps its controls inside the screen's safe area: a phone's notch and home bar cover
// no button, and a screen without insets (the desktop) lays out as before.
#include <gtest/gtest.h>

#include "platform/input/screen.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace {

class SafeAreaTest : public UiTest {
protected:
    // A bar along the top edge and a panel filling the canvas, as the HUD has them.
    Node& topBar = anchored("Top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 190});
    Node& panel = anchored("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});

    Node& anchored(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
        Node& node = canvas.node().createChild(name);
        auto& rt = node.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.sizeDelta = size;
        node.addComponent<Image>();
        return node;
    }

    Rect placed(const Node& node) {
        for (const UiElement& element : canvas.layOut(Screen::size()))
            if (&element.graphic->node() == &node) return element.placement.rect;
        ADD_FAILURE() << node.name << " is not laid out";
        return {};
    }
};

TEST_F(SafeAreaTest, WithoutInsetsTheChildrenFillTheCanvas) {
    EXPECT_EQ(placed(panel).min, Vec2(0, 0));
    EXPECT_EQ(placed(panel).max, Vec2(1080, 2340));
    EXPECT_EQ(placed(topBar).max.y, 2340.0f);
}

TEST_F(SafeAreaTest, InsetsInPixelsComeOffEachEdgeInCanvasUnits) {
    // Half the reference size: two canvas units a pixel.
    input.setScreenSize(540, 1170);
    Screen::setSafeArea({10, 47, 5, 34});
    EXPECT_EQ(placed(panel).min, Vec2(20, 68));
    EXPECT_EQ(placed(panel).max, Vec2(1070, 2246));
    EXPECT_EQ(placed(topBar).max.y, 2246.0f);
    EXPECT_EQ(placed(topBar).min.y, 2246.0f - 190.0f);
}

TEST_F(SafeAreaTest, APressUnderTheNotchMissesTheTopBar) {
    Screen::setSafeArea({0, 120, 0, 0});  // pointer positions count from the bottom
    panel.getComponent<Image>()->raycastTarget = false;
    int clicks = 0;
    struct Owner : Component {};
    Owner& owner = canvas.node().addComponent<Owner>();
    topBar.addComponent<Button>().onClick.addListener(owner, [&] { ++clicks; });
    script().click({540, 2280}, 0.05, 0.05);  // inside the inset, where the bar was before
    script().click({540, 2140}, 0.2, 0.05);   // inside the bar, below the inset
    engine.stepSeconds(0.3);
    EXPECT_EQ(clicks, 1);
}

// A shade or a fade covers the notch and the home bar too, and takes a press there, while the
// card on it lays out in the safe area like every other control.
TEST_F(SafeAreaTest, AShadeCoversTheWholeScreenWhileItsCardKeepsToTheSafeArea) {
    Screen::setSafeArea({30, 120, 30, 60});
    panel.getComponent<RectTransform>()->coversWholeScreen = true;
    Node& card = panel.createChild("Card");
    auto& rt = card.addComponent<RectTransform>();
    rt.stretchToParent();
    card.addComponent<Image>();
    const auto expectRect = [](const Rect& rect, Vec2 min, Vec2 max, const char* what) {
        EXPECT_EQ(rect.min, min) << what;
        EXPECT_EQ(rect.max, max) << what;
    };
    expectRect(placed(panel), {0, 0}, {1080, 2340}, "the shade");
    expectRect(*canvas.pixelRect(panel, Screen::size()), {0, 0}, {1080, 2340}, "its pixels");
    expectRect(placed(card), {30, 60}, {1050, 2220}, "the card");
    expectRect(*canvas.pixelRect(card, Screen::size()), {30, 60}, {1050, 2220}, "its pixels");

    int clicks = 0;
    struct Owner : Component {};
    Owner& owner = canvas.node().addComponent<Owner>();
    panel.addComponent<Button>().onClick.addListener(owner, [&] { ++clicks; });
    card.getComponent<Image>()->raycastTarget = false;
    script().click({540, 2300}, 0.05, 0.05);  // under the notch
    engine.stepSeconds(0.2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SafeAreaTest, InsetsLargerThanTheScreenLeaveAnEmptyRectangleInside) {
    Screen::setSafeArea({2000, 3000, 2000, 3000});
    const Rect rect = canvas.safeRect(Screen::size());
    EXPECT_GE(rect.width(), 0.0f);
    EXPECT_GE(rect.height(), 0.0f);
    EXPECT_GE(rect.min.x, 0.0f);
    EXPECT_LE(rect.max.y, 2340.0f);
}

}  // namespace
