// The pack's difficulty curve, so that it cannot slide back: the stored measures of every level
// (tests/pack/pack_curve.json, written by scripts/make_pack) hold the curve's rules, and a fresh
// measure of a sample of levels gives the stored figures again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "analysis/measures/level_measures.h"
#include "analysis/solver/level_versions.h"
#include "analysis/solver/solver.h"
#include "core/level_files.h"
#include "pack/level_likeness.h"
#include "platform/json/json.h"

namespace {
namespace fs = std::filesystem;

// Both paths come from macros set by the build, so the tests read the source tree's levels
// whatever the working directory is.
const fs::path levelsFolder = fs::path(DAUB_SOURCE_ASSETS) / "Resources" / "Levels";
const fs::path curveFile = fs::path(PACK_CURVE_FILE);

constexpr std::size_t forgivingLevels = 8;
constexpr std::size_t luckFreeFrom = 19;  // from level 20 on
constexpr double mostRandomWins = 0.3;
constexpr double hardDeadEnds = 0.3;
constexpr std::uint64_t mostShortestSolutions = 5000;
constexpr std::size_t period = 10;  // every tenth place of the road is a hard slot
constexpr std::size_t openingSingleStrokes = 6;
constexpr int longPar = 11;  // a level this long that following the picture wins is busy work
constexpr double mostLongGreedyWins = 0.5;
constexpr const char* oneMoveTag = "one-move";
constexpr std::size_t forgivingOneMoveLevels = 3;

// An unreadable file fails the running test but still yields an empty document, so a loop over
// many levels goes on and reports each bad file.
LevelDocument readLevel(const fs::path& path) {
    const std::optional<std::string> text = readLevelFile(path).text;
    if (!text) {
        ADD_FAILURE() << path << " cannot be read";
        return {};
    }
    return readLevelDocument(*text).document;
}

// One level's stored figures. `alternative` stays empty for a level that has no harder version,
// and several tests use that as the sign of whether one exists.
struct CurveEntry {
    std::string file;
    std::string tag;
    LevelMeasures base;
    std::optional<LevelMeasures> alternative;
};

LevelMeasures measuresFrom(const Json& json) {
    LevelMeasures m;
    m.par = json.at("par").get<int>();
    m.shortestSolutions = json.at("shortestSolutions").get<std::uint64_t>();
    for (std::size_t i = 0; i < m.deadEndRate.size(); ++i)
        m.deadEndRate[i] = json.at("deadEndRate").at(i).get<double>();
    for (std::size_t i = 0; i < m.undecidedRate.size(); ++i)
        m.undecidedRate[i] = json.at("undecidedRate").at(i).get<double>();
    m.randomWinRate = json.at("randomWinRate").get<double>();
    m.score = json.at("score").get<double>();
    m.greedyWinRate = json.at("greedyWinRate").get<double>();
    m.greedySwipes = json.at("greedySwipes").get<double>();
    const Json& steps = json.at("counterIntuitiveSteps");
    m.counterIntuitiveSteps = steps.is_null() ? -1 : steps.get<int>();
    m.playerDifficulty = json.at("playerDifficulty").get<double>();
    return m;
}

struct Curve {
    std::vector<CurveEntry> main, hard;
};

// Reads the curve once, at the first call, and shares it with all the tests. That first call comes
// while the parameters of `FreshMeasure` are being made, before a test runs, so a missing or
// malformed file gives an empty curve here and is reported by the first test's assertion instead.
const Curve& storedCurve() {
    static const Curve curve = [] {
        Curve read;
        const std::optional<std::string> text = readLevelFile(curveFile).text;
        if (!text) return read;
        const JsonReadResult json = readJson(*text);
        if (!json) return read;
        for (auto [list, entries] : {std::pair{"main", &read.main}, {"hard", &read.hard}})
            for (const Json& entry : json.value.at(list)) {
                CurveEntry e{entry.at("file").get<std::string>(),
                             entry.at("tag").get<std::string>(), measuresFrom(entry), std::nullopt};
                if (entry.contains("alternative"))
                    e.alternative = measuresFrom(entry.at("alternative"));
                entries->push_back(e);
            }
        return read;
    }();
    return curve;
}

// The one-move group's first level teaches the one-move sponge.
bool isTeachingLevel(const std::vector<CurveEntry>& main, std::size_t i) {
    return main[i].tag == oneMoveTag && (i == 0 || main[i - 1].tag != oneMoveTag);
}

// Spearman's rank correlation between place and value: 1 when the values rise all the way, -1 when
// they fall all the way. For {1, 3, 2} the order is 0, 2, 1, the differences are 0, -1 and 1, and
// the result is 1 - 6 * 2 / (3 * 8) = 0.5. It needs at least two values, since one would divide
// zero by zero.
double rankCorrelationWithPlace(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability matters for ties: equal scores keep their place order and so count as no disorder.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    double sum = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        // Both are converted before subtracting because unsigned values would wrap around when the
        // place is larger than the rank.
        const double d = static_cast<double>(rank) - static_cast<double>(order[rank]);
        sum += d * d;
    }
    const double n = static_cast<double>(values.size());
    return 1 - 6 * sum / (n * (n * n - 1));
}

TEST(PackCurve, NamesEveryLevelOfTheListsInOrder) {
    const Curve& curve = storedCurve();
    // The other tests loop over the curve, and some would pass on an empty one; this is where a
    // missing file is named.
    ASSERT_FALSE(curve.main.empty()) << curveFile << " is missing or unreadable";
    for (auto [list, entries] :
         {std::pair{"MAIN_LEVELS", &curve.main}, {"HARD_LEVELS", &curve.hard}}) {
        const std::vector<fs::path> files = levelFilesIn(levelsFolder / list).files;
        // The sizes must match before the loop, which uses one index for both the files and the
        // stored entries.
        ASSERT_EQ(files.size(), entries->size()) << list;
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].filename(), (*entries)[i].file);
            const LevelDocument level = readLevel(files[i]);
            EXPECT_EQ(level.tag.value_or(""), (*entries)[i].tag) << files[i];
            // Both sides are true when there is no alternative, so this catches one added to or
            // removed from a level without storing the curve again.
            EXPECT_EQ(level.alternatives.empty(), !(*entries)[i].alternative) << files[i];
        }
    }
    EXPECT_GE(curve.main.size(), 100u);
    EXPECT_GE(curve.hard.size(), 20u);
}

// Inside a tag the levels rise in what a player feels: the one-move group's teaching level, then
// those random swiping still wins often (easy for anyone), then the rest, each part in rising
// player-side difficulty. Over the list, no ten are easier on average than the ten before.
TEST(PackCurve, PlayerSideDifficultyRisesThroughTheMainListOneIdeaAtATime) {
    const std::vector<CurveEntry>& main = storedCurve().main;
    ASSERT_GE(main.size(), 2u);
    std::vector<double> difficulties, scores;
    std::set<std::string> finishedTags;
    const auto lucky = [&](std::size_t i) { return main[i].base.randomWinRate > mostRandomWins; };
    for (std::size_t i = 0; i < main.size(); ++i) {
        difficulties.push_back(main[i].base.playerDifficulty);
        scores.push_back(main[i].base.score);
        if (i == 0 || main[i].tag == main[i - 1].tag) {
            const bool teaching = i > 0 && isTeachingLevel(main, i - 1);
            if (i > 0 && !teaching) {
                EXPECT_FALSE(lucky(i) && !lucky(i - 1))
                    << main[i].file << ": luck wins it, but not the level before it in "
                    << main[i].tag;
                if (lucky(i) == lucky(i - 1)) {
                    EXPECT_GE(main[i].base.playerDifficulty, main[i - 1].base.playerDifficulty)
                        << main[i].file << ": the player-side difficulty dips inside the tag "
                        << main[i].tag;
                }
            }
            continue;
        }
        finishedTags.insert(main[i - 1].tag);
        EXPECT_FALSE(finishedTags.count(main[i].tag))
            << main[i].file << ": " << main[i].tag << " comes back after another idea";
    }
    EXPECT_GE(rankCorrelationWithPlace(difficulties), 0.9);
    EXPECT_GE(rankCorrelationWithPlace(scores), 0.85) << "the score, the second key";
    double before = 0;
    for (std::size_t first = 0; first < main.size(); first += period) {
        const std::size_t last = std::min(main.size(), first + period);
        const double mean =
            std::accumulate(difficulties.begin() + first, difficulties.begin() + last, 0.0) /
            static_cast<double>(last - first);
        EXPECT_GE(mean, before) << "main levels " << first + 1 << " to " << last;
        before = mean;
    }
}

// From level 20 on luck does not win, but for the one-move group's teaching level, which shows a
// wrong use and forgives a first try; a long level is not won by following the picture.
TEST(PackCurve, LuckDoesNotWinAndSolutionsAreFew) {
    const Curve& curve = storedCurve();
    for (std::size_t i = luckFreeFrom; i < curve.main.size(); ++i)
        if (!isTeachingLevel(curve.main, i)) {
            EXPECT_LE(curve.main[i].base.randomWinRate, mostRandomWins) << curve.main[i].file;
        }
    for (const std::vector<CurveEntry>* list : {&curve.main, &curve.hard})
        for (const CurveEntry& entry : *list)
            for (const LevelMeasures* m :
                 {&entry.base, entry.alternative ? &*entry.alternative : nullptr}) {
                if (!m) continue;
                EXPECT_LE(m->shortestSolutions, mostShortestSolutions) << entry.file;
                EXPECT_GE(m->shortestSolutions, 1u) << entry.file;
                EXPECT_FALSE(m->par >= longPar && m->greedyWinRate >= mostLongGreedyWins)
                    << entry.file << ": busy work, the greedy player wins it";
            }
}

// A skilled player's version is longer, scores higher and is no easier for the greedy player.
TEST(PackCurve, AQuarterOfTheMainLevelsHaveAHarderAlternative) {
    std::size_t alternatives = 0;
    for (const CurveEntry& entry : storedCurve().main) {
        if (!entry.alternative) continue;
        ++alternatives;
        EXPECT_GT(entry.alternative->score, entry.base.score) << entry.file;
        EXPECT_GT(entry.alternative->par, entry.base.par) << entry.file;
        EXPECT_LE(entry.alternative->greedyWinRate, entry.base.greedyWinRate) << entry.file;
        EXPECT_GE(entry.alternative->playerDifficulty, entry.base.playerDifficulty) << entry.file;
    }
    EXPECT_GE(alternatives * 4, storedCurve().main.size());
}

// Hard level k is played between main levels 9k + 8 and 9k + 9 (counted from 0): it must be
// harder for a player than the ten main levels around its slot, or than the list's last ten once
// the road has gone past the list.
TEST(PackCurve, HardLevelsHaveDeadEndsAndOutdoTheMainLevelsAroundThem) {
    const Curve& curve = storedCurve();
    ASSERT_GE(curve.main.size(), period);
    for (std::size_t k = 0; k < curve.hard.size(); ++k) {
        const CurveEntry& hard = curve.hard[k];
        EXPECT_GE(hard.base.deadEndRate[1], hardDeadEnds) << hard.file;
        EXPECT_LE(hard.base.randomWinRate, mostRandomWins) << hard.file;
        if (k > 0) {
            EXPECT_GE(hard.base.playerDifficulty, curve.hard[k - 1].base.playerDifficulty)
                << hard.file;
        }
        const std::size_t last = std::min(curve.main.size(), (period - 1) * k + period);
        for (std::size_t i = last - period; i < last; ++i)
            EXPECT_GT(hard.base.playerDifficulty, curve.main[i].base.playerDifficulty)
                << hard.file << " is not harder than main " << curve.main[i].file;
    }
}

struct FirstSwipes {
    int moving = 0;    // first swipes that move a sponge
    int solvable = 0;  // of those, the ones that leave the level solvable
};

// Exact, not sampled: every first swipe, solved.
FirstSwipes firstSwipesOf(const LevelDocument& level) {
    const LogicalBoard start(level);
    FirstSwipes swipes;
    for (int sponge = 0; sponge < start.spongeCount(); ++sponge)
        for (MOVE_DIRECTION direction : allMoveDirections) {
            LogicalBoard board = start;
            if (!board.applySwipe(sponge, direction)) continue;
            ++swipes.moving;
            swipes.solvable += solve(board).status == SolveStatus::Solved;
        }
    return swipes;
}

// At least half of the first swipes that move a sponge leave the level solvable.
TEST(PackCurve, FirstLevelsForgiveTheFirstSwipe) {
    const std::vector<fs::path> main = levelFilesIn(levelsFolder / "MAIN_LEVELS").files;
    for (std::size_t i = 0; i < std::min(forgivingLevels, main.size()); ++i) {
        const FirstSwipes swipes = firstSwipesOf(readLevel(main[i]));
        EXPECT_GE(2 * swipes.solvable, swipes.moving) << main[i];
    }
}

// Every version of every level against every other: a level turned, mirrored, recoloured or one
// cell away from another is the same puzzle to a player.
TEST(PackCurve, NoLevelNearlyCopiesAnother) {
    std::vector<std::pair<std::string, LevelDocument>> versions;
    for (const char* list : {"MAIN_LEVELS", "HARD_LEVELS", "BONUS_LEVELS", "TUTORIAL"})
        for (const fs::path& path : levelFilesIn(levelsFolder / list).files)
            for (const LevelVersion& version : levelVersions(readLevel(path)))
                versions.emplace_back(
                    std::string(list) + "/" + path.filename().string() + " " + version.name,
                    version.read.document);
    for (std::size_t i = 0; i < versions.size(); ++i)
        for (std::size_t j = i + 1; j < versions.size(); ++j)
            EXPECT_FALSE(nearCopies(versions[i].second, versions[j].second))
                << versions[j].first << " nearly copies " << versions[i].first;
}

// The first strokes are few and come first; the tutorial's ring is not played again.
TEST(PackCurve, FewSingleStrokesOpenTheRoadAndNoneRepeatsTheTutorialRing) {
    const std::vector<fs::path> main = levelFilesIn(levelsFolder / "MAIN_LEVELS").files;
    std::size_t opening = 0;
    while (opening < main.size() && isSingleStroke(readLevel(main[opening]))) ++opening;
    EXPECT_LE(opening, openingSingleStrokes);
    for (std::size_t i = opening; i < main.size(); ++i)
        EXPECT_FALSE(isSingleStroke(readLevel(main[i]))) << main[i] << " after the opening";
    for (const char* list : {"MAIN_LEVELS", "HARD_LEVELS", "BONUS_LEVELS"})
        for (const fs::path& path : levelFilesIn(levelsFolder / list).files)
            for (const LevelVersion& version : levelVersions(readLevel(path)))
                EXPECT_FALSE(isEdgeRing(version.read.document)) << path << " " << version.name;
}

// The one-move group teaches first: none of its first levels is lost by its first swipe, the
// one-move sponge's included, so a wrong use of it comes later and shows at once.
TEST(PackCurve, TheOneMoveGroupOpensWithoutALosingFirstSwipe) {
    const std::vector<fs::path> main = levelFilesIn(levelsFolder / "MAIN_LEVELS").files;
    const std::vector<CurveEntry>& curve = storedCurve().main;
    ASSERT_EQ(main.size(), curve.size());
    const auto first = std::find_if(curve.begin(), curve.end(),
                                    [](const CurveEntry& e) { return e.tag == oneMoveTag; });
    ASSERT_NE(first, curve.end());
    const std::size_t start = static_cast<std::size_t>(first - curve.begin());
    for (std::size_t i = start; i < std::min(start + forgivingOneMoveLevels, main.size()); ++i) {
        const LevelDocument level = readLevel(main[i]);
        EXPECT_TRUE(level.disableAfterFirstMove) << main[i];
        const FirstSwipes swipes = firstSwipesOf(level);
        EXPECT_GT(swipes.moving, 0) << main[i];
        EXPECT_EQ(swipes.solvable, swipes.moving) << main[i];
    }
}

void expectSameMeasures(const LevelMeasures& fresh, const LevelMeasures& stored,
                        const std::string& what) {
    EXPECT_EQ(fresh.par, stored.par) << what;
    EXPECT_EQ(fresh.shortestSolutions, stored.shortestSolutions) << what;
    for (std::size_t i = 0; i < stored.deadEndRate.size(); ++i) {
        EXPECT_NEAR(fresh.deadEndRate[i], stored.deadEndRate[i], 1e-9) << what;
        EXPECT_NEAR(fresh.undecidedRate[i], stored.undecidedRate[i], 1e-9) << what;
    }
    EXPECT_NEAR(fresh.randomWinRate, stored.randomWinRate, 1e-9) << what;
    EXPECT_NEAR(fresh.score, stored.score, 1e-6) << what;
    EXPECT_NEAR(fresh.greedyWinRate, stored.greedyWinRate, 1e-9) << what;
    EXPECT_NEAR(fresh.greedySwipes, stored.greedySwipes, 1e-6) << what;
    EXPECT_EQ(fresh.counterIntuitiveSteps, stored.counterIntuitiveSteps) << what;
    EXPECT_NEAR(fresh.playerDifficulty, stored.playerDifficulty, 1e-6) << what;
}

struct SampledLevel {
    std::string list;  // MAIN_LEVELS or HARD_LEVELS
    CurveEntry entry;
};
// GoogleTest finds this by its name and argument types, and shows the list and file in a failure
// instead of the parameter's raw bytes.
void PrintTo(const SampledLevel& level, std::ostream* out) {
    *out << level.list << '/' << level.entry.file;
}

// Every fifth main level and every fourth hard level, with their alternatives: enough to catch a
// level edited without measuring the pack again, in minutes on two cores.
std::vector<SampledLevel> sample() {
    std::vector<SampledLevel> levels;
    const Curve& curve = storedCurve();
    for (std::size_t i = 0; i < curve.main.size(); i += 5)
        levels.push_back({"MAIN_LEVELS", curve.main[i]});
    for (std::size_t i = 0; i < curve.hard.size(); i += 4)
        levels.push_back({"HARD_LEVELS", curve.hard[i]});
    return levels;
}

class FreshMeasure : public testing::TestWithParam<SampledLevel> {};

TEST_P(FreshMeasure, GivesTheStoredFigures) {
    const CurveEntry& entry = GetParam().entry;
    const std::vector<LevelVersion> versions =
        levelVersions(readLevel(levelsFolder / GetParam().list / entry.file));
    // This stops the test before `versions[1]` is used, if the level has gained or lost an
    // alternative since it was measured.
    ASSERT_EQ(versions.size(), entry.alternative ? 2u : 1u);
    const std::optional<LevelMeasures> base = measureLevel(LogicalBoard(versions[0].read.document));
    ASSERT_TRUE(base);
    expectSameMeasures(*base, entry.base, "base");
    if (!entry.alternative) return;
    const std::optional<LevelMeasures> alternative =
        measureLevel(LogicalBoard(versions[1].read.document));
    ASSERT_TRUE(alternative);
    expectSameMeasures(*alternative, *entry.alternative, "alternative");
}

// `sample()` is called when the tests are registered, so the curve is read even in a run that
// filters these tests out.
INSTANTIATE_TEST_SUITE_P(PackCurve, FreshMeasure, testing::ValuesIn(sample()),
                         [](const auto& info) {
                             // Makes names such as MAIN_x from MAIN_LEVELS and x.json. Test names
                             // may hold only letters, digits and underscores, so the extension has
                             // to go, and the list's prefix keeps equal file names in the two
                             // lists apart.
                             return info.param.list.substr(0, info.param.list.find('_')) + "_" +
                                    fs::path(info.param.entry.file).stem().string();
                         });
}  // namespace
