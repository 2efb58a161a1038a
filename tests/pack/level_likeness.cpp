#include "pack/level_likeness.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

namespace {
using Place = std::pair<int, int>;

struct Sponge {
    Place place;
    int color, pattern;
    bool oneMove;
    auto operator<=>(const Sponge&) const = default;
};

// The level under one of the eight rotations and mirrorings, names as they are.
struct View {
    int rows = 0, cols = 0;
    std::map<Place, std::pair<int, int>> cells;  // cell code and goal stamp
    std::set<std::pair<Place, Place>> walls;     // the two places an edge wall parts
    std::vector<Sponge> sponges;
};

View viewOf(const LevelDocument& level, int transform) {
    const int rows = level.grid.rows, cols = level.grid.cols;
    const bool transpose = transform & 4, flipRows = transform & 2, flipCols = transform & 1;
    auto place = [&](int r, int c) {
        r = flipRows ? rows - 1 - r : r;
        c = flipCols ? cols - 1 - c : c;
        return transpose ? Place{c, r} : Place{r, c};
    };
    View view;
    view.rows = transpose ? cols : rows;
    view.cols = transpose ? rows : cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) view.cells[place(r, c)] = {level.grid.at(r, c), noPattern};
    for (const GoalPatternData& p : level.goalPatterns)
        view.cells[place(p.row, p.col)].second = p.patternCode;
    constexpr int sideRow[] = {0, -1, 0, 1, 0}, sideCol[] = {0, 0, 1, 0, -1};
    for (const EdgeWallData& w : level.walls)
        if (w.wallCode >= 1 && w.wallCode <= 4)
            view.walls.insert(std::minmax(place(w.row, w.col), place(w.row + sideRow[w.wallCode],
                                                                     w.col + sideCol[w.wallCode])));
    for (std::size_t i = 0; i < level.sponges.size(); ++i) {
        const SpongeData& s = level.sponges[i];
        view.sponges.push_back({place(s.row, s.col), s.colorCode, s.patternCode,
                                level.disableAfterFirstMove == static_cast<int>(i)});
    }
    std::sort(view.sponges.begin(), view.sponges.end());
    return view;
}

std::vector<int> colorsOf(const LevelDocument& level) {
    std::set<int> colors;
    for (int code : level.grid.cells)
        if (code >= CellCode::firstColor) colors.insert(code);
    for (const SpongeData& s : level.sponges) colors.insert(s.colorCode);
    return {colors.begin(), colors.end()};
}

std::vector<int> stampsOf(const LevelDocument& level) {
    std::set<int> stamps;
    for (const GoalPatternData& p : level.goalPatterns) stamps.insert(p.patternCode);
    for (const SpongeData& s : level.sponges)
        if (s.patternCode != noPattern) stamps.insert(s.patternCode);
    return {stamps.begin(), stamps.end()};
}

// Counts the changes from a to b, b's names given a's by the maps, up to two.
int changes(const View& a, const View& b, const std::map<int, int>& color,
            const std::map<int, int>& stamp) {
    auto renamed = [](const std::map<int, int>& names, int code) {
        const auto found = names.find(code);
        return found == names.end() ? code : found->second;
    };
    std::vector<Sponge> sponges;
    for (Sponge s : b.sponges) {
        s.color = renamed(color, s.color);
        s.pattern = renamed(stamp, s.pattern);
        sponges.push_back(s);
    }
    std::sort(sponges.begin(), sponges.end());
    std::vector<Sponge> onlyA, onlyB;
    std::set_difference(a.sponges.begin(), a.sponges.end(), sponges.begin(), sponges.end(),
                        std::back_inserter(onlyA));
    std::set_difference(sponges.begin(), sponges.end(), a.sponges.begin(), a.sponges.end(),
                        std::back_inserter(onlyB));
    std::vector<std::pair<Place, Place>> walls;
    std::set_symmetric_difference(a.walls.begin(), a.walls.end(), b.walls.begin(), b.walls.end(),
                                  std::back_inserter(walls));
    // A sponge moved or repainted is one change.
    int count = static_cast<int>(std::max(onlyA.size(), onlyB.size()) + walls.size());
    for (const auto& [where, cell] : b.cells) {
        if (count > 1) break;
        count +=
            a.cells.at(where) != std::pair{renamed(color, cell.first), renamed(stamp, cell.second)};
    }
    return count;
}
}  // namespace

bool nearCopies(const LevelDocument& a, const LevelDocument& b) {
    const std::vector<int> colorsA = colorsOf(a), stampsA = stampsOf(a);
    const std::vector<int> colorsB = colorsOf(b), stampsB = stampsOf(b);
    if (a.sponges.size() != b.sponges.size() || colorsA.size() != colorsB.size() ||
        stampsA.size() != stampsB.size())
        return false;
    const View viewA = viewOf(a, 0);
    for (int transform = 0; transform < 8; ++transform) {
        const View viewB = viewOf(b, transform);
        if (viewB.rows != viewA.rows || viewB.cols != viewA.cols) continue;
        std::vector<int> colorNames = colorsA;
        do {
            std::map<int, int> color;
            for (std::size_t i = 0; i < colorsB.size(); ++i) color[colorsB[i]] = colorNames[i];
            std::vector<int> stampNames = stampsA;
            do {
                std::map<int, int> stamp;
                for (std::size_t i = 0; i < stampsB.size(); ++i) stamp[stampsB[i]] = stampNames[i];
                if (changes(viewA, viewB, color, stamp) <= 1) return true;
            } while (std::next_permutation(stampNames.begin(), stampNames.end()));
        } while (std::next_permutation(colorNames.begin(), colorNames.end()));
    }
    return false;
}

bool isEdgeRing(const LevelDocument& level) {
    if (level.sponges.size() != 1) return false;
    const int rows = level.grid.rows, cols = level.grid.cols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const bool edge = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
            if (edge != (level.grid.at(r, c) >= CellCode::firstColor)) return false;
        }
    return true;
}

bool isSingleStroke(const LevelDocument& level) {
    return level.sponges.size() == 1 && colorsOf(level).size() == 1;
}
