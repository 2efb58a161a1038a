/*
 * Rebuilds the logical board from the played level's document, then overlays the state found in
 * the scene. Sponge positions are turned into grid cells, and paints are gathered in the order of
 * the board's own tiles, so each paint lines up with its tile. A missing object, an unusable
 * document or a state the board refuses gives an empty result instead of a partial board.
 */
#include "flow/board_as_it_stands.h"

#include <vector>

#include "core/components/level_controller.h"
#include "flow/game_controller.h"
#include "flow/global_ref.h"
#include "level/level_generator.h"
#include "painting/path_block.h"
#include "player/draw_object_controller.h"
#include "services/player_skill_tracking.h"

namespace {
// The scene's tile on a cell, or none.
const PathBlock* tileOn(const GameController& game, GridCell cell) {
    // gridPos keeps the row in x and the column in y.
    const Vec2 at(static_cast<float>(cell.row), static_cast<float>(cell.col));
    for (const Ref<PathBlock>& tile : game.pathBlocks)
        if (tile && tile->gridPos == at) return tile.get();
    return nullptr;
}
}  // namespace

std::optional<LogicalBoard> boardAsItStands(const GameController& game) {
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    const LevelController* grid = GlobalRef::levelControllerScript.get();
    if (!generator || !generator->levelAsset || !grid) return std::nullopt;
    const LevelReadResult read =
        readPlayedDocument(generator->levelAsset->text, PlayerSkillTracking::currentPlayerLevel());
    if (!read.usable()) return std::nullopt;
    LogicalBoard board(read.document);

    std::vector<GridCell> sponges;
    bool oneMoveSpent = false;
    for (const Ref<DrawObjectController>& sponge : game.drawObjectControllers) {
        if (!sponge) return std::nullopt;
        const Vec2 cell = grid->getIndexAtPos(sponge->node().position());
        // The grid's index has the column in x and the row in y, the reverse of gridPos, so the
        // two are swapped here.
        sponges.push_back({static_cast<int>(cell.y), static_cast<int>(cell.x)});
        oneMoveSpent = oneMoveSpent || (sponge->disableAfterOneMove && sponge->firstMoveHappened);
    }
    std::vector<Paint> paints;
    for (const BoardTile& tile : board.tiles()) {
        const PathBlock* block = tileOn(game, tile.cell);
        if (!block) return std::nullopt;
        paints.push_back({block->currentColInd, block->currentPatternInd});
    }
    if (!board.setState(sponges, paints, oneMoveSpent)) return std::nullopt;
    return board;
}
