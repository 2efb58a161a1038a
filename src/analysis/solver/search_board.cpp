#include "analysis/solver/search_board.h"

#include <algorithm>
#include <cassert>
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
    // Places follow the tile bits in the next whole byte: smaller keys, fewer cache misses.
    std::size_t byte = (static_cast<std::size_t>(tileCount_) + 7) / 8;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        groupByte_.push_back(byte);
        for (int k : groups_[g]) groupOf_[k] = static_cast<int>(g);
        byte += groups_[g].size() * static_cast<std::size_t>(placeBytes_);
    }
    spentByte_ = byte;
    if (oneMoveSponge_ >= 0) ++byte;
    key_.assign(std::max<std::size_t>(1, bitWords(byte * 8)), 0);
    painted_.assign(std::max<std::size_t>(1, tileWords_), 0);  // cells without a tile write word 0

    solvedTiles_.assign(tileWords_, ~std::uint64_t{0});
    if (tileCount_ % 64 != 0) solvedTiles_.back() = (std::uint64_t{1} << (tileCount_ % 64)) - 1;
    for (int t = 0; t < tileCount_; ++t) {
        const LogicalBoard::PaintId paint = start.tilePaints()[t];
        setBit(key_, static_cast<std::size_t>(t), paint == start.goalPaintId(t));
        if (paint != LogicalBoard::unpainted) setBit(painted_, static_cast<std::size_t>(t), true);
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) writeGroup(static_cast<int>(g));
    if (oneMoveSponge_ >= 0) writeByte(spentByte_, spent_);
    buildRuns(start);
}

void SearchBoard::buildRuns(const LogicalBoard& start) {
    // Each place's cell; an off-grid start is brought near the grid, which changes no line it
    // lies on and keeps the arithmetic of apply small.
    placeRows_.resize(slides_.placeCount());
    placeCols_.resize(slides_.placeCount());
    for (std::uint32_t p = 0; p < slides_.gridCellCount(); ++p) {
        placeRows_[p] = static_cast<std::int32_t>(p) / start.cols();
        placeCols_[p] = static_cast<std::int32_t>(p) % start.cols();
    }
    for (int k = 0; k < start.spongeCount(); ++k) {
        const GridCell cell = start.spongeCells()[k];
        placeRows_[slides_.startPlace(k)] = std::clamp(cell.row, -2, start.rows() + 1);
        placeCols_[slides_.startPlace(k)] = std::clamp(cell.col, -2, start.cols() + 1);
    }

    const std::size_t words = std::max<std::size_t>(1, tileWords_);
    goalTiles_.assign((start.paints().size() + 1) * words, 0);
    for (int t = 0; t < tileCount_; ++t)
        if (const int goal = start.goalPaintId(t); goal >= 0)
            setBit({goalTiles_.data() + goal * words, words}, static_cast<std::size_t>(t), true);

    const std::size_t slideCount = std::size_t{slides_.placeCount()} * 4;
    runOffset_.reserve(slideCount);
    std::vector<std::uint64_t> entered(words, 0);
    for (std::size_t s = 0; s < slideCount; ++s) {
        const SlideTable::Slide& slide =
            slides_.slide(static_cast<std::uint32_t>(s / 4), static_cast<MOVE_DIRECTION>(s % 4));
        runOffset_.push_back(runTiles_.size());
        std::fill(entered.begin(), entered.end(), 0);
        for (std::uint32_t step = 0; step < slide.length; ++step) {
            if (const std::int32_t tile = slides_.tileOfCell()[slide.cell(step)]; tile >= 0)
                setBit(entered, static_cast<std::size_t>(tile), true);
            runTiles_.insert(runTiles_.end(), entered.begin(), entered.end());
        }
    }
}

void SearchBoard::writeByte(std::size_t byte, std::uint32_t value) {
    writeBytes(byte, 1, value);
}

// `count` bytes (1 to 8) of `value`, low byte first, at `byte`: at most two words change.
void SearchBoard::writeBytes(std::size_t byte, int count, std::uint64_t value) {
    const unsigned shift = 8 * (byte % 8);
    const unsigned bits = 8 * static_cast<unsigned>(count);
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    value &= mask;
    std::uint64_t& first = key_[byte / 8];
    first = (first & ~(mask << shift)) | (value << shift);
    if (shift + bits > 64) {
        const unsigned spill = 64 - shift;  // bits that went into the first word
        std::uint64_t& second = key_[byte / 8 + 1];
        second = (second & ~(mask >> spill)) | (value >> spill);
    }
}

void SearchBoard::writeGroup(int group) {
    const std::vector<int>& members = groups_[group];
    const std::uint32_t offGrid = slides_.gridCellCount();
    if (members.size() == 1) {
        writeBytes(groupByte_[group], placeBytes_, std::min(places_[members[0]], offGrid));
        return;
    }
    // Groups are a few sponges: an insertion sort beats a general one.
    scratch_.clear();
    for (int k : members) {
        const std::uint32_t code = std::min(places_[k], offGrid);
        scratch_.push_back(code);
        for (std::size_t at = scratch_.size() - 1; at > 0 && scratch_[at - 1] > code; --at)
            std::swap(scratch_[at - 1], scratch_[at]);
    }
    // As many codes as fit in eight bytes go in at once.
    const std::size_t perWrite = static_cast<std::size_t>(8 / placeBytes_);
    std::size_t byte = groupByte_[group];
    for (std::size_t first = 0; first < scratch_.size(); first += perWrite) {
        const std::size_t last = std::min(scratch_.size(), first + perWrite);
        std::uint64_t value = 0;
        for (std::size_t c = last; c-- > first;) value = (value << (8 * placeBytes_)) | scratch_[c];
        const int count = static_cast<int>(last - first) * placeBytes_;
        writeBytes(byte, count, value);
        byte += static_cast<std::size_t>(count);
    }
}

bool SearchBoard::apply(int sponge, MOVE_DIRECTION direction, Undo& undo) {
    assert(sponge >= 0 && sponge < spongeCount());
    if (sponge == oneMoveSponge_ && spent_) return false;
    const std::uint32_t from = places_[sponge];
    const std::size_t slideIndex = std::size_t{from} * 4 + static_cast<std::size_t>(direction);
    const SlideTable::Slide& slide = slides_.slide(from, direction);
    // The run stops before the nearest other sponge on it; branch-free, as a run's stop is as
    // good as random to the branch predictor.
    const std::int32_t fromRow = placeRows_[from], fromCol = placeCols_[from];
    const GridStep step = stepOf(direction);
    std::uint32_t steps = slide.length;
    for (std::uint32_t place : places_) {
        const std::int32_t rows = placeRows_[place] - fromRow, cols = placeCols_[place] - fromCol;
        const bool onLine = step.row == 0 ? rows == 0 : cols == 0;
        // Sponges behind or beside the run wrap to a huge count and stop nothing.
        const auto before = static_cast<std::uint32_t>(rows * step.row + cols * step.col - 1);
        steps = std::min(steps, onLine ? before : steps);
    }
    if (steps == 0) return false;

    undo.sponge = sponge;
    undo.from = from;
    // Keys are a few words: a plain loop beats a call to memmove.
    if (undo.key.size() != key_.size()) undo.key.resize(key_.size());
    for (std::size_t w = 0; w < key_.size(); ++w) undo.key[w] = key_[w];

    const std::size_t words = tileWords_;
    const std::uint64_t* entered = runTiles_.data() + runOffset_[slideIndex] + (steps - 1) * words;
    const std::uint64_t* goal = goalTiles_.data() + std::size_t(paints_[sponge]) * words;
    for (std::size_t w = 0; w < words; ++w) {
        key_[w] = (key_[w] & ~entered[w]) | (entered[w] & goal[w]);
        painted_[w] |= entered[w];
    }
    const std::uint32_t stop = slide.cell(steps - 1);
    --occupants_[from];
    ++occupants_[stop];
    places_[sponge] = stop;
    writeGroup(groupOf_[sponge]);
    if (sponge == oneMoveSponge_) {
        spent_ = true;
        writeByte(spentByte_, 1);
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

void SearchBoard::load(std::span<const std::uint64_t> key, std::span<const std::uint32_t> places) {
    assert(key.size() == key_.size() && places.size() == places_.size());
    for (std::uint32_t place : places_) --occupants_[place];
    std::copy(places.begin(), places.end(), places_.begin());
    for (std::uint32_t place : places_) ++occupants_[place];
    std::copy(key.begin(), key.end(), key_.begin());
    if (oneMoveSponge_ >= 0)
        spent_ = ((key_[spentByte_ / 8] >> (8 * (spentByte_ % 8))) & 0xFF) != 0;
}

bool SearchBoard::isSolved() const {
    for (std::size_t w = 0; w < tileWords_; ++w)
        if ((key_[w] & solvedTiles_[w]) != solvedTiles_[w]) return false;
    return true;
}
