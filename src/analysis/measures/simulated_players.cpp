/*
 * Plays a field from its start, either by random swipes or by mostly greedy ones. Each step asks
 * the field for its swipes, one right-tile count per swipe that moves, and takes one by its index
 * in that list. On a board field the list must therefore have been made in the state the swipe is
 * taken from. The graph field reads the counts from stored edges, while the board field applies
 * and undoes every swipe to get them.
 */
#include "analysis/measures/simulated_players.h"

#include <algorithm>

const std::vector<int>& GraphField::swipes() {
    rightAfter_.clear();
    for (std::uint32_t e = graph_.edgeBegin[state_]; e < graph_.edgeBegin[state_ + 1]; ++e)
        rightAfter_.push_back(graph_.rightTiles[graph_.edges[e]]);
    return rightAfter_;
}

BoardField::BoardField(const LogicalBoard& start)
    : slides_(start),
      board_(start, slides_),
      startKey_(board_.key().begin(), board_.key().end()),
      startPlaces_(board_.places().begin(), board_.places().end()) {}

const std::vector<int>& BoardField::swipes() {
    moving_.clear();
    rightAfter_.clear();
    for (int sponge = 0; sponge < board_.spongeCount(); ++sponge)
        for (MOVE_DIRECTION direction : allMoveDirections)
            if (board_.apply(sponge, direction)) {
                // Both lists grow together, so an index into the counts is also the index of the
                // swipe that take replays.
                moving_.push_back({sponge, direction});
                rightAfter_.push_back(board_.rightTiles(board_.key().data()));
                board_.undo();
            }
    return rightAfter_;
}

// A played swipe is kept on the board's stack: reloading the state would cost more than the
// stack's growth over one play.
void BoardField::take(std::size_t swipe) {
    board_.apply(moving_[swipe].sponge, moving_[swipe].direction);
    played_.push_back(moving_[swipe]);
}

namespace {
// n must be above zero: both players leave their loop on an empty list before they draw.
std::size_t below(std::mt19937_64& engine, std::size_t n) {
    return static_cast<std::size_t>(engine() % n);
}
}  // namespace

void playRandomly(PlayField& field, int swipes, std::mt19937_64& engine) {
    field.restart();
    for (int i = 0; i < swipes && !field.solved(); ++i) {
        const std::size_t count = field.swipes().size();
        if (count == 0) break;
        field.take(below(engine, count));
    }
}

GreedyFigures playGreedily(PlayField& field, int attempts, int attemptLength,
                           std::mt19937_64& engine) {
    std::uint64_t swipes = 0;
    int wins = 0;
    for (int a = 0; a < attempts; ++a) {
        field.restart();
        for (int i = 0; i < attemptLength && !field.solved(); ++i) {
            const std::vector<int>& rightAfter = field.swipes();
            if (rightAfter.empty()) break;
            ++swipes;
            if (below(engine, 4) == 0) {
                field.take(below(engine, rightAfter.size()));
                continue;
            }
            const int most = *std::max_element(rightAfter.begin(), rightAfter.end());
            const auto best =
                static_cast<std::size_t>(std::count(rightAfter.begin(), rightAfter.end(), most));
            // Picks among the tied swipes by rank: counts 3, 5, 5 give most 5 and best 2, and a
            // pick of 1 passes over index 1 and takes index 2.
            std::size_t pick = below(engine, best);
            for (std::size_t s = 0; s < rightAfter.size(); ++s)
                if (rightAfter[s] == most && pick-- == 0) {
                    field.take(s);
                    break;
                }
        }
        wins += field.solved();
    }
    GreedyFigures figures;
    if (attempts > 0) figures.winRate = static_cast<double>(wins) / attempts;
    // 300 swipes over 4 wins give 75.
    figures.expectedSwipes = static_cast<double>(swipes) / std::max(wins, 1);
    return figures;
}
