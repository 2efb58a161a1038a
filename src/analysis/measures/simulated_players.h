#pragma once
// Simulated players for the measures: one who swipes at random and one who mostly takes the
// swipe that makes the most tiles right. They play on a field, the level's whole state graph or
// its board, which offer the same swipes in the same order, so a seed gives the same figures on
// both. std::mt19937_64 is fully specified and no library distribution is used, so a seed gives
// the same figures everywhere.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "analysis/measures/state_graph.h"
#include "analysis/solver/search_board.h"
#include "analysis/solver/slide_table.h"
#include "core/move_list.h"

class PlayField {
public:
    virtual ~PlayField() = default;
    virtual void restart() = 0;
    virtual bool solved() const = 0;
    // Per swipe that moves a sponge from here, sponge by sponge in the order of
    // allMoveDirections: how many tiles are right after it.
    virtual const std::vector<int>& swipes() = 0;
    virtual void take(std::size_t swipe) = 0;
};

class GraphField final : public PlayField {
public:
    explicit GraphField(const StateGraph& graph) : graph_(graph) {}
    void restart() override { state_ = 0; }
    bool solved() const override { return graph_.solved[state_] != 0; }
    const std::vector<int>& swipes() override;
    void take(std::size_t swipe) override {
        state_ = graph_.edges[graph_.edgeBegin[state_] + swipe];
    }
    std::uint32_t state() const { return state_; }

private:
    const StateGraph& graph_;
    std::uint32_t state_ = 0;
    std::vector<int> rightAfter_;
};

// For a level whose graph is too large to keep.
class BoardField final : public PlayField {
public:
    explicit BoardField(const LogicalBoard& start);
    void restart() override {
        board_.load(startKey_, startPlaces_);
        played_.clear();
    }
    bool solved() const override { return board_.isSolved(); }
    const std::vector<int>& swipes() override;
    void take(std::size_t swipe) override;
    std::span<const std::uint64_t> key() const { return board_.key(); }
    std::span<const std::uint32_t> places() const { return board_.places(); }
    // The swipes taken since the start.
    const std::vector<SpongeMove>& played() const { return played_; }

private:
    SlideTable slides_;
    SearchBoard board_;
    std::vector<std::uint64_t> startKey_;
    std::vector<std::uint32_t> startPlaces_;
    std::vector<SpongeMove> moving_;
    std::vector<int> rightAfter_;
    std::vector<SpongeMove> played_;
};

// Up to `swipes` random swipes that move a sponge, from the start; it stops early at a win or
// where no swipe moves anything.
void playRandomly(PlayField& field, int swipes, std::mt19937_64& engine);

struct GreedyFigures {
    double winRate = 0;  // share of attempts that win
    // Swipes of all attempts over the wins: the expected swipes to a win, restarts included.
    // With no win, the swipes of all attempts.
    double expectedSwipes = 0;
};
// Attempts of up to `attemptLength` swipes from the start, each swipe one that makes the most
// tiles right (one of them at random) three times in four, any that moves otherwise.
GreedyFigures playGreedily(PlayField& field, int attempts, int attemptLength,
                           std::mt19937_64& engine);
