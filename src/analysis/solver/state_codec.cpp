/*
 * Packs a board into a fixed-width bit key, with sponge cells first, then the spent bit, then one
 * goal bit per tile. The constructor fixes the sponge order and bit layout from the start board,
 * so only keys made by the same layout compare meaningfully. A full encode writes every tile,
 * while the after-swipe one copies the previous key and rewrites just the sponges and the tiles
 * along the path.
 */
#include "analysis/solver/state_codec.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {
constexpr int kCellBits = 32;
// Above every grid index (the reader refuses grids of more cells).
constexpr uint32_t kOffGrid = 0xFFFFFFFFu;

void setBitTo(std::span<uint64_t> bits, int bit, bool value) {
    const uint64_t mask = uint64_t{1} << (bit % 64);
    bits[bit / 64] = value ? bits[bit / 64] | mask : bits[bit / 64] & ~mask;
}
}  // namespace

StateCodec::StateCodec(const LogicalBoard& start)
    : tileCount_(static_cast<int>(start.tiles().size())) {
    // Sponges are interchangeable when they carry the same paint, are free to move for good and
    // start on the grid (an off-grid start cell is one sponge's own).
    std::map<int, std::vector<int>> byPaint;
    for (int k = 0; k < start.spongeCount(); ++k) {
        const GridCell cell = start.spongeCells()[k];
        const bool alone =
            k == start.oneMoveSponge() || !start.cellCodes().contains(cell.row, cell.col);
        if (alone)
            groups_.push_back({k});
        else
            byPaint[start.spongePaintId(k)].push_back(k);
    }
    for (auto& [paint, members] : byPaint) groups_.push_back(std::move(members));

    // The extra bit is the spent flag, just below the tiles: 3 sponges put it at bit 96 and the
    // tiles from 97, so 30 tiles make 127 bits, or two words.
    tileOffset_ = start.spongeCount() * kCellBits + 1;
    words_ = std::max(1, bitWords(tileOffset_ + tileCount_));
}

uint32_t StateCodec::cellCode(const LogicalBoard& board, GridCell cell) const {
    if (!board.cellCodes().contains(cell.row, cell.col)) return kOffGrid;
    return static_cast<uint32_t>(cell.row * board.cols() + cell.col);
}

// Uses the shared scratch_ although const, so one codec must not encode on two threads at once.
void StateCodec::writeSponges(const LogicalBoard& board, std::span<uint64_t> key) const {
    int slot = 0;  // cells are the 32-bit halves of the first words
    for (const std::vector<int>& group : groups_) {
        scratch_.clear();
        for (int k : group) scratch_.push_back(cellCode(board, board.spongeCells()[k]));
        std::sort(scratch_.begin(), scratch_.end());
        for (uint32_t cell : scratch_) {
            const int shift = 32 * (slot % 2);
            // Clears the half first, since after a swipe the key still holds the previous cells.
            // Slot 3 is the upper half of word 1.
            key[slot / 2] =
                (key[slot / 2] & ~(uint64_t{0xFFFFFFFFu} << shift)) | (uint64_t{cell} << shift);
            ++slot;
        }
    }
    setBitTo(key, slot * kCellBits, board.oneMoveSpent());
}

void StateCodec::writeTile(const LogicalBoard& board, int tile, std::span<uint64_t> key,
                           std::span<uint64_t> painted) const {
    const LogicalBoard::PaintId paint = board.tilePaints()[tile];
    setBitTo(key, tileOffset_ + tile, paint == board.goalPaintId(tile));
    // Only ever set, so `painted` accumulates over calls, whereas the goal bit above can also be
    // cleared.
    if (paint != LogicalBoard::unpainted) setBitTo(painted, tile, true);
}

void StateCodec::encode(const LogicalBoard& board, std::span<uint64_t> key,
                        std::span<uint64_t> painted) const {
    std::fill(key.begin(), key.end(), 0);
    writeSponges(board, key);
    for (int t = 0; t < tileCount_; ++t) writeTile(board, t, key, painted);
}

void StateCodec::encodeAfterSwipe(std::span<const uint64_t> before, const LogicalBoard& board,
                                  int sponge, GridCell from, MOVE_DIRECTION direction,
                                  std::span<uint64_t> key, std::span<uint64_t> painted) const {
    std::copy(before.begin(), before.end(), key.begin());
    // All sponges are rewritten because one move can reorder its group: cells 5 and 9 become 9 and
    // 12 when the first slides to 12.
    writeSponges(board, key);
    const GridCell to = board.spongeCells()[sponge];
    // Ends only on reaching `to`, so it must lie along `direction` from `from`; a sponge that did
    // not move writes no tile.
    for (GridCell cell = from; cell != to;) {
        cell = stepFrom(cell, direction);
        if (const int tile = board.tileAt(cell); tile >= 0) writeTile(board, tile, key, painted);
    }
}
