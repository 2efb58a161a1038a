// The level editor played through its scene: keys, clicks and sweeps on the real buttons, the
// saved document, numbering, alternatives, undo and the solver's verdict.
#include "authoring/level_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "authoring/alternative_verison_options.h"
#include "authoring/level_editor_block.h"
#include "content/editor/solver_verdict.h"
#include "level/level_generator.h"
#include "makers_fixture.h"
#include "platform/files/folder_files.h"
#include "platform/json/json.h"
#include "platform/store/settings.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"

namespace {
namespace fs = std::filesystem;
using Mode = LevelEditor::EditorMode;

// Plays the level editor through its scene: the helpers put a size or a level name into the
// settings, open the scene, and send keys and clicks through the input script. The tests then
// compare the editor's grids and button looks with the documents it writes to the fixture's
// folder. Editor rows count from the top and level rows from the bottom, so editor row r is level
// row rows - 1 - r. The grids are read by editor row, while sponges and saved documents use level
// rows.
class LevelEditorTest : public MakersTest {
protected:
    // Counted from the folder at each call, so the result grows as soon as a level is saved.
    std::size_t packSize() const { return Files::listFiles(levels().string(), ".json").size(); }
    // The name a new level of the main list gets: the one after the pack's last.
    std::string nextName() const {
        char name[16];
        // Relies on a pack numbered without gaps: 57 documents give Qel0058.
        std::snprintf(name, sizeof name, "Qel%04zu", packSize() + 1);
        return name;
    }
    // A new level of rows x cols, as the board's "new level" opens it.
    LevelEditor& newLevel(int rows, int cols) {
        // The size reaches the editor through the settings, so both values must be stored before
        // the scene opens.
        Settings::setInt(Keys::currentEdit_ROW, rows);
        Settings::setInt(Keys::currentEdit_COL, cols);
        return *open("LevelEditor").findComponent<LevelEditor>();
    }
    // An existing level of the main list, as the board's edit (or duplicate) mode opens it.
    LevelEditor& existing(const std::string& name, bool asNew = false) {
        // Both flags are static and outlive any one editor. Like the level's name, they must be
        // set before the scene opens.
        LevelEditor::isEditingExistingLevel = true;
        LevelEditor::saveAsNew = asNew;
        Settings::setString(Keys::currentTestingLevel, name);
        return *open("LevelEditor").findComponent<LevelEditor>();
    }

    // A click on the button of editor row r, column c, through the pointer.
    void click(LevelEditor& editor, int r, int c) {
        // Holds the button for 0.03 s and then steps 0.1 s, so the click is over and handled when
        // this returns.
        script().click(screenPointOf(editor.blockAt(r, c)->node()), now(), 0.03);
        stepSeconds(0.1);
    }
    // Modifiers go down at t, the key follows a millisecond later and is up by t + 0.031, and the
    // modifiers are let go at t + 0.05. The modifier is therefore held for the whole key press,
    // which undo and redo depend on.
    void press(Key key, bool control = false, bool shift = false) {
        const double t = now();
        if (control) script().keyDown(Key::LeftControl, t);
        if (shift) script().keyDown(Key::LeftShift, t);
        script().keyPress(key, t + 0.001, 0.03);
        if (shift) script().keyUp(Key::LeftShift, t + 0.05);
        if (control) script().keyUp(Key::LeftControl, t + 0.05);
        stepSeconds(0.1);
    }

    Json saved(const std::string& path) {
        std::ifstream in(path);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return readJson(text).value;
    }
};

TEST_F(LevelEditorTest, KeysChooseTheModeAndTheColour) {
    LevelEditor& editor = newLevel(6, 6);
    const struct {
        Key key;
        Mode mode;
        int color;
    } table[] = {
        {Key::W, Mode::placing_drawObjects, 101}, {Key::Alpha3, Mode::placing_drawObjects, 103},
        {Key::E, Mode::placing_walls, 103},       {Key::Alpha4, Mode::placing_walls, 104},
        {Key::Q, Mode::placing_path, 104},        {Key::Alpha1, Mode::placing_path, 101},
        {Key::Alpha2, Mode::placing_path, 102},   {Key::Alpha5, Mode::placing_path, 102}};
    // The rows run in order on one editor, so each expectation includes what earlier rows left
    // behind. W keeps colour 101, E keeps 103, and the last row keeps 102 because a new level has
    // only four colours and key 5 names none.
    for (const auto& row : table) {
        press(row.key);
        EXPECT_EQ(editor.currentMode, row.mode) << static_cast<int>(row.key);
        EXPECT_EQ(editor.currentColorCode, row.color) << static_cast<int>(row.key);
    }
}

TEST_F(LevelEditorTest, ColourKeysBeyondTheLevelsPaletteAreIgnored) {
    LevelEditor& editor = existing("Qel0001");
    // With one colour, key 3 points past the palette and the starting colour 101 has to stay.
    ASSERT_EQ(editor.drawColors.size(), 1u);
    press(Key::Alpha3);
    EXPECT_EQ(editor.currentColorCode, 101);
}

TEST_F(LevelEditorTest, ClicksInEachModeChangeTheGridsAsTheToolSays) {
    LevelEditor& editor = newLevel(6, 6);
    // 1 is the code of a plain tile, and a new level holds nothing else.
    EXPECT_EQ(editor.blocksGrid, IntGrid::filled(6, 6, 1));
    press(Key::Alpha2);
    click(editor, 0, 0);  // a path of colour 102
    EXPECT_EQ(editor.blocksGrid.at(0, 0), 102);
    EXPECT_TRUE(editor.blockAt(0, 0)->look().isPath);
    // Clicking a path again with the same colour turns it back into a plain tile.
    click(editor, 0, 0);
    EXPECT_EQ(editor.blocksGrid.at(0, 0), 1);

    // The border tool writes 3 and toggles in the same way, whatever colour is chosen.
    editor.setBorder();
    click(editor, 1, 2);
    EXPECT_EQ(editor.blocksGrid.at(1, 2), 3);
    click(editor, 1, 2);
    EXPECT_EQ(editor.blocksGrid.at(1, 2), 1);

    // One click now writes two grids: the path still takes colour 102 from the earlier key press,
    // and the stamp goes into patternGrid, where -1 means none.
    editor.setPattern();
    editor.currentPatternCode = 2;
    click(editor, 2, 2);
    EXPECT_EQ(editor.blocksGrid.at(2, 2), 102);
    EXPECT_EQ(editor.patternGrid.at(2, 2), 2);
    editor.setNormal();
    click(editor, 2, 2);  // back to a plain tile, and the stamp goes with it
    EXPECT_EQ(editor.blocksGrid.at(2, 2), 1);
    EXPECT_EQ(editor.patternGrid.at(2, 2), -1);
}

TEST_F(LevelEditorTest, FiveWallClicksCycleThroughTheFourKindsAndBackToNone) {
    LevelEditor& editor = newLevel(6, 6);
    press(Key::E);
    // The wall starts at 0, so the fifth click has to wrap from 4 back to 0. The button's look is
    // checked at each step because it must follow the grid.
    for (int expected : {1, 2, 3, 4, 0}) {
        click(editor, 3, 4);
        EXPECT_EQ(editor.wallsGrid.at(3, 4), expected);
        EXPECT_EQ(editor.blockAt(3, 4)->look().wallImgInd, expected);
    }
}

// Codes at the ends of the int range reach no arithmetic (the sanitized build would stop on an
// overflow): a wall code that names no kind is kept as written and shown as "?", and the next
// click of the wall tool clears it.
TEST_F(LevelEditorTest, CodesAtTheEndsOfTheIntRangeOpenAndWallCodesOfNoKindShowAsUnknown) {
    // Extreme values go into every numeric field. Two sponges lie outside the 2 by 2 grid, one by
    // row and one by column, and the walls on level rows 0 and 1 carry the lowest and highest int.
    folder.write("Assets/Resources/Levels/MAIN_LEVELS/Qel0001.json",
                 R"({"gridData":[[101,-2147483648],[2147483647,1]],)"
                 R"("drawObjData":[{"xInd":0,"yInd":0,"colorCode":-2147483648},)"
                 R"({"xInd":-2147483648,"yInd":0,"colorCode":101},)"
                 R"({"xInd":1,"yInd":2147483647,"colorCode":2147483647}],)"
                 R"("wallData":[{"xInd":0,"yInd":0,"wallCode":-2147483648},)"
                 R"({"xInd":1,"yInd":0,"wallCode":2147483647}],)"
                 R"("patternsData":[{"xInd":0,"yInd":1,"patternCode":-2147483648}],)"
                 R"("colorData":[{"drawCol":"RED"}]})");
    LevelEditor& editor = existing("Qel0001");
    // Two rows show that the document was opened despite its out-of-range entries.
    ASSERT_EQ(editor.rows, 2);
    LevelEditorBlock& lowest = *editor.blockAt(1, 0);   // level row 0
    LevelEditorBlock& highest = *editor.blockAt(0, 0);  // level row 1
    EXPECT_EQ(editor.wallsGrid.at(1, 0), -2147483648);
    EXPECT_EQ(editor.wallsGrid.at(0, 0), 2147483647);
    EXPECT_EQ(lowest.patternText->text, "?");
    EXPECT_EQ(highest.patternText->text, "?");
    // This is level row 0, column 1, which holds the extreme grid and stamp codes but no wall. It
    // shows no "?", so the mark here comes from the wall code alone.
    EXPECT_EQ(editor.blockAt(1, 1)->patternText->text, "");
    // Both unknown walls must still be in the document the editor would save, or opening and
    // saving a level would lose them.
    const LevelDocument kept = editor.currentDocument();
    ASSERT_EQ(kept.walls.size(), 2u);
    press(Key::E);
    // One click is enough: an unknown code goes straight to 0 instead of being counted up through
    // the cycle.
    click(editor, 1, 0);
    click(editor, 0, 0);
    EXPECT_EQ(lowest.look().wallImgInd, 0);
    EXPECT_EQ(highest.look().wallImgInd, 0);
    EXPECT_EQ(lowest.patternText->text, "");
    EXPECT_TRUE(editor.currentDocument().walls.empty());
}

TEST_F(LevelEditorTest, ASpongeClickedTwiceLeavesTheListAsItWas) {
    LevelEditor& editor = newLevel(6, 6);
    press(Key::W);
    click(editor, 0, 1);  // level row 5, column 1
    press(Key::Alpha3);
    click(editor, 4, 3);  // level row 1, column 3
    // The text lists sponges in the order they were placed, with level rows: editor row 0 of 6 is
    // row 5, and editor row 4 is row 1.
    EXPECT_EQ(editor.drawObjsListText(), "(5,1) color code:101\n\r(1,3) color code:103\n\r");
    click(editor, 0, 1);
    EXPECT_EQ(editor.drawObjsListText(), "(1,3) color code:103\n\r");
    ASSERT_EQ(editor.drawObjectsData.size(), 1u);
    // The pair holds the level row first and the column second. The text field stays empty for a
    // sponge without a stamp.
    EXPECT_EQ(editor.drawObjectsData[0], (DrawObjData{{1.0f, 3.0f}, 103, ""}));
}

TEST_F(LevelEditorTest, ASweepPaintsEveryButtonItCrossesAndUndoesAsOneStep) {
    LevelEditor& editor = newLevel(6, 6);
    // With this on, entering a button while the pointer is held down counts as using the tool on
    // it.
    editor.interactOnPointerEnter = true;
    const Vec2 from = screenPointOf(editor.blockAt(2, 0)->node());
    const Vec2 to = screenPointOf(editor.blockAt(2, 4)->node());
    script().drag(from, to, now(), 0.3, 20);
    // Longer than the 0.3 s drag, so the release is handled before the grid is read.
    stepSeconds(0.5);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(editor.blocksGrid.at(2, c), c <= 4 ? 101 : 1) << "column " << c;
    // The row above the sweep must stay plain.
    EXPECT_EQ(editor.blocksGrid.at(1, 0), 1);
    // Hovering with the button up paints nothing.
    script().move(screenPointOf(editor.blockAt(4, 0)->node()), now());
    script().move(screenPointOf(editor.blockAt(4, 3)->node()), now() + 0.05);
    stepSeconds(0.2);
    EXPECT_EQ(editor.blocksGrid.at(4, 0), 1);

    // A single undo takes back all five tiles, because the sweep is one entry in the history. The
    // button's look is checked as well as the grid, since both have to be restored.
    press(Key::Z, true);
    EXPECT_EQ(editor.blocksGrid, IntGrid::filled(6, 6, 1));
    EXPECT_FALSE(editor.blockAt(2, 3)->look().isPath);
    // Control, Shift and Z together redo, and again the whole sweep returns at once.
    press(Key::Z, true, true);
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(editor.blocksGrid.at(2, c), 101);
    EXPECT_TRUE(editor.blockAt(2, 3)->look().isPath);
}

TEST_F(LevelEditorTest, UndoAndRedoTakeBackSpongesAndWallsOneClickAtATime) {
    LevelEditor& editor = newLevel(4, 4);
    press(Key::W);
    click(editor, 0, 0);
    press(Key::E);
    click(editor, 1, 1);
    click(editor, 1, 1);
    // The history now holds the sponge, wall kind 1 and wall kind 2. The first undo brings the
    // wall from 2 back to 1, the second clears it and the third removes the sponge.
    press(Key::Z, true);
    EXPECT_EQ(editor.wallsGrid.at(1, 1), 1);
    press(Key::Z, true);
    press(Key::Z, true);
    EXPECT_TRUE(editor.drawObjectsData.empty());
    EXPECT_FALSE(editor.blockAt(0, 0)->look().hasDrawObject);
    // Redo starts with the step undone last, so the sponge returns before either wall.
    press(Key::Z, true, true);
    EXPECT_EQ(editor.drawObjectsData.size(), 1u);
    EXPECT_TRUE(editor.blockAt(0, 0)->look().hasDrawObject);
}

TEST_F(LevelEditorTest, ANewLevelSavedUntouchedIsRowsOfOnesAndThePalette) {
    LevelEditor& editor = newLevel(6, 6);
    // Must be taken before saving: the saved file raises the count, and the name would then be one
    // too high.
    const std::string next = nextName();
    const auto path = editor.saveLevel();
    ASSERT_TRUE(path);
    const Json document = saved(*path);
    Json grid = Json::array();
    for (int r = 0; r < 6; ++r) grid.push_back(Json::array({1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(document["gridData"], grid);
    // Empty lists are written as empty arrays and not left out, whereas an empty tag is left out
    // altogether.
    for (const char* empty : {"drawObjData", "wallData", "patternsData", "alternatives"})
        EXPECT_EQ(document[empty], Json::array()) << empty;
    EXPECT_EQ(document["colorData"].size(), editor.drawColors.size());
    EXPECT_EQ(document["colorData"][0], (Json{{"drawCol", "BLUE_LIGHT"}, {"colorCode", 101}}));
    EXPECT_FALSE(document.contains("tag"));
    EXPECT_EQ(fs::path(*path).filename(), next + ".json");
    // Saving also leaves the new level's name in the settings as the level being tested.
    EXPECT_EQ(Settings::getString(Keys::currentTestingLevel), next);
    // The fallback 5 differs from the expected -1, so the check passes only if saving really
    // stored the value.
    EXPECT_EQ(Settings::getInt(Keys::AltIndex, 5), -1);
    EXPECT_FALSE(editor.saveLevel()) << "one editor scene saves once";
}

TEST_F(LevelEditorTest, TheSavedDocumentHoldsWhatWasPlacedKeyByKey) {
    LevelEditor& editor = newLevel(3, 4);
    click(editor, 2, 0);  // level row 0
    click(editor, 2, 1);
    press(Key::Alpha2);
    // The next click uses the pattern tool while the mode is still placing paths, so the tile gets
    // both a colour and a stamp.
    editor.setPattern();
    editor.currentPatternCode = 1;
    click(editor, 0, 3);  // level row 2: a path of 102 with stamp 1
    editor.setNormal();
    press(Key::E);
    click(editor, 1, 2);
    click(editor, 1, 2);  // level row 1, column 2: wall kind 2
    press(Key::W);
    press(Key::Alpha1);
    click(editor, 2, 0);  // a sponge of 101 on level row 0, column 0
    // The pattern tool works on sponges too. This sponge lands on the path stamped 1, and the two
    // stamps are kept apart: the tile keeps 1 and the sponge gets 0.
    editor.setPattern();
    editor.currentPatternCode = 0;
    press(Key::Alpha2);
    click(editor, 0, 3);  // a sponge of 102 with stamp 0
    editor.currentTag = "fixture";
    const auto path = editor.saveLevel();
    ASSERT_TRUE(path);
    // gridData starts with level row 0, the editor's bottom row. Stamp 0 is a real pattern, so the
    // second sponge carries a patternCode of 0, while the first, placed without the pattern tool,
    // has no such key.
    const Json expected = {{"gridData", {{101, 101, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 102}}},
                           {"wallData", {{{"xInd", 1}, {"yInd", 2}, {"wallCode", 2}}}},
                           {"patternsData", {{{"xInd", 2}, {"yInd", 3}, {"patternCode", 1}}}},
                           {"drawObjData",
                            {{{"xInd", 0}, {"yInd", 0}, {"colorCode", 101}},
                             {{"xInd", 2}, {"yInd", 3}, {"colorCode", 102}, {"patternCode", 0}}}},
                           {"colorData",
                            {{{"drawCol", "BLUE_LIGHT"}, {"colorCode", 101}},
                             {{"drawCol", "PINK"}, {"colorCode", 102}},
                             {{"drawCol", "YELLOW"}, {"colorCode", 103}},
                             {{"drawCol", "GREEN"}, {"colorCode", 104}}}},
                           {"patternsENUMSData",
                            {{{"drawPattern", "SINGLE_DOT"}, {"patternCode", 0}},
                             {{"drawPattern", "STAR"}, {"patternCode", 1}},
                             {{"drawPattern", "FLOWER"}, {"patternCode", 2}},
                             {{"drawPattern", "PLUS"}, {"patternCode", 3}}}},
                           {"tag", "fixture"},
                           {"alternatives", Json::array()}};
    const Json document = saved(*path);
    // The loop below looks only at expected keys. The equal size is what rules out extra ones.
    EXPECT_EQ(document.size(), expected.size());
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(document[key], value) << key;
}

TEST_F(LevelEditorTest, AnOpenedLevelSavedUnchangedKeepsItsTextAndItsOldTextInABackup) {
    LevelEditor& first = existing("Qel0012");
    // The change makes the first save differ from the pack's text. The second save then has to
    // reproduce the first one exactly.
    click(first, 0, 0);
    const auto path = first.saveLevel();
    ASSERT_TRUE(path);
    const std::string once = levelText("Qel0012");
    // The grid and sponges are copied so that the comparison does not read the first editor after
    // another scene has been opened.
    const IntGrid grid = first.blocksGrid;
    const std::vector<DrawObjData> sponges = first.drawObjectsData;
    LevelEditor& again = existing("Qel0012");
    EXPECT_EQ(again.blocksGrid, grid);
    EXPECT_EQ(again.drawObjectsData, sponges);
    ASSERT_TRUE(again.saveLevel());
    EXPECT_EQ(levelText("Qel0012"), once);
    const auto backups = Files::listFiles((levels() / ".backup").string(), ".json");
    // One backup for each save: the pack's text, then the first save's text. Saving without a
    // change makes a backup as well.
    EXPECT_EQ(backups.size(), 2u);
}

TEST_F(LevelEditorTest, WithFiftySevenDocumentsANewLevelAndADuplicateAreQel0058) {
    // Removes documents from the highest number down to 58, leaving Qel0001 to Qel0057 without a
    // gap.
    for (std::size_t n = packSize(); n >= 58; --n) {
        char name[32];
        std::snprintf(name, sizeof name, "Qel%04zu.json", n);
        fs::remove(levels() / name);
    }
    ASSERT_EQ(packSize(), 57u);
    const auto created = newLevel(6, 6).saveLevel();
    ASSERT_TRUE(created);
    EXPECT_EQ(fs::path(*created).filename(), "Qel0058.json");
    // The number is free again once the file is gone, so the duplicate must get the same name.
    fs::remove(*created);
    const auto duplicate = existing("Qel0003", true).saveLevel();
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(fs::path(*duplicate).filename(), "Qel0058.json");
    // The duplicate takes a new name but the source's grid, and Qel0003 is still there to compare
    // with.
    EXPECT_EQ(saved(*duplicate)["gridData"], readJson(levelText("Qel0003")).value["gridData"]);
}

TEST_F(LevelEditorTest, AddingAnAlternativeKeepsTheLevelAndEditingOneChangesOnlyIt) {
    const Json before = readJson(levelText("Qel0005")).value;
    const size_t alternativesBefore = before["alternatives"].size();
    LevelEditor& adding = existing("Qel0005");
    auto* options = adding.node().getComponent<AlternativeVerisonOptions>();
    options->currentMode = AlternativeVerisonOptions::AlternativeMode::ADDING;
    options->difficultyForAdding = 3;
    // Changes one tile, so the alternative's grid differs from the main version and a mix-up of
    // the two would show.
    click(adding, 0, 0);
    ASSERT_TRUE(adding.saveLevel());
    const Json added = readJson(levelText("Qel0005")).value;
    // Every key except the list of alternatives must keep its value, so the changed tile may not
    // leak into the main grid.
    for (const auto& [key, value] : before.items())
        if (key != "alternatives") {
            EXPECT_EQ(added[key], value) << key;
        }
    ASSERT_EQ(added["alternatives"].size(), alternativesBefore + 1);
    const Json& newest = added["alternatives"].back();
    EXPECT_EQ(newest["difficulty"], 3);
    EXPECT_EQ(newest["break"], "!");
    // An alternative stores its level as JSON text inside a string, so it has to be parsed a
    // second time.
    EXPECT_EQ(readLevelDocument(newest["levelString"].get<std::string>()).document.grid,
              adding.currentDocument().grid);
    // The old count is also the index of the new last entry: with two alternatives before, the new
    // one has index 2.
    EXPECT_EQ(Settings::getInt(Keys::AltIndex, -1), static_cast<int>(alternativesBefore));
    const IntGrid addedGrid = adding.currentDocument().grid;

    LevelEditor& editing = existing("Qel0005");
    options = editing.node().getComponent<AlternativeVerisonOptions>();
    options->currentMode = AlternativeVerisonOptions::AlternativeMode::EDITING;
    options->altIndex = static_cast<int>(alternativesBefore);
    // Loads the chosen alternative into the editor in place of the main version, with its
    // difficulty. The index and mode have to be set first.
    options->reloadGrid();
    EXPECT_EQ(options->difficultyForAdding, 3);
    EXPECT_EQ(editing.currentDocument().grid, addedGrid);
    options->difficultyForAdding = 4;
    click(editing, 0, 0);  // undoes the alternative's one change
    ASSERT_TRUE(editing.saveLevel());
    const Json edited = readJson(levelText("Qel0005")).value;
    for (const auto& [key, value] : before.items())
        if (key != "alternatives") {
            EXPECT_EQ(edited[key], value) << key;
        }
    ASSERT_EQ(edited["alternatives"].size(), alternativesBefore + 1);
    // Earlier alternatives are compared with the document as it was after adding, so editing the
    // last one must leave them alone.
    for (size_t i = 0; i < alternativesBefore; ++i)
        EXPECT_EQ(edited["alternatives"][i], added["alternatives"][i]);
    EXPECT_EQ(edited["alternatives"].back()["difficulty"], 4);
    // With the changed tile toggled back, the alternative's grid equals the main version's again.
    // This also shows that the edit reached the stored string.
    EXPECT_EQ(readLevelDocument(edited["alternatives"].back()["levelString"].get<std::string>())
                  .document.grid,
              readLevelDocument(levelText("Qel0005")).document.grid);
}

TEST_F(LevelEditorTest, AnAlternativeWithoutAnOpenedLevelWritesNothing) {
    const std::size_t before = packSize();
    LevelEditor& editor = newLevel(6, 6);
    // A new level has no document that could hold an alternative, so saving in this mode returns
    // nothing and the pack keeps its size.
    editor.node().getComponent<AlternativeVerisonOptions>()->currentMode =
        AlternativeVerisonOptions::AlternativeMode::EDITING;
    EXPECT_FALSE(editor.saveLevel());
    EXPECT_EQ(packSize(), before);
}

TEST_F(LevelEditorTest, TheVerdictFollowsTheLevelWithoutHoldingAFrame) {
    LevelEditor& editor = existing("Qel0012");
    auto* verdict = editor.node().getComponent<SolverVerdict>();
    // The verdict is worked out while frames go by. current() turns true when it belongs to the
    // level as it stands, and the limit of 600 frames keeps a stuck solver from hanging the test.
    for (int i = 0; i < 600 && !verdict->current(); ++i) engine.step();
    EXPECT_EQ(verdict->verdict(), verdictOf(levelText("Qel0012"), 400'000, 0));
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(verdict->verdict().rfind("solvable, par ", 0), 0u) << verdict->verdict();
    press(Key::W);
    // In sponge mode a click on a sponge removes it whatever colour is chosen, so the loop clears
    // them all.
    for (int r = 0; r < editor.rows; ++r)
        for (int c = 0; c < editor.cols; ++c)
            if (editor.blockAt(r, c)->look().hasDrawObject) click(editor, r, c);
    // The clicks made the earlier verdict out of date, so the test has to wait again before
    // reading it.
    for (int i = 0; i < 600 && !verdict->current(); ++i) engine.step();
    EXPECT_EQ(verdict->verdict().rfind("not playable", 0), 0u) << verdict->verdict();
}

TEST_F(LevelEditorTest, ASavedLevelIsPlayedAndPicturedUnderItsName) {
    const std::string next = nextName();
    LevelEditor& editor = newLevel(3, 3);
    click(editor, 0, 0);
    click(editor, 0, 1);
    press(Key::W);
    click(editor, 0, 0);
    ASSERT_TRUE(editor.saveLevel());
    // The scene change and the picture come in the frames after the save, so the engine must run
    // before either is checked.
    stepSeconds(0.2);
    EXPECT_EQ(engine.activeScene().name(), "SingleLevel");
    const LevelGenerator* generator = engine.activeScene().findComponent<LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_TRUE(generator->levelAsset);
    // The generator must have received the level under the name worked out before saving.
    EXPECT_EQ(generator->levelAsset->name, next);
    EXPECT_TRUE(fs::exists(pictures() / (next + ".png")));
}

TEST_F(LevelEditorTest, ASavedAlternativeIsPlayedButNotPictured) {
    // Qel0005 already has a picture, so its existence would prove nothing. The unchanged write
    // time shows that it was not written again.
    const auto pictureBefore = fs::last_write_time(pictures() / "Qel0005.png");
    LevelEditor& editor = existing("Qel0005");
    editor.node().getComponent<AlternativeVerisonOptions>()->currentMode =
        AlternativeVerisonOptions::AlternativeMode::ADDING;
    ASSERT_TRUE(editor.saveLevel());
    stepSeconds(0.2);
    EXPECT_EQ(engine.activeScene().name(), "SingleLevel");
    EXPECT_EQ(fs::last_write_time(pictures() / "Qel0005.png"), pictureBefore);
}

}  // namespace
