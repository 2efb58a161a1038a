/*
 * Replays a solution on a search board and stores the key of the start and of the state after each
 * swipe. A question is then a linear scan over these keys, so its cost grows with the solution's
 * length.
 */
#include "analysis/solver/known_wins.h"

#include "analysis/solver/search_board.h"

KnownWins::KnownWins(const LogicalBoard& start, std::span<const SpongeMove> solution) {
    const SlideTable slides(start);
    SearchBoard board(start, slides);
    words_ = static_cast<std::size_t>(board.wordsPerKey());
    tileMask_.assign(words_, 0);
    for (int t = 0; t < board.tileCount(); ++t) tileMask_[t / 64] |= std::uint64_t{1} << (t % 64);
    keys_.assign(board.key().begin(), board.key().end());
    for (const SpongeMove& swipe : solution) {
        if (!board.apply(swipe.sponge, swipe.direction)) break;
        keys_.insert(keys_.end(), board.key().begin(), board.key().end());
    }
}

bool KnownWins::reached(const std::uint64_t* key) const {
    for (std::size_t at = 0; at < keys_.size(); at += words_) {
        const std::uint64_t* known = keys_.data() + at;
        bool covers = true;
        for (std::size_t w = 0; w < words_ && covers; ++w) {
            const std::uint64_t right = known[w] & tileMask_[w];
            // Bits outside the tiles must be equal; tile bits need only include the known ones.
            // Known 0110 accepts 1110 but not 0100.
            covers = ((key[w] ^ known[w]) & ~tileMask_[w]) == 0 && (key[w] & right) == right;
        }
        if (covers) return true;
    }
    return false;
}
