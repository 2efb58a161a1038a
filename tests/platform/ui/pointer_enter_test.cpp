// Pointer enter: a control hears when the pointer comes over it, pressed or not, so a held
// pointer swept over a row of controls reaches each of them once, in order.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace {

struct EnterLog : Component {
    std::string entered;
    void listen(Button& button, char mark) {
        button.onPointerEnter.addListener(*this, [this, mark] { entered += mark; });
    }
};

class PointerEnterTest : public UiTest {
protected:
    // Three buttons side by side at y 1170: a (x 200), b (x 540), c (x 880).
    void SetUp() override {
        const char marks[] = {'a', 'b', 'c'};
        for (int i = 0; i < 3; ++i) {
            Node& node = element(std::string(1, marks[i]), {200.0f + 340.0f * i, 1170}, {300, 120});
            node.addComponent<Image>();
            buttons[i] = &node.addComponent<Button>();
            log.listen(*buttons[i], marks[i]);
        }
    }

    Button* buttons[3] = {};
    EnterLog& log = engine.activeScene().createNode("Log").addComponent<EnterLog>();
};

TEST_F(PointerEnterTest, AHeldSweepEntersEachControlOnceInOrder) {
    script().drag({200, 1170}, {880, 1170}, 0.05, 0.5, 30);
    engine.stepSeconds(1.0);
    EXPECT_EQ(log.entered, "abc");
}

TEST_F(PointerEnterTest, AMoveWithoutAPressEntersAndLeavingAndComingBackEntersAgain) {
    script().move({200, 1170}, 0.05).move({200, 600}, 0.1).move({210, 1170}, 0.15);
    engine.stepSeconds(0.5);
    EXPECT_EQ(log.entered, "aa");
}

TEST_F(PointerEnterTest, AControlThatTakesNoPressesIsPassedOver) {
    buttons[1]->interactable = false;
    script().drag({200, 1170}, {880, 1170}, 0.05, 0.5, 30);
    engine.stepSeconds(1.0);
    EXPECT_EQ(log.entered, "ac");
}

}  // namespace
