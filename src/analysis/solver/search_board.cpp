#include "analysis/solver/search_board.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <map>

namespace {
void setBit(std::span<std::uint64_t> bits, std::size_t bit, bool value) {
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    bits[bit / 64] = value ? bits[bit / 64] | mask : bits[bit / 64] & ~mask;
}

// `width` bits (1 to 32) of `value` at bit `bit` of the key: at most two words change.
void writeBits(std::uint64_t* key, std::size_t bit, unsigned width, std::uint64_t value) {
    const unsigned shift = bit % 64;
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    std::uint64_t& first = key[bit / 64];
    first = (first & ~(mask << shift)) | (value << shift);
    if (shift + width > 64) {
        const unsigned spill = 64 - shift;  // bits that went into the first word
        std::uint64_t& second = key[bit / 64 + 1];
        second = (second & ~(mask >> spill)) | (value >> spill);
    }
}
}  // namespace

SearchBoard::SearchBoard(const LogicalBoard& start, const SlideTable& slides)
    : slides_(slides),
      tileCount_(static_cast<int>(start.tiles().size())),
      oneMoveSponge_(start.oneMoveSponge()),
      spent_(start.oneMoveSpent()) {
    // Sponges are interchangeable when they carry the same paint, are free to move for good and
    // start on the grid (an off-grid start place is one sponge's own).
    std::map<int, std::vector<int>> byPaint;
    for (int k = 0; k < start.spongeCount(); ++k) {
        places_.push_back(slides.startPlace(k));
        paints_.push_back(start.spongePaintId(k));
        if (k == oneMoveSponge_ || places_.back() >= slides.gridCellCount())
            groups_.push_back({0, {k}});
        else
            byPaint[start.spongePaintId(k)].push_back(k);
    }
    for (auto& [paint, members] : byPaint) groups_.push_back({0, std::move(members)});

    tileWords_ = bitWords(static_cast<std::size_t>(tileCount_));
    // Off-grid places all share the code one past the grid: each such sponge is alone in its group.
    placeBits_ = static_cast<unsigned>(std::bit_width(slides.gridCellCount()));
    placeBits_ = std::max(placeBits_, 1u);
    groupOf_.assign(places_.size(), 0);
    // Places follow the tile bits at once: the fewer words, the fewer cache misses.
    std::size_t bit = static_cast<std::size_t>(tileCount_);
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        groups_[g].bit = bit;
        for (int k : groups_[g].members) groupOf_[k] = static_cast<int>(g);
        bit += groups_[g].members.size() * placeBits_;
    }
    spentBit_ = bit;
    if (oneMoveSponge_ >= 0) ++bit;
    words_ = std::max<std::size_t>(1, bitWords(bit));
    keys_.assign(words_, 0);
    painted_.assign(std::max<std::size_t>(1, tileWords_), 0);  // cells without a tile write word 0

    solvedTiles_.assign(tileWords_, ~std::uint64_t{0});
    if (tileCount_ % 64 != 0) solvedTiles_.back() = (std::uint64_t{1} << (tileCount_ % 64)) - 1;
    for (int t = 0; t < tileCount_; ++t) {
        const LogicalBoard::PaintId paint = start.tilePaints()[t];
        setBit(keys_, static_cast<std::size_t>(t), paint == start.goalPaintId(t));
        if (paint != LogicalBoard::unpainted) setBit(painted_, static_cast<std::size_t>(t), true);
    }
    for (const Group& group : groups_) writeGroup(group, -1, 0, keys_.data());
    if (oneMoveSponge_ >= 0) writeBits(keys_.data(), spentBit_, 1, spent_);
    buildRuns(start);
}

void SearchBoard::buildRuns(const LogicalBoard& start) {
    // Each place's cell; an off-grid start is brought near the grid, which changes no line it
    // lies on and keeps the arithmetic of a slide small.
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

// The group's places sorted, with sponge `moved` (or none, -1) at `to` instead of its own.
void SearchBoard::writeGroup(const Group& group, int moved, std::uint32_t to, std::uint64_t* key) {
    const std::uint32_t offGrid = slides_.gridCellCount();
    if (group.members.size() == 1) {
        const int k = group.members[0];
        writeBits(key, group.bit, placeBits_, std::min(k == moved ? to : places_[k], offGrid));
        return;
    }
    // Groups are a few sponges: an insertion sort beats a general one.
    scratch_.clear();
    for (int k : group.members) {
        const std::uint32_t code = std::min(k == moved ? to : places_[k], offGrid);
        scratch_.push_back(code);
        for (std::size_t at = scratch_.size() - 1; at > 0 && scratch_[at - 1] > code; --at)
            std::swap(scratch_[at - 1], scratch_[at]);
    }
    std::size_t bit = group.bit;
    for (std::uint32_t code : scratch_) {
        writeBits(key, bit, placeBits_, code);
        bit += placeBits_;
    }
}

// The run stops before the nearest other sponge on it; branch-free, as a run's stop is as good as
// random to the branch predictor.
std::uint32_t SearchBoard::stepsBeforeBlock(std::uint32_t from, MOVE_DIRECTION direction,
                                            std::uint32_t length) const {
    const std::int32_t fromRow = placeRows_[from], fromCol = placeCols_[from];
    const GridStep step = stepOf(direction);
    std::uint32_t steps = length;
    for (std::uint32_t place : places_) {
        const std::int32_t rows = placeRows_[place] - fromRow, cols = placeCols_[place] - fromCol;
        const bool onLine = step.row == 0 ? rows == 0 : cols == 0;
        // Sponges behind or beside the run wrap to a huge count and stop nothing.
        const auto before = static_cast<std::uint32_t>(rows * step.row + cols * step.col - 1);
        steps = std::min(steps, onLine ? before : steps);
    }
    return steps;
}

template <int W>
std::uint32_t SearchBoard::childKey(int sponge, MOVE_DIRECTION direction, std::uint64_t* child) {
    assert(sponge >= 0 && sponge < spongeCount());
    assert(W == 0 || static_cast<std::size_t>(W) == words_);
    if (sponge == oneMoveSponge_ && spent_) return noMove;
    const std::uint32_t from = places_[sponge];
    const SlideTable::Slide& slide = slides_.slide(from, direction);
    const std::uint32_t steps = stepsBeforeBlock(from, direction, slide.length);
    if (steps == 0) return noMove;

    const std::size_t words = W > 0 ? static_cast<std::size_t>(W) : words_;
    const std::uint64_t* key = keys_.data() + top();
    // Keys are a few words: a plain loop beats a call to memmove.
    for (std::size_t w = 0; w < words; ++w) child[w] = key[w];
    const std::size_t slideIndex = std::size_t{from} * 4 + static_cast<std::size_t>(direction);
    const std::size_t runWords = std::max<std::size_t>(1, tileWords_);
    const std::uint64_t* entered =
        runTiles_.data() + runOffset_[slideIndex] + (steps - 1) * runWords;
    const std::uint64_t* goal = goalTiles_.data() + std::size_t(paints_[sponge]) * runWords;
    for (std::size_t w = 0; w < tileWords_; ++w) {
        child[w] = (child[w] & ~entered[w]) | (entered[w] & goal[w]);
        painted_[w] |= entered[w];
    }
    const std::uint32_t stop = slide.cell(steps - 1);
    writeGroup(groups_[groupOf_[sponge]], sponge, stop, child);
    if (sponge == oneMoveSponge_) writeBits(child, spentBit_, 1, 1);
    return stop;
}

template std::uint32_t SearchBoard::childKey<0>(int, MOVE_DIRECTION, std::uint64_t*);
template std::uint32_t SearchBoard::childKey<1>(int, MOVE_DIRECTION, std::uint64_t*);
template std::uint32_t SearchBoard::childKey<2>(int, MOVE_DIRECTION, std::uint64_t*);
template std::uint32_t SearchBoard::childKey<3>(int, MOVE_DIRECTION, std::uint64_t*);
template std::uint32_t SearchBoard::childKey<4>(int, MOVE_DIRECTION, std::uint64_t*);

bool SearchBoard::apply(int sponge, MOVE_DIRECTION direction) {
    const std::size_t next = top() + words_;
    if (keys_.size() < next + words_) keys_.resize(next + words_);
    const std::uint32_t stop = childKey<0>(sponge, direction, keys_.data() + next);
    if (stop == noMove) return false;
    undos_.push_back({sponge, places_[sponge]});
    places_[sponge] = stop;
    if (sponge == oneMoveSponge_) spent_ = true;
    return true;
}

void SearchBoard::undo() {
    assert(!undos_.empty());
    const Undo last = undos_.back();
    undos_.pop_back();
    places_[last.sponge] = last.from;
    if (last.sponge == oneMoveSponge_) spent_ = false;
}

void SearchBoard::load(std::span<const std::uint64_t> key, std::span<const std::uint32_t> places) {
    assert(key.size() == words_ && places.size() == places_.size());
    undos_.clear();
    std::copy(places.begin(), places.end(), places_.begin());
    std::copy(key.begin(), key.end(), keys_.begin());
    if (oneMoveSponge_ >= 0) spent_ = ((keys_[spentBit_ / 64] >> (spentBit_ % 64)) & 1u) != 0;
}

bool SearchBoard::isSolved(const std::uint64_t* key) const {
    for (std::size_t w = 0; w < tileWords_; ++w)
        if ((key[w] & solvedTiles_[w]) != solvedTiles_[w]) return false;
    return true;
}
