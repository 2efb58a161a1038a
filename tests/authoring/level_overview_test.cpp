// The overview board played through its scene on a copy of the pack: moving a level by dragging
// its tile, deleting and renumbering, duplicating, tagging and the mode keys.
#include "authoring/level_overview_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "authoring/image_grid_generator.h"
#include "authoring/level_image.h"
#include "authoring/overview_options.h"
#include "authoring/thumbnail_atlas.h"
#include "level/level_generator.h"
#include "makers_fixture.h"
#include "platform/core/log.h"
#include "platform/files/folder_files.h"
#include "platform/json/json.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/store/settings.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"

namespace {
namespace fs = std::filesystem;
using State = OverviewOptions::OverviewState;

// Plays the overview board on a copy of the pack and checks its work on disk. SetUp records each
// level's document and picture, a test opens the board in one mode and acts by pointer, key or
// direct call, and the files are then compared with the record. Document and picture must move
// together, so they are compared as a pair. Level numbers start at 1, while positions on the board
// start at 0.
std::string qel(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Qel%04d", number);
    return name;
}

// Keeps the untouched pack in memory, so that a test can tell which original level now stands
// under which number.
class LevelOverviewTest : public MakersTest {
protected:
    void SetUp() override {
        MakersTest::SetUp();
        // Counted instead of written down, so the tests hold for packs of different sizes.
        packSize = static_cast<int>(names(levels(), ".json").size());
        for (int n = 1; n <= packSize; ++n) original[n] = contents(n);
    }

    struct Pair {
        std::string document;
        std::string picture;
        // Compares both texts, so a picture left behind by its document makes the pair unequal.
        bool operator==(const Pair&) const = default;
    };
    Pair contents(int number) const {
        return {
            folder.read(fs::path("Assets/Resources/Levels/MAIN_LEVELS") / (qel(number) + ".json")),
            folder.read(fs::path("Assets/LevelImgs") / (qel(number) + ".png"))};
    }

    LevelOverviewController& board(int selector) {
        // The board takes its mode from this setting, so it has to be stored before the scene
        // opens.
        Settings::setInt(Keys::currentOverviewState, selector);
        return *open("LevelOverview").findComponent<LevelOverviewController>();
    }
    LevelImage& tile(LevelOverviewController& controller, int number) {
        // Finds the tile by its present place and not by the level it first showed: after a move,
        // number 5 gives whatever now stands fifth.
        return *controller.imGrGnrt->levelImgsList[static_cast<size_t>(number - 1)]
                    ->getComponent<LevelImage>();
    }
    // The screen point over the middle of a world position.
    Vec2 screenOf(LevelOverviewController& controller, Vec3 world) {
        return Vec2(controller.camera->worldToScreenPoint(world));
    }
    Vec3 middleOf(LevelOverviewController& controller, int position) {
        // placeOf gives a corner of the tile. One unit along x and y leads to the middle, where a
        // click is sure to hit.
        return controller.imGrGnrt->placeOf(position) + Vec3(1.0f, 1.0f, 0.0f);
    }
    void clickTile(LevelOverviewController& controller, int number) {
        script().click(screenOf(controller, middleOf(controller, number - 1)), now(), 0.03);
        stepSeconds(0.1);
    }
    void dragLevel(LevelOverviewController& controller, int from, int to) {
        script().drag(screenOf(controller, middleOf(controller, from - 1)),
                      screenOf(controller, middleOf(controller, to - 1)), now(), 0.3, 12);
        // Outlasts the 0.3 s drag, so the drop and the renaming are done when this returns.
        stepSeconds(0.5);
    }
    std::vector<std::string> names(const fs::path& where, const char* extension) const {
        return Files::listFiles(where.string(), extension);
    }

    std::map<int, Pair> original;
    int packSize = 0;  // main levels in the pack
};

TEST_F(LevelOverviewTest, DraggingLevelTwoOntoFiveShiftsThreeToFiveBackAndBackAgain) {
    LevelOverviewController& controller = board(0);
    dragLevel(controller, 2, 5);
    // Level 2 lands on 5, and 3, 4 and 5 each move down one to 2, 3 and 4. Levels 1 and 6 lie just
    // outside that range and must not change.
    EXPECT_EQ(contents(5), original[2]);
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(contents(n - 1), original[n]) << n;
    for (int n : {1, 6, packSize}) EXPECT_EQ(contents(n), original[n]) << n;
    EXPECT_EQ(names(levels(), ".json").size(), std::size_t(packSize));
    EXPECT_EQ(names(pictures(), ".png").size(), std::size_t(packSize));
    EXPECT_EQ(tile(controller, 5).jsonTextData, original[2].document);
    // The tile in memory has to follow the files: number 5 is position 4.
    EXPECT_EQ(tile(controller, 5).positionInList, 4);

    // The opposite move shifts 2 to 4 up again, so every pair must be back at its original number.
    dragLevel(controller, 5, 2);
    for (int n = 1; n <= packSize; ++n) EXPECT_EQ(contents(n), original[n]) << n;
    // The board read anew from the files agrees.
    LevelOverviewController& again = board(0);
    EXPECT_EQ(tile(again, 2).jsonTextData, original[2].document);
}

// The pictures are kept as thumbnails of one texture, each tile showing its own cell.
TEST_F(LevelOverviewTest, EveryTileShowsAThumbnailOfOneSharedTexture) {
    LevelOverviewController& controller = board(0);
    // The atlas has a fixed number of cells, and a pack with more levels than that could not give
    // each tile its own.
    ASSERT_LE(packSize, ThumbnailAtlas::kCellsPerSide * ThumbnailAtlas::kCellsPerSide);
    std::set<const Texture*> textures;
    std::set<std::pair<float, float>> cells;
    for (Node* tileNode : controller.imGrGnrt->levelImgsList) {
        const auto* renderer = tileNode->findChild("Sprite")->getComponent<SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->sprite);
        EXPECT_LE(renderer->sprite->height, ThumbnailAtlas::kCellPixels);
        textures.insert(renderer->sprite->texture.get());
        cells.insert({renderer->sprite->x, renderer->sprite->y});
    }
    // One texture in the set means that all tiles share it. As many distinct corners as levels
    // means that no two tiles show the same cell.
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(cells.size(), std::size_t(packSize));
}

TEST_F(LevelOverviewTest, MovesBeyondTheLastPlaceGoLastAndOntoTheirOwnPlaceChangeNothing) {
    LevelOverviewController& controller = board(0);
    // moveLevel takes positions, so this puts level 10 onto itself. It reports success and changes
    // no file.
    ASSERT_TRUE(controller.moveLevel(9, 9));
    for (int n = 1; n <= packSize; ++n) EXPECT_EQ(contents(n), original[n]) << n;
    // Position 500 is cut back to the last place: level 1 goes to the end, level 2 becomes 1 and
    // the old last level moves down by one.
    ASSERT_TRUE(controller.moveLevel(0, 500));
    EXPECT_EQ(contents(packSize), original[1]);
    EXPECT_EQ(contents(1), original[2]);
    EXPECT_EQ(contents(packSize - 1), original[packSize]);
}

TEST_F(LevelOverviewTest, DeletingThreeAndSevenRenumbersTheRestInTheirOldOrder) {
    LevelOverviewController& controller = board(1);
    clickTile(controller, 3);
    clickTile(controller, 7);
    clickTile(controller, 9);
    clickTile(controller, 9);  // picked twice: not picked
    EXPECT_EQ(controller.selectedItems.size(), 2u);
    // The button alone does not delete. The files change when the confirmation is answered with
    // true.
    controller.onDeleteBtnPress();
    controller.onConfirmationWindowAction(true);
    const std::vector<std::string> documents = names(levels(), ".json");
    ASSERT_EQ(documents.size(), std::size_t(packSize - 2));
    EXPECT_EQ(names(pictures(), ".png").size(), std::size_t(packSize - 2));
    EXPECT_EQ(documents.back(), qel(packSize - 2) + ".json");
    // number advances only for levels that were kept: 1 and 2 stay, 4 to 6 become 3 to 5, and 8
    // becomes 6.
    int number = 1;
    for (int old = 1; old <= packSize; ++old)
        if (old != 3 && old != 7) {
            EXPECT_EQ(contents(number++), original[old]) << old;
        }
    EXPECT_TRUE(controller.selectedItems.empty());
    // The list of tiles is checked after some frames, unlike the files, which must be right as
    // soon as the confirmation returns.
    stepSeconds(0.1);
    EXPECT_EQ(controller.imGrGnrt->levelImgsList.size(), std::size_t(packSize - 2));
}

TEST_F(LevelOverviewTest, ConfirmingWithNothingPickedDeletesNothing) {
    LevelOverviewController& controller = board(1);
    // Confirms without picking or pressing delete first. An empty selection must not fall back to
    // some default level.
    controller.onConfirmationWindowAction(true);
    for (int n = 1; n <= packSize; ++n) EXPECT_EQ(contents(n), original[n]) << n;
}

TEST_F(LevelOverviewTest, DuplicatingOpensTheLevelInTheEditorAndSavesItAsTheNextNumber) {
    LevelOverviewController& controller = board(5);
    Node* copyButton = tile(controller, 3).node().findChild("WorldBtn");
    ASSERT_NE(copyButton, nullptr);
    // The face of the copy button is shown in duplicating mode only, so this confirms that the
    // board opened in that mode.
    EXPECT_TRUE(copyButton->child(0)->activeSelf());
    script().click(screenOf(controller, copyButton->position()), now(), 0.03);
    stepSeconds(0.1);
    auto* editor = engine.activeScene().findComponent<LevelEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(LevelEditor::saveAsNew);
    // The click opened the editor scene, so from here on the test uses the editor and the files
    // and no longer the board.
    ASSERT_TRUE(editor->saveLevel());
    // The copy takes the number after the last level, and the source keeps its own document and
    // picture.
    const Json copy = readJson(contents(packSize + 1).document).value;
    const Json source = readJson(original[3].document).value;
    for (const char* key : {"gridData", "drawObjData", "wallData", "colorData"})
        EXPECT_EQ(copy[key], source[key]) << key;
    EXPECT_EQ(contents(3), original[3]);
}

TEST_F(LevelOverviewTest, EditingAndPlayingOpenThePickedLevel) {
    const struct {
        int selector;
        const char* scene;
    } table[] = {{2, "LevelEditor"}, {4, "SingleLevelPlaying"}};
    for (const auto& row : table) {
        LevelOverviewController& controller = board(row.selector);
        clickTile(controller, 7);
        ASSERT_EQ(engine.activeScene().name(), row.scene);
        EXPECT_EQ(Settings::getString(Keys::currentTestingLevel), "Qel0007");
        // Only the editing row leads to a scene with an editor. It is compared by parsed grid,
        // while the playing scene must hold the document's exact text.
        if (auto* editor = engine.activeScene().findComponent<LevelEditor>()) {
            EXPECT_FALSE(LevelEditor::saveAsNew);
            EXPECT_EQ(editor->currentDocument().grid,
                      readLevelDocument(original[7].document).document.grid);
        } else {
            const auto* generator = engine.activeScene().findComponent<LevelGenerator>();
            ASSERT_NE(generator, nullptr);
            EXPECT_EQ(generator->levelAsset->text, original[7].document);
        }
    }
}

// A level larger than the game's scenes take stays on the board, with the reason in the log.
TEST_F(LevelOverviewTest, ALevelLargerThanTheScenesTakeIsNeitherEditedNorPlayed) {
    // Builds one row of 31 tiles and repeats it 31 times, one more than the limit of 30 in both
    // directions.
    std::string row = "[101";
    for (int c = 1; c < 31; ++c) row += ",101";
    std::string grid = row + "]";
    for (int r = 1; r < 31; ++r) grid += "," + row + "]";
    folder.write("Assets/Resources/Levels/MAIN_LEVELS/Qel0007.json",
                 R"({"gridData":[)" + grid +
                     R"(],"drawObjData":[{"colorCode":101}],"colorData":[{"drawCol":"RED"}]})");
    for (int selector : {2, 4}) {
        SCOPED_TRACE(selector);
        // A fresh capture for each mode, so the message logged while editing cannot satisfy the
        // check for playing.
        Log::Capture log;
        LevelOverviewController& controller = board(selector);
        clickTile(controller, 7);
        // The click must leave the board open instead of changing the scene.
        EXPECT_EQ(engine.activeScene().name(), "LevelOverview");
        bool told = false;
        for (const LogLine& line : log.lines())
            told = told || line.text.find(
                               "Qel0007: the grid is 31 by 31, larger than the 30 by "
                               "30") != std::string::npos;
        EXPECT_TRUE(told);
    }
}

TEST_F(LevelOverviewTest, TaggingWritesTheTagIntoEveryPickedDocumentAndNothingElse) {
    LevelOverviewController& controller = board(6);
    clickTile(controller, 1);
    clickTile(controller, 4);
    controller.tagInput->setText("spring");
    controller.onTagAddPress();
    for (int n : {1, 4}) {
        const std::string text = contents(n).document;
        const Json tagged = readJson(text).value;
        EXPECT_EQ(tagged["tag"], "spring");
        Json before = readJson(original[n].document).value;
        // Adding the tag to the original by hand gives the expected document, so any other changed
        // key would make the two unequal.
        before["tag"] = "spring";
        EXPECT_EQ(tagged, before);
        // A line break after a closing bracket shows that the document is still written over
        // several lines.
        EXPECT_NE(text.find("],\n"), std::string::npos);
        EXPECT_EQ(tile(controller, n).tag->text, "spring");
    }
    // Level 2 was not picked, so its text must be the same to the byte.
    EXPECT_EQ(contents(2), original[2]);
    EXPECT_TRUE(controller.selectedItems.empty());
}

TEST_F(LevelOverviewTest, NumberKeysChooseTheModeWhichTheNextVisitRestores) {
    LevelOverviewController& controller = board(0);
    // Key 1 comes last because the board opens in that mode. Pressed first, it would pass without
    // changing anything.
    const struct {
        Key key;
        State state;
        const char* text;
        int stored;
    } table[] = {{Key::Alpha2, State::DELETING, "Delete", 1},
                 {Key::Alpha3, State::EDITING, "Editing", 2},
                 {Key::Alpha4, State::ADDING, "Adding", 3},
                 {Key::Alpha5, State::PLAYING, "Playing", 4},
                 {Key::Alpha6, State::DUPLICATING, "Duplicating", 5},
                 {Key::Alpha7, State::ADDING_TAG, "AddingTag", 6},
                 {Key::Alpha1, State::REARANGING, "Rearanging", 0}};
    // Taken once, before the loop: the same node must be shown and hidden as the mode changes,
    // without the tiles being rebuilt.
    Node* copyFace = tile(controller, 1).node().findChild("WorldBtn")->child(0);
    for (const auto& row : table) {
        script().keyPress(row.key, now(), 0.03);
        stepSeconds(0.1);
        EXPECT_EQ(controller.ovo->currentOverviewState, row.state) << row.text;
        EXPECT_EQ(controller.ovo->stateText->text, row.text);
        // The stored number is one less than the key, and it is written at once, not when the
        // board closes.
        EXPECT_EQ(Settings::getInt(Keys::currentOverviewState, -1), row.stored);
        EXPECT_EQ(copyFace->activeSelf(), row.state == State::DUPLICATING) << row.text;
        EXPECT_EQ(controller.ovo->deleteBtn->activeSelf(), row.state == State::DELETING);
    }
    script().keyPress(Key::Alpha5, now(), 0.03);
    stepSeconds(0.1);
    EXPECT_EQ(board(4).ovo->currentOverviewState, State::PLAYING);
}

TEST_F(LevelOverviewTest, ANewLevelNeedsWholeNumbersForItsSize) {
    LevelOverviewController& controller = board(3);
    // A word, nothing, zero, a fraction and a number too large. Each must be refused, which shows
    // in no editor being opened.
    for (const char* bad : {"six", "", "0", "7.5", "100000"}) {
        controller.rowInput->setText(bad);
        controller.onNewLevelPress();
        stepSeconds(0.05);
        EXPECT_EQ(engine.activeScene().findComponent<LevelEditor>(), nullptr) << bad;
    }
    // Two different numbers, so that swapped rows and columns would be noticed.
    controller.rowInput->setText("4");
    controller.colInput->setText("9");
    controller.onNewLevelPress();
    stepSeconds(0.05);
    auto* editor = engine.activeScene().findComponent<LevelEditor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rows, 4);
    EXPECT_EQ(editor->cols, 9);
}

}  // namespace
