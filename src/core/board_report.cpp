/*
 * Turns a LogicalBoard into one JSON object without changing the board. Sponges and tiles are
 * walked by index, because the index joins a cell or goal to the paint read by a separate call.
 */
#include "core/board_report.h"

#include <utility>

Json boardReport(const LogicalBoard& board) {
    // Started as an array so that a board with no sponges reports [] and not null.
    Json sponges = Json::array();
    for (int k = 0; k < board.spongeCount(); ++k) {
        const GridCell cell = board.spongeCells()[k];
        const Paint paint = board.spongePaint(k);
        sponges.push_back({{"row", cell.row},
                           {"col", cell.col},
                           {"colorCode", paint.colorCode},
                           {"patternCode", paint.patternCode}});
    }
    Json tiles = Json::array();
    for (int t = 0; t < static_cast<int>(board.tiles().size()); ++t) {
        const BoardTile& tile = board.tiles()[t];
        const Paint paint = board.tilePaint(t);
        tiles.push_back({{"row", tile.cell.row},
                         {"col", tile.cell.col},
                         {"goalColor", tile.goal.colorCode},
                         {"goalPattern", tile.goal.patternCode},
                         {"color", paint.colorCode},
                         {"pattern", paint.patternCode}});
    }
    // Moving hands over the finished lists without copying their entries.
    return {{"solved", board.isSolved()},
            {"coloredCorrectly", board.isColoredCorrectly()},
            {"sponges", std::move(sponges)},
            {"tiles", std::move(tiles)}};
}
