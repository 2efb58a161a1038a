// The level generator. Sections: spawnLevel, colours, sponges and walls, the next-level preview.
#include "level/level_generator.h"

#include <cmath>

#include "core/components/block_grid.h"
#include "core/components/color_manager.h"
#include "core/components/level_controller.h"
#include "core/components/level_data.h"
#include "core/components/pattern_manager.h"
#include "endlevel/notebook_controller.h"
#include "level/floor_generator.h"
#include "painting/interaction_area.h"
#include "painting/path_block.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"
#include "registry/prefs_custom_class_parser.h"
#include "registry/settings_keys.h"
#include "services/player_skill_tracking.h"

namespace {
constexpr float kWallHeight = 0.9f;

// A copy made under `parent` that then stands at the top of the scene.
Node& instantiateAtTop(const NodeTemplate& build, Node& parent) {
    Node& made = instantiate(build, parent);
    made.setParent(nullptr, true);
    return made;
}

MeshRenderer* firstRenderer(Node& node) {
    if (auto* own = node.getComponent<MeshRenderer>()) return own;
    for (int i = 0; i < node.childCount(); ++i)
        if (auto* child = node.child(i)->getComponent<MeshRenderer>()) return child;
    return nullptr;
}

// Depends on LevelData::drawColors being filled already: the code is checked against the list's
// present size, and a code without a place gives no colour.
std::optional<ColorEnum> drawColorOf(int colorCode) {
    const std::optional<std::size_t> place = colorPlace(colorCode, LevelData::drawColors.size());
    if (!place) return std::nullopt;
    return LevelData::drawColors[*place];
}
}  // namespace

// --- spawnLevel -----------------------------------------------------------------------------

Vec3 LevelGenerator::cellPosition(int row, int col, int cols) const {
    // The column at cols / 2 stands at the node's own x, and rows run toward negative z. With
    // integer division 5 columns span -2 to 2 blocks, but 4 columns span -2 to 1.
    return node().position() + Vec3(blockSize * static_cast<float>(col - cols / 2), 0.0f,
                                    -blockSize * static_cast<float>(row));
}

Node& LevelGenerator::makeLevelNode(const TextAsset& asset) {
    Node& levelNode = instantiateAtTop(levelNodePrefab, node());
    levelNode.name = asset.name;
    levelNode.setPosition(node().position());
    return levelNode;
}

// Works in a fixed order: the document is read and a version chosen for the player's skill, the
// draw colours are set, the tiles are built, the grid model is initialised, and then sponges and
// walls are placed by asking that model for positions. playedDocument is emptied first, so each
// early return leaves it empty.
void LevelGenerator::spawnLevel() {
    playedDocument.reset();
    if (!levelAsset || !levelNodePrefab) return;
    isHardLevel = GlobalRef::isHardSlot(Settings::getInt(Keys::IN_GAME_LVL, 0));
    const int skill = PlayerSkillTracking::currentPlayerLevel();
    Node& levelNode = makeLevelNode(*levelAsset);
    auto* blockGrid = levelNode.getComponent<BlockGrid>();
    LevelController* gridModel = GlobalRef::levelControllerScript.get();
    if (!blockGrid || !gridModel) return;
    blockGrid->levelAsset = levelAsset;
    blockGrid->playerLevel = skill;
    gridModel->grid = levelNode;
    levelBlocksParent = levelNode.findChild("Blocks");
    levelPathBlocksParent = levelNode.findChild("BlocksPathEmpty");

    Log::debug(std::to_string(skill));
    LevelReadResult base = readLevelDocument(levelAsset->text);
    if (skill > 0 && base.usable()) Log::debug(std::to_string(base.document.alternatives.size()));
    LevelReadResult played = playedVersion(std::move(base), skill);
    // The check is made on the version chosen for play, not on the base one, and before usable()
    // is asked.
    checkSceneSize(played);
    if (!played.usable()) {
        for (const DocumentIssue& issue : played.errors)
            Log::info(levelAsset->name + ": " + issue.what + " (" + issue.where + ")");
        return;
    }
    // The document moves into the member and data refers to it there, so played.document must not
    // be read after this. The reference holds until playedDocument is reset or replaced.
    const LevelDocument& data = playedDocument.emplace(std::move(played.document));
    level = data.grid;
    patternGrid = data.patternGrid();
    blockGrid->rows = level.rows;
    blockGrid->cols = level.cols;
    blockGrid->grid = level;
    if (FloorGenerator* floor = GlobalRef::floorGeneratorScript.get()) floor->Generate(level, 1.0f);
    // Must come before the white test and spawnDrawObjects, since both look colours up through
    // drawColorOf.
    setDrawColors(data);

    // One white sponge is enough. This is settled before the loop because every tile with a
    // PathBlock then turns gray, not just the cells to be painted white.
    bool isWhite = false;
    for (const SpongeData& sponge : data.sponges)
        isWhite = isWhite || drawColorOf(sponge.colorCode) == ColorEnum::WHITE;

    LevelRun* game = GlobalRef::levelRun.get();
    if (game) game->pathBlocksGrid = RendererGrid::sized(level.rows, level.cols);
    for (int row = 0; row < level.rows; ++row)
        for (int col = 0; col < level.cols; ++col) {
            const int code = level.at(row, col);
            const Vec3 at = cellPosition(row, col, level.cols);
            const NodeTemplate* block = code == CellCode::unpaintable ? &blockUnpaintablePrefab
                                        : code == CellCode::wallBlock ? &blockWallPrefab
                                        : code == CellCode::border    ? &blockBorder
                                                                      : nullptr;
            if (block && *block && levelBlocksParent) {
                instantiate(*block, *levelBlocksParent).setPosition(at);
                continue;
            }
            if (code < CellCode::firstColor || !blockPathPrefab || !levelPathBlocksParent) continue;
            Node& tile = instantiate(blockPathPrefab, *levelPathBlocksParent);
            tile.setPosition(at);
            if (auto* pathBlock = tile.getComponent<PathBlock>()) {
                if (isWhite) pathBlock->switchToGray();
                if (isHardLevel) pathBlock->markHardLevel();
                pathBlock->isPartOfPlayingField = true;
                // x holds the row and y the column, the reverse of the world layout, where columns
                // run along x.
                pathBlock->gridPos = Vec2(static_cast<float>(row), static_cast<float>(col));
                pathBlock->goalColorInd = code;
                pathBlock->goalPatternInd = patternGrid.at(row, col);
            }
            if (game) game->pathBlocksGrid.at(row, col) = firstRenderer(tile);
        }
    // White paint shows on the gray floor; the notebook page turns dark with it.
    if (isWhite)
        if (NotebookController* notebook = GlobalRef::notebookControllerScript.get())
            notebook->switchToGrayNotebook();
    // The grid, its parents and the tiles are in place by now, and the next two calls need
    // positions from gridModel, so init has to stand between them.
    gridModel->init();
    spawnDrawObjects(data);
    spawnWalls(data);
    if (data.tutorialInd && game) {
        game->currentTutorialSequence = *data.tutorialInd;
        game->isTutorial = true;
        game->maxTutorialSeqInd = data.maxTutorialSeqInd;
    }
}

// --- colours --------------------------------------------------------------------------------

void LevelGenerator::setDrawColors(const LevelDocument& data) {
    // Only the presence of IS_RANDOM_COLS counts, not its value. A hard level or a missing
    // parseColorCombos means the document's own colours.
    const bool randomAllowed =
        !isHardLevel && Settings::hasKey(Keys::IS_RANDOM_COLS) && parseColorCombos;
    if (!randomAllowed) {
        // Colours are appended, not assigned, so the codes match their colours only if drawColors
        // was empty before the call.
        LevelData::drawColors.insert(LevelData::drawColors.end(), data.colors.begin(),
                                     data.colors.end());
    } else if (Settings::getString(Keys::randomCols).size() > 1) {
        const PrefsStringList names =
            PrefsCustomClassParser::jsonStringToStringList(Keys::randomCols)
                .value_or(PrefsStringList{});
        // Names that are null or unknown are dropped here, so a shorter kept gives them away. For
        // a level of three colours, three stored names with one unknown leave kept with 2, and a
        // new combination is drawn.
        std::vector<ColorEnum> kept;
        for (const auto& name : names)
            if (const auto color = name ? ColorManager::enumFromString(*name) : std::nullopt)
                kept.push_back(*color);
        // A reload keeps the colours it drew; a list of another size draws anew.
        if (names.size() == data.colors.size() && kept.size() == names.size())
            LevelData::drawColors.insert(LevelData::drawColors.end(), kept.begin(), kept.end());
        else
            pickRandomColorCombo(data);
    } else {
        pickRandomColorCombo(data);
    }
    LevelData::drawPatterns.insert(LevelData::drawPatterns.end(), data.patterns.begin(),
                                   data.patterns.end());
}

// Adds exactly data.colors.size() entries to drawColors, from a drawn group or from the document.
// Only a drawn group is written to randomCols; the fallback leaves the stored value alone.
void LevelGenerator::pickRandomColorCombo(const LevelDocument& data) {
    colorCombo = getColorCombo(static_cast<int>(data.colors.size()));
    // No group of that size: the document's own colours.
    if (colorCombo.colors.size() != data.colors.size()) {
        LevelData::drawColors.insert(LevelData::drawColors.end(), data.colors.begin(),
                                     data.colors.end());
        return;
    }
    PrefsStringList names;
    // One loop fills both lists, so the stored names keep the order of drawColors, and a reload
    // gives each colour code the same colour.
    for (ColorEnum color : colorCombo.colors) {
        LevelData::drawColors.push_back(color);
        names.push_back(std::string(colorEnumName(color)));
    }
    Settings::setString(Keys::randomCols,
                        PrefsCustomClassParser::stringArrayToJSONString(names, Keys::randomCols));
}

ColorGroup LevelGenerator::getColorCombo(int numOfColsForLevel) const {
    const ParseAllCombinations* combos = parseColorCombos.get();
    const std::vector<ColorGroup>* groups = combos ? combos->groupsFor(numOfColsForLevel) : nullptr;
    if (!groups || groups->empty()) return {};
    // The size itself is passed as the upper bound, so this relies on range leaving it out: 4
    // groups give an index from 0 to 3.
    return (*groups)[static_cast<size_t>(Random::range(0, static_cast<int>(groups->size())))];
}

// --- sponges and walls ----------------------------------------------------------------------

void LevelGenerator::spawnDrawObjects(const LevelDocument& data) {
    const LevelController* gridModel = GlobalRef::levelControllerScript.get();
    for (size_t k = 0; k < data.sponges.size(); ++k) {
        const SpongeData& entry = data.sponges[k];
        Node& sponge = instantiateAtTop(drawObjectPrefab, node());
        auto* controller = sponge.getComponent<DrawObjectController>();
        if (controller) {
            controller->wooshSound = wooshSound;
            controller->slidingSound = slidingSound;
        }
        if (auto* drawObject = sponge.getComponent<DrawObject>()) {
            // A code without a colour, or a missing colManager, leaves the prefab's paint fields
            // untouched, while colorInd is set in either case.
            if (const auto color = drawColorOf(entry.colorCode); color && colManager) {
                const ColorManager::PlayerColor player = colManager->playerColorFromEnum(*color);
                drawObject->drawColor = player.playerColorMaterial;
                drawObject->trailColorLight = player.trailLight;
                drawObject->trailColorDark = player.trailDark;
                drawObject->splashColor = player.trailDark;
            }
            drawObject->colorInd = entry.colorCode;
            drawObject->patternCode = entry.patternCode;
            if (MeshRenderer* stamp = drawObject->patternHatMR.get()) {
                // With two patterns, codes 0 and 1 look up a texture for the stamp, -1 switches
                // the stamp off, and 2 leaves it as the prefab has it.
                const int code = drawObject->patternCode;
                const bool known =
                    code >= 0 && code < static_cast<int>(LevelData::drawPatterns.size());
                if (known && patternManager) {
                    if (auto sprite = patternManager->spriteFromEnum(
                            LevelData::drawPatterns[static_cast<size_t>(code)]))
                        stamp->material().setTexture("_image", sprite->texture);
                } else if (code < 0) {
                    stamp->setEnabled(false);
                }
            }
            // Called once the colours, codes and stamp are set, and before the sponge is put on
            // its cell.
            drawObject->init();
        }
        if (gridModel) sponge.setPosition(gridModel->getPositionAt(entry.row, entry.col));
        if (auto* roller = sponge.getComponent<InteractionArea>())
            roller->rollObjects = rollObjects;
        // disableAfterFirstMove is an index into data.sponges: a value of 1 marks only the second
        // sponge, and a value matching no index marks none.
        if (controller && data.disableAfterFirstMove == static_cast<int>(k))
            controller->disableAfterOneMove = true;
    }
}

// Codes 1 to 4 push the wall half a unit from the cell's position to one edge: far, right, near
// and left, in that order. A wall with code 2 in a cell at x = 3 stands at x = 3.5.
void LevelGenerator::spawnWalls(const LevelDocument& data) {
    const LevelController* gridModel = GlobalRef::levelControllerScript.get();
    if (!wallPrefab || !gridModel) return;
    for (const EdgeWallData& wall : data.walls) {
        Node& piece = instantiateAtTop(wallPrefab, node());
        Vec3 at = gridModel->getPositionAt(wall.row, wall.col);
        if (wall.wallCode == 1) at.z += 0.5f;
        if (wall.wallCode == 2) at.x += 0.5f;
        if (wall.wallCode == 3) at.z -= 0.5f;
        if (wall.wallCode == 4) at.x -= 0.5f;
        at.y = kWallHeight;
        piece.setPosition(at);
        // Even codes, on the right and left edges, drop the prefab's rotation; odd ones keep it.
        if (wall.wallCode % 2 == 0) piece.setLocalRotation(kIdentityRotation);
    }
}

// --- the next-level preview -----------------------------------------------------------------

// The preview lies on the notebook page's holder; without a notebook page there is nowhere to
// put it. Its tiles share one material and take their colours as per-instance values.
void LevelGenerator::spawnNextLevel() {
    NotebookController* notebook = GlobalRef::notebookControllerScript.get();
    if (!notebook || !levelAsset_NextLevel || !tilePrefab || !levelNodePrefab) return;
    Node* holder = notebook->templateNextLevelParentT.get();
    if (!holder) return;
    Node& levelNode = makeLevelNode(*levelAsset_NextLevel);
    // These are the members spawnLevel filled for the played level. From here on they point into
    // the preview, so spawnLevel must have finished with them.
    levelBlocksParent = levelNode.findChild("Blocks_NextLevel");
    levelPathBlocksParent = levelNode.findChild("BlocksPathEmpty_NextLevel");
    // The document is taken as read: unlike in spawnLevel, no playedVersion picks an alternative
    // for the player's skill.
    LevelReadResult read = readLevelDocument(levelAsset_NextLevel->text);
    checkSceneSize(read);
    if (!read.usable() || !levelPathBlocksParent) return;
    const LevelDocument& data = read.document;
    // The preview has its own colour list, so the colours of the level in play stay as they are.
    // It takes the document's colours even when random ones are allowed.
    LevelData::drawColorsNextLevel.insert(LevelData::drawColorsNextLevel.end(), data.colors.begin(),
                                          data.colors.end());
    std::vector<Node*> tiles;
    for (int row = 0; row < data.grid.rows; ++row)
        for (int col = 0; col < data.grid.cols; ++col) {
            const int code = data.grid.at(row, col);
            // Only codes from firstColor up get a tile, so the preview is centred and measured
            // over those cells alone.
            if (code < CellCode::firstColor) continue;
            Node& tile = instantiate(tilePrefab, *levelPathBlocksParent);
            tile.setPosition(cellPosition(row, col, data.grid.cols));
            tile.setRotation(math::fromEuler({90.0f, 0.0f, 0.0f}));
            const std::optional<std::size_t> place =
                colorPlace(code, LevelData::drawColorsNextLevel.size());
            if (auto* renderer = firstRenderer(tile); renderer && colManager && place)
                if (const auto material =
                        colManager->colorFromEnum(LevelData::drawColorsNextLevel[*place]))
                    renderer->setColorOverride(material->color().withAlpha(1.0f));
            tiles.push_back(&tile);
        }
    // Centring comes first because it returns the size from which the holder's scale is worked
    // out.
    const Vec2 size = NotebookController::centreOnHolder(tiles, *holder);
    holder->setLocalScale(
        Vec3(NotebookController::miniatureScale(size, notebook->isNextLvlVertical)));
}
