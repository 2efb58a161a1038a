#include "core/logical_board.h"

#include <algorithm>

namespace {
LogicalBoard::PaintId paintIdOf(std::vector<Paint>& paints, Paint paint) {
    auto found = std::find(paints.begin(), paints.end(), paint);
    if (found == paints.end()) found = paints.insert(paints.end(), paint);
    return static_cast<LogicalBoard::PaintId>(found - paints.begin() + 1);
}

int goalPaintOf(const std::vector<Paint>& paints, Paint goal) {
    const auto found = std::find(paints.begin(), paints.end(), goal);
    return found == paints.end() ? -1 : static_cast<int>(found - paints.begin() + 1);
}
}  // namespace

LogicalBoard::LogicalBoard(const LevelDocument& document) {
    auto level = std::make_shared<Level>();
    level->codes = document.grid;
    level->wallMasks = edgeWallMasks(level->codes.rows, level->codes.cols, document.walls);
    level->tileIndex.assign(level->codes.cells.size(), -1);

    const IntGrid patterns = document.patternGrid();
    for (int r = 0; r < level->codes.rows; ++r)
        for (int c = 0; c < level->codes.cols; ++c) {
            const int code = level->codes.at(r, c);
            if (code < CellCode::firstColor) continue;
            level->tileIndex[static_cast<std::size_t>(r) * level->codes.cols + c] =
                static_cast<int>(level->tiles.size());
            level->tiles.push_back({{r, c}, {code, patterns.at(r, c)}});
        }

    const std::size_t taken = std::min(document.sponges.size(), std::size_t{maxSponges});
    for (std::size_t k = 0; k < taken; ++k) {
        const SpongeData& sponge = document.sponges[k];
        level->spongePaints.push_back(
            paintIdOf(level->paints, {sponge.colorCode, sponge.patternCode}));
        spongeCells_.push_back({sponge.row, sponge.col});
    }
    for (const BoardTile& tile : level->tiles)
        level->goalPaints.push_back(goalPaintOf(level->paints, tile.goal));
    if (document.disableAfterFirstMove && *document.disableAfterFirstMove >= 0 &&
        static_cast<std::size_t>(*document.disableAfterFirstMove) < taken)
        level->oneMoveSponge = *document.disableAfterFirstMove;
    level_ = std::move(level);

    tilePaints_.assign(level_->tiles.size(), unpainted);
    tileMarks_.assign(level_->tiles.size(), unpainted);
    wrongTiles_ = static_cast<int>(level_->tiles.size());
    // In the game each sponge's collider starts inside its tile's trigger.
    for (int k = 0; k < spongeCount(); ++k)
        if (const int tile = tileAt(spongeCells_[k]); tile >= 0)
            paintTile(tile, level_->spongePaints[k]);
}

int LogicalBoard::tileAt(GridCell cell) const {
    if (!level_->codes.contains(cell.row, cell.col)) return -1;
    return level_->tileIndex[static_cast<std::size_t>(cell.row) * level_->codes.cols + cell.col];
}

bool LogicalBoard::applySwipe(int sponge, MOVE_DIRECTION direction) {
    if (sponge < 0 || sponge >= spongeCount()) return false;
    if (sponge == level_->oneMoveSponge && oneMoveSpent_) return false;

    const GridCell start = spongeCells_[sponge];
    const GridCell stop =
        slideDestination(level_->codes, level_->wallMasks, start, direction, [this](GridCell cell) {
            return std::find(spongeCells_.begin(), spongeCells_.end(), cell) != spongeCells_.end();
        });
    const PaintId paint = level_->spongePaints[sponge];
    if (const int tile = tileAt(start); tile >= 0) tileMarks_[tile] = paint;
    if (stop == start) return false;

    for (GridCell cell = start; cell != stop;) {
        cell = stepFrom(cell, direction);
        if (const int tile = tileAt(cell); tile >= 0) {
            paintTile(tile, paint);
            tileMarks_[tile] = paint;
        }
    }
    spongeCells_[sponge] = stop;
    if (sponge == level_->oneMoveSponge) oneMoveSpent_ = true;
    return true;
}

bool LogicalBoard::isColoredCorrectly() const {
    for (std::size_t t = 0; t < tileMarks_.size(); ++t)
        if (paint(tileMarks_[t]).colorCode != level_->tiles[t].goal.colorCode) return false;
    return true;
}

void LogicalBoard::paintTile(int tile, PaintId paint) {
    const int goal = level_->goalPaints[tile];
    wrongTiles_ += (tilePaints_[tile] == goal) - (paint == goal);
    tilePaints_[tile] = paint;
}
