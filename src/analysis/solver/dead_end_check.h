#pragma once
// A cheap proof that a state can no longer be solved: some wrong tile can no longer be painted
// with its goal, because no sponge of that paint can still reach it. Where a sponge can go is
// over-estimated once per level: its places given walls and blocks, where any place another
// sponge might ever hold counts as a possible stop. A state is called dead only when even that
// over-estimate misses a wrong tile, so a dead state truly has no solution.
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/solver/search_board.h"

class DeadEndCheck {
public:
    DeadEndCheck(const LogicalBoard& start, const SlideTable& slides);

    // The state of this key (a SearchBoard key: its tile bits come first), the sponges at these
    // places in document order and the one-move sponge spent or not.
    bool isDead(const std::uint64_t* key, std::span<const std::uint32_t> places,
                bool oneMoveSpent) const;
    // False only for a tile that no sponge's slide can ever enter, by the same over-estimate.
    bool canReach(int tile) const;
    // Very large levels are left to the plain search: the estimate's tables grow with the square
    // of the grid.
    bool enabled() const { return enabled_; }

private:
    using Places = std::vector<char>;
    void estimatePlaces(const LogicalBoard& start);
    Places closure(int sponge, std::uint32_t from) const;
    bool blockedFor(int sponge, std::uint32_t place) const;
    template <std::size_t N>
    bool losesTile(const std::uint64_t* key, const std::uint32_t* places, bool oneMoveSpent) const;

    const SlideTable& slides_;
    std::size_t words_ = 0;
    std::uint32_t placeCount_ = 0;
    int oneMoveSponge_ = -1;
    bool enabled_ = false;
    bool hopeless_ = false;      // a tile's goal paint is carried by no sponge
    std::vector<Places> reach_;  // per sponge: places it might ever hold
    std::vector<int> holders_;   // per place: sponges that might hold it
    // Per sponge and place (sponge * places + place), where its losses start in losses_: the goal
    // tiles of its paint that it can never paint again from there. kUnreached where the sponge
    // cannot be. Flat, as the check reads it for every state the search expands.
    static constexpr std::uint32_t kUnreached = ~std::uint32_t{0};
    std::vector<std::uint32_t> lostAt_;
    std::uint32_t spentLostAt_ = kUnreached;  // the one-move sponge's once spent: all its goals
    std::vector<std::uint64_t> losses_;
    std::vector<std::uint64_t> reachable_;  // tiles some sponge's slide might enter
    // Per paint a sponge carries, the sponges that carry it: from paintSponges_[paint] to
    // paintSponges_[paint + 1] in sponges_.
    std::vector<std::uint32_t> paintSponges_;
    std::vector<int> sponges_;
    mutable std::vector<std::uint64_t> scratch_;
};
