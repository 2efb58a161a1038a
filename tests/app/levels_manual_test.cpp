// The makers' manual shows commands with what they print: every ```console block of
// docs/levels.md is run in order, in one folder, and each command's output is compared with
// the lines shown under it. So the manual cannot fall behind the tools.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_run.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

struct Example {
    int line = 0;         // of the command in the manual, for the failure message
    std::string command;  // as shown, after "$ "
    std::string output;   // the lines shown under it
};

std::vector<Example> examplesOf(std::istream& manual) {
    std::vector<Example> examples;
    bool inConsole = false;
    std::string text;
    for (int line = 1; std::getline(manual, text); ++line) {
        if (text.rfind("```", 0) == 0) {
            inConsole = !inConsole && text == "```console";
        } else if (inConsole && text.rfind("$ ", 0) == 0) {
            examples.push_back({line, text.substr(2), {}});
        } else if (inConsole && !examples.empty()) {
            examples.back().output += text + "\n";
        }
    }
    return examples;
}

// The commands that run the game's scenes write the game's log to standard error: of them
// only standard output is compared. The windowed ones run headless for a few frames.
bool runsTheGame(const std::string& command) {
    for (const char* game : {"daub play", "daub edit", "daub board", "daub capture", "daub replay"})
        if (command.rfind(game, 0) == 0) return true;
    return false;
}

bool opensAWindow(const std::string& command) {
    for (const char* windowed : {"daub play", "daub edit", "daub board"})
        if (command.rfind(windowed, 0) == 0) return true;
    return false;
}

// The shown command as a shell line in `folder`, with this build's daub and a home of its own.
std::string shellLine(const fs::path& folder, const std::string& command) {
    const bool runsDaub = command.rfind("daub ", 0) == 0;
    std::string daub = quotedForShell(DAUB_EXECUTABLE);
    if (opensAWindow(command)) daub += " --headless --frames 5";
    return "cd " + quotedForShell(folder.string()) + " && exec " +
           (runsTheGame(command) ? "2>/dev/null" : "2>&1") +
           " && export HOME=" + quotedForShell((folder / "home").string()) +
           " && unset XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME && " +
           (runsDaub ? daub + command.substr(4) : command);
}

struct ShellRun {
    int code = -1;
    std::string output;
};

ShellRun runShell(const std::string& line) {
    ShellRun result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
}  // namespace

TEST(LevelsManual, EveryExampleCommandPrintsWhatTheManualShows) {
    std::ifstream manual(DAUB_LEVELS_MANUAL);
    ASSERT_TRUE(manual) << DAUB_LEVELS_MANUAL;
    const std::vector<Example> examples = examplesOf(manual);
    ASSERT_GE(examples.size(), 10u) << "the manual's ```console blocks";

    TempFolder folder;
    // The examples run where a maker stands in the source tree: the game's Assets at hand.
    fs::create_directory_symlink(DAUB_SOURCE_ASSETS, folder.path() / "Assets");
    fs::create_directory(folder.path() / "home");
    for (const Example& example : examples) {
        const ShellRun result = runShell(shellLine(folder.path(), example.command));
        EXPECT_EQ(result.output, example.output)
            << "levels.md:" << example.line << ": $ " << example.command;
        // Their standard error is not compared, so their exit code says they did their work.
        if (runsTheGame(example.command)) {
            EXPECT_EQ(result.code, 0) << "levels.md:" << example.line << ": $ " << example.command;
        }
    }
}
