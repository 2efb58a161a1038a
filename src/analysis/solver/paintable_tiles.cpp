/*
 * Walks every arrangement of sponge places reachable from the start, notes the tiles each one's
 * swipes make right, then merges these sets backwards through the graph. The first pass must
 * finish before the merge, which overwrites the same per-state sets in place. Keys, tile sets and
 * graph entries share one state index, given in order of discovery with the start at 0. Later
 * questions mask a key's tile bits and look up its index, or test a board's wrong tiles against
 * such a set.
 */
#include "analysis/solver/paintable_tiles.h"

#include <algorithm>

#include "analysis/solver/search_board.h"
#include "analysis/solver/state_table.h"

// A state is searched with every tile wrong: a child's tile bits are then the tiles its swipe
// makes right, and masking them off again leaves the places alone as the key.
struct LevelPaintableTiles::Search {
    std::size_t words = 0;
    std::size_t tileWords = 0;
    std::vector<std::uint64_t> tileMask;
    std::vector<std::uint64_t> keys;  // masked, in insertion order
    StateTable<> seen;
    std::vector<std::uint32_t> edgeBegin;  // per state and one past the last
    std::vector<std::uint32_t> edges;
    // Per state, first its own swipes' tiles, then (once joined) all it can still paint.
    std::vector<std::uint64_t> paintable;

    explicit Search(const SearchBoard& board) : seen(board.wordsPerKey()) {}

    // The last tile word may also hold place bits, which must survive. With 70 tiles, word 1 has
    // mask 63, so its bits from 6 up are kept.
    void mask(std::uint64_t* key) const {
        for (std::size_t w = 0; w < tileWords; ++w) key[w] &= ~tileMask[w];
    }
    std::uint64_t* tilesOf(std::uint32_t state) { return paintable.data() + state * tileWords; }
    bool explore(SearchBoard& board, std::uint64_t maxStates);
    void joinReached();
};

bool LevelPaintableTiles::Search::explore(SearchBoard& board, std::uint64_t maxStates) {
    words = static_cast<std::size_t>(board.wordsPerKey());
    const auto sponges = static_cast<std::size_t>(board.spongeCount());
    // At least one word, so that a state that is found gives a non-empty span even without tiles;
    // an empty one means not found.
    tileWords = std::max<std::size_t>(bitWords(static_cast<std::size_t>(board.tileCount())), 1);
    tileMask.assign(tileWords, 0);
    for (int t = 0; t < board.tileCount(); ++t) tileMask[t / 64] |= std::uint64_t{1} << (t % 64);
    keys.assign(board.key().begin(), board.key().end());
    mask(keys.data());
    // Kept beside the keys because a key sorts the codes of interchangeable sponges and so doesn't
    // tell which of them stands where.
    std::vector<std::uint32_t> places(board.places().begin(), board.places().end());
    seen.insert({keys.data(), words}, {});
    paintable.assign(tileWords, 0);
    std::vector<std::uint64_t> children(sponges * 4 * words);
    std::vector<SearchBoard::Swipe> swipes(sponges * 4);
    // The bound grows as children are inserted, so the list of states is its own breadth-first
    // queue.
    for (std::uint32_t state = 0; state < seen.size(); ++state) {
        edgeBegin.push_back(static_cast<std::uint32_t>(edges.size()));
        // The board copies both spans, so the vectors may reallocate while the children are
        // handled.
        board.load({keys.data() + state * words, words},
                   {places.data() + state * sponges, sponges});
        const int count = board.children<0>(children.data(), swipes.data());
        for (int c = 0; c < count; ++c) {
            std::uint64_t* child = children.data() + static_cast<std::size_t>(c) * words;
            for (std::size_t w = 0; w < tileWords; ++w)
                paintable[state * tileWords + w] |= child[w] & tileMask[w];
            // Only after the tile bits were collected above, since this clears them.
            mask(child);
            const StateTable<>::Insertion found = seen.insert({child, words}, keys);
            // Kept for states already seen too: the cycles that joinReached groups are made of
            // such edges.
            edges.push_back(found.index);
            if (!found.inserted) continue;
            // The start counts towards the limit. Stopping here leaves the edge lists incomplete,
            // so joinReached must not run after a false.
            if (seen.size() > maxStates) return false;
            keys.insert(keys.end(), child, child + words);
            paintable.resize(paintable.size() + tileWords, 0);
            const std::size_t at = places.size();
            places.resize(at + sponges);
            // The copy comes after the resize, which may move the source as well. Only the swiped
            // sponge's place then differs from the parent's.
            std::copy_n(places.begin() + static_cast<std::ptrdiff_t>(state * sponges), sponges,
                        places.begin() + static_cast<std::ptrdiff_t>(at));
            places[at + static_cast<std::size_t>(swipes[c].sponge)] = swipes[c].stop;
        }
    }
    // Closes the last state's edge range, which is read as edgeBegin[s] to edgeBegin[s + 1].
    edgeBegin.push_back(static_cast<std::uint32_t>(edges.size()));
    return true;
}

// Tarjan's strongly connected components, without recursion: a group is complete only after
// every group it reaches, so its states join their own tiles and those of the groups they reach,
// and all of them keep the join.
void LevelPaintableTiles::Search::joinReached() {
    constexpr std::uint32_t unvisited = ~std::uint32_t{0};
    const auto count = static_cast<std::uint32_t>(edgeBegin.size() - 1);
    // A visited state whose group is still unvisited is on the stack; low is the earliest visit
    // number it is known to get back to.
    std::vector<std::uint32_t> order(count, unvisited), low(count, 0), group(count, unvisited);
    std::vector<std::uint32_t> stack, members;
    struct Frame {
        std::uint32_t state;
        std::uint32_t edge;
    };
    // One root is enough, as every state was discovered from state 0.
    std::vector<Frame> calls{{0, edgeBegin[0]}};
    std::uint32_t visited = 0, groups = 0;
    order[0] = low[0] = visited++;
    stack.push_back(0);
    std::vector<std::uint64_t> join(tileWords);
    while (!calls.empty()) {
        Frame& frame = calls.back();
        const std::uint32_t v = frame.state;
        if (frame.edge < edgeBegin[v + 1]) {
            // The edge index advances before the push below, which may reallocate calls and leave
            // frame dangling.
            const std::uint32_t w = edges[frame.edge++];
            if (order[w] == unvisited) {
                order[w] = low[w] = visited++;
                stack.push_back(w);
                calls.push_back({w, edgeBegin[w]});
            } else if (group[w] == unvisited) {
                // The target is still on the stack, so it closes a cycle. States of finished
                // groups are passed over, because they cannot lead back here.
                low[v] = std::min(low[v], order[w]);
            }
            continue;
        }
        calls.pop_back();
        // Hands the result to the parent frame, as the return of a recursive call would.
        if (!calls.empty()) low[calls.back().state] = std::min(low[calls.back().state], low[v]);
        // A lower value means the group began at an earlier state, so this one waits on the stack
        // for it.
        if (low[v] != order[v]) continue;
        members.clear();
        std::uint32_t member = unvisited;
        while (member != v) {
            member = stack.back();
            stack.pop_back();
            group[member] = groups;
            members.push_back(member);
        }
        ++groups;
        std::fill(join.begin(), join.end(), 0);
        // Edges that leave the group lead to finished groups, whose tiles are already joined. If A
        // and B reach each other with tiles 001 and 010, and B reaches C with 100, C finishes
        // first and both A and B end with 111.
        for (const std::uint32_t s : members) {
            for (std::size_t w = 0; w < tileWords; ++w) join[w] |= tilesOf(s)[w];
            for (std::uint32_t e = edgeBegin[s]; e < edgeBegin[s + 1]; ++e)
                if (group[edges[e]] != group[s])
                    for (std::size_t w = 0; w < tileWords; ++w) join[w] |= tilesOf(edges[e])[w];
        }
        for (const std::uint32_t s : members) std::copy(join.begin(), join.end(), tilesOf(s));
    }
}

// The slides and the board are needed only while searching; the result keeps no reference to
// either.
std::optional<LevelPaintableTiles> LevelPaintableTiles::of(const LogicalBoard& start,
                                                           std::uint64_t maxStates) {
    const SlideTable slides(start);
    SearchBoard board(start, slides);
    auto search = std::make_unique<Search>(board);
    if (!search->explore(board, maxStates)) return std::nullopt;
    search->joinReached();
    // The graph served the join; the keys and their table remain for the questions.
    search->edges = {};
    search->edgeBegin = {};
    return LevelPaintableTiles(std::move(search));
}

LevelPaintableTiles::LevelPaintableTiles(std::unique_ptr<Search> search)
    : search_(std::move(search)) {}
// Defined here because destroying the unique_ptr needs the complete Search type, which the header
// only declares.
LevelPaintableTiles::~LevelPaintableTiles() = default;
LevelPaintableTiles::LevelPaintableTiles(LevelPaintableTiles&&) noexcept = default;

// The span points into this object's own storage, so it must not outlive it.
std::span<const std::uint64_t> LevelPaintableTiles::find(std::span<const std::uint64_t> key) const {
    // A copy of its own: the level's search is shared by every thread that asks it.
    const Search& search = *search_;
    std::vector<std::uint64_t> masked(key.begin(), key.end());
    search.mask(masked.data());
    const std::optional<std::uint32_t> state = search.seen.find(masked, search.keys);
    if (!state) return {};
    return {search.paintable.data() + *state * search.tileWords, search.tileWords};
}

// explore inserts the start first, so its tiles lead the array.
std::span<const std::uint64_t> LevelPaintableTiles::ofStart() const {
    return {search_->paintable.data(), search_->tileWords};
}

std::optional<std::vector<std::uint64_t>> paintableTiles(const LogicalBoard& board,
                                                         std::uint64_t maxStates) {
    const std::optional<LevelPaintableTiles> level = LevelPaintableTiles::of(board, maxStates);
    if (!level) return std::nullopt;
    const std::span<const std::uint64_t> tiles = level->ofStart();
    // Copied out, because the span's storage ends with level.
    return std::vector<std::uint64_t>(tiles.begin(), tiles.end());
}

// The set must belong to the board's present sponge places and have a word for every tile: tile
// 130 is read from bit 2 of word 2.
bool losesATile(const LogicalBoard& board, std::span<const std::uint64_t> paintable) {
    for (int t = 0; t < static_cast<int>(board.tiles().size()); ++t)
        if (board.tilePaints()[t] != board.goalPaintId(t) &&
            !((paintable[static_cast<std::size_t>(t / 64)] >> (t % 64)) & 1u))
            return true;
    return false;
}

std::optional<bool> losesATile(const LogicalBoard& board, std::uint64_t maxStates) {
    const std::optional<std::vector<std::uint64_t>> paintable = paintableTiles(board, maxStates);
    // Undecided, which callers must not take for false.
    if (!paintable) return std::nullopt;
    return losesATile(board, *paintable);
}
