/*
 * Proves states lost by comparing their wrong tiles with tiles that no sponge of the goal paint
 * can still enter. The constructor does the heavy work once: it grows the places each sponge might
 * hold until nothing changes, then stores the goal tiles out of reach from each such place. The
 * check for one state then only combines those stored bit masks. When the level is too large the
 * tables stay empty, and both queries give the answer that prunes nothing.
 */
#include "analysis/solver/dead_end_check.h"

#include <algorithm>
#include <array>

namespace {
// Beyond this many places times sponges the per-place tables cost more than the pruning saves.
constexpr std::uint64_t kMaxPlaceSponges = 1u << 14;
}  // namespace

// The slide table is kept by reference, so it must outlive this object; the start board is only
// read here.
DeadEndCheck::DeadEndCheck(const LogicalBoard& start, const SlideTable& slides)
    : slides_(slides),
      words_(bitWords(start.tiles().size())),
      oneMoveSponge_(start.oneMoveSponge()),
      scratch_(2 * words_, 0) {
    const std::uint64_t places = slides.placeCount();
    const auto sponges = static_cast<std::uint64_t>(start.spongeCount());
    // With 2,000 places, 8 sponges give 16,000 and pass the limit of 16,384, while 9 give 18,000
    // and switch the check off. Counting at least one sponge keeps the limit on places even for a
    // level without sponges.
    enabled_ = places * std::max<std::uint64_t>(sponges, 1) <= kMaxPlaceSponges;
    if (!enabled_) return;

    // Slides are taken at full length, as if no other sponge stood in the way, so a cover can be
    // too large but not too small.
    std::vector<std::uint64_t> placeCover(places * words_, 0);  // per place: its four full slides
    for (std::uint32_t p = 0; p < places; ++p)
        for (MOVE_DIRECTION direction : allMoveDirections) {
            const SlideTable::Slide& slide = slides.slide(p, direction);
            for (std::uint32_t step = 0; step < slide.length; ++step)
                if (const std::int32_t tile = slides.tileOfCell()[slide.cell(step)]; tile >= 0)
                    placeCover[p * words_ + tile / 64] |= std::uint64_t{1} << (tile % 64);
        }

    // Must come before the loss tables: they read reach_, and closure needs the final holders_ to
    // know every possible stop.
    estimatePlaces(start);

    // Paints in the order a sponge first carries them; each paint's sponges one after another.
    std::vector<int> paintIndex;
    // Sponges with paints 5, 2, 5 give the carriers {0, 2} and {1}, stored flat as sponges_ 0, 2,
    // 1 with the bounds 0, 2, 3.
    std::vector<std::vector<int>> carriers;
    for (int k = 0; k < start.spongeCount(); ++k) {
        const int paint = start.spongePaintId(k);
        if (paint >= static_cast<int>(paintIndex.size())) paintIndex.resize(paint + 1, -1);
        if (paintIndex[paint] < 0) {
            paintIndex[paint] = static_cast<int>(carriers.size());
            carriers.emplace_back();
        }
        carriers[paintIndex[paint]].push_back(k);
    }
    paintSponges_.push_back(0);
    for (const std::vector<int>& carrying : carriers) {
        sponges_.insert(sponges_.end(), carrying.begin(), carrying.end());
        paintSponges_.push_back(static_cast<std::uint32_t>(sponges_.size()));
    }
    std::vector<std::uint64_t> goals(carriers.size() * words_, 0);  // per paint, its goal tiles
    for (int t = 0; t < static_cast<int>(start.tiles().size()); ++t) {
        const int goal = start.goalPaintId(t);
        if (goal < 0) {
            hopeless_ = true;
            continue;
        }
        goals[paintIndex[goal] * words_ + t / 64] |= std::uint64_t{1} << (t % 64);
    }

    placeCount_ = slides.placeCount();
    lostAt_.assign(sponges * places, kUnreached);
    reachable_.assign(words_, 0);
    std::vector<std::uint64_t> cover(words_);
    for (int k = 0; k < start.spongeCount(); ++k) {
        const std::uint64_t* goal = goals.data() + paintIndex[start.spongePaintId(k)] * words_;
        // Appends one mask of words_ words to losses_ and stores its offset in `at`: the goal
        // tiles of this sponge's paint that the current cover misses.
        const auto keepLoss = [&](std::uint32_t& at) {
            at = static_cast<std::uint32_t>(losses_.size());
            for (std::size_t w = 0; w < words_; ++w) losses_.push_back(goal[w] & ~cover[w]);
        };
        const std::uint32_t startPlace = slides.startPlace(k);
        for (std::uint32_t p = 0; p < places; ++p) {
            // The one-move sponge slides from its start only, and is spent anywhere else.
            if (!reach_[k][p] || (k == oneMoveSponge_ && p != startPlace)) continue;
            std::fill(cover.begin(), cover.end(), 0);
            const Places from = k == oneMoveSponge_ ? Places(places, 0) : closure(k, p);
            for (std::uint32_t q = 0; q < places; ++q)
                if (from[q] || (k == oneMoveSponge_ && q == p))
                    for (std::size_t w = 0; w < words_; ++w) cover[w] |= placeCover[q * words_ + w];
            keepLoss(lostAt_[k * places + p]);
            // The start's cover is enough for reachable_, since every other place a sponge might
            // hold is itself found from its start.
            if (p == startPlace)
                for (std::size_t w = 0; w < words_; ++w) reachable_[w] |= cover[w];
        }
        if (k == oneMoveSponge_) {
            // Once spent, the sponge covers nothing, so the empty cover makes it lose every goal
            // tile of its paint wherever it stands.
            std::fill(cover.begin(), cover.end(), 0);
            keepLoss(spentLostAt_);
        }
    }
}

bool DeadEndCheck::blockedFor(int sponge, std::uint32_t place) const {
    // A sponge does not block itself: a count of 1 that is its own gives 0, while a count of 2
    // always leaves another sponge.
    return holders_[place] - (reach_[sponge][place] ? 1 : 0) > 0;
}

// Grows every sponge's places together until none grows: a slide may stop before any place
// another sponge might hold, and a one-move sponge slides only from its start.
void DeadEndCheck::estimatePlaces(const LogicalBoard& start) {
    const std::uint32_t places = slides_.placeCount();
    reach_.assign(start.spongeCount(), Places(places, 0));
    holders_.assign(places, 0);
    for (int k = 0; k < start.spongeCount(); ++k) {
        reach_[k][slides_.startPlace(k)] = 1;
        ++holders_[slides_.startPlace(k)];
    }
    // One sponge's new place can give another a new stop, so the rounds repeat until none adds a
    // place. Places are only ever added, so this ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (int k = 0; k < start.spongeCount(); ++k) {
            Places next(places, 0);
            if (k != oneMoveSponge_) {
                next = closure(k, slides_.startPlace(k));
            } else {
                next[slides_.startPlace(k)] = 1;
                for (MOVE_DIRECTION direction : allMoveDirections) {
                    const SlideTable::Slide& slide =
                        slides_.slide(slides_.startPlace(k), direction);
                    // On a slide over cells a, b, c where another sponge might hold c, both b and
                    // c count as stops: b if c is taken, c if it is free.
                    for (std::uint32_t step = 0; step < slide.length; ++step)
                        if (step + 1 == slide.length || blockedFor(k, slide.cell(step + 1)))
                            next[slide.cell(step)] = 1;
                }
            }
            for (std::uint32_t p = 0; p < places; ++p)
                if (next[p] && !reach_[k][p]) {
                    reach_[k][p] = 1;
                    ++holders_[p];
                    grew = true;
                }
        }
    }
}

// The places a free sponge might reach from `from` by its own slides.
DeadEndCheck::Places DeadEndCheck::closure(int sponge, std::uint32_t from) const {
    Places seen(slides_.placeCount(), 0);
    std::vector<std::uint32_t> queue{from};
    seen[from] = 1;
    // Walks by index because the queue grows inside the loop; `seen` lets each place in only once.
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (MOVE_DIRECTION direction : allMoveDirections) {
            const SlideTable::Slide& slide = slides_.slide(queue[next], direction);
            for (std::uint32_t step = 0; step < slide.length; ++step) {
                const std::uint32_t cell = slide.cell(step);
                const bool canStop =
                    step + 1 == slide.length || blockedFor(sponge, slide.cell(step + 1));
                if (canStop && !seen[cell]) {
                    seen[cell] = 1;
                    queue.push_back(cell);
                }
            }
        }
    return seen;
}

bool DeadEndCheck::isDead(const std::uint64_t* key, std::span<const std::uint32_t> places,
                          bool oneMoveSpent) const {
    // Must be tested first: a disabled check has returned from its constructor before filling the
    // tables or looking for hopeless goals.
    if (!enabled_) return false;
    if (hopeless_) return true;
    // Most levels' tiles fit a word or two: a fixed count keeps the tiles in registers.
    switch (words_) {
        case 1:
            return losesTile<1>(key, places.data(), oneMoveSpent);
        case 2:
            return losesTile<2>(key, places.data(), oneMoveSpent);
        default:
            return losesTile<0>(key, places.data(), oneMoveSpent);
    }
}

// A paint loses the goal tiles that all its sponges lose; the state is dead when a tile lost so
// is wrong now.
template <std::size_t N>
bool DeadEndCheck::losesTile(const std::uint64_t* right, const std::uint32_t* places,
                             bool oneMoveSpent) const {
    const std::size_t words = N > 0 ? N : words_;
    std::array<std::uint64_t, (N > 0 ? 2 * N : 1)> local;
    // The fixed sizes work on the stack; the general case uses the shared scratch_, so such calls
    // on one object must not overlap.
    std::uint64_t* lost = N > 0 ? local.data() : scratch_.data();
    std::uint64_t* paintLost = lost + words;
    std::fill(lost, lost + words, 0);
    const std::size_t paints = paintSponges_.size() - 1;
    for (std::size_t paint = 0; paint < paints; ++paint) {
        // Starts with all bits set because the sponges' losses are intersected: if one loses tiles
        // 1 and 2 and the other 2 and 3, the paint loses only 2. Each paint listed has at least
        // one sponge, so the initial ones do not survive.
        std::fill(paintLost, paintLost + words, ~std::uint64_t{0});
        for (std::uint32_t s = paintSponges_[paint]; s < paintSponges_[paint + 1]; ++s) {
            const int k = sponges_[s];
            const std::uint32_t at = k == oneMoveSponge_ && oneMoveSpent
                                         ? spentLostAt_
                                         : lostAt_[std::size_t(k) * placeCount_ + places[k]];
            // A place outside the estimate cannot be reached; nothing is claimed about it.
            if (at == kUnreached) return false;
            for (std::size_t w = 0; w < words; ++w) paintLost[w] &= losses_[at + w];
        }
        for (std::size_t w = 0; w < words; ++w) lost[w] |= paintLost[w];
    }
    std::uint64_t wrong = 0;
    // A set key bit means the tile has its goal paint. With 70 tiles, the second word also holds
    // sponge places from bit 6 up; losses have no bits there, so those are masked out.
    for (std::size_t w = 0; w < words; ++w) wrong |= lost[w] & ~right[w];
    return wrong != 0;
}

bool DeadEndCheck::canReach(int tile) const {
    return !enabled_ || ((reachable_[tile / 64] >> (tile % 64)) & 1u);
}
