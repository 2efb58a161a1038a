// The level editor. Sections: start, the grid, interaction, undo, the document and the save.
#include "authoring/level_editor.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "authoring/alternative_verison_options.h"
#include "authoring/level_editor_block.h"
#include "authoring/level_file_backup.h"
#include "authoring/makers_folder.h"
#include "authoring/naming_numbers_helper.h"
#include "core/components/color_manager.h"
#include "core/level_document.h"
#include "core/level_document_writer.h"
#include "core/level_files.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/files/folder_files.h"
#include "platform/input/input.h"
#include "platform/store/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"

namespace fs = std::filesystem;

// --- start ----------------------------------------------------------------------------------

void LevelEditor::start() {
    alternativeVersionsOptions = node().getComponent<AlternativeVerisonOptions>();
    if (alternativeVersionsOptions) alternativeVersionsOptions->levelEditor = this;
    originalLoadedJsonObj.reset();
    // A file path wins over the board. Without the overview the flag isEditingExistingLevel is
    // cleared, because it is static and outlives the scene; left set, it could let saveName choose
    // the name of a loaded level.
    if (!editedFilePath.empty())
        loadEditedFile();
    else if (!cameFromLevelOverview)
        isEditingExistingLevel = false;
    else if (isEditingExistingLevel)
        loadFromBoard();
    else {
        rows = Settings::getInt(Keys::currentEdit_ROW, 6);
        cols = Settings::getInt(Keys::currentEdit_COL, 6);
    }
    // What is built depends on levelAsset alone. When loadFromBoard finds no document it leaves
    // levelAsset empty, so the maker gets a blank field with the present rows and cols.
    if (levelAsset) {
        levelAssetText = levelAsset->text;
        createField(true);
    } else {
        createField(false);
    }
}

void LevelEditor::loadFromBoard() {
    const std::string name = Settings::getString(Keys::currentTestingLevel);
    levelAsset = MakersLevels::loadDocument(name);
    if (!levelAsset) {
        Log::warning("LevelEditor: no level document " + name + " to edit");
        return;
    }
    // Text that does not parse leaves originalLoadedJsonObj empty while levelAsset stays set. The
    // field is still built from that text, but documentText then refuses to add or change an
    // alternative.
    const JsonReadResult read = readJson(levelAsset->text);
    if (!read) return;
    originalLoadedJsonObj = read.value;
    Log::info(std::string("has alternatives: ") +
              (read.value.is_object() && read.value.contains("alternatives") ? "True" : "False"));
}

void LevelEditor::loadEditedFile() {
    const LevelFileRead file = readLevelFile(editedFilePath);
    if (!file.text) {
        Log::warning("LevelEditor: " + editedFilePath + ": " + file.error);
        return;
    }
    // levelAsset carries the name without its extension, as saveName adds ".json" to it. For a
    // file opened by path, saveName takes the name from editedFilePath instead.
    levelAsset = TextAsset{fs::path(editedFilePath).stem().string(), *file.text};
    if (const JsonReadResult read = readJson(*file.text)) originalLoadedJsonObj = read.value;
}

// --- the grid -------------------------------------------------------------------------------

void LevelEditor::createField(bool generatingFromAsset) {
    // Rebuilds everything from nothing. The history goes too: its snapshots hold grids of the old
    // size and looks in the order of the old buttons, so restoring one over the new field would
    // mismatch them.
    for (Node* old : currentGridButtons) old->destroy();
    currentGridButtons.clear();
    drawObjectsData.clear();
    history_.clear();
    LevelDocument document;
    if (generatingFromAsset) {
        data = readJson(levelAssetText).value;
        // Issues in the document are only logged, and whatever could be read is still used.
        LevelReadResult read = readLevelDocument(levelAssetText);
        for (const DocumentIssue& issue : read.errors)
            Log::warning("LevelEditor: " + issue.where + ": " + issue.what);
        document = std::move(read.document);
        // A document without a positive size falls back to a blank field of the present rows and
        // cols. Clearing the flag also skips placeDocumentContents below, though the palette is
        // still taken from the document.
        if (document.grid.rows > 0 && document.grid.cols > 0) {
            rows = document.grid.rows;
            cols = document.grid.cols;
        } else {
            generatingFromAsset = false;
        }
        // The palette must be in place before the loop, since updateBlock asks getCurrentColor for
        // path colours and that looks them up in drawColors.
        drawColors = document.colors;
        drawPatterns = document.patterns;
    }
    // The fill values mean a plain cell (1), no wall (0) and no pattern (-1). currentDocument
    // leaves out walls of 0 and patterns of -1, so the numbers must agree in both places.
    blocksGrid = IntGrid::filled(rows, cols, 1);
    wallsGrid = IntGrid::filled(rows, cols, 0);
    patternGrid = IntGrid::filled(rows, cols, -1);
    // The pitch is the tightest of the wanted size and the room per column and row. With
    // buttonScale 100, a gridArea of 900 by 600, 15 columns and 10 rows, it is min(100, 60, 60) =
    // 60, and each button is scaled by 0.6.
    float pitch = buttonScale;
    if (gridArea.x > 0 && gridArea.y > 0)
        pitch = std::min(
            {pitch, gridArea.x / static_cast<float>(cols), gridArea.y / static_cast<float>(rows)});
    // The corner is the place of editor row 0, column 0, chosen so that the whole grid is centred
    // on buttonOrigin. With a pitch of 60, 15 columns and 10 rows it lies 420 to the left and 270
    // below.
    const Vec2 corner =
        buttonOrigin -
        pitch * Vec2(static_cast<float>(cols - 1), static_cast<float>(rows - 1)) / 2.0f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Without a template or a parent no button is made, but the three grids keep their
            // size and fill.
            if (!button || !buttonParent) break;
            Node& copy = instantiate(button, *buttonParent);
            copy.setActive(true);
            if (auto* rect = copy.getComponent<RectTransform>())
                rect->anchoredPosition =
                    corner + pitch * Vec2(static_cast<float>(c), static_cast<float>(r));
            copy.setLocalScale(Vec3(pitch / buttonScale));
            auto* block = copy.getComponent<LevelEditorBlock>();
            if (!block) continue;
            // The link to the editor comes before updateBlock, which uses it to find a colour; row
            // and col must be set before any block method that writes to the editor's grids.
            block->levelEditorScript = this;
            block->row = r;
            block->col = c;
            // Level rows run the other way from editor rows: with 10 rows, editor row 0 shows
            // level row 9. The caption prints the level row, so it matches the document and the
            // sponge list.
            const int code = generatingFromAsset ? document.grid.at(rows - 1 - r, c) : 1;
            blocksGrid.at(r, c) = code;
            block->updateBlock(code);
            if (Node* caption = copy.findChild("Label"))
                if (auto* text = caption->getComponent<Text>())
                    text->text = std::to_string(rows - 1 - r) + " " + std::to_string(c);
            // Buttons are appended row by row, which gives the index row * cols + col that blockAt
            // relies on.
            currentGridButtons.push_back(&copy);
        }
    // The contents wait until every button exists, because blockOfCell finds them through
    // currentGridButtons.
    if (generatingFromAsset) placeDocumentContents(document);
    refreshDrawObjsText();
    changed();
}

// Calls the block methods directly and not through interact, so loading a level leaves no steps to
// undo. Entries whose cell lies outside the grid are passed over.
void LevelEditor::placeDocumentContents(const LevelDocument& document) {
    for (const SpongeData& sponge : document.sponges)
        if (LevelEditorBlock* block = blockOfCell(sponge.row, sponge.col))
            block->setDrawObject(sponge.colorCode, sponge.patternCode);
    for (const EdgeWallData& wall : document.walls)
        if (LevelEditorBlock* block = blockOfCell(wall.row, wall.col))
            block->showWall(wall.wallCode);
    for (const GoalPatternData& goal : document.goalPatterns)
        if (LevelEditorBlock* block = blockOfCell(goal.row, goal.col))
            block->setPattern(goal.patternCode);
    if (document.tag) {
        currentTag = *document.tag;
        Log::info(currentTag);
    }
}

LevelEditorBlock* LevelEditor::blockAt(int editorRow, int col) const {
    // Both bounds are checked before the index is computed, because a column too far would land in
    // the next row: with 15 columns, (0, 15) gives index 15, which is (1, 0).
    if (editorRow < 0 || editorRow >= rows || col < 0 || col >= cols) return nullptr;
    const size_t index = static_cast<size_t>(editorRow * cols + col);
    // There can be fewer buttons than cells, as when createField had no template.
    if (index >= currentGridButtons.size()) return nullptr;
    return currentGridButtons[index]->getComponent<LevelEditorBlock>();
}

LevelEditorBlock* LevelEditor::blockOfCell(int levelRow, int col) const {
    // The row is checked before the subtraction, which could overflow for an extreme negative row
    // from a document.
    if (levelRow < 0 || levelRow >= rows) return nullptr;
    return blockAt(rows - 1 - levelRow, col);
}

// colorPlace turns the code into an index into drawColors, or nothing when the palette has no such
// place. A missing colour manager or material gives the same grey as an unknown code.
Color LevelEditor::getCurrentColor(int code) const {
    const std::optional<std::size_t> place =
        colorPlace(code == 0 ? currentColorCode : code, drawColors.size());
    // A code beyond the palette shows grey rather than failing.
    if (!colManager || !place) return Color::fromHex("#9A9AA6");
    const auto material = colManager->colorFromEnum(drawColors[*place]);
    return material ? material->color() : Color::fromHex("#9A9AA6");
}

// --- interaction ----------------------------------------------------------------------------

void LevelEditor::update() {
    const bool control = Input::getKey(Key::LeftControl) || Input::getKey(Key::RightControl);
    const bool shift = Input::getKey(Key::LeftShift) || Input::getKey(Key::RightShift);
    if (control && Input::getKeyDown(Key::Z)) {
        // Returning here keeps the same frame from also changing the mode, the colour or a block.
        shift ? redo() : undo();
        return;
    }
    // The three tests are independent, so when several keys go down in one frame the last test
    // wins.
    if (Input::getKeyDown(Key::Q)) currentMode = EditorMode::placing_path;
    if (Input::getKeyDown(Key::W)) currentMode = EditorMode::placing_drawObjects;
    if (Input::getKeyDown(Key::E)) currentMode = EditorMode::placing_walls;
    // Keys 1 to 4 stand for the codes 101 to 104. With a palette of three colours, key 3 picks 103
    // and key 4 does nothing.
    const Key colorKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};
    // A colour beyond the level's palette would make its document unreadable.
    for (int i = 0; i < 4; ++i)
        if (Input::getKeyDown(colorKeys[i]) && i < static_cast<int>(drawColors.size()))
            currentColorCode = 101 + i;
    // Once the pointer is up the undo step ends, so the next change begins a new one. Forgetting
    // the last swept button lets the next press act on that same button again.
    if (!Input::getMouseButton(0)) {
        history_.closeStep();
        lastSwept_ = nullptr;
        return;
    }
    // A sweep starts on the button pressed; the buttons entered while held follow.
    if (interactOnPointerEnter && Input::getMouseButtonDown(0))
        if (Selectable* pressed = EventSystem::pressedControl())
            if (auto* block = pressed->node().getComponent<LevelEditorBlock>()) sweepOver(*block);
}

void LevelEditor::sweepOver(LevelEditorBlock& block) {
    // The press seen in update and the block's onPointerEnter can both report the same button.
    // Without this test the second call would toggle the first one's change back.
    if (&block == lastSwept_) return;
    lastSwept_ = &block;
    interact(block);
}

void LevelEditor::interact(LevelEditorBlock& block) {
    // The snapshot has to be taken before the block is touched, since the block methods write
    // straight into the grids and the sponge list.
    history_.beforeChange(snapshot());
    switch (currentMode) {
        case EditorMode::placing_path:
            if (isSettingBorder) {
                block.toggleBorder();
            } else {
                // togglePath clears the cell's pattern only while isPattern is off; with it on,
                // setPattern then stamps the current code.
                block.togglePath();
                if (isPattern) block.setPattern(currentPatternCode);
            }
            break;
        case EditorMode::placing_walls:
            block.nextWallKind();
            break;
        case EditorMode::placing_drawObjects:
            // Colour code 0 asks for the current colour and pattern code -1 for no pattern.
            block.setDrawObject(0, isPattern ? currentPatternCode : -1);
            break;
    }
    changed();
}

void LevelEditor::goToLevelOverView() {
    scene().engine().scenes().loadScene("LevelOverview");
}

// This and the next two methods keep isSettingBorder and isPattern from both being true. interact
// tests the border flag first when placing paths, while isPattern also decides whether a sponge
// gets a pattern.
void LevelEditor::setBorder() {
    isSettingBorder = true;
    isPattern = false;
}

void LevelEditor::setPattern() {
    isPattern = true;
    isSettingBorder = false;
}

void LevelEditor::setNormal() {
    isSettingBorder = false;
    isPattern = false;
}

void LevelEditor::clearDrawObjData() {
    history_.beforeChange(snapshot());
    // Closing the step at once makes the clearing a step of its own, without waiting for update to
    // see the pointer released.
    history_.closeStep();
    drawObjectsData.clear();
    refreshDrawObjsText();
    changed();
}

std::string LevelEditor::drawObjsListText() const {
    std::ostringstream text;
    // indexInGrid holds the level row in x and the column in y, so an entry reads like "(4,2)
    // color code:101".
    for (const DrawObjData& entry : drawObjectsData)
        text << "(" << entry.indexInGrid.x << "," << entry.indexInGrid.y
             << ") color code:" << entry.colorCode << "\n\r";
    return text.str();
}

void LevelEditor::refreshDrawObjsText() {
    if (!drawObjsText) return;
    // A label breaks lines at the line feeds; the carriage returns would show as boxes.
    std::string shown = drawObjsListText();
    std::erase(shown, '\r');
    drawObjsText->text = shown;
}

void LevelEditor::changed() {
    ++revision_;
}

// --- undo -----------------------------------------------------------------------------------

EditorSnapshot LevelEditor::snapshot() const {
    EditorSnapshot state{blocksGrid, wallsGrid, patternGrid, drawObjectsData, {}};
    // The looks are stored in button order, skipping nodes without a block. restore walks the
    // buttons the same way, so the two loops must change together.
    for (Node* copy : currentGridButtons)
        if (auto* block = copy->getComponent<LevelEditorBlock>())
            state.looks.push_back(block->look());
    return state;
}

void LevelEditor::restore(const EditorSnapshot& state) {
    blocksGrid = state.blocksGrid;
    wallsGrid = state.wallsGrid;
    patternGrid = state.patternGrid;
    drawObjectsData = state.drawObjectsData;
    size_t i = 0;
    // The index moves on only for nodes that have a block, in step with snapshot. setLook redraws
    // without writing to the grids, so the values restored above stay as they are.
    for (Node* copy : currentGridButtons)
        if (auto* block = copy->getComponent<LevelEditorBlock>(); block && i < state.looks.size())
            block->setLook(state.looks[i++]);
    refreshDrawObjsText();
    changed();
}

void LevelEditor::undo() {
    // The history receives the present state along with the request. When it has no step to give,
    // nothing is restored and the revision stays the same.
    if (auto previous = history_.undo(snapshot())) restore(*previous);
}

void LevelEditor::redo() {
    if (auto next = history_.redo(snapshot())) restore(*next);
}

// --- the document and the save --------------------------------------------------------------

LevelDocument LevelEditor::currentDocument() const {
    // Turns the editor's rows back into level rows, the reverse of createField: with 6 rows, level
    // row 0 is read from editor row 5. Only cells that differ from the fill get a wall or pattern
    // entry.
    LevelDocument document;
    document.grid = IntGrid::filled(rows, cols, 1);
    for (int k = 0; k < rows; ++k)
        for (int c = 0; c < cols; ++c) {
            const int r = rows - 1 - k;
            document.grid.at(k, c) = blocksGrid.at(r, c);
            if (const int wall = wallsGrid.at(r, c); wall != 0)
                document.walls.push_back({k, c, wall});
            if (const int pattern = patternGrid.at(r, c); pattern != -1)
                document.goalPatterns.push_back({k, c, pattern});
        }
    // Sponges need no flip, as setDrawObject already stored them by level row. An empty pattern
    // text becomes noPattern, any other is read as a number.
    for (const DrawObjData& entry : drawObjectsData)
        document.sponges.push_back(
            {static_cast<int>(entry.indexInGrid.x), static_cast<int>(entry.indexInGrid.y),
             entry.colorCode,
             entry.patternCode.empty() ? noPattern : readInt(Json(entry.patternCode))});
    document.colors = drawColors;
    document.patterns = drawPatterns;
    if (!currentTag.empty()) document.tag = currentTag;
    return document;
}

// Without a change of alternatives the text is the edited level plus the alternatives it was
// loaded with. In the other modes the loaded level stays as it was and the edited grid goes only
// into one alternative, as a string.
std::optional<std::string> LevelEditor::documentText(int& altIndexToStore) const {
    const Json level = levelJson(currentDocument());
    const std::string levelString = writeCompact(level);
    Json written = level;
    written["alternatives"] = Json::array();
    const Json* loaded = originalLoadedJsonObj ? &*originalLoadedJsonObj : nullptr;
    // Each loaded alternative is rebuilt from its difficulty and level string. One that is not an
    // object becomes difficulty 0 with an empty string and is not dropped, so the others keep
    // their index.
    if (loaded && loaded->is_object() && loaded->contains("alternatives") &&
        (*loaded)["alternatives"].is_array())
        for (const Json& alternative : (*loaded)["alternatives"]) {
            const Json& text = alternative.is_object() && alternative.contains("levelString")
                                   ? alternative["levelString"]
                                   : Json();
            written["alternatives"].push_back(
                alternativeEntry(alternative.is_object() ? readInt(alternative, "difficulty") : 0,
                                 text.is_string() ? text.get<std::string>() : std::string()));
        }
    // -1 means that no alternative was stored; it is replaced only when one is added or changed.
    altIndexToStore = -1;
    using Mode = AlternativeVerisonOptions::AlternativeMode;
    const AlternativeVerisonOptions* options = alternativeVersionsOptions;
    const Mode mode = options ? options->currentMode : Mode::NO_CHANGE;
    if (mode == Mode::NO_CHANGE) return saveLayout(written);
    // The alternatives belong to a document opened for editing; without one there is nothing
    // to add to, and the level itself must not be written over.
    if (!loaded || !loaded->is_object()) {
        Log::warning("LevelEditor: an alternative needs a level opened for editing");
        return std::nullopt;
    }
    written = *loaded;
    // Anything other than an array under this key is replaced by an empty one, so that the steps
    // below can append and index.
    if (!written.contains("alternatives") || !written["alternatives"].is_array())
        written["alternatives"] = Json::array();
    Json& alternatives = written["alternatives"];
    if (mode == Mode::ADDING) {
        alternatives.push_back(alternativeEntry(options->difficultyForAdding, levelString));
        // The new entry is the last one: with two alternatives already there, the size is now 3
        // and the stored index 2.
        altIndexToStore = static_cast<int>(alternatives.size()) - 1;
    } else {
        const int k = options->altIndex;
        // The chosen index must name an existing object; otherwise nothing is returned and
        // saveLevel writes nothing.
        if (k < 0 || k >= static_cast<int>(alternatives.size()) ||
            !alternatives[static_cast<size_t>(k)].is_object()) {
            Log::warning("LevelEditor: the level has no alternative " + std::to_string(k));
            return std::nullopt;
        }
        Json& alternative = alternatives[static_cast<size_t>(k)];
        // Only these two keys are set, so other keys of the entry stay.
        alternative["levelString"] = levelString;
        alternative["difficulty"] = options->difficultyForAdding;
        altIndexToStore = k;
    }
    return saveLayout(written);
}

// saveFolder must be set before this is called, because a new name depends on the files in it.
// With 12 documents there the search starts at 13 and moves on to 14 if that name is taken.
std::string LevelEditor::saveName() const {
    if (!editedFilePath.empty()) return fs::path(editedFilePath).filename().string();
    if (isEditingExistingLevel && !saveAsNew && levelAsset) return levelAsset->name + ".json";
    // The number after the count; a name that is taken (a folder with gaps) is never written over.
    int number = static_cast<int>(Files::listFiles(saveFolder, ".json").size()) + 1;
    while (Files::fileExists(saveFolder,
                             NamingNumbersHelper::getNameFromNumber(number, "Qel") + ".json"))
        ++number;
    return NamingNumbersHelper::getNameFromNumber(number, "Qel") + ".json";
}

std::optional<std::string> LevelEditor::saveLevel() {
    // One editor saves once. The flag is set only after a successful write, so a failed save can
    // be tried again.
    if (isSaved) return std::nullopt;
    int altIndexToStore = -1;
    // The text is made before the disk is touched, so a refused alternative creates no folder and
    // no file.
    const std::optional<std::string> text = documentText(altIndexToStore);
    if (!text) return std::nullopt;
    saveFolder = !editedFilePath.empty() ? fs::path(editedFilePath).parent_path().string()
                                         : MakersLevels::folders().documents.string();
    std::error_code ignored;
    fs::create_directories(saveFolder, ignored);
    const std::string name = saveName();
    std::string error;
    if (!writeLevelWithBackup(saveFolder, name, *text, &error)) {
        Log::warning("LevelEditor: " + error);
        return std::nullopt;
    }
    isSaved = true;
    const std::string baseName = fs::path(name).stem().string();
    // The board's current level changes only for its own documents; a file opened by path leaves
    // the setting alone.
    if (editedFilePath.empty()) Settings::setString(Keys::currentTestingLevel, baseName);
    Settings::setInt(Keys::AltIndex, altIndexToStore);
    // Set before the scene is loaded, since the single-level scene plays this file.
    lastSavedPath = (fs::path(saveFolder) / name).string();
    Log::info("LevelEditor: saved " + lastSavedPath);
    scene().engine().scenes().loadScene("SingleLevel");
    return lastSavedPath;
}
