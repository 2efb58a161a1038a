#include "analysis/solver/dead_end_check.h"

#include <algorithm>

namespace {
// Beyond this many places times sponges the per-place tables cost more than the pruning saves.
constexpr std::uint64_t kMaxPlaceSponges = 1u << 14;
}  // namespace

DeadEndCheck::DeadEndCheck(const LogicalBoard& start, const SlideTable& slides)
    : slides_(slides),
      words_(bitWords(start.tiles().size())),
      tileCount_(static_cast<int>(start.tiles().size())),
      oneMoveSponge_(start.oneMoveSponge()),
      none_(words_, 0),
      scratch_(words_, 0) {
    const std::uint64_t places = slides.placeCount();
    const auto sponges = static_cast<std::uint64_t>(start.spongeCount());
    enabled_ = places * std::max<std::uint64_t>(sponges, 1) <= kMaxPlaceSponges;
    if (!enabled_) return;

    placeCover_.assign(places * words_, 0);
    for (std::uint32_t p = 0; p < places; ++p)
        for (MOVE_DIRECTION direction : allMoveDirections) {
            const SlideTable::Slide& slide = slides.slide(p, direction);
            for (std::uint32_t step = 0; step < slide.length; ++step)
                if (const std::int32_t tile = slides.tileOfCell()[slide.cell(step)]; tile >= 0)
                    placeCover_[p * words_ + tile / 64] |= std::uint64_t{1} << (tile % 64);
        }

    estimatePlaces(start);
    coverAt_.assign(start.spongeCount(), std::vector<std::int64_t>(places, -1));
    for (int k = 0; k < start.spongeCount(); ++k) {
        if (k == oneMoveSponge_) {
            coverAt_[k][slides.startPlace(k)] = static_cast<std::int64_t>(covers_.size());
            covers_.insert(covers_.end(), placeCover_.begin() + slides.startPlace(k) * words_,
                           placeCover_.begin() + (slides.startPlace(k) + 1) * words_);
            continue;
        }
        for (std::uint32_t p = 0; p < places; ++p) {
            if (!reach_[k][p]) continue;
            coverAt_[k][p] = static_cast<std::int64_t>(covers_.size());
            covers_.resize(covers_.size() + words_, 0);
            const Places from = closure(k, p);
            std::uint64_t* cover = covers_.data() + coverAt_[k][p];
            for (std::uint32_t q = 0; q < places; ++q)
                if (from[q])
                    for (std::size_t w = 0; w < words_; ++w)
                        cover[w] |= placeCover_[q * words_ + w];
        }
    }

    std::vector<int> paintIndex;
    for (int k = 0; k < start.spongeCount(); ++k) {
        const int paint = start.spongePaintId(k);
        if (paint >= static_cast<int>(paintIndex.size())) paintIndex.resize(paint + 1, -1);
        if (paintIndex[paint] < 0) {
            paintIndex[paint] = static_cast<int>(goals_.size());
            goals_.push_back({std::vector<std::uint64_t>(words_, 0), {}});
        }
        goals_[paintIndex[paint]].sponges.push_back(k);
    }
    for (int t = 0; t < static_cast<int>(start.tiles().size()); ++t) {
        const int goal = start.goalPaintId(t);
        if (goal < 0) {
            hopeless_ = true;
            continue;
        }
        goals_[paintIndex[goal]].tiles[t / 64] |= std::uint64_t{1} << (t % 64);
    }
    reachable_.assign(words_, 0);
    for (int k = 0; k < start.spongeCount(); ++k)
        for (std::size_t w = 0; w < words_; ++w)
            reachable_[w] |= coverOf(k, slides.startPlace(k), false)[w];
}

bool DeadEndCheck::blockedFor(int sponge, std::uint32_t place) const {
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

const std::uint64_t* DeadEndCheck::coverOf(int sponge, std::uint32_t place, bool spent) const {
    if (sponge == oneMoveSponge_ && spent) return none_.data();
    const std::int64_t at = coverAt_[sponge][place];
    // A place outside the estimate cannot be reached; nothing is claimed about it.
    return at < 0 ? nullptr : covers_.data() + at;
}

bool DeadEndCheck::isDead(const std::uint64_t* right, std::span<const std::uint32_t> places,
                          bool oneMoveSpent) const {
    if (!enabled_) return false;
    if (hopeless_) return true;
    std::uint64_t* wanted = scratch_.data();
    for (const PaintGoal& goal : goals_) {
        std::uint64_t any = 0;
        for (std::size_t w = 0; w < words_; ++w) any |= wanted[w] = goal.tiles[w] & ~right[w];
        if (any == 0) continue;
        for (int k : goal.sponges) {
            const std::uint64_t* cover = coverOf(k, places[k], oneMoveSpent);
            if (!cover) return false;
            for (std::size_t w = 0; w < words_; ++w) wanted[w] &= ~cover[w];
        }
        for (std::size_t w = 0; w < words_; ++w)
            if (wanted[w] != 0) return true;
    }
    return false;
}

bool DeadEndCheck::canReach(int tile) const {
    return !enabled_ || ((reachable_[tile / 64] >> (tile % 64)) & 1u);
}
