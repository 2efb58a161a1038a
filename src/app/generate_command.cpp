// daub generate: levels made by search and proven by the solver, written as the editor writes
// them, under the next free "Qel" names of the output folder.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/generator/full_level_json.h"
#include "analysis/generator/puzzle_generator.h"
#include "app/analysis_commands.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "core/level_document_writer.h"
#include "platform/core/job_pool.h"
#include "platform/files/file_writer.h"

namespace {
// The product with --count is one budget shared by the whole run: three levels get up to 180
// attempts between them, and an easy one leaves more for the others.
constexpr int attemptsPerLevel = 60;
constexpr std::uint64_t progressInterval = 10;  // attempts between "still searching" lines

// CLI11 keeps references to these fields and fills them during the parse, so the object must stay
// at one address from addGenerateCommand() until then. generate() gets a copy.
struct GenerateArguments {
    GeneratorOptions generator;
    int count = 1;
    std::string size = "8x8";
    std::string out;
    // Optional rather than 0 for "not given", so --seed 0 is a seed like any other and generate()
    // can tell when to fall back to the common --seed.
    std::optional<std::uint64_t> seed;
    int jobs = 1;
    std::uint64_t maxAttempts = 0;  // 0: attemptsPerLevel for each level asked
    double timeoutSeconds = 0;      // 0: no time limit
};

// Mixes the run's seed and the attempt number as SplitMix64 does, wrapping on overflow. Every step
// can be undone, so two attempts of one run never share a seed, and an attempt's seed can be
// worked out without running the ones before it, which is what lets attempts run side by side.
std::uint64_t attemptSeed(std::uint64_t seed, std::uint64_t attempt) {
    std::uint64_t x = seed + 0x9e3779b97f4a7c15ULL * (attempt + 1);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// One past the highest "QelNNNN.json" in the folder, so nothing is overwritten; nothing (the
// reason in `error`) when the folder cannot be listed, as a guess could overwrite a level.
std::optional<int> nextFreeNumber(const std::filesystem::path& folder, std::error_code& error) {
    // The whole file name must match, with exactly four digits: a folder holding Qel0003.json and
    // Qel0007.json gives 8, an empty one gives 1. Gaps below the highest number are not filled.
    static const std::regex name(R"(Qel(\d{4})\.json)");
    int highest = 0;
    std::filesystem::directory_iterator it(folder, error), end;
    // increment(error) reports a failed read through `error` where ++ would throw. The loop then
    // ends early, and the check after it keeps a half-read listing from passing as a complete one.
    for (; !error && it != end; it.increment(error)) {
        std::smatch match;
        const std::string file = it->path().filename().string();
        if (std::regex_match(file, match, name)) highest = std::max(highest, std::stoi(match[1]));
    }
    if (error) return std::nullopt;
    return highest + 1;
}

// Pads to four digits, so 7 becomes "Qel0007", the form that nextFreeNumber() recognises on the
// next run. The caller adds ".json".
std::string levelName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Qel%04d", number);
    return name;
}

// Goes through the atomic writer so that a failed write leaves no half-written level under the
// final name. The reason goes to stderr here, so the caller only has to stop.
bool writeLevel(const std::filesystem::path& path, const LevelDocument& document) {
    const std::string text = saveLayout(fullLevelJson(document));
    std::string error;
    if (Files::writeAtomically(path.string(), std::vector<uint8_t>(text.begin(), text.end()),
                               &error))
        return true;
    std::cerr << path.string() << ": cannot be written (" << error << ")\n";
    return false;
}

// How far an attempt's level is from the asked par range; 0 inside it.
int parDistance(const GenerationAttempt& attempt, const GeneratorOptions& options) {
    // With an asked range of 10 to 15, a par of 7 and a par of 18 are both 3 away. A maxPar of 0
    // sets no upper bound, so only a par that is too low then counts.
    const int par = attempt.best.par();
    if (par < options.minPar) return options.minPar - par;
    return options.maxPar > 0 && par > options.maxPar ? par - options.maxPar : 0;
}

// Attempts run `jobs` at a time, but their results are taken in attempt order, so the levels
// depend on the seed alone.
class Batches {
public:
    // Makes the pool only for two jobs or more. next() relies on this: without a pool it runs
    // attempt 0 alone, which fills the batch only because jobs is then 1.
    Batches(const GeneratorOptions& options, std::uint64_t seed, int jobs)
        : options_(options), seed_(seed), jobs_(jobs) {
        if (jobs > 1) pool_.emplace(jobs - 1);
    }

    std::vector<GenerationAttempt> next() {
        // Sized before the jobs start, with one slot for each: a job writes only its own slot, so
        // the results need no lock and come out in attempt order whichever job ends first.
        std::vector<GenerationAttempt> results(static_cast<std::size_t>(jobs_));
        auto attempt = [&](int i) {
            results[static_cast<std::size_t>(i)] = generateAttempt(
                options_, attemptSeed(seed_, attempts_ + static_cast<std::uint64_t>(i)));
        };
        if (pool_)
            pool_->parallelFor(jobs_, 1, attempt);
        else
            attempt(0);
        // Moved on only after the batch, as the running jobs read it to derive their seeds. With 4
        // jobs the first batch covers attempts 0 to 3 and the second 4 to 7.
        attempts_ += static_cast<std::uint64_t>(jobs_);
        // Runs on the calling thread, in attempt order, so bestMiss_ needs no lock and an exact
        // tie keeps the earlier attempt. Unsolved attempts are passed over, as are those that met
        // the targets.
        for (GenerationAttempt& result : results)
            if (!result.metTargets && result.solved && isBetterMiss(result)) bestMiss_ = result;
        return results;
    }
    std::uint64_t attempts() const { return attempts_; }
    const std::optional<GenerationAttempt>& bestMiss() const { return bestMiss_; }

private:
    // Nearer the par range first, then the higher difficulty score.
    bool isBetterMiss(const GenerationAttempt& attempt) const {
        if (!bestMiss_) return true;
        const int distance = parDistance(attempt, options_);
        const int bestDistance = parDistance(*bestMiss_, options_);
        // A par 1 away beats a par 3 away whatever their scores; the score only settles equal
        // distances.
        if (distance != bestDistance) return distance < bestDistance;
        return attempt.best.score > bestMiss_->best.score;
    }

    // Held by reference: the options must outlive this object and must not change while a batch
    // runs, since the jobs read them concurrently.
    const GeneratorOptions& options_;
    std::uint64_t seed_;
    int jobs_;
    std::uint64_t attempts_ = 0;
    std::optional<JobPool> pool_;
    std::optional<GenerationAttempt> bestMiss_;
};

// One line for stderr, used both for a written level and for the best miss. Shares are rounded to
// whole percents, so 0.256 reads "26 %".
std::string measuresText(const GeneratedLevel& level) {
    std::string text =
        "par " + std::to_string(level.par()) + ", " + std::to_string(level.states) + " states";
    auto percent = [](double share) { return std::to_string(std::lround(share * 100)) + " %"; };
    // A negative score marks a level without difficulty measures; only its par and state count are
    // then printed.
    if (level.score >= 0) {
        char score[32];
        std::snprintf(score, sizeof score, "%.1f", level.score);
        text += ", dead ends " + percent(level.deadEndRate) + " after 3 swipes, random wins " +
                percent(level.randomWinRate) + ", " + std::to_string(level.shortestSolutions) +
                " shortest solutions, score " + score + ", greedy wins " +
                percent(level.greedyWinRate);
        std::snprintf(score, sizeof score, "%.1f", level.playerDifficulty);
        text += ", player-side difficulty " + std::string(score);
    }
    return text;
}

// The target was missed: the nearest level found goes to stdout, so the maker can judge it.
void printBestMiss(const std::optional<GenerationAttempt>& miss) {
    if (!miss) {
        std::cerr << "generate: no candidate was proven solvable\n";
        return;
    }
    std::cerr << "generate: best candidate (printed): " << measuresText(miss->best) << ": "
              << writeMoveList(miss->best.solution) << '\n';
    // The document is the only thing this command's run sends to stdout, so redirecting stdout
    // yields a level file while the messages stay on the terminal.
    std::cout << saveLayout(fullLevelJson(miss->best.document)) << '\n';
}

// Checks the options, then the folder, then searches batch by batch and writes each hit at once,
// so levels already made stay on disk if a later step fails or a limit is reached. `arguments` is
// a copy, which lets the size and the deadline be filled in here.
int generate(GenerateArguments arguments, const AppOptions& app) {
    GeneratorOptions& options = arguments.generator;
    readSize(arguments.size, options.rows, options.cols);  // checked by the parser
    if (const std::string problem = checkGeneratorOptions(options); !problem.empty()) {
        std::cerr << "generate: " << problem << '\n';
        return ExitCode::usageMistake;  // options that cannot go together
    }
    const std::filesystem::path folder = arguments.out;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Decides on the folder's state rather than on the result of create_directories; this call
    // also sets `error` anew.
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << folder.string() << ": cannot be used as the output folder (--out)\n";
        return ExitCode::unusable;
    }
    const std::optional<int> firstNumber = nextFreeNumber(folder, error);
    if (!firstNumber) {
        std::cerr << folder.string() << ": cannot be read: " << error.message() << " (--out)\n";
        return ExitCode::unusable;
    }
    // The command's own --seed wins over the common one, and a random seed is the last resort. The
    // choice is printed because it is needed to repeat a run that was given no seed.
    const std::uint64_t seed = arguments.seed  ? *arguments.seed
                               : app.seedGiven ? app.seed
                                               : std::random_device{}();
    std::cerr << "generate: seed " << seed << '\n';

    // Turns fractional seconds into the clock's whole ticks. The deadline is stored in the options
    // so that it reaches each attempt as well as the loop below; a timeout of 0 leaves it as it
    // was.
    if (arguments.timeoutSeconds > 0)
        options.deadline = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(arguments.timeoutSeconds));
    Batches batches(options, seed, arguments.jobs);
    // The cast comes before the product: --count may be as large as INT_MAX, and 60 times that
    // does not fit an int.
    const std::uint64_t maxAttempts =
        arguments.maxAttempts > 0 ? arguments.maxAttempts
                                  : static_cast<std::uint64_t>(arguments.count) * attemptsPerLevel;
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;  // no noise in a log or a pipe
    int number = *firstNumber, made = 0;
    auto outOfTime = [&] {
        return options.deadline && std::chrono::steady_clock::now() >= *options.deadline;
    };
    // The limits are tested between batches, so a batch once started is taken in full: a limit of
    // 60 with 8 jobs ends at 64 attempts.
    while (made < arguments.count && batches.attempts() < maxAttempts && !outOfTime()) {
        const int before = made;
        for (GenerationAttempt& attempt : batches.next()) {
            // A batch can hold more hits than are still wanted. With one level asked and hits in
            // attempts 0 and 2, only attempt 0 is written, so the choice follows attempt order and
            // not the jobs' timing.
            if (!attempt.metTargets || made == arguments.count) continue;
            const GeneratedLevel* level = &attempt.best;
            const std::string name = levelName(number++) + ".json";
            if (!writeLevel(folder / name, level->document)) return ExitCode::unusable;
            ++made;
            std::cerr << "[" << made << "/" << arguments.count << "] " << name << ": "
                      << measuresText(*level) << ", attempt " << batches.attempts() << ": "
                      << writeMoveList(level->solution) << '\n';
        }
        // The attempt count grows by `jobs`, so it may step over the multiples of ten; a remainder
        // below `jobs` means that this batch reached or passed one. With 4 jobs, 12 (remainder 2)
        // prints a line, while 8 and 16 do not.
        if (made == before && showProgress &&
            batches.attempts() % progressInterval < static_cast<std::uint64_t>(arguments.jobs))
            std::cerr << "[" << made << "/" << arguments.count << "] still searching, attempt "
                      << batches.attempts() << '\n';
    }
    if (made < arguments.count) {
        std::cerr
            << "generate: only " << made << " of " << arguments.count << " levels after "
            << batches.attempts() << " attempts" << (outOfTime() ? " (--timeout)" : "")
            << "; try a lower --min-par, looser targets, a larger grid or more --max-attempts\n";
        printBestMiss(batches.bestMiss());
        return ExitCode::unknown;  // a limit stopped the search, not a proof
    }
    std::cerr << "generate: " << made << " levels written to " << folder.string() << '\n';
    return ExitCode::done;
}
}  // namespace

// The options are bound now but filled when main() parses, after this function has returned. The
// returned closure shares ownership of the arguments, so it must be kept until the parse and the
// run are over.
Subcommand addGenerateCommand(CLI::App& app, AppOptions& options) {
    auto arguments = std::make_shared<GenerateArguments>();
    GeneratorOptions& generator = arguments->generator;
    CLI::App* command = app.add_subcommand(
        "generate",
        "Make levels by search, each proven solvable with a par in the asked range and meeting "
        "the asked difficulty targets; exit 3, printing the best candidate, when fewer are made");
    command->footer(exitCodesFooter({{ExitCode::done, "every level asked for was written"},
                                     {ExitCode::unusable, "the output folder cannot be used"},
                                     {ExitCode::unknown,
                                      "--max-attempts or --timeout ended the search before every "
                                      "level was found (those found are written, the best "
                                      "candidate is printed)"}}));
    command->add_option("--count", arguments->count, "Number of levels")
        ->check(wholeNumberCheck(1, INT_MAX))
        ->capture_default_str();
    command->add_option("--size", arguments->size, "Grid size as RxC (rows x columns)")
        ->check(sizeCheck("8x8"))
        ->capture_default_str();
    command->add_option("--sponges", generator.sponges, "Sponges per level")->capture_default_str();
    command->add_option("--colors", generator.colors, "Colours per level (1 to 4)")
        ->capture_default_str();
    command->add_flag("--walls", generator.walls, "Wall blocks and edge walls");
    command->add_flag("--unpaintable", generator.unpaintable,
                      "Floor that sponges cross but that is never painted");
    command->add_flag("--patterns", generator.patterns, "Stamps on some sponges");
    command->add_flag("--one-move", generator.oneMove, "One sponge may slide only once");
    command->add_option("--min-par", generator.minPar, "Least number of swipes of a solution")
        ->capture_default_str();
    command->add_option("--max-par", generator.maxPar, "Most swipes of a shortest solution; 0: any")
        ->capture_default_str();
    // Gives every share option the same check; without capture_default_str() the help shows no
    // default for them.
    const auto addShare = [&](const char* name, double& target, const char* what) {
        command->add_option(name, target, std::string(what))->check(shareCheck());
    };
    addShare("--min-dead-ends", generator.minDeadEndRate,
             "Least share (0 to 1) of random three-swipe starts that are dead ends");
    addShare("--max-first-dead-ends", generator.maxFirstDeadEndRate,
             "Most share (0 to 1) of random first swipes that lose the level; 0: none loses it");
    addShare("--max-random-wins", generator.maxRandomWinRate,
             "Most share (0 to 1) of random 100-swipe plays that win");
    addShare("--min-greedy", generator.minGreedyWinRate,
             "Least share (0 to 1) of the greedy player's attempts that win");
    addShare("--max-greedy", generator.maxGreedyWinRate,
             "Most share (0 to 1) of the greedy player's attempts that win");
    command
        ->add_option("--max-solutions", generator.maxShortestSolutions,
                     "Most shortest solutions; 0 for any")
        ->capture_default_str();
    command
        ->add_option("--timeout", arguments->timeoutSeconds,
                     "Stop after this many seconds, printing the best candidate; 0 for no limit")
        ->check(secondsCheck())
        ->capture_default_str();
    command
        ->add_option("--min-fill", generator.minFillPercent,
                     "Least share of the grid, in percent, that the picture covers")
        ->check(CLI::Range(0, 100))
        ->capture_default_str();
    command->add_option("--out", arguments->out, "Folder the levels are written to")->required();
    command->add_option("--seed", arguments->seed, "Seed; the same seed makes the same levels")
        ->check(seedCheck());
    command
        ->add_option("--max-attempts", arguments->maxAttempts,
                     "Give up after this many attempts; 0 for " + std::to_string(attemptsPerLevel) +
                         " for each level asked")
        ->check(wholeNumberCheck(0));
    // The lower bound matters to Batches: with no jobs a batch would have no slot for its attempt
    // and the count would never grow.
    command->add_option("--jobs", arguments->jobs, "Levels searched at once")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    return {command, [arguments, &options] { return generate(*arguments, options); }};
}
