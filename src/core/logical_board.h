#pragma once
// LogicalBoard: the exact result of play without physics, for the solver, the validator and the
// command line. Sponges move one at a time, each to its arrival, by the slide rule; every tile a
// sponge enters takes its colour code and pattern index (the last painter wins); at the start each
// sponge paints the tile it stands on. A copy is cheap: the level's fixed data is shared, and the
// state is the sponges' cells, one 16-bit paint per tile and a flag.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/level_document.h"
#include "core/slide_rule.h"

// What a sponge carries and a tile takes; {-1, -1} on a tile nobody painted.
struct Paint {
    int colorCode = -1;
    int patternCode = noPattern;
    bool operator==(const Paint&) const = default;
};

struct BoardTile {
    GridCell cell;
    Paint goal;  // the cell code and the goal pattern index
};

class LogicalBoard {
public:
    // Paint ids: 0 is "unpainted", id k > 0 is paints()[k - 1].
    using PaintId = std::uint16_t;
    static constexpr PaintId unpainted = 0;

    // The document should be usable (readLevelDocument); whatever it holds, building never fails:
    // goal patterns off the grid are dropped and sponges off the grid only move in when they
    // border it. At most maxSponges sponges are taken.
    explicit LogicalBoard(const LevelDocument& document);

    // Slides sponge `sponge` by the slide rule and paints the tiles it enters. False, and nothing
    // painted, when it did not move: blocked at once, an unknown sponge, or the one-move sponge
    // after its first slide that moved.
    bool applySwipe(int sponge, MOVE_DIRECTION direction);

    // Puts the board in a state met in play, for a search from the board as it stands: the
    // sponges' cells in document order, each tile's paint in tiles() order (a paint no sponge
    // carries reads as unpainted) and whether the one-move sponge is spent. The grid model's
    // marks follow the paints. False, and nothing changed, when the counts do not match.
    bool setState(std::span<const GridCell> spongeCells, std::span<const Paint> tilePaints,
                  bool oneMoveSpent);

    // Every tile carries its goal colour and goal pattern.
    bool isSolved() const { return wrongTiles_ == 0; }
    int wrongTileCount() const { return wrongTiles_; }
    // The grid model's own test: every tile's cell was last marked, by a slide that started on or
    // passed it, with its goal colour. Patterns play no part.
    bool isColoredCorrectly() const;

    // --- the level ---
    int rows() const { return level_->codes.rows; }
    int cols() const { return level_->codes.cols; }
    const IntGrid& cellCodes() const { return level_->codes; }
    // Per cell, row by row: the edges an edge wall closes (slide_rule.h, directionBit).
    std::span<const std::uint8_t> edgeWalls() const { return level_->wallMasks; }
    std::span<const BoardTile> tiles() const { return level_->tiles; }
    // Index into tiles() of the tile on a cell, or -1.
    int tileAt(GridCell cell) const;
    std::span<const Paint> paints() const { return level_->paints; }
    // The id of the paint that a tile's goal asks for, or -1 when no sponge carries it.
    int goalPaintId(int tile) const { return level_->goalPaints[tile]; }
    Paint paint(PaintId id) const { return id == unpainted ? Paint{} : level_->paints[id - 1]; }

    // --- the sponges, in document order ---
    int spongeCount() const { return static_cast<int>(spongeCells_.size()); }
    std::span<const GridCell> spongeCells() const { return spongeCells_; }
    Paint spongePaint(int sponge) const { return paint(level_->spongePaints[sponge]); }
    PaintId spongePaintId(int sponge) const { return level_->spongePaints[sponge]; }
    // The sponge named by "disableAfterFirstMove", or -1.
    int oneMoveSponge() const { return level_->oneMoveSponge; }
    bool oneMoveSpent() const { return oneMoveSpent_; }

    // --- the state of the tiles, in tiles() order ---
    std::span<const PaintId> tilePaints() const { return tilePaints_; }
    Paint tilePaint(int tile) const { return paint(tilePaints_[tile]); }

private:
    // What never changes while the level is played; shared by every copy.
    struct Level {
        IntGrid codes;
        std::vector<std::uint8_t> wallMasks;
        std::vector<BoardTile> tiles;
        std::vector<int> tileIndex;  // per cell, -1 where no tile
        std::vector<Paint> paints;   // the distinct paints of the sponges
        std::vector<PaintId> spongePaints;
        std::vector<int> goalPaints;  // per tile, -1 when no sponge carries the goal
        int oneMoveSponge = -1;
    };

    void paintTile(int tile, PaintId paint);

    std::shared_ptr<const Level> level_;
    std::vector<GridCell> spongeCells_;
    std::vector<PaintId> tilePaints_;
    // The grid model's marks: the paint of the last slide over each tile (its colour counts).
    std::vector<PaintId> tileMarks_;
    int wrongTiles_ = 0;
    bool oneMoveSpent_ = false;
};
