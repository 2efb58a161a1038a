// SIGINT, SIGTERM and SIGHUP sent to each long command while it works. The commands on the game's
// scenes stop after the frame in flight and exit with 128 + the signal, their data folder left
// for the next start and what they report so far printed; the analysis commands, which hold no
// state, end by the signal itself. A heavy test: every command is started three times.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_run.h"
#include "app/open_level.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// One row of the table below: how to start a command, how to tell that it is at work, and how it
// must end when a signal comes.
struct LongCommand {
    const char* name;
    std::vector<std::string> arguments;  // "{data}", "{level}", "{levels}", "{large}": paths
    // At work once this file is there, or once standard error holds the text after "stderr:";
    // empty: whenever the signal comes, the outcome is the same.
    std::string ready;
    bool stopsCleanly;        // else ended by the signal
    // Empty means that standard output is not checked.
    std::string report = "";  // on standard output after the stop
};

// Text, because it goes straight into the argument list. The count is so high that the signal, not
// the last frame, ends the command.
const char* const kFrames = "100000000";

// The ready text "data/settings.sqlite3" does two jobs: it is the file to wait for, and it marks
// the commands whose data folder is opened again after the stop. A new row that keeps a data
// folder needs exactly this text to get that second check.
const LongCommand kCommands[] = {
    {"game",
     {"--headless", "--frames", kFrames, "--data-dir", "{data}"},
     "data/settings.sqlite3",
     true},
    {"play",
     {"play", "{level}", "--headless", "--frames", kFrames, "--data-dir", "{data}"},
     "data/settings.sqlite3",
     true},
    {"edit",
     {"edit", "{level}", "--headless", "--frames", kFrames, "--data-dir", "{data}"},
     "data/settings.sqlite3",
     true},
    {"board",
     {"board", "{levels}", "--headless", "--frames", kFrames, "--data-dir", "{data}"},
     "data/settings.sqlite3",
     true},
    {"replay",
     {"replay", "{level}", "--after", "3000", "--data-dir", "{data}"},
     "data/settings.sqlite3",
     true,
     "\"log\":"},
    {"autoplay",
     {"autoplay", "--levels", "100000", "--data-dir", "{data}"},
     "data/settings.sqlite3",
     true,
     "\"interrupted\":true"},
    {"capture", {"capture", "{levels}"}, "stderr:capture 1/", true},
    {"solve", {"solve", "{large}", "--timeout", "0"}, "", false},
    {"validate", {"validate", "--solve", "--timeout", "0", "{large}"}, "", false},
    {"generate",
     {"generate", "--size", "12x12", "--sponges", "4", "--colors", "3", "--count", "100000",
      "--out", "{data}/out"},
     "",
     false},
};

// Points into kCommands, which lives as long as the program, so the cases can be copied freely.
struct SignalCase {
    const LongCommand* command;
    int signal;
};

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

// GoogleTest finds this by its name and argument type and uses it to show the parameter in its
// messages.
void PrintTo(const SignalCase& signalCase, std::ostream* out) {
    *out << signalCase.command->name << " " << signalName(signalCase.signal);
}

std::vector<SignalCase> allCases() {
    std::vector<SignalCase> cases;
    // By reference, since the address of the element is kept; the address of a loop copy would
    // dangle. Ten commands with three signals each give 30 cases.
    for (const LongCommand& command : kCommands)
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) cases.push_back({&command, signal});
    return cases;
}

class Stop : public testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override {
        const std::string tutorial = folder.read(std::string(DAUB_SOURCE_ASSETS) +
                                                 "/Resources/Levels/TUTORIAL/Tutorial1.json");
        folder.write("mine/level.json", tutorial);
        // Twenty copies, Qel1001 to Qel1020, so that the commands given the folder have more than
        // one level to work through.
        for (int i = 1; i <= 20; ++i)
            folder.write("levels/Qel" + std::to_string(1000 + i) + ".json", tutorial);
        folder.write("large.json", openLevel(24));
        fs::create_directories(folder.path() / "data");
    }

    // Puts paths inside the test's own folder in place of the names in braces: "{data}/out"
    // becomes the folder's data/out, and "--headless" comes back unchanged. The closing brace
    // keeps "{level}" from matching within "{levels}". Only the first occurrence of each name is
    // replaced.
    std::string filled(const std::string& argument) const {
        const std::pair<const char*, const char*> names[] = {{"{data}", "data"},
                                                             {"{level}", "mine/level.json"},
                                                             {"{levels}", "levels"},
                                                             {"{large}", "large.json"}};
        std::string text = argument;
        for (const auto& [name, path] : names)
            if (const auto at = text.find(name); at != std::string::npos)
                text.replace(at, std::string(name).size(), (folder.path() / path).string());
        return text;
    }

    // Starts the command as a child process with its output going to two files in the folder. The
    // parent gets the child's id, or -1 when the fork fails, which the test checks.
    pid_t start(const LongCommand& command) {
        std::vector<std::string> words{DAUB_EXECUTABLE};
        for (const std::string& argument : command.arguments) words.push_back(filled(argument));
        std::vector<char*> argv;
        // The pointers are taken only after the last word is in place, because a growing vector
        // would move the strings they point to.
        for (std::string& word : words) argv.push_back(word.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const int out =
                open((folder.path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err =
                open((folder.path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            execv(DAUB_EXECUTABLE, argv.data());
            // Reached only when execv fails. _exit ends the child at once, so that this copy of
            // the test program neither runs on into the tests nor flushes the parent's buffered
            // output a second time.
            _exit(127);
        }
        return child;
    }

    bool isReady(const std::string& ready) const {
        const std::string inStderr = "stderr:";
        // rfind from position 0 tests for a prefix. For "stderr:capture 1/" the first 7 characters
        // are dropped and "capture 1/" is looked for in what the command has written so far.
        if (ready.rfind(inStderr, 0) == 0)
            return folder.read("stderr").find(ready.substr(inStderr.size())) != std::string::npos;
        return fs::exists(folder.path() / ready);
    }

    // Waits until the command is at work; false when it ended first.
    bool waitUntilReady(pid_t child, const std::string& ready, int& status) {
        if (ready.empty()) return true;
        while (!isReady(ready)) {
            // WNOHANG returns 0 while the child still runs. Once it returns the child's id, the
            // child is reaped and its status is stored, so the caller must not signal that id or
            // wait for it again.
            if (waitpid(child, &status, WNOHANG) == child) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    TempFolder folder;
};

TEST_P(Stop, TheSignalStopsTheCommandAsTheConventionSays) {
    const LongCommand& command = *GetParam().command;
    const int signal = GetParam().signal;
    const pid_t child = start(command);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_TRUE(waitUntilReady(child, command.ready, status))
        << "ended before it was at work, status " << status << "\n"
        << folder.read("stderr");
    // The child has not been reaped yet, so its id still belongs to it, even if it has just ended
    // by itself.
    ASSERT_EQ(kill(child, signal), 0);
    // Waits for the end before the files are read, so both hold all that the command wrote.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string err = folder.read("stderr");
    if (command.stopsCleanly) {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << err;
        // With the usual numbers, SIGINT (2) gives 130, SIGTERM (15) gives 143 and SIGHUP (1)
        // gives 129.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << err;
    } else {
        // Two endings count as ended by the signal: the process was killed by it, or it exited
        // with 128 + the signal, the code a shell reports for such a death.
        const bool bySignal = WIFSIGNALED(status) && WTERMSIG(status) == signal;
        const bool asBySignal = WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal;
        EXPECT_TRUE(bySignal || asBySignal) << "status " << status << "\n" << err;
    }
    if (!command.report.empty()) {
        EXPECT_NE(folder.read("stdout").find(command.report), std::string::npos)
            << folder.read("stdout") << err;
    }
    // The data folder is free and its store reads: the next start goes on from it.
    if (command.ready == "data/settings.sqlite3") {
        // The first process is gone by now, so this one opens the same folder alone. It must
        // succeed, and it must not report anything as "kept aside".
        const CommandRun next =
            runDaub(folder, "--headless --frames 1 --data-dir " + quotedForShell(filled("{data}")));
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(next.err.find("kept aside"), std::string::npos) << next.err;
    }
}

INSTANTIATE_TEST_SUITE_P(SlowSignals, Stop, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             // Test names allow no spaces, so the two parts are simply joined, as
                             // in gameSIGINT.
                             return std::string(info.param.command->name) +
                                    signalName(info.param.signal);
                         });
}  // namespace
