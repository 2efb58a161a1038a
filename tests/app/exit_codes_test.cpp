// Every command into every exit code it has, as the README's one table gives them: 0 done, 1 a
// negative answer, 2 unusable input or environment, 3 unknown (a limit was reached first), 64 a
// usage mistake. Each case names what leads there.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "app/command_run.h"
#include "platform/store/temp_folder.h"

namespace {

// Runs the built program once for each row of a table and compares the exit code of the process
// with the one the row expects. For every row the test writes five level files into its own
// temporary folder, filled() turns the row's placeholders into quoted paths, and runDaub() runs
// the resulting line with the row's environment text. What the command printed is shown only when
// the codes differ. No row relies on files that another row's command left behind.
struct ExitCase {
    const char* what;
    std::string arguments;  // {valid}, {invalid}, {text}, {unsolvable}, {large}, {data} are files
    int code;
    // Text for the front of the command line; a row that needs none leaves it out and gets the
    // empty default.
    std::string environment = "";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ExitCase& exitCase, std::ostream* out) {
    *out << exitCase.what;
}

// It carries its own trailing space, and it must stay above kCases, whose initialisation copies
// it.
const std::string kNoWindow = "SDL_VIDEODRIVER=dummy ";  // a window, but no GL to draw with

// The same file can earn different codes: {invalid} gives 1 from validate, whose answer is "no",
// but 2 from simulate, which cannot use it. Likewise a search cut off at 5 states gives 3, or 1
// under --strict. The names must still differ once everything but letters and digits is dropped,
// because they become test names.
const ExitCase kCases[] = {
    {"game runs", "--headless --frames 2 --data-dir {data}", 0},
    {"game without a window", "--frames 1 --data-dir {data}", 1, kNoWindow},
    {"game without Assets", "--assets {data}/none --frames 1", 2},
    {"game with a bad size", "--size 12", 64},
    {"validate valid", "validate {valid}", 0},
    {"validate invalid", "validate {invalid}", 1},
    {"validate unsolvable", "validate --solve {unsolvable}", 1},
    {"validate not JSON", "validate {text}", 2},
    {"validate missing", "validate {data}/none.json", 2},
    {"validate unknown", "validate --solve --max-states 5 {large}", 3},
    {"validate strict unknown", "validate --solve --strict --max-states 5 {large}", 1},
    {"validate no paths", "validate", 64},
    {"solve solvable", "solve {valid}", 0},
    {"solve unsolvable", "solve {unsolvable}", 1},
    {"solve not JSON", "solve {text}", 2},
    {"solve unknown", "solve --max-states 5 {large}", 3},
    {"solve bad limit", "solve --max-states 0 {valid}", 64},
    {"simulate", "simulate {valid} --moves 0:DOWN", 0},
    {"simulate invalid", "simulate {invalid} --moves 0:DOWN", 2},
    {"simulate bad swipe", "simulate {valid} --moves 0:NORTH", 2},
    {"simulate no file", "simulate", 64},
    {"replay", "replay {valid} --moves 0:DOWN", 0},
    {"replay not JSON", "replay {text}", 2},
    {"replay unknown option", "replay {valid} --nope", 64},
    {"generate", "generate --size 3x3 --sponges 1 --colors 1 --seed 1 --out {data}/out", 0},
    {"generate into a file", "generate --size 3x3 --sponges 1 --colors 1 --seed 1 --out {valid}",
     2},
    {"generate out of reach",
     "generate --size 3x3 --sponges 1 --colors 1 --min-par 30 --seed 1 --max-attempts 2 --out "
     "{data}/missed",
     3},
    {"generate bad size", "generate --size 3 --out {data}/out", 64},
    {"autoplay", "autoplay --levels 1 --data-dir {data}", 0},
    {"autoplay on a file", "autoplay --levels 1 --data-dir {valid}", 2},
    {"autoplay no levels", "autoplay --levels 0", 64},
    {"sounds", "sounds --out {data}/sounds", 0},
    {"sounds into a file", "sounds --out {valid}", 2},
    {"sounds without a folder", "sounds", 64},
    {"capture", "capture {valid}", 0},
    {"capture not JSON", "capture {data}/none.json", 2},
    {"capture nothing named", "capture", 64},
    {"play", "play {valid} --headless --frames 2", 0},
    {"play without a window", "play {valid} --frames 1", 1, kNoWindow},
    {"play not JSON", "play {text}", 2},
    {"play no file", "play", 64},
    {"edit", "edit {valid} --headless --frames 2 --data-dir {data}", 0},
    {"edit without a window", "edit --frames 1 --data-dir {data}", 1, kNoWindow},
    {"edit not JSON", "edit {text} --headless --frames 2 --data-dir {data}", 2},
    {"edit unknown option", "edit --nope", 64},
    {"board", "board --headless --frames 2 --data-dir {data}", 0},
    {"board of no folder", "board {data}/none --headless --frames 2 --data-dir {data}", 2},
    {"board unknown option", "board --nope", 64},
};

// Works on its own copy of the text. Text after a placeholder stays outside the quotes, and the
// shell joins both parts into one word, as with {data}/none.json.
std::string filled(std::string text, const TempFolder& folder) {
    const std::pair<const char*, std::string> names[] = {
        {"{valid}", "mine/valid.json"}, {"{invalid}", "mine/invalid.json"},
        {"{text}", "mine/text.json"},   {"{unsolvable}", "mine/unsolvable.json"},
        {"{large}", "mine/large.json"}, {"{data}", "data"}};
    // Each search starts again from the beginning of the text, so a name used twice is replaced
    // twice. A replacement must therefore never contain its own placeholder, or the loop would not
    // end.
    for (const auto& [name, file] : names)
        for (size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, std::string(name).size(),
                         quotedForShell((folder.path() / file).string()));
    return text;
}

class ExitCodes : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodes, EachCommandGivesTheCodeOfItsCase) {
    TempFolder folder;
    folder.write("mine/valid.json", folder.read(std::string(DAUB_SOURCE_ASSETS) +
                                                "/Resources/Levels/TUTORIAL/Tutorial1.json"));
    // Big enough that --max-states 5 stops the search before it has an answer.
    folder.write("mine/large.json", folder.read(std::string(DAUB_SOURCE_ASSETS) +
                                                "/Resources/Levels/MAIN_LEVELS/Qel0050.json"));
    // Well-formed JSON, but without a sponge or a colour list, so validate can judge it; text.json
    // below is not even JSON.
    folder.write("mine/invalid.json", R"({"gridData":[[101]],"drawObjData":[]})");
    folder.write("mine/text.json", "not a level");
    // A valid level without a solution: its only sponge has colour 101 (RED), so nothing can paint
    // the second cell, which wants 102 (TEAL).
    folder.write("mine/unsolvable.json",
                 R"({"gridData":[[101,102]],"drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}],)"
                 R"("colorData":[{"drawCol":"RED"},{"drawCol":"TEAL"}]})");
    const ExitCase& exitCase = GetParam();
    const CommandRun run =
        runDaub(folder, filled(exitCase.arguments, folder), exitCase.environment);
    EXPECT_EQ(run.code, exitCase.code) << exitCase.arguments << "\n" << run.out << run.err;
}

// GoogleTest wants unique names without spaces, so "game without a window" becomes
// "gamewithoutawindow".
INSTANTIATE_TEST_SUITE_P(Commands, ExitCodes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                             std::string name;
                             // The cast matters because isalnum() is undefined for a negative
                             // char.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
