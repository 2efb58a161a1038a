// The tutorial as a new player meets it: its steps are the level's sequence file, each caption
// lies clear of the page and the board and fits the screen, the first says to match the picture,
// a wrong swipe bumps the sponge and brings the caption back, it offers no paid help and is no
// numbered level, and the first level after it is level 1.
#include "flow/tutorial.h"
#include "content/main_final/screen_layout_report.h"
#include "flow/entry_scene.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"
#include "platform/ui/text.h"
#include "player/sponge_feedback.h"
#include "registry/settings_keys.h"
#include "road/screens.h"
#include "scenes/main_final_fixture.h"

namespace {

constexpr MOVE_DIRECTION kGateOrder[] = {MOVE_DIRECTION::RIGHT, MOVE_DIRECTION::UP,
                                         MOVE_DIRECTION::LEFT, MOVE_DIRECTION::DOWN};

std::vector<int> stepsOnFile() {
    const auto file = Resources::loadText("Levels/TUTORIAL/Tutorial1_sequence.txt");
    EXPECT_TRUE(file);
    std::vector<int> steps;
    const JsonReadResult read = readJson(file->text);
    for (const Json& step : read.value["tutorialSequence"]) steps.push_back(step.get<int>());
    return steps;
}

bool overlaps(const Json& a, const Json& b) {
    const auto get = [](const Json& r, const char* k) { return r[k].get<float>(); };
    return get(a, "x") < get(b, "x") + get(b, "w") && get(b, "x") < get(a, "x") + get(a, "w") &&
           get(a, "y") < get(b, "y") + get(b, "h") && get(b, "y") < get(a, "y") + get(a, "h");
}

class TutorialPlayed : public testing::TestWithParam<ScreenSize>, public MainFinalStage {
protected:
    TutorialPlayed() : MainFinalStage(RenderMode::Offscreen, GetParam().first, GetParam().second) {}
    std::string size() {
        return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    }
    bool stepUntilScene(const std::string& name) {
        return stepUntil([&] { return engine.activeScene().name() == name; }, 60.0);
    }
    // The caption on show, as the screen layout reports it; checks it is clear and fits.
    void checkCaption(const std::string& words) {
        const Json layout = screenLayoutJson(engine.activeScene());
        const Json& hud = layout["hud"];
        ASSERT_TRUE(hud.contains("tutorialCaption")) << hud.dump();
        const Json& caption = hud["tutorialCaption"];
        EXPECT_EQ(caption["text"], words);
        EXPECT_TRUE(caption["fits"].get<bool>()) << words;
        EXPECT_FALSE(overlaps(caption, layout["page"])) << words;
        EXPECT_FALSE(overlaps(caption, layout["board"])) << words;
        EXPECT_GE(caption["x"].get<float>(), 0.0f);
        EXPECT_LE(caption["x"].get<float>() + caption["w"].get<float>(),
                  static_cast<float>(GetParam().first));
    }
};

TEST_P(TutorialPlayed, StepsCaptionsAndTheRoadOn) {
    ASSERT_EQ(startFailure, "");
    engine.scenes().loadScene(kTutorialSceneName);
    engine.step();
    engine.stepSeconds(0.5);
    const std::vector<int> steps = stepsOnFile();
    ASSERT_EQ(game().tutorialSequence, steps) << "the scene plays the file's steps";
    Tutorial& tutorial = *GlobalRef::tutorialScript;
    ASSERT_EQ(tutorial.node().childCount(), static_cast<int>(steps.size()));
    EXPECT_EQ(game().currentLVLText->text, "TUTORIAL");
    EXPECT_FALSE(game().levelCircles->activeSelf()) << "the tutorial is no numbered level";
    EXPECT_FALSE(game().openFreeDrawConfirmationWindowBtn->activeSelf()) << "no paid help";
    EXPECT_FALSE(game().hintBtn->activeSelf()) << "no paid help";
    const auto words = [&](int k) { return tutorial.node().child(k)->getComponent<Text>()->text; };
    EXPECT_NE(words(0).find("match the picture"), std::string::npos) << words(0);
    checkCaption(words(0));
    saveTestScreenshot("tutorial_caption_" + size() + ".png", GetParam().first, GetParam().second);

    // A wrong swipe: the sponge bumps and the caption pops back into view.
    const MOVE_DIRECTION wrong = kGateOrder[(steps[0] + 2) % 4];
    Node& body = *sponge(0).getComponent<SpongeFeedback>()->body;
    const Vec3 rest = body.localPosition();
    swipeSponge(0, wrong);
    float bump = 0.0f, pop = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        engine.step();
        bump = std::max(bump, glm::distance(body.localPosition(), rest));
        pop = std::max(pop, tutorial.node().child(0)->localScale().x);
    }
    EXPECT_GT(bump, 0.01f) << "the refusal cue";
    EXPECT_GT(pop, 1.05f) << "the caption again";
    EXPECT_EQ(tutorial.currentActiveChild, 0);
    ASSERT_TRUE(settle());

    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (k > 0) checkCaption(words(static_cast<int>(k)));
        swipeSponge(0, kGateOrder[steps[k]]);
        ASSERT_TRUE(settle()) << k;
        engine.stepSeconds(0.3);
    }
    ASSERT_TRUE(stepUntilScene(kMainFinalSceneName));
    engine.step();
    EXPECT_EQ(game().currentLVLText->text, "LEVEL 1");
    EXPECT_TRUE(game().levelCircles->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialPlayed, phoneScreens(), screenName);

}  // namespace
