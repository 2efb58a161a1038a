/*
 * Splits the text into lines and each line into tokens, then copies the numbers into a grid that
 * starts as zeros, so short rows end in zeros. For "1 0 2 " the width is 6 / 2 = 3 and the tokens
 * are 1, 0, 2 and an empty last one.
 */
#include "core/grid_text.h"

#include <charconv>
#include <vector>

#include "core/json_parser.h"

namespace {
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Added even when empty, so there is at least one piece and rows.front() in readGridText is
    // valid.
    pieces.push_back(text.substr(start));
    return pieces;
}

int parseCell(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be a number that fits an int: 12x, +5 and an overflow give 0.
    return error == std::errc() && end == token.data() + token.size() ? value : 0;
}
}  // namespace

IntGrid readGridText(std::string_view text) {
    const std::vector<std::string_view> rows = split(text, '\n');
    const long long cols = static_cast<long long>(rows.front().size() / 2);
    // Checked before the grid is allocated, with the product in long long because it could
    // overflow an int.
    if (static_cast<long long>(rows.size()) * cols > maxGridCells) return {};
    IntGrid grid = IntGrid::filled(static_cast<int>(rows.size()), static_cast<int>(cols), 0);
    for (int r = 0; r < grid.rows; ++r) {
        const std::vector<std::string_view> tokens = split(rows[r], ' ');
        for (std::size_t c = 0; c + 1 < tokens.size() && c < static_cast<std::size_t>(cols); ++c)
            grid.at(r, static_cast<int>(c)) = parseCell(tokens[c]);
    }
    return grid;
}
