/*
 * Proves some states lost by showing that a goal tile is wrong now and that no sponge of its paint
 * can pass over it again. The constructor estimates the places each sponge may ever stop on, then
 * stores per sponge and place the goal tiles it can no longer reach from there. A query intersects
 * these losses over the sponges of a paint and compares the result with the tiles that are right.
 * The estimate may hold too many places but that only makes the losses smaller, so a state that is
 * not reported dead may still be lost.
 */
#include "analysis/solver/dead_end_check.h"

#include <algorithm>
#include <array>

namespace {
// Beyond this many places times sponges the per-place tables cost more than the pruning saves.
constexpr std::uint64_t kMaxPlaceSponges = 1u << 14;
}  // namespace

DeadEndCheck::DeadEndCheck(const LogicalBoard& start, const SlideTable& slides, Deadline deadline)
    : slides_(slides),
      words_(bitWords(start.tiles().size())),
      oneMoveSponge_(start.oneMoveSponge()),
      scratch_(2 * words_, 0),
      deadline_(deadline) {
    const std::uint64_t places = slides.placeCount();
    const auto sponges = static_cast<std::uint64_t>(start.spongeCount());
    // With 4 sponges the tables are made for up to 4096 places, since 4 * 4096 is 1 << 14. Above
    // the limit the check stays off and claims nothing.
    enabled_ = places * std::max<std::uint64_t>(sponges, 1) <= kMaxPlaceSponges;
    if (!enabled_) return;
    try {
        build(start);
    } catch (const PastDeadline&) {
        enabled_ = false;  // what was made is never read, and goes now
        for (auto* table : {&goals_, &placeCover_, &losses_, &reachable_}) *table = {};
        reach_ = {};
        lostAt_ = {};
        spentTables_ = {};
    }
    deadline_.reset();  // the one-move sponge's later tables belong to the search's own clock
}

// Throws out of the build, where the constructor catches it. The deadline is cleared after the
// build, so tables made later by spentTable run through this check without throwing.
void DeadEndCheck::checkDeadline() const {
    if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) throw PastDeadline{};
}

void DeadEndCheck::build(const LogicalBoard& start) {
    const std::uint64_t places = slides_.placeCount();
    const SlideTable& slides = slides_;

    // One row of words_ words per place, with a bit for each tile its four full slides pass. Tile
    // 70 is bit 6 of word 1; cells without a tile have a negative index and are skipped.
    placeCover_.assign(places * words_, 0);
    for (std::uint32_t p = 0; p < places; ++p)
        for (MOVE_DIRECTION direction : allMoveDirections) {
            const SlideTable::Slide& slide = slides.slide(p, direction);
            for (std::uint32_t step = 0; step < slide.length; ++step)
                if (const std::int32_t tile = slides.tileOfCell()[slide.cell(step)]; tile >= 0)
                    placeCover_[p * words_ + tile / 64] |= std::uint64_t{1} << (tile % 64);
        }
    // Must come before any use of closure, covers or lossTable, which read the reach_ and holders_
    // it fills.
    estimatePlaces(start);

    // Paints in the order a sponge first carries them; each paint's sponges one after another.
    std::vector<int> paintIndex;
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
    // paintSponges_ holds offsets into sponges_, with one past the last paint. Sponges with paints
    // 2, 0, 2 give sponges_ 0, 2, 1 and paintSponges_ 0, 2, 3.
    paintSponges_.push_back(0);
    for (const std::vector<int>& carrying : carriers) {
        sponges_.insert(sponges_.end(), carrying.begin(), carrying.end());
        paintSponges_.push_back(static_cast<std::uint32_t>(sponges_.size()));
    }
    std::vector<std::uint64_t> paintGoals(carriers.size() * words_, 0);
    for (int t = 0; t < static_cast<int>(start.tiles().size()); ++t) {
        const int goal = start.goalPaintId(t);
        // One tile with a negative goal is enough for isDead to answer true in every state, as
        // long as the check is enabled.
        if (goal < 0) {
            hopeless_ = true;
            continue;
        }
        // The goal indexes paintIndex directly, which relies on every goal that is not negative
        // being the paint of some sponge.
        paintGoals[paintIndex[goal] * words_ + t / 64] |= std::uint64_t{1} << (t % 64);
    }
    // Each sponge gets its own copy of its paint's goals, so a row is found from the sponge's
    // number alone.
    for (int k = 0; k < start.spongeCount(); ++k) {
        const std::uint64_t* goal = paintGoals.data() + paintIndex[start.spongePaintId(k)] * words_;
        goals_.insert(goals_.end(), goal, goal + words_);
    }

    // Set before the first lossTable call, which sizes its table and rows by it.
    placeCount_ = slides.placeCount();
    lostAt_ = lossTable(holders_, kNoPlace);
    // Collects the tiles under the slides from every place a sponge may stop on. The one-move
    // sponge adds those from its start only, since it never slides from anywhere else.
    reachable_.assign(words_, 0);
    for (int k = 0; k < start.spongeCount(); ++k) {
        const std::uint32_t from = slides.startPlace(k);
        const Places starts =
            k == oneMoveSponge_ ? Places(places, 0) : closure(k, from, holders_, kNoPlace);
        for (std::uint32_t q = 0; q < places; ++q)
            if (starts[q] || q == from) addCover(q, kNoPlace, reachable_.data());
    }
    // Once spent, this sponge paints nothing more, so its losses are all its goals, wherever it
    // stands. The tables for the others depend on where it stands and are made when first asked
    // for.
    if (oneMoveSponge_ >= 0) {
        spentLostAt_ = static_cast<std::uint32_t>(losses_.size());
        losses_.insert(losses_.end(), goals_.begin() + oneMoveSponge_ * words_,
                       goals_.begin() + (oneMoveSponge_ + 1) * words_);
        spentTables_.resize(places);
    }
}

// A free sponge's cover from a place is its own slides' tiles and the covers of the places they
// may stop on: grown along the place graph until no cover grows, far cheaper than a search from
// every place.
std::vector<std::uint64_t> DeadEndCheck::covers(int sponge, const std::vector<int>& holders,
                                                std::uint32_t fixed) const {
    std::vector<std::uint64_t> cover(std::size_t{placeCount_} * words_, 0);
    std::vector<std::uint32_t> stopsBegin{0}, stops;  // per place, where its slides may stop
    for (std::uint32_t p = 0; p < placeCount_; ++p) {
        if (p != fixed) {
            addCover(p, fixed, cover.data() + std::size_t{p} * words_);
            for (MOVE_DIRECTION direction : allMoveDirections) {
                const SlideTable::Slide& slide = slides_.slide(p, direction);
                // Each possible stop is kept, not just the first, because a possible holder may
                // not be there. A slide over cells 4, 5, 6 with a possible holder on 6 may stop on
                // 5 or on 6.
                for (std::uint32_t step = 0; step < slide.length && slide.cell(step) != fixed;
                     ++step)
                    if (step + 1 == slide.length ||
                        stopsBefore(sponge, slide.cell(step + 1), holders, fixed))
                        stops.push_back(slide.cell(step));
            }
        }
        stopsBegin.push_back(static_cast<std::uint32_t>(stops.size()));
    }
    // Bits are only added, so this ends. The order of the places affects how many rounds it takes,
    // not the result.
    for (bool grew = true; grew;) {
        checkDeadline();
        grew = false;
        for (std::uint32_t p = placeCount_; p-- > 0;) {
            std::uint64_t* into = cover.data() + std::size_t{p} * words_;
            for (std::uint32_t s = stopsBegin[p]; s < stopsBegin[p + 1]; ++s) {
                const std::uint64_t* from = cover.data() + std::size_t{stops[s]} * words_;
                for (std::size_t w = 0; w < words_; ++w) {
                    // Compared before the merge below, which would hide the new bits.
                    grew |= (from[w] & ~into[w]) != 0;
                    into[w] |= from[w];
                }
            }
        }
    }
    return cover;
}

std::vector<std::uint32_t> DeadEndCheck::lossTable(const std::vector<int>& holders,
                                                   std::uint32_t fixed) const {
    const std::size_t sponges = reach_.size();
    // The entries are offsets into losses_ rather than pointers, as losses_ keeps growing while
    // tables are added. Places outside the estimate keep kUnreached.
    std::vector<std::uint32_t> table(sponges * placeCount_, kUnreached);
    std::vector<std::uint64_t> own(words_);
    for (std::size_t k = 0; k < sponges; ++k) {
        checkDeadline();
        const bool oneMove = static_cast<int>(k) == oneMoveSponge_;
        // A spent one-move sponge's losses are spentLostAt_; the table has none for it.
        if (oneMove && fixed != kNoPlace) continue;
        const std::vector<std::uint64_t> grown =
            oneMove ? std::vector<std::uint64_t>{} : covers(static_cast<int>(k), holders, fixed);
        const std::uint32_t startPlace = slides_.startPlace(static_cast<int>(k));
        for (std::uint32_t p = 0; p < placeCount_; ++p) {
            // The one-move sponge slides from its start only, and is spent anywhere else.
            if (!reach_[k][p] || p == fixed || (oneMove && p != startPlace)) continue;
            const std::uint64_t* cover = grown.data() + std::size_t{p} * words_;
            if (oneMove) {
                std::fill(own.begin(), own.end(), 0);
                addCover(p, fixed, own.data());
                cover = own.data();
            }
            table[k * placeCount_ + p] = static_cast<std::uint32_t>(losses_.size());
            // Goals 1011 and cover 0110 leave the loss 1001: wanted tiles that no later slide
            // passes.
            for (std::size_t w = 0; w < words_; ++w)
                losses_.push_back(goals_[k * words_ + w] & ~cover[w]);
        }
    }
    return table;
}

// Without a fixed place the rows made in build are enough. With one, each slide has to be walked
// again, as it ends before that place.
void DeadEndCheck::addCover(std::uint32_t place, std::uint32_t fixed, std::uint64_t* cover) const {
    if (fixed == kNoPlace) {
        for (std::size_t w = 0; w < words_; ++w) cover[w] |= placeCover_[place * words_ + w];
        return;
    }
    for (MOVE_DIRECTION direction : allMoveDirections) {
        const SlideTable::Slide& slide = slides_.slide(place, direction);
        for (std::uint32_t step = 0; step < slide.length && slide.cell(step) != fixed; ++step)
            if (const std::int32_t tile = slides_.tileOfCell()[slide.cell(step)]; tile >= 0)
                cover[tile / 64] |= std::uint64_t{1} << (tile % 64);
    }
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
    // The sponges depend on each other: a new place for one is a new possible stop for the others,
    // which can open further places. Places are only added, so the rounds come to an end.
    for (bool grew = true; grew;) {
        grew = false;
        for (int k = 0; k < start.spongeCount(); ++k) {
            checkDeadline();
            Places next(places, 0);
            if (k != oneMoveSponge_) {
                next = closure(k, slides_.startPlace(k), holders_, kNoPlace);
            } else {
                next[slides_.startPlace(k)] = 1;
                for (MOVE_DIRECTION direction : allMoveDirections) {
                    const SlideTable::Slide& slide =
                        slides_.slide(slides_.startPlace(k), direction);
                    for (std::uint32_t step = 0; step < slide.length; ++step)
                        if (step + 1 == slide.length ||
                            stopsBefore(k, slide.cell(step + 1), holders_, kNoPlace))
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

bool DeadEndCheck::stopsBefore(int sponge, std::uint32_t place, const std::vector<int>& holders,
                               std::uint32_t fixed) const {
    // The sponge's own share is taken off, as it cannot block itself. A count of 1 that is its own
    // stops nothing, while a count of 2 means another sponge may be there.
    return place == fixed || holders[place] - (reach_[sponge][place] ? 1 : 0) > 0;
}

DeadEndCheck::Places DeadEndCheck::closure(int sponge, std::uint32_t from,
                                           const std::vector<int>& holders,
                                           std::uint32_t fixed) const {
    Places seen(slides_.placeCount(), 0);
    std::vector<std::uint32_t> queue{from};
    seen[from] = 1;
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (MOVE_DIRECTION direction : allMoveDirections) {
            const SlideTable::Slide& slide = slides_.slide(queue[next], direction);
            // The walk goes on past a possible stop, since the sponge that would cause it may be
            // elsewhere. The result includes the starting place itself.
            for (std::uint32_t step = 0; step < slide.length && slide.cell(step) != fixed; ++step) {
                const std::uint32_t cell = slide.cell(step);
                const bool canStop = step + 1 == slide.length ||
                                     stopsBefore(sponge, slide.cell(step + 1), holders, fixed);
                if (canStop && !seen[cell]) {
                    seen[cell] = 1;
                    queue.push_back(cell);
                }
            }
        }
    return seen;
}

// The one-move sponge spent on `place` stands there for good: the others' places are those of
// the whole estimate, but only that place of its own may stop them, and no slide passes it.
const std::uint32_t* DeadEndCheck::spentTable(std::uint32_t place) const {
    std::vector<std::uint32_t>& table = spentTables_[place];
    // An empty table means not made yet. Queries fill these tables and scratch_ although they are
    // const, so one object serves one thread at a time.
    if (table.empty()) {
        std::vector<int> holders = holders_;
        // Takes the one-move sponge out of every place it might have held, then counts it on the
        // single place where it now stands.
        for (std::uint32_t p = 0; p < placeCount_; ++p)
            holders[p] -= reach_[oneMoveSponge_][p] ? 1 : 0;
        ++holders[place];
        table = lossTable(holders, place);
    }
    return table.data();
}

bool DeadEndCheck::isDead(const std::uint64_t* key, std::span<const std::uint32_t> places,
                          bool oneMoveSpent) const {
    // False means only that nothing was proven.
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
    // N is the word count when known at compile time, and 0 means that words_ is used with
    // scratch_ as the buffer. Either buffer holds two rows, the tiles lost so far and those of the
    // current paint.
    const std::size_t words = N > 0 ? N : words_;
    std::array<std::uint64_t, (N > 0 ? 2 * N : 1)> local;
    std::uint64_t* lost = N > 0 ? local.data() : scratch_.data();
    std::uint64_t* paintLost = lost + words;
    std::fill(lost, lost + words, 0);
    const bool spent = oneMoveSpent && oneMoveSponge_ >= 0;
    const std::uint32_t* table = spent ? spentTable(places[oneMoveSponge_]) : lostAt_.data();
    // Read after spentTable, which may append to losses_ and move its storage.
    const std::uint64_t* losses = losses_.data();
    const std::size_t paints = paintSponges_.size() - 1;
    for (std::size_t paint = 0; paint < paints; ++paint) {
        // Starts with all bits set, the neutral value for the intersection. Sponges that lose 110
        // and 011 leave 010: only the middle tile is out of reach for both, and the state is dead
        // if that tile is wrong now.
        std::fill(paintLost, paintLost + words, ~std::uint64_t{0});
        for (std::uint32_t s = paintSponges_[paint]; s < paintSponges_[paint + 1]; ++s) {
            const int k = sponges_[s];
            const std::uint32_t at = k == oneMoveSponge_ && spent
                                         ? spentLostAt_
                                         : table[std::size_t(k) * placeCount_ + places[k]];
            // A place outside the estimate cannot be reached; nothing is claimed about it.
            if (at == kUnreached) return false;
            for (std::size_t w = 0; w < words; ++w) paintLost[w] &= losses[at + w];
        }
        for (std::size_t w = 0; w < words; ++w) lost[w] |= paintLost[w];
    }
    std::uint64_t wrong = 0;
    for (std::size_t w = 0; w < words; ++w) wrong |= lost[w] & ~right[w];
    return wrong != 0;
}

// Answers for the level as a whole, not for the current state. When the check is off, every tile
// counts as reachable.
bool DeadEndCheck::canReach(int tile) const {
    return !enabled_ || ((reachable_[tile / 64] >> (tile % 64)) & 1u);
}
