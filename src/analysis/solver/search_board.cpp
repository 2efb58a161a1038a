#include "analysis/solver/search_board.h"

#include <algorithm>
#include <map>

namespace {
void setBit(std::span<std::uint64_t> bits, std::size_t bit, bool value) {
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    bits[bit / 64] = value ? bits[bit / 64] | mask : bits[bit / 64] & ~mask;
}

int bytesForValues(std::uint64_t values) {
    return values <= 0x100 ? 1 : values <= 0x10000 ? 2 : 4;
}
}  // namespace

SearchBoard::SearchBoard(const LogicalBoard& start, const SlideTable& slides)
    : slides_(slides),
      occupants_(slides.placeCount(), 0),
      tileCount_(static_cast<int>(start.tiles().size())),
      oneMoveSponge_(start.oneMoveSponge()),
      spent_(start.oneMoveSpent()) {
    // Sponges are interchangeable when they carry the same paint, are free to move for good and
    // start on the grid (an off-grid start place is one sponge's own).
    std::map<int, std::vector<int>> byPaint;
    for (int k = 0; k < start.spongeCount(); ++k) {
        places_.push_back(slides.startPlace(k));
        ++occupants_[places_.back()];
        paints_.push_back(start.spongePaintId(k));
        if (k == oneMoveSponge_ || places_.back() >= slides.gridCellCount())
            groups_.push_back({k});
        else
            byPaint[start.spongePaintId(k)].push_back(k);
    }
    for (auto& [paint, members] : byPaint) groups_.push_back(std::move(members));

    tileWords_ = bitWords(static_cast<std::size_t>(tileCount_));
    // Off-grid places all share the code one past the grid: each such sponge is alone in its group.
    placeBytes_ = bytesForValues(std::uint64_t{slides.gridCellCount()} + 1);
    groupOf_.assign(places_.size(), 0);
    std::size_t byte = tileWords_ * 8;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        groupByte_.push_back(byte);
        for (int k : groups_[g]) groupOf_[k] = static_cast<int>(g);
        byte += groups_[g].size() * static_cast<std::size_t>(placeBytes_);
    }
    spentByte_ = byte;
    if (oneMoveSponge_ >= 0) ++byte;
    key_.assign(std::max<std::size_t>(1, bitWords(byte * 8)), 0);
    painted_.assign(tileWords_, 0);

    solvedTiles_.assign(tileWords_, ~std::uint64_t{0});
    if (tileCount_ % 64 != 0) solvedTiles_.back() = (std::uint64_t{1} << (tileCount_ % 64)) - 1;
    for (int t = 0; t < tileCount_; ++t) {
        goalPaints_.push_back(start.goalPaintId(t));
        const LogicalBoard::PaintId paint = start.tilePaints()[t];
        setBit(key_, static_cast<std::size_t>(t), paint == start.goalPaintId(t));
        if (paint != LogicalBoard::unpainted) setBit(painted_, static_cast<std::size_t>(t), true);
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) writeGroup(static_cast<int>(g));
    if (oneMoveSponge_ >= 0) reinterpret_cast<unsigned char*>(key_.data())[spentByte_] = spent_;
}

void SearchBoard::writeGroup(int group) {
    const std::vector<int>& members = groups_[group];
    unsigned char* out = reinterpret_cast<unsigned char*>(key_.data()) + groupByte_[group];
    const std::uint32_t offGrid = slides_.gridCellCount();
    auto write = [&](std::uint32_t place) {
        const std::uint32_t code = std::min(place, offGrid);
        out[0] = static_cast<unsigned char>(code);
        for (int b = 1; b < placeBytes_; ++b) out[b] = static_cast<unsigned char>(code >> (8 * b));
        out += placeBytes_;
    };
    if (members.size() == 1) return write(places_[members[0]]);
    scratch_.clear();
    for (int k : members) scratch_.push_back(places_[k]);
    std::sort(scratch_.begin(), scratch_.end());
    for (std::uint32_t place : scratch_) write(place);
}

bool SearchBoard::apply(int sponge, MOVE_DIRECTION direction, Undo& undo) {
    if (sponge < 0 || sponge >= spongeCount()) return false;
    if (sponge == oneMoveSponge_ && spent_) return false;
    const std::uint32_t from = places_[sponge];
    const SlideTable::Slide& slide = slides_.slide(from, direction);
    if (slide.length == 0 || occupants_[slide.first] != 0) return false;

    undo.sponge = sponge;
    undo.from = from;
    undo.key.resize(key_.size());
    for (std::size_t w = 0; w < key_.size(); ++w) undo.key[w] = key_[w];

    // Paints each cell entered, and stops before the first cell another sponge holds.
    const std::int32_t* tileOfCell = slides_.tileOfCell().data();
    const std::int32_t paint = paints_[sponge];
    std::uint64_t* key = key_.data();
    std::uint64_t* painted = painted_.data();
    std::uint32_t cell = slide.first;
    for (std::uint32_t step = 0;;) {
        if (const std::int32_t tile = tileOfCell[cell]; tile >= 0) {
            const std::uint64_t mask = std::uint64_t{1} << (tile % 64);
            const std::uint64_t right = goalPaints_[tile] == paint ? mask : 0;
            key[tile / 64] = (key[tile / 64] & ~mask) | right;
            painted[tile / 64] |= mask;
        }
        if (++step == slide.length) break;
        const std::uint32_t next = cell + static_cast<std::uint32_t>(slide.stride);
        if (occupants_[next] != 0) break;
        cell = next;
    }
    --occupants_[from];
    ++occupants_[cell];
    places_[sponge] = cell;
    writeGroup(groupOf_[sponge]);
    if (sponge == oneMoveSponge_) {
        spent_ = true;
        reinterpret_cast<unsigned char*>(key_.data())[spentByte_] = 1;
    }
    return true;
}

void SearchBoard::undo(const Undo& undo) {
    const std::uint32_t to = places_[undo.sponge];
    --occupants_[to];
    ++occupants_[undo.from];
    places_[undo.sponge] = undo.from;
    for (std::size_t w = 0; w < key_.size(); ++w) key_[w] = undo.key[w];
    if (undo.sponge == oneMoveSponge_) spent_ = false;
}

bool SearchBoard::isSolved() const {
    return std::equal(solvedTiles_.begin(), solvedTiles_.end(), key_.begin());
}
