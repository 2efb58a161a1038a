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

// A group's place codes, low first, gathered into runs of up to 64 bits that are each written
// at once: a few shifts a code instead of a masked write.
class CodeWriter {
public:
    CodeWriter(std::uint64_t* key, std::size_t bit, unsigned width)
        : key_(key), bit_(bit), width_(width) {}
    void put(std::uint32_t code) {
        if (used_ + width_ > 64) flush();
        run_ |= std::uint64_t{code} << used_;
        used_ += width_;
    }
    void flush() {
        if (used_ > 0) writeKeyBits(key_, bit_, used_, run_);
        bit_ += used_;
        run_ = 0;
        used_ = 0;
    }

private:
    std::uint64_t* key_;
    std::size_t bit_;
    unsigned width_;
    std::uint64_t run_ = 0;
    unsigned used_ = 0;
};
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
    movers_.assign(places_.size(), {0, kShared, 0});
    codes_.resize(places_.size());
    for (std::size_t g = 0, codes = 0; g < groups_.size(); ++g) {
        groups_[g].bit = bit;
        groups_[g].codes = codes;
        codes += groups_[g].members.size();
        for (int k : groups_[g].members) groupOf_[k] = static_cast<int>(g);
        if (groups_[g].members.size() == 1) movers_[groups_[g].members[0]].placeBit = bit;
        bit += groups_[g].members.size() * placeBits_;
    }
    spentBit_ = bit;
    if (oneMoveSponge_ >= 0) {
        movers_[oneMoveSponge_].spent = std::uint64_t{1} << (spentBit_ % 64);
        ++bit;
    }
    // The key's last bit stays clear: the solver's state set marks its used slots with it.
    words_ = bitWords(bit + 1);
    keys_.assign(words_, 0);
    painted_.assign(std::max<std::size_t>(1, tileWords_), 0);  // cells without a tile write word 0

    solvedTiles_.assign(tileWords_, ~std::uint64_t{0});
    if (tileCount_ % 64 != 0) solvedTiles_.back() = (std::uint64_t{1} << (tileCount_ % 64)) - 1;
    for (int t = 0; t < tileCount_; ++t) {
        const LogicalBoard::PaintId paint = start.tilePaints()[t];
        setBit(keys_, static_cast<std::size_t>(t), paint == start.goalPaintId(t));
        if (paint != LogicalBoard::unpainted) setBit(painted_, static_cast<std::size_t>(t), true);
    }
    for (const Group& group : groups_) {
        sortCodes(group);
        writeCodes(group, keys_.data());
    }
    buildRuns(start);
    spongeRows_.resize(places_.size());
    spongeCols_.resize(places_.size());
    free_.resize(places_.size());
    for (std::size_t k = 0; k < places_.size(); ++k) setPlace(static_cast<int>(k), places_[k]);
    if (oneMoveSponge_ >= 0) writeKeyBits(keys_.data(), spentBit_, 1, spent_);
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

    runWords_ = std::max<std::size_t>(1, tileWords_);
    goalTiles_.assign((start.paints().size() + 1) * runWords_, 0);
    for (int t = 0; t < tileCount_; ++t)
        if (const int goal = start.goalPaintId(t); goal >= 0)
            setBit({goalTiles_.data() + goal * runWords_, runWords_}, static_cast<std::size_t>(t),
                   true);
    for (int k = 0; k < start.spongeCount(); ++k)
        movers_[k].goal = static_cast<std::size_t>(start.spongePaintId(k)) * runWords_;

    const std::size_t slideCount = std::size_t{slides_.placeCount()} * 4;
    runs_.reserve(slideCount);
    std::vector<std::uint64_t> entered(runWords_, 0);
    for (std::size_t s = 0; s < slideCount; ++s) {
        const SlideTable::Slide& slide =
            slides_.slide(static_cast<std::uint32_t>(s / 4), static_cast<MOVE_DIRECTION>(s % 4));
        runs_.push_back({slide, static_cast<std::uint32_t>(runTiles_.size())});
        std::fill(entered.begin(), entered.end(), 0);
        for (std::uint32_t step = 0; step < slide.length; ++step) {
            if (const std::int32_t tile = slides_.tileOfCell()[slide.cell(step)]; tile >= 0)
                setBit(entered, static_cast<std::size_t>(tile), true);
            runTiles_.insert(runTiles_.end(), entered.begin(), entered.end());
        }
    }
}

std::uint64_t SearchBoard::tableBytes(const LogicalBoard& start, const SlideTable& slides) {
    const std::uint64_t runWords = std::max<std::uint64_t>(1, (start.tiles().size() + 63) / 64);
    std::uint64_t steps = 0;
    for (std::uint32_t place = 0; place < slides.placeCount(); ++place)
        for (int direction = 0; direction < 4; ++direction)
            steps += slides.slide(place, static_cast<MOVE_DIRECTION>(direction)).length;
    return (steps + 1) * runWords * sizeof(std::uint64_t) +
           std::uint64_t{slides.placeCount()} * 4 * sizeof(Run);
}

// Off-grid places all share the code one past the grid.
void SearchBoard::sortCodes(const Group& group) {
    std::uint32_t* codes = codes_.data() + group.codes;
    // Groups are a few sponges: an insertion sort beats a general one.
    for (std::size_t m = 0; m < group.members.size(); ++m) {
        const std::uint32_t code = std::min(places_[group.members[m]], slides_.gridCellCount());
        std::size_t at = m;
        for (; at > 0 && codes[at - 1] > code; --at) codes[at] = codes[at - 1];
        codes[at] = code;
    }
}

void SearchBoard::writeCodes(const Group& group, std::uint64_t* key) const {
    CodeWriter writer(key, group.bit, placeBits_);
    for (std::size_t m = 0; m < group.members.size(); ++m) writer.put(codes_[group.codes + m]);
    writer.flush();
}

// The group's codes with one member moved from `from` to `to` (both on the grid), still sorted.
void SearchBoard::writeMovedCodes(const Group& group, std::uint32_t from, std::uint32_t to,
                                  std::uint64_t* key) const {
    const std::uint32_t* codes = codes_.data() + group.codes;
    CodeWriter writer(key, group.bit, placeBits_);
    bool left = false, placed = false;
    for (std::size_t m = 0; m < group.members.size(); ++m) {
        if (!left && codes[m] == from) {
            left = true;
            continue;
        }
        if (!placed && to < codes[m]) {
            writer.put(to);
            placed = true;
        }
        writer.put(codes[m]);
    }
    if (!placed) writer.put(to);
    writer.flush();
}

void SearchBoard::setPlace(int sponge, std::uint32_t place) {
    places_[sponge] = place;
    spongeRows_[sponge] = placeRows_[place];
    spongeCols_[sponge] = placeCols_[place];
}

bool SearchBoard::apply(int sponge, MOVE_DIRECTION direction) {
    const std::size_t next = top() + words_;
    if (keys_.size() < next + words_) keys_.resize(next + words_);
    const std::uint32_t stop = childKey<0>(sponge, direction, keys_.data() + next);
    if (stop == noMove) return false;
    undos_.push_back({sponge, places_[sponge]});
    setPlace(sponge, stop);
    sortCodes(groups_[groupOf_[sponge]]);
    if (sponge == oneMoveSponge_) spent_ = true;
    return true;
}

void SearchBoard::undo() {
    assert(!undos_.empty());
    const Undo last = undos_.back();
    undos_.pop_back();
    setPlace(last.sponge, last.from);
    sortCodes(groups_[groupOf_[last.sponge]]);
    if (last.sponge == oneMoveSponge_) spent_ = false;
}

void SearchBoard::load(std::span<const std::uint64_t> key, std::span<const std::uint32_t> places) {
    assert(key.size() == words_ && places.size() == places_.size());
    undos_.clear();
    for (std::size_t k = 0; k < places.size(); ++k) setPlace(static_cast<int>(k), places[k]);
    for (const Group& group : groups_)
        if (group.members.size() > 1) sortCodes(group);
    std::copy(key.begin(), key.end(), keys_.begin());
    if (oneMoveSponge_ >= 0) spent_ = ((keys_[spentBit_ / 64] >> (spentBit_ % 64)) & 1u) != 0;
}
