#pragma once
// A cheap proof that a state can no longer be solved: some wrong tile can no longer be painted
// with its goal, because no sponge of that paint can still cross it. Where a sponge can go is
// over-estimated on the sponges' place graph once per level: its places given walls and blocks,
// where any place another sponge might ever hold counts as a possible stop. A state is called dead
// only when even that over-estimate misses a wrong tile, so a dead state truly has no solution.
// Once the one-move sponge is spent it stands for good: a block that cuts every slide through its
// place, so the estimate for each place it can be spent on is worked out apart, when first asked.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/solver/search_board.h"

class DeadEndCheck {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;
    // The tables of a large level take seconds: past the deadline their making stops and the
    // check is left off, so that a search's time limit holds.
    DeadEndCheck(const LogicalBoard& start, const SlideTable& slides, Deadline deadline = {});

    // The state of this key (a SearchBoard key: its tile bits come first), the sponges at these
    // places in document order and the one-move sponge spent or not. Not for two threads at once:
    // the first state met with the one-move sponge spent on a place works out its estimate.
    bool isDead(const std::uint64_t* key, std::span<const std::uint32_t> places,
                bool oneMoveSpent) const;
    // False only for a tile that no sponge's slide can ever enter, by the same over-estimate.
    bool canReach(int tile) const;
    // Very large levels are left to the plain search: the estimate's tables grow with the square
    // of the grid. So is a level whose tables were not made by the deadline.
    bool enabled() const { return enabled_; }

private:
    using Places = std::vector<char>;
    struct PastDeadline {};
    void build(const LogicalBoard& start);
    void checkDeadline() const;  // throws PastDeadline while the tables are made
    static constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};
    void estimatePlaces(const LogicalBoard& start);
    // The places a free sponge might reach from `from` by its own slides, where a place `holders`
    // counts for another sponge may stop it and the `fixed` place (or kNoPlace) holds a spent
    // sponge for good.
    Places closure(int sponge, std::uint32_t from, const std::vector<int>& holders,
                   std::uint32_t fixed) const;
    bool stopsBefore(int sponge, std::uint32_t place, const std::vector<int>& holders,
                     std::uint32_t fixed) const;
    // Per place (place * words), the tiles a free sponge might still enter from there.
    std::vector<std::uint64_t> covers(int sponge, const std::vector<int>& holders,
                                      std::uint32_t fixed) const;
    // Per sponge and place, where the goal tiles it loses from there start in losses_.
    std::vector<std::uint32_t> lossTable(const std::vector<int>& holders,
                                         std::uint32_t fixed) const;
    // The tiles the four slides from `place` enter, each cut short before the fixed place.
    void addCover(std::uint32_t place, std::uint32_t fixed, std::uint64_t* cover) const;
    const std::uint32_t* spentTable(std::uint32_t place) const;
    template <std::size_t N>
    bool losesTile(const std::uint64_t* key, const std::uint32_t* places, bool oneMoveSpent) const;

    const SlideTable& slides_;
    std::size_t words_ = 0;
    std::uint32_t placeCount_ = 0;
    int oneMoveSponge_ = -1;
    bool enabled_ = false;
    bool hopeless_ = false;                  // a tile's goal paint is carried by no sponge
    std::vector<Places> reach_;              // per sponge: places it might ever hold
    std::vector<int> holders_;               // per place: sponges that might hold it
    std::vector<std::uint64_t> goals_;       // per sponge: its paint's goal tiles
    std::vector<std::uint64_t> placeCover_;  // per place: the tiles its four full slides enter
    // Per sponge and place (sponge * places + place), where its losses start in losses_: the goal
    // tiles of its paint that it can never paint again from there. kUnreached where the sponge
    // cannot be. Flat, as the check reads it for every state the search expands.
    static constexpr std::uint32_t kUnreached = ~std::uint32_t{0};
    std::vector<std::uint32_t> lostAt_;
    std::uint32_t spentLostAt_ = kUnreached;  // the one-move sponge's once spent: all its goals
    // Per place the one-move sponge is spent on, the table of lostAt_'s shape; empty until asked.
    mutable std::vector<std::vector<std::uint32_t>> spentTables_;
    mutable std::vector<std::uint64_t> losses_;
    std::vector<std::uint64_t> reachable_;  // tiles some sponge's slide might enter
    // Per paint a sponge carries, the sponges that carry it: from paintSponges_[paint] to
    // paintSponges_[paint + 1] in sponges_.
    std::vector<std::uint32_t> paintSponges_;
    std::vector<int> sponges_;
    mutable std::vector<std::uint64_t> scratch_;
    Deadline deadline_;  // only while the constructor makes the tables
};
