/*
 * Runs the solver on one level document and turns the outcome into a report and a line of text.
 * The search result comes first; the par and the warnings are then derived from it and from the
 * same board. Warnings are only added to the report and change neither status nor par.
 */
#include "analysis/solver/solve_report.h"

#include <algorithm>

namespace {
std::string cellList(const std::vector<GridCell>& cells) {
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t i = 0; i < std::min(cells.size(), kShown); ++i) {
        if (i > 0) text += "; ";
        text += "row " + std::to_string(cells[i].row) + ", column " + std::to_string(cells[i].col);
    }
    // Nine cells give eight positions and the ellipsis; the warning's tile count still covers all
    // nine.
    if (cells.size() > kShown) text += "; …";
    return text;
}

std::string tileCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " tile" : " tiles");
}

std::vector<GridCell> tilesWithoutPainter(const LogicalBoard& board) {
    std::vector<GridCell> cells;
    const auto tiles = board.tiles();
    for (std::size_t t = 0; t < tiles.size(); ++t)
        if (board.goalPaintId(static_cast<int>(t)) < 0) cells.push_back(tiles[t].cell);
    return cells;
}
}  // namespace

LevelSolveReport solveLevel(const LevelDocument& document, const SolveOptions& options) {
    const LogicalBoard board(document);
    LevelSolveReport report;
    report.result = solve(board, options);
    if (report.result.status == SolveStatus::Solved)
        report.par = static_cast<int>(report.result.moves.size());

    // Par stays -1 unless the search solved the level, so an unsolved one gets neither of these
    // two warnings.
    if (report.par == 0) report.warnings.push_back("solved before any swipe");
    if (report.par == 1) report.warnings.push_back("solved by its first swipe");
    // Read from the board alone, so this warning appears even when the search stopped at a limit.
    if (const auto cells = tilesWithoutPainter(board); !cells.empty())
        report.warnings.push_back("no sponge carries the goal colour and pattern of " +
                                  tileCount(cells.size()) + ": " + cellList(cells));
    // The solver fills this list only for an unsolvable level; a tile can appear in both this
    // warning and the one before.
    if (const auto& cells = report.result.unreachableTiles; !cells.empty())
        report.warnings.push_back("no sponge can reach " + tileCount(cells.size()) + ": " +
                                  cellList(cells));
    return report;
}

std::string solveSummary(const SolveResult& result) {
    const std::string states = std::to_string(result.states);
    switch (result.status) {
        case SolveStatus::Solved:
            return "solvable, par " + std::to_string(result.moves.size()) + " (" + states +
                   " states)";
        case SolveStatus::Unsolvable:
            return "unsolvable (all " + states + " reachable states seen)";
        case SolveStatus::Unknown:
            return "unknown: the " + std::string(result.limitName()) + " limit was reached after " +
                   states + " states";
    }
    // Reached only by a status outside the cases above.
    return {};
}
