#include "flow/board_as_it_stands.h"

#include <vector>

#include "core/components/level_controller.h"
#include "flow/game_controller.h"
#include "level/level_generator.h"
#include "painting/path_block.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
// The scene's tiles by cell, row by row; empty where a cell holds none.
std::vector<const PathBlock*> tilesByCell(const GameController& game, int rows, int cols) {
    std::vector<const PathBlock*> cells(static_cast<size_t>(rows * cols), nullptr);
    for (const Ref<PathBlock>& tile : game.pathBlocks) {
        if (!tile) continue;
        const int row = static_cast<int>(tile->gridPos.x);
        const int col = static_cast<int>(tile->gridPos.y);
        if (row >= 0 && row < rows && col >= 0 && col < cols)
            cells[static_cast<size_t>(row * cols + col)] = tile.get();
    }
    return cells;
}
}  // namespace

std::optional<LogicalBoard> boardAsItStands(const GameController& game) {
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    const LevelController* grid = GlobalRef::levelControllerScript.get();
    if (!generator || !generator->playedDocument || !grid) return std::nullopt;
    const LevelDocument& played = *generator->playedDocument;
    LogicalBoard board(played);

    std::vector<GridCell> sponges;
    bool oneMoveSpent = false;
    for (const Ref<DrawObjectController>& sponge : game.drawObjectControllers) {
        if (!sponge) return std::nullopt;
        const Vec2 cell = grid->getIndexAtPos(sponge->node().position());
        sponges.push_back({static_cast<int>(cell.y), static_cast<int>(cell.x)});
        oneMoveSpent = oneMoveSpent || (sponge->disableAfterOneMove && sponge->firstMoveHappened);
    }
    const int rows = played.grid.rows;
    const int cols = played.grid.cols;
    const std::vector<const PathBlock*> tiles = tilesByCell(game, rows, cols);
    std::vector<Paint> paints;
    for (const BoardTile& tile : board.tiles()) {
        const PathBlock* block = tiles[static_cast<size_t>(tile.cell.row * cols + tile.cell.col)];
        if (!block) return std::nullopt;
        paints.push_back({block->currentColInd, block->currentPatternInd});
    }
    if (!board.setState(sponges, paints, oneMoveSpent)) return std::nullopt;
    return board;
}
