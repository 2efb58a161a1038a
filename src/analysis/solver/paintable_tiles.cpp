#include "analysis/solver/paintable_tiles.h"

#include "analysis/solver/search_board.h"
#include "analysis/solver/state_table.h"

// A state is searched with every tile wrong: a child's tile bits are then the tiles its swipe
// makes right, and masking them off again leaves the places alone as the key.
std::optional<std::vector<std::uint64_t>> paintableTiles(const LogicalBoard& board,
                                                         std::uint64_t maxStates) {
    const SlideTable slides(board);
    SearchBoard search(board, slides);
    const auto words = static_cast<std::size_t>(search.wordsPerKey());
    const auto sponges = static_cast<std::size_t>(search.spongeCount());
    const auto tileWords = bitWords(static_cast<std::size_t>(search.tileCount()));
    // The places follow the tile bits at once, in the same word.
    std::vector<std::uint64_t> tileMask(std::max<std::size_t>(tileWords, 1), 0);
    for (int t = 0; t < search.tileCount(); ++t) tileMask[t / 64] |= std::uint64_t{1} << (t % 64);
    std::vector<std::uint64_t> keys(search.key().begin(), search.key().end());
    for (std::size_t w = 0; w < tileWords; ++w) keys[w] &= ~tileMask[w];
    std::vector<std::uint32_t> places(search.places().begin(), search.places().end());
    StateTable<> seen(search.wordsPerKey());
    seen.insert({keys.data(), words}, {});
    std::vector<std::uint64_t> paintable(std::max<std::size_t>(tileWords, 1), 0);
    std::vector<std::uint64_t> children(sponges * 4 * words);
    std::vector<SearchBoard::Swipe> swipes(sponges * 4);
    for (std::uint32_t state = 0; state < seen.size(); ++state) {
        search.load({keys.data() + state * words, words},
                    {places.data() + state * sponges, sponges});
        const int count = search.children<0>(children.data(), swipes.data());
        for (int c = 0; c < count; ++c) {
            std::uint64_t* child = children.data() + static_cast<std::size_t>(c) * words;
            for (std::size_t w = 0; w < tileWords; ++w) {
                paintable[w] |= child[w] & tileMask[w];
                child[w] &= ~tileMask[w];
            }
            if (!seen.insert({child, words}, keys).inserted) continue;
            if (seen.size() > maxStates) return std::nullopt;
            keys.insert(keys.end(), child, child + words);
            const std::size_t at = places.size();
            places.resize(at + sponges);
            std::copy_n(places.begin() + static_cast<std::ptrdiff_t>(state * sponges), sponges,
                        places.begin() + static_cast<std::ptrdiff_t>(at));
            places[at + static_cast<std::size_t>(swipes[c].sponge)] = swipes[c].stop;
        }
    }
    return paintable;
}

std::optional<bool> losesATile(const LogicalBoard& board, std::uint64_t maxStates) {
    const std::optional<std::vector<std::uint64_t>> paintable = paintableTiles(board, maxStates);
    if (!paintable) return std::nullopt;
    for (int t = 0; t < static_cast<int>(board.tiles().size()); ++t)
        if (board.tilePaints()[t] != board.goalPaintId(t) &&
            !(((*paintable)[t / 64] >> (t % 64)) & 1u))
            return true;
    return false;
}
