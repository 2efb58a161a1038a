/*
 * Climbs from a random recipe toward a level that meets the asked options. generateAttempt draws a
 * first recipe, then keeps changing a copy of the best one; evaluate turns a recipe into a
 * document, solves it and gives it a Score, and the climb moves to the copy unless it scores
 * lower. The random choices come from one Dice passed by reference, so adding, dropping or
 * reordering a draw changes the level a seed gives. checkGeneratorOptions is a separate call: the
 * climb does not run it and relies on its ranges.
 */
#include "analysis/generator/puzzle_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "analysis/generator/palettes.h"
#include "analysis/generator/recipe.h"
#include "analysis/measures/level_measures.h"
#include "core/logical_board.h"

// Sections: random choices; a first recipe; changes to a recipe; scoring; the climb.

namespace {
constexpr int kMaxSide = 30;
constexpr int kMaxSponges = 8;
constexpr int kPlayTries = 24;  // random picks to find one swipe that moves
constexpr std::uint64_t kProofFactor = 16;

// std::mt19937_64 is fully specified, and `below` uses no library distribution, so a seed gives
// the same level everywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    int below(int n) {
        // For n of 1 or less the answer is 0 without a draw, so a choice from one item leaves the
        // sequence where it was. An empty list gives 0 as well, so callers that use the result as
        // an index must rule that out first.
        return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n));
    }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937_64 engine_;
};

// Cells are stored row by row: with 8 columns, index 19 is row 2, column 3.
GridCell cellOf(const IntGrid& grid, int index) {
    return {index / grid.cols, index % grid.cols};
}

bool spongeOn(const Recipe& recipe, GridCell cell) {
    return std::any_of(recipe.sponges.begin(), recipe.sponges.end(),
                       [&](const SpongeData& s) { return s.row == cell.row && s.col == cell.col; });
}

// A floor cell without a sponge, or nothing when the floor is full.
std::optional<GridCell> freeFloorCell(const Recipe& recipe, Dice& dice) {
    std::vector<GridCell> cells;
    for (int i = 0; i < static_cast<int>(recipe.floor.cells.size()); ++i) {
        const GridCell cell = cellOf(recipe.floor, i);
        // Wall blocks and unpaintable cells are passed over, so a sponge starts on plain floor;
        // toggleCell keeps it that way later.
        if (recipe.floor.cells[i] == CellCode::firstColor && !spongeOn(recipe, cell))
            cells.push_back(cell);
    }
    if (cells.empty()) return std::nullopt;
    return cells[static_cast<std::size_t>(dice.below(static_cast<int>(cells.size())))];
}

// The swipe may move nothing on the board; randomPlay tests for that, while changed() leaves it to
// the replay to skip. The braces evaluate left to right, so the sponge is drawn before the
// direction.
SpongeMove randomMove(const Recipe& recipe, Dice& dice) {
    return {dice.below(static_cast<int>(recipe.sponges.size())),
            static_cast<MOVE_DIRECTION>(dice.below(4))};
}

EdgeWallData randomEdgeWall(const IntGrid& floor, Dice& dice) {
    const GridCell cell = cellOf(floor, dice.below(static_cast<int>(floor.cells.size())));
    // Sides are numbered 1 to 4. The same wall can be drawn twice, as nothing here looks at the
    // walls already placed.
    return {cell.row, cell.col, 1 + dice.below(4)};
}

// The result is an index into recipe.patterns, not a PatternEnum value, so the patterns must be
// chosen before a sponge gets one.
int randomPattern(const Recipe& recipe, Dice& dice) {
    return dice.chance(50) ? noPattern : dice.below(static_cast<int>(recipe.patterns.size()));
}

// --- a first recipe ---

void scatter(IntGrid& floor, int code, int count, Dice& dice) {
    for (int i = 0; i < count; ++i)
        floor.cells[static_cast<std::size_t>(dice.below(static_cast<int>(floor.cells.size())))] =
            code;
}

std::vector<SpongeMove> randomPlay(const Recipe& recipe, int length, Dice& dice) {
    // The board advances with each accepted swipe, so a pick is tested from the position the
    // earlier ones left.
    LogicalBoard board(playedDocument(recipe));
    std::vector<SpongeMove> play;
    for (int i = 0; i < length; ++i)
        for (int attempt = 0; attempt < kPlayTries; ++attempt) {
            const SpongeMove move = randomMove(recipe, dice);
            if (!board.applySwipe(move.sponge, move.direction)) continue;
            play.push_back(move);
            break;
        }
    // Can be shorter than `length`: a step whose picks all fail to move a sponge adds nothing.
    return play;
}

std::optional<Recipe> firstRecipe(const GeneratorOptions& options, Dice& dice) {
    Recipe recipe;
    const int cells = options.rows * options.cols;
    recipe.floor = IntGrid::filled(options.rows, options.cols, CellCode::firstColor);
    if (options.walls) {
        // On an 8x8 grid this is 64 / 14 = 4 draws for wall blocks, then 64 / 24 = 2 edge walls;
        // on a grid under 14 cells both come to 0.
        scatter(recipe.floor, CellCode::wallBlock, cells / 14, dice);
        for (int i = 0; i < cells / 24; ++i)
            recipe.walls.push_back(randomEdgeWall(recipe.floor, dice));
    }
    if (options.unpaintable)
        scatter(recipe.floor, CellCode::unpaintable, std::max(1, cells / 16), dice);

    recipe.colors = dice.pick(palettesOfSize(options.colors));
    if (options.patterns) {
        std::vector<PatternEnum> all;
        for (int p = 1; p <= patternEnumCount; ++p) all.push_back(static_cast<PatternEnum>(p));
        // With three or more sponges there are one or two stamps, otherwise one. Erasing the
        // chosen stamp from `all` keeps two from being the same.
        for (int count = options.sponges >= 3 ? 1 + dice.below(2) : 1; count > 0; --count) {
            const auto chosen = all.begin() + dice.below(static_cast<int>(all.size()));
            recipe.patterns.push_back(*chosen);
            all.erase(chosen);
        }
    }
    for (int k = 0; k < options.sponges; ++k) {
        const std::optional<GridCell> cell = freeFloorCell(recipe, dice);
        if (!cell) return std::nullopt;
        const int pattern = options.patterns ? randomPattern(recipe, dice) : noPattern;
        // Colours are dealt in turn: three sponges with two colours get firstColor, firstColor +
        // 1, firstColor. As colours may not outnumber sponges, each one has a sponge.
        recipe.sponges.push_back(
            {cell->row, cell->col, CellCode::firstColor + k % options.colors, pattern});
    }
    // randomPattern may have given every sponge noPattern, so one sponge is set to the first stamp
    // to make sure the recipe starts with one in use.
    if (options.patterns)
        recipe.sponges[static_cast<std::size_t>(dice.below(options.sponges))].patternCode = 0;
    if (options.oneMove) recipe.oneMoveSponge = dice.below(options.sponges);
    // Comes last because randomPlay builds its board from the recipe, which needs its floor, walls
    // and sponges by then. The length leaves room for swipes that a shortest solution saves:
    // minPar 2 with three sponges asks for 3 to 10.
    recipe.play =
        randomPlay(recipe, options.minPar + 1 + dice.below(2 * options.sponges + 2), dice);
    return recipe;
}

// --- changes to a recipe ---

void toggleCell(Recipe& recipe, int code, Dice& dice) {
    const int index = dice.below(static_cast<int>(recipe.floor.cells.size()));
    int& cell = recipe.floor.cells[static_cast<std::size_t>(index)];
    // A sponge's cell stays plain floor; the change then does nothing and the climb spends a step
    // on it.
    if (spongeOn(recipe, cellOf(recipe.floor, index))) return;
    // A cell that holds the other code is overwritten with `code`, not cleared.
    cell = cell == code ? CellCode::firstColor : code;
}

// Makes one random change to a copy, so the caller's recipe survives if the result scores worse.
// The number of sponges, their colours and the list of stamps stay as firstRecipe made them, which
// is why options.sponges can serve as the index range below. Some draws change nothing, such as a
// wall change when walls were not asked.
Recipe changed(const Recipe& recipe, const GeneratorOptions& options, Dice& dice) {
    Recipe next = recipe;
    std::vector<SpongeMove>& play = next.play;
    switch (dice.below(8)) {
        // Two of the eight cases replace a swipe, so that change comes up twice as often as any
        // other.
        case 0:
        case 1:
            if (!play.empty())
                play[static_cast<std::size_t>(dice.below(static_cast<int>(play.size())))] =
                    randomMove(next, dice);
            break;
        case 2:
            play.insert(play.begin() + dice.below(static_cast<int>(play.size()) + 1),
                        randomMove(next, dice));
            break;
        case 3:
            // The last swipe is never removed, since a run without swipes would paint nothing.
            if (play.size() > 1)
                play.erase(play.begin() + dice.below(static_cast<int>(play.size())));
            break;
        case 4:
            if (const std::optional<GridCell> cell = freeFloorCell(next, dice)) {
                SpongeData& sponge =
                    next.sponges[static_cast<std::size_t>(dice.below(options.sponges))];
                sponge.row = cell->row;
                sponge.col = cell->col;
            }
            break;
        case 5:
            if (options.walls) toggleCell(next, CellCode::wallBlock, dice);
            if (options.unpaintable) toggleCell(next, CellCode::unpaintable, dice);
            break;
        case 6:
            if (options.walls) {
                // An empty list goes straight to adding a wall, without the draw for the even
                // choice.
                if (!next.walls.empty() && dice.chance(50))
                    next.walls.erase(next.walls.begin() +
                                     dice.below(static_cast<int>(next.walls.size())));
                else
                    next.walls.push_back(randomEdgeWall(next.floor, dice));
            }
            break;
        case 7:
            if (options.patterns)
                next.sponges[static_cast<std::size_t>(dice.below(options.sponges))].patternCode =
                    randomPattern(next, dice);
            break;
    }
    return next;
}

// --- scoring ---

// How many of the grid's four sides the picture touches: a picture that fills its grid looks
// like a level, not a scribble in a corner.
int sidesTouched(const IntGrid& grid) {
    auto anyTile = [&](int r0, int r1, int c0, int c1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (grid.at(r, c) >= CellCode::firstColor) return 1;
        return 0;
    };
    const int lastRow = grid.rows - 1, lastCol = grid.cols - 1;
    // A corner tile counts for both of its sides, so a single tile in a corner of a larger grid
    // gives 2.
    return anyTile(0, 0, 0, lastCol) + anyTile(lastRow, lastRow, 0, lastCol) +
           anyTile(0, lastRow, 0, 0) + anyTile(0, lastRow, lastCol, lastCol);
}

int tileCount(const IntGrid& grid) {
    return static_cast<int>(std::count_if(grid.cells.begin(), grid.cells.end(),
                                          [](int code) { return code >= CellCode::firstColor; }));
}

// How many asked features the level does not really use: a wall that stands beside the picture,
// an unpaintable cell that is crossed, a goal stamp, a solution that spends the one-move sponge.
int missingFeatures(const LevelDocument& document, const SolveResult& result,
                    const GeneratorOptions& options) {
    // The document is checked, not the recipe, because realise drops walls that have no effect and
    // cells that are never reached.
    const auto& cells = document.grid.cells;
    auto holds = [&](int code) {
        return std::find(cells.begin(), cells.end(), code) != cells.end();
    };
    const bool oneMoveUsed = std::any_of(
        result.moves.begin(), result.moves.end(),
        [&](const SpongeMove& move) { return document.disableAfterFirstMove == move.sponge; });
    return (options.walls && !holds(CellCode::wallBlock) && document.walls.empty()) +
           (options.unpaintable && !holds(CellCode::unpaintable)) +
           (options.patterns && document.goalPatterns.empty()) + (options.oneMove && !oneMoveUsed);
}

// How far the par is outside the asked range: 0 inside, negative outside.
int parFit(int par, const GeneratorOptions& options) {
    // With minPar 5 and maxPar 8, a par of 3 gives -2 and a par of 10 gives -2 as well; 0 is the
    // best value.
    if (par < options.minPar) return par - options.minPar;
    if (options.maxPar > 0 && par > options.maxPar) return options.maxPar - par;
    return 0;
}

bool hasDifficultyTargets(const GeneratorOptions& options) {
    // For the rates 0 is a real target and only a negative value asks nothing; for the solution
    // count 0 asks nothing.
    return options.minDeadEndRate >= 0 || options.maxFirstDeadEndRate >= 0 ||
           options.maxRandomWinRate >= 0 || options.minGreedyWinRate >= 0 ||
           options.maxGreedyWinRate >= 0 || options.maxShortestSolutions > 0;
}

// In order of weight: the par (toward the asked range), the asked features, the sides of the
// grid the picture touches, how much of the grid it covers (up to the asked share), then how
// near the difficulty targets are, in hundredths (measured only once all else is met).
struct Score {
    // The default score ranks a candidate without a usable search result below those that miss the
    // par by less than 1000.
    int par = -1000;
    int features = 0;
    int sides = 0;
    int fillPercent = 0;
    // Stands for "not measured", and keeps a candidate from equalling goalScore until its targets
    // are known.
    int targets = -1000;
    // Compares the fields in the order they are declared, so moving a field changes what the climb
    // values most.
    auto operator<=>(const Score&) const = default;
};

// A candidate whose search ran out of states is scored by the par it has at least: such a
// candidate is often the hardest, and dropping it would hold every climb below the limit. It
// stays short of the goal until a longer search proves its par.
Score scoreOf(const LevelDocument& document, const SolveResult& result,
              const GeneratorOptions& options) {
    const bool limited = result.status == SolveStatus::Unknown && !result.timedOut;
    if (result.status != SolveStatus::Solved && !limited) return {};
    const IntGrid& grid = document.grid;
    // A search that found nothing within 6 swipes shows a par of at least 7.
    const int par = limited ? result.noSolutionWithin + 1 : static_cast<int>(result.moves.size());
    const int fit = parFit(par, options);
    // The -1 holds an unproven par below the goal even when it lies in the asked range. The fill
    // is capped at the asked share, so more coverage earns nothing: with 40 asked, 20 tiles of 64
    // score 31 and 30 tiles score 40, not 46.
    return {limited ? std::min(fit, -1) : fit, -missingFeatures(document, result, options),
            sidesTouched(grid),
            std::min(100 * tileCount(grid) / static_cast<int>(grid.cells.size()),
                     options.minFillPercent),
            -1000};
}

// Each field is the highest value scoreOf and measureTargets can give, so no score passes the goal
// and goodEnough can test for equality.
Score goalScore(const GeneratorOptions& options) {
    return {0, 0, 4, options.minFillPercent, 0};
}

struct Candidate {
    Recipe recipe;
    LevelDocument document;
    SolveResult result;
    Score score;
    std::optional<LevelMeasures> measures;
};

// Measuring costs many solves, so only a candidate that meets everything else is measured.
void measureTargets(Candidate& candidate, const GeneratorOptions& options) {
    Score rest = candidate.score;
    // Sets the one field still unknown to its goal value, so the comparison below covers
    // everything else.
    rest.targets = 0;
    if (!hasDifficultyTargets(options) || rest != goalScore(options)) return;
    MeasureOptions measureOptions;
    measureOptions.graphStates = options.solveOptions.maxStates;
    measureOptions.maxStates = options.solveOptions.maxStates;
    candidate.measures = measureLevel(LogicalBoard(candidate.document), measureOptions);
    // Without measures the targets field stays at -1000, below what a near miss would get.
    if (!candidate.measures) return;
    double miss = 0;
    // Misses add up, and a met target adds 0 and cannot make up for another. Index 1 is the
    // dead-end rate after three random swipes, index 0 the one after the first.
    if (options.minDeadEndRate >= 0)
        miss += std::max(0.0, options.minDeadEndRate - candidate.measures->deadEndRate[1]);
    if (options.maxFirstDeadEndRate >= 0)
        miss += std::max(0.0, candidate.measures->deadEndRate[0] - options.maxFirstDeadEndRate);
    if (options.maxRandomWinRate >= 0)
        miss += std::max(0.0, candidate.measures->randomWinRate - options.maxRandomWinRate);
    if (options.minGreedyWinRate >= 0)
        miss += std::max(0.0, options.minGreedyWinRate - candidate.measures->greedyWinRate);
    if (options.maxGreedyWinRate >= 0)
        miss += std::max(0.0, candidate.measures->greedyWinRate - options.maxGreedyWinRate);
    // Tenfold too many solutions weighs as much as missing a share by a half; none counted means
    // too many layers to count them.
    const std::uint64_t solutions = candidate.measures->shortestSolutions == 0
                                        ? measureOptions.solutionCountBound
                                        : candidate.measures->shortestSolutions;
    // With at most 5 asked, 50 solutions add 0.5 * log10(10) = 0.5, or 50 points off the score.
    if (options.maxShortestSolutions > 0 && solutions > options.maxShortestSolutions)
        miss += 0.5 * std::log10(static_cast<double>(solutions) /
                                 static_cast<double>(options.maxShortestSolutions));
    // A total miss of 0.12 becomes -12; one below 0.005 rounds to 0 and counts as met.
    candidate.score.targets = -static_cast<int>(std::lround(miss * 100));
}

bool pastDeadline(const GeneratorOptions& options) {
    // False when no deadline is set. With one, how far a climb gets depends on the speed of the
    // machine as well as on the seed.
    return options.deadline && std::chrono::steady_clock::now() >= *options.deadline;
}

// A candidate that outgrew the climb's states limit while its par may already be long enough is
// searched again, with kProofFactor times the states and no later than the deadline.
SolveResult solveCandidate(const LogicalBoard& board, const GeneratorOptions& options) {
    SolveResult result = solve(board, options.solveOptions);
    const bool limited = result.status == SolveStatus::Unknown && !result.timedOut;
    // The longer search is skipped when the first one was conclusive or timed out, or when the par
    // it shows so far is still below minPar.
    if (!limited || result.noSolutionWithin + 1 < options.minPar || pastDeadline(options))
        return result;
    SolveOptions proof = options.solveOptions;
    // Needs a limit above 0, which generateAttempt fills in first: an 8x8 grid goes from 256,000
    // states to 4,096,000.
    proof.maxStates *= kProofFactor;
    if (options.deadline) {
        const std::chrono::duration<double> left =
            *options.deadline - std::chrono::steady_clock::now();
        proof.timeoutSeconds =
            proof.timeoutSeconds > 0 ? std::min(proof.timeoutSeconds, left.count()) : left.count();
    }
    // A proof cut short by the deadline says less than the first search did.
    SolveResult proven = solve(board, proof);
    return proven.timedOut ? result : proven;
}

// The steps depend on one another: the document comes from the recipe, the result from the
// document, the score from both, and measuring reads the score.
Candidate evaluate(Recipe recipe, const GeneratorOptions& options) {
    Candidate candidate{std::move(recipe), {}, {}, {}, {}};
    candidate.document = realise(candidate.recipe);
    candidate.result = solveCandidate(LogicalBoard(candidate.document), options);
    candidate.score = scoreOf(candidate.document, candidate.result, options);
    if (hasDifficultyTargets(options))
        measureTargets(candidate, options);
    else
        candidate.score.targets = 0;
    return candidate;
}

bool goodEnough(const Candidate& candidate, const GeneratorOptions& options) {
    return candidate.score == goalScore(options);
}

// Only one feature is named, the first that matches: a level with walls and stamps is tagged
// "stamps".
std::string featureTag(const GeneratorOptions& options) {
    if (options.oneMove) return "one-move";
    if (options.patterns) return "stamps";
    if (options.unpaintable) return "gaps";
    if (options.walls) return "walls";
    return std::to_string(options.colors) + (options.colors == 1 ? "-colour" : "-colours");
}
}  // namespace

// Reports only the first problem found. Later tests build on earlier ones, such as the sponge
// limit on a valid grid size.
std::string checkGeneratorOptions(const GeneratorOptions& options) {
    if (options.rows < 2 || options.cols < 2 || options.rows > kMaxSide || options.cols > kMaxSide)
        return "the size must be from 2x2 to " + std::to_string(kMaxSide) + "x" +
               std::to_string(kMaxSide);
    if (options.sponges < 1 || options.sponges > kMaxSponges)
        return "--sponges must be from 1 to " + std::to_string(kMaxSponges);
    // Leaves floor for placing and moving sponges: a 2x2 grid takes at most two.
    if (options.sponges > options.rows * options.cols / 2)
        return "too many sponges for the grid: at most half of the cells";
    if (options.colors < 1 || options.colors > maxPaletteSize)
        return "--colors must be from 1 to " + std::to_string(maxPaletteSize);
    // Sponges take the colours in turn, so any colour beyond their number would go unused.
    if (options.colors > options.sponges) return "--colors cannot exceed --sponges";
    if (options.minPar < 1) return "--min-par must be at least 1";
    if (options.maxPar != 0 && options.maxPar < options.minPar)
        return "--max-par cannot be below --min-par";
    // Negative rates pass, since they mean that nothing is asked.
    if (options.minDeadEndRate > 1 || options.maxFirstDeadEndRate > 1 ||
        options.maxRandomWinRate > 1 || options.minGreedyWinRate > 1 ||
        options.maxGreedyWinRate > 1)
        return "a rate target must be a share from 0 to 1";
    if (options.maxGreedyWinRate >= 0 && options.minGreedyWinRate > options.maxGreedyWinRate)
        return "--min-greedy cannot exceed --max-greedy";
    if (options.minFillPercent < 0 || options.minFillPercent > 100)
        return "the picture's share of the grid must be from 0 to 100 percent";
    if (options.climbSteps < 0) return "the climb cannot have a negative number of steps";
    return {};
}

std::uint64_t stateLimitFor(int rows, int cols) {
    // The floor of 200,000 holds up to 50 cells; above that the limit grows with the area, so 8x8
    // gives 256,000 and 30x30 gives 3,600,000.
    return std::max<std::uint64_t>(
        200'000,
        std::uint64_t{4'000} * static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols));
}

GenerationAttempt generateAttempt(const GeneratorOptions& asked, std::uint64_t seed) {
    GeneratorOptions options = asked;
    if (options.solveOptions.maxStates == 0)
        options.solveOptions.maxStates = stateLimitFor(options.rows, options.cols);
    Dice dice(seed);
    std::optional<Recipe> first = firstRecipe(options, dice);
    // No room for the sponges: the empty attempt has both `solved` and `metTargets` false.
    if (!first) return {};
    Candidate best = evaluate(std::move(*first), options);
    // A climb that still gains goes on: a long par is reached in many small gains.
    for (int stale = 0;
         stale < options.climbSteps && !goodEnough(best, options) && !pastDeadline(options);
         ++stale) {
        Candidate next = evaluate(changed(best.recipe, options, dice), options);
        // The loop's increment turns -1 into 0, so climbSteps counts tries since the last gain:
        // with 80, a gain on try 50 allows 80 more. A tie does not reset it, or flat ground could
        // keep the climb going without end. This test must stay ahead of the move, which replaces
        // the score it compares with.
        if (next.score > best.score) stale = -1;
        // Ties move too, so the climb can cross flat ground.
        if (next.score >= best.score) best = std::move(next);
    }

    GenerationAttempt attempt;
    attempt.solved = best.result.status == SolveStatus::Solved;
    // Stricter than `solved`: a solvable level can still miss the par, the features, the fill or
    // the difficulty targets.
    attempt.metTargets = goodEnough(best, options);
    GeneratedLevel& level = attempt.best;
    level.document = std::move(best.document);
    level.document.tag = featureTag(options);
    level.solution = std::move(best.result.moves);
    level.states = best.result.states;
    // Present only if the best candidate met everything else and was measured; otherwise the level
    // keeps its default values.
    if (best.measures) {
        level.deadEndRate = best.measures->deadEndRate[1];
        level.randomWinRate = best.measures->randomWinRate;
        level.shortestSolutions = best.measures->shortestSolutions;
        level.score = best.measures->score;
        level.greedyWinRate = best.measures->greedyWinRate;
        level.playerDifficulty = best.measures->playerDifficulty;
    }
    return attempt;
}

std::optional<GeneratedLevel> generateLevel(const GeneratorOptions& options, std::uint64_t seed) {
    GenerationAttempt attempt = generateAttempt(options, seed);
    // A solvable level that misses a target is dropped here; generateAttempt is the call that
    // still hands it back.
    if (!attempt.metTargets) return std::nullopt;
    // The explicit move is needed because a member of a local object is not moved automatically on
    // return.
    return std::move(attempt.best);
}
