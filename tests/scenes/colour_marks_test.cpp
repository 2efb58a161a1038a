// The colour-blind aid: a letter per hue on the sponges' sides and the notebook's goal tiles,
// switched in the settings panel, kept in the store, and nothing at all while it is off.
#include <set>

#include "content/main_final/colour_marks.h"
#include "endlevel/notebook_controller.h"
#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas_group.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
// Three goal tiles of each colour: 101 on (1, 1), (1, 2) and (2, 1), 102 on (1, 3), (2, 2) and (2,
// 3). The letters expected on the notebook page follow from this count.
const std::string kTwoColours =
    levelDocument(R"([[1,1,1,1,1],[1,101,101,102,1],[1,101,102,102,1],[1,1,1,1,1]])",
                  R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":2,"yInd":3,"colorCode":102}])",
                  R"([{"drawCol":"PINK","colorCode":101},{"drawCol":"ROSE","colorCode":102}])");

class ColourAid : public testing::Test, public MainFinalStage {
protected:
    static constexpr int kWidth = 540, kHeight = 1170;
    ColourAid() : MainFinalStage(RenderMode::Offscreen, kWidth, kHeight) {}

    UI_Buttons& settings() { return *engine.activeScene().findComponent<UI_Buttons>(true); }
    // The letters the sponge shows on its sides.
    std::multiset<std::string> lettersOn(int k) {
        std::multiset<std::string> letters;
        for (TextMesh* text : sponge(k).node().getComponentsInChildren<TextMesh>(true))
            if (text->node().parent() && text->node().parent()->name == "ColourMark")
                letters.insert(text->text);
        return letters;
    }
    void playAgain() {
        engine.scenes().loadScene(kMainFinalSceneName);
        engine.applyPendingLoad();
        setCurrentLevelDocument(engine.activeScene(), {"TestLevel", kTwoColours});
        engine.step();
        engine.stepSeconds(0.5);
    }
};

TEST_F(ColourAid, EveryHueHasALetterOfItsOwn) {
    std::set<char> letters;
    for (int hue = 0; hue < colorEnumCount; ++hue)
        letters.insert(colourLetter(static_cast<ColorEnum>(hue)));
    EXPECT_EQ(letters.size(), static_cast<size_t>(colorEnumCount));
    // Needed beside the size check, since one hue falling back to '?' would still be a distinct
    // letter.
    EXPECT_EQ(letters.count('?'), 0u);
}

TEST_F(ColourAid, IsOffByDefaultAndThenAddsNothing) {
    ASSERT_EQ(startFailure, "");
    playAgain();
    // Index 0 is the indicator for on, index 1 the one for off.
    EXPECT_TRUE(settings().colourBlindAid[1]->activeSelf()) << "its off-indicator shows";
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(lettersOn(k).empty());
    EXPECT_EQ(engine.activeScene().findNodes("ColourMark").size(), 0u);
}

TEST_F(ColourAid, SwitchedOnInThePanelItMarksEachSpongeFromTheNextLevel) {
    ASSERT_EQ(startFailure, "");
    playAgain();
    // The first child of the top bar opens the settings panel; the wait lets it open before the
    // click inside it.
    click(*GlobalRef::uiControllerScript->topUI->node().child(0));
    engine.stepSeconds(0.5);
    // The off-indicator is the one showing, so it is the one to click; the choice is in the store
    // at once.
    click(*settings().colourBlindAid[1]);
    EXPECT_EQ(Settings::getInt(Keys::colourBlindAid, 0), 1);
    EXPECT_TRUE(settings().colourBlindAid[0]->activeSelf());

    playAgain();
    EXPECT_TRUE(settings().colourBlindAid[0]->activeSelf()) << "kept across a reload";
    EXPECT_EQ(lettersOn(0), (std::multiset<std::string>{"P"}));
    EXPECT_EQ(lettersOn(1), (std::multiset<std::string>{"S"}));
    std::multiset<std::string> onThePage;
    for (TextMesh* text : GlobalRef::notebookControllerScript->templateCurrLevelParentT
                              ->getComponentsInChildren<TextMesh>(true))
        onThePage.insert(text->text);
    EXPECT_EQ(onThePage, (std::multiset<std::string>{"P", "P", "P", "S", "S", "S"}))
        << "each goal tile of the notebook";
    saveTestScreenshot("colour_marks.png", kWidth, kHeight);
}

// The board says what is left: a tile shows the letter it needs, large, until it carries that
// colour; then the letter goes small into its corner. Painted over wrongly, it stays large.
TEST_F(ColourAid, ABoardTilesLetterIsLargeUntilTheTileCarriesItsColourThenSmall) {
    ASSERT_EQ(startFailure, "");
    Settings::setInt(Keys::colourBlindAid, 1);
    playAgain();
    const auto letterOn = [this](int row, int col) -> TextMesh& {
        TextMesh* letter = tile(row, col).node().getComponentInChildren<TextMesh>();
        EXPECT_NE(letter, nullptr) << row << ", " << col;
        return *letter;
    };
    const float large = letterOn(1, 2).fontSize;
    EXPECT_EQ(letterOn(1, 2).text, "P");
    EXPECT_EQ(letterOn(1, 3).text, "S");
    EXPECT_EQ(letterOn(1, 3).fontSize, large);
    // The pink sponge crosses a pink goal and stops on a rose one.
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    engine.stepFrames(30);
    EXPECT_LT(letterOn(1, 2).fontSize, large * 0.6f) << "a done tile keeps a small letter";
    EXPECT_EQ(letterOn(1, 2).text, "P");
    EXPECT_EQ(letterOn(1, 3).fontSize, large) << "a wrongly painted tile still shows its need";
    EXPECT_EQ(letterOn(1, 3).text, "S");
    saveTestScreenshot("colour_marks_on_the_board.png", kWidth, kHeight);
}

}  // namespace
