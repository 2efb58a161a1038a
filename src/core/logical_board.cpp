/*
 * Plays a level on a grid without physics and keeps its score up to date as sponges move. The
 * constructor turns the document into one shared, constant Level, in which each distinct sponge
 * paint has a small id, and then paints the start cells. A swipe finds the stopping cell first,
 * then walks to it and paints every tile on the way. Every change to a tile's paint goes through
 * paintTile, which adjusts the count of wrong tiles, so isSolved need not look at the tiles. The
 * marks are a second record, kept for isColoredCorrectly alone.
 */
#include "core/logical_board.h"

#include <algorithm>
#include <optional>

namespace {
// Ids are positions plus one, since 0 means unpainted. Sponges painted A, B, A get the ids 1, 2,
// 1, and the list holds two paints.
LogicalBoard::PaintId paintIdOf(std::vector<Paint>& paints, Paint paint) {
    auto found = std::find(paints.begin(), paints.end(), paint);
    if (found == paints.end()) found = paints.insert(paints.end(), paint);
    return static_cast<LogicalBoard::PaintId>(found - paints.begin() + 1);
}

// A goal no sponge carries gives -1 and not 0; with 0, an unpainted tile would count as correct.
int goalPaintOf(const std::vector<Paint>& paints, Paint goal) {
    const auto found = std::find(paints.begin(), paints.end(), goal);
    return found == paints.end() ? -1 : static_cast<int>(found - paints.begin() + 1);
}

// Steps in `direction` from `from` to `cell`; 0 when the cell is not ahead on that line.
// In 64 bits, so that cells far outside the grid cannot overflow the distance.
long long stepsAhead(GridCell from, MOVE_DIRECTION direction, GridCell cell) {
    const GridStep step = stepOf(direction);
    const long long rows = static_cast<long long>(cell.row) - from.row;
    const long long cols = static_cast<long long>(cell.col) - from.col;
    // RIGHT from (2,1) to (2,4): the rows differ by 0, so the cell is on the line, 3 steps ahead.
    // For (2,0) the sum is -1, so the result is 0.
    const bool onLine = step.row == 0 ? rows == 0 : cols == 0;
    const long long steps = rows * step.row + cols * step.col;
    return onLine && steps > 0 ? steps : 0;
}

// Only the nearest sponge ahead on the line can stop a slide; found once, it spares the slide a
// search of every sponge at every cell it crosses.
std::optional<GridCell> nearestSpongeAhead(std::span<const GridCell> sponges, GridCell from,
                                           MOVE_DIRECTION direction) {
    std::optional<GridCell> nearest;
    long long nearestSteps = 0;
    for (const GridCell& cell : sponges) {
        const long long steps = stepsAhead(from, direction, cell);
        // The moving sponge is in the list too; its distance is 0, so it never blocks itself.
        if (steps > 0 && (!nearest || steps < nearestSteps)) {
            nearest = cell;
            nearestSteps = steps;
        }
    }
    return nearest;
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
            // The index is taken before the push, when the size is still the new tile's position.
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
    // Goals are looked up only after all sponges have added their paints; earlier, a goal could
    // miss its id.
    for (const BoardTile& tile : level->tiles)
        level->goalPaints.push_back(goalPaintOf(level->paints, tile.goal));
    if (document.disableAfterFirstMove && *document.disableAfterFirstMove >= 0 &&
        static_cast<std::size_t>(*document.disableAfterFirstMove) < taken)
        level->oneMoveSponge = *document.disableAfterFirstMove;
    level_ = std::move(level);

    tilePaints_.assign(level_->tiles.size(), unpainted);
    tileMarks_.assign(level_->tiles.size(), unpainted);
    // Every tile starts wrong, because the unpainted id 0 equals no goal: goals are -1 or at least
    // 1. The start painting below corrects the count but leaves the marks unset.
    wrongTiles_ = static_cast<int>(level_->tiles.size());
    // In the game each sponge's collider starts inside its tile's trigger.
    for (int k = 0; k < spongeCount(); ++k)
        if (const int tile = tileAt(spongeCells_[k]); tile >= 0)
            paintTile(tile, level_->spongePaints[k]);
}

int LogicalBoard::tileAt(GridCell cell) const {
    const Level& level = *level_;
    if (!level.codes.contains(cell.row, cell.col)) return -1;
    return level.tileIndex[static_cast<std::size_t>(cell.row) * level.codes.cols + cell.col];
}

bool LogicalBoard::applySwipe(int sponge, MOVE_DIRECTION direction) {
    const Level& level = *level_;
    if (sponge < 0 || sponge >= spongeCount()) return false;
    if (sponge == level.oneMoveSponge && oneMoveSpent_) return false;

    const GridCell start = spongeCells_[sponge];
    const std::optional<GridCell> blocker = nearestSpongeAhead(spongeCells_, start, direction);
    // With no sponge ahead, blocker is empty and equals no cell, so only the grid and its walls
    // stop the slide.
    const GridCell stop = slideDestination(level.codes, level.wallMasks, start, direction,
                                           [&](GridCell cell) { return cell == blocker; });
    const PaintId paint = level.spongePaints[sponge];
    // The start tile is marked before the test for movement, so a blocked swipe can still change
    // isColoredCorrectly, though it paints nothing and returns false.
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
    if (sponge == level.oneMoveSponge) oneMoveSpent_ = true;
    return true;
}

bool LogicalBoard::isColoredCorrectly() const {
    for (std::size_t t = 0; t < tileMarks_.size(); ++t)
        if (paint(tileMarks_[t]).colorCode != level_->tiles[t].goal.colorCode) return false;
    return true;
}

bool LogicalBoard::setState(std::span<const GridCell> spongeCells,
                            std::span<const Paint> tilePaints, bool oneMoveSpent) {
    // Both counts are tested before anything is written, so a refused state leaves the board as it
    // was.
    if (spongeCells.size() != spongeCells_.size() || tilePaints.size() != tilePaints_.size())
        return false;
    spongeCells_.assign(spongeCells.begin(), spongeCells.end());
    oneMoveSpent_ = oneMoveSpent && level_->oneMoveSponge >= 0;
    for (std::size_t t = 0; t < tilePaints.size(); ++t) {
        const auto known = std::find(level_->paints.begin(), level_->paints.end(), tilePaints[t]);
        const PaintId id = known == level_->paints.end()
                               ? unpainted
                               : static_cast<PaintId>(known - level_->paints.begin() + 1);
        paintTile(static_cast<int>(t), id);
        tileMarks_[t] = id;
    }
    return true;
}

void LogicalBoard::paintTile(int tile, PaintId paint) {
    const int goal = level_->goalPaints[tile];
    // Uses the old paint, so it must run before the assignment. With goal 2, going from 1 to 2
    // adds 0 - 1 = -1, going from 2 to 1 adds 1, and repainting with the same id adds 0.
    wrongTiles_ += (tilePaints_[tile] == goal) - (paint == goal);
    tilePaints_[tile] = paint;
}
