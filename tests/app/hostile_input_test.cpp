// Hostile and careless input through the commands: level documents through validate, solve and
// simulate, each command with its exit code and the message that names the file and the fault,
// and sizes that are no numbers for generate. The commands run as a user runs them, from this
// build's executable, so the sanitizer build checks them too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/command_run.h"
#include "app/open_level.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Gives the commands malformed, oversized, locked or unreadable input and checks both the exit
// code and the words on standard error. The rows of the document tables are built by oneRow() and
// cells(), written out as level.json and passed to validate, solve and simulate by one
// parameterised test; a second test runs the warning rows again under --strict. The remaining
// tests arrange their own permissions, lock, grid sizes or memory limit. This one-entry colour
// list is shared by most documents and makes 101 the only valid colour code.
constexpr const char* red = R"("colorData":[{"drawCol":"RED"}])";

// A document's text, or the function that makes a large one when its test runs, so that no other
// test pays for it.
struct DocumentText {
    std::string literal;
    // When set, it takes precedence over the literal.
    std::string (*make)() = nullptr;

    // The constructors are not explicit, so that a table row can simply hold a string, a literal
    // or a function name.
    DocumentText(std::string text) : literal(std::move(text)) {}
    // Needed beside the std::string constructor: a literal would otherwise take two user-defined
    // conversions to get here, and the language allows only one implicitly.
    DocumentText(const char* text) : literal(text) {}
    // Only stores the pointer; building the table does not run the function.
    DocumentText(std::string (*maker)()) : make(maker) {}
    // Calls the maker anew each time, so a caller that needs the text twice should keep it.
    std::string get() const { return make ? make() : literal; }
};

// A document that validate calls invalid (1) is unusable input (2) for solve and simulate, while
// one that earns only a warning still loads in all three. The message is searched for as part of
// the output, so a row may give just its beginning.
struct HostileDocument {
    const char* name;
    DocumentText text;
    int validateCode;
    int solveCode;
    int simulateCode;
    std::string message;  // after "FILE: ", on every command's standard error
};

// Shows a failing row by its name instead of the bytes of the struct.
void PrintTo(const HostileDocument& document, std::ostream* out) {
    *out << document.name;
}

// The sponges go inside the drawObjData array and may be empty, which gives a level without any.
// Extra members follow the colour list, so they must bring their own leading comma, as in
// ,"difficulty":4.7.
std::string oneRow(const std::string& sponges, const std::string& more = "") {
    return R"({"gridData":[[101,101]],"drawObjData":[)" + sponges + "]," + red + more + "}";
}

// One row of the given cells and one sponge on its first.
std::string cells(const std::string& row) {
    // The row is pasted in as it is, so 101,null puts a real JSON null in the second cell. The
    // sponge gives no xInd or yInd; both then count as 0.
    return R"({"gridData":[[)" + row + R"(]],"drawObjData":[{"colorCode":101}],)" + red + "}";
}

// Several numbers are chosen to catch a value cut to 32 bits: 4294967397 is 2^32 + 101, so a cut
// would leave 101, a valid colour, and the fault would pass unseen. The message must therefore
// repeat the full number. The huge file is 17 * 2^20 = 17825792 spaces, one mebibyte over the cap
// of 16777216, and is refused for its size before its content matters. The strict test below walks
// this table too, so a new row that starts with "warning: " is also run there.
const HostileDocument hostileDocuments[] = {
    {"row at the int maximum", oneRow(R"({"xInd":2147483647,"yInd":0,"colorCode":101})"), 1, 2, 2,
     "the sponge stands outside the grid (row 2147483647, column 0) (drawObjData[0])"},
    {"column at the int minimum", oneRow(R"({"xInd":0,"yInd":-2147483648,"colorCode":101})"), 1, 2,
     2, "the sponge stands outside the grid (row 0, column -2147483648) (drawObjData[0])"},
    {"row beyond any int", oneRow(R"({"xInd":1e300,"yInd":0,"colorCode":101})"), 1, 2, 2,
     "the sponge stands outside the grid (row 1e+300, column 0) (drawObjData[0])"},
    {"column past 32 bits", oneRow(R"({"xInd":0,"yInd":-99999999999,"colorCode":101})"), 1, 2, 2,
     "the sponge stands outside the grid (row 0, column -99999999999) (drawObjData[0])"},
    {"colour code past 32 bits", oneRow(R"({"colorCode":4294967397})"), 1, 2, 2,
     "colour code 4294967397 lies outside the colour list (101 to 101) "
     "(drawObjData[0].colorCode)"},
    {"pattern code past 32 bits", oneRow(R"({"colorCode":101,"patternCode":2147483648})"), 1, 2, 2,
     "pattern index 2147483648 lies outside the pattern list (none, or -1 for none) "
     "(drawObjData[0].patternCode)"},
    {"wall code past 32 bits",
     oneRow(R"({"colorCode":101})", R"(,"wallData":[{"xInd":0,"yInd":0,"wallCode":1e12}])"), 0, 0,
     0,
     "warning: wall code 1000000000000 names no edge (1 to 4): the piece stands on the cell's "
     "centre and stops no slide (wallData[0].wallCode)"},
    {"coordinate as a word", oneRow(R"({"xInd":"top","yInd":0,"colorCode":101})"), 0, 0, 0,
     "warning: xInd is the text \"top\", not a number; it reads as 0 (drawObjData[0].xInd)"},
    {"coordinate as an object", oneRow(R"({"xInd":0,"yInd":{},"colorCode":101})"), 0, 0, 0,
     "warning: yInd is an object, not a number; it reads as 0 (drawObjData[0].yInd)"},
    {"one-move sponge as null", oneRow(R"({"colorCode":101})", R"(,"disableAfterFirstMove":null)"),
     0, 0, 0, "warning: disableAfterFirstMove is null, not a number"},
    {"unknown key", oneRow(R"({"xlnd":0,"yInd":0,"colorCode":101})"), 0, 0, 0,
     "warning: unknown key \"xlnd\" is ignored; the nearest known key is \"xInd\" "
     "(drawObjData[0])"},
    {"duplicate key", oneRow(R"({"colorCode":102,"colorCode":101})"), 0, 0, 0,
     "warning: key \"colorCode\" is given twice in one object; the last one counts "
     "(drawObjData[0])"},
    {"tile code that places nothing",
     std::string(R"({"gridData":[[101,57]],"drawObjData":[{"colorCode":101}],)") + red + "}", 0, 0,
     0, "warning: cell code 57 is no tile"},
    {"sponge on a wall block",
     R"({"gridData":[[2,102]],"drawObjData":[{"colorCode":101}],)"
     R"("colorData":[{"drawCol":"RED"},{"drawCol":"TEAL"}]})",
     0, 1, 0, "warning: the sponge stands on a wall block (row 0, column 0) (drawObjData[0])"},
    {"cell as text", cells(R"(101,"101")"), 0, 0, 0,
     "warning: cell \"101\" is not a whole number; it reads as 101 (gridData[0][1])"},
    {"cell as null", cells("101,null"), 0, 0, 0,
     "warning: cell null is not a whole number; it reads as 0 (gridData[0][1])"},
    {"cell as true", cells("101,true"), 0, 0, 0, "warning: cell true is not a whole number"},
    {"cell as an object", cells("101,{}"), 0, 0, 0, "warning: cell {} is not a whole number"},
    {"cell as an array", cells("101,[]"), 0, 0, 0, "warning: cell [] is not a whole number"},
    {"cell as a fraction", cells("101,101.5"), 0, 0, 0,
     "warning: cell 101.5 is not a whole number; it reads as 101 (gridData[0][1])"},
    {"cell code past 32 bits", cells("101,4294967397"), 1, 2, 2,
     "tile code 4294967397 lies outside the colour list (101 to 101) (gridData[0][1])"},
    {"cell code far below", cells("101,-99999999999"), 0, 0, 0,
     "warning: cell code -99999999999 is no tile (0 to 3, or 101 and above); the cell is empty"},
    {"fractional difficulty", oneRow(R"({"colorCode":101})", R"(,"difficulty":4.7)"), 0, 0, 0,
     "warning: difficulty 4.7 is not a whole number; it reads as 0 (difficulty)"},
    {"no drawObjData", std::string(R"({"gridData":[[101]],)") + red + "}", 1, 2, 2,
     "drawObjData is missing: the level has no sponges (drawObjData)"},
    {"zero sponges", oneRow(""), 1, 2, 2, "the level has no sponges (drawObjData)"},
    {"huge file", std::string(17u << 20, ' '), 2, 2, 2,
     "cannot be read: 17825792 bytes, more than the 16777216 a level file may have (file)"},
};

// A million distinct member names (12 MB, under the size cap), the first given again at the end:
// a check that compares each name with those before it never finishes.
std::string millionKeys() {
    // The first member stands outside the loop because it has no comma before it; each later one
    // brings its own.
    std::string members = R"("k0":0)";
    // Starting at 1 gives k1 to k999999, which with k0 makes exactly a million names.
    for (int i = 1; i < 1'000'000; ++i) members += ",\"k" + std::to_string(i) + "\":0";
    // The repeated k0 comes last, so the duplicate can be found only after all the other names
    // have been read.
    return oneRow(R"({"colorCode":101})", R"(,"notes":{)" + members + R"(,"k0":1})");
}

// A table of its own keeps this document out of the strict test's loop, and its separate suite
// prefix lets a test filter pick it or leave it out.
const HostileDocument largeHostileDocuments[] = {
    {"million keys", millionKeys, 0, 0, 0,
     "warning: key \"k0\" is given twice in one object; the last one counts (notes)"},
};

class HostileDocumentTest : public testing::TestWithParam<HostileDocument> {};

// The three commands read the same file one after another. The checks are EXPECT, not ASSERT, so a
// failure in validate still lets solve and simulate report theirs.
TEST_P(HostileDocumentTest, EachCommandGivesItsCodeAndNamesTheFault) {
    const HostileDocument& document = GetParam();
    TempFolder folder;
    folder.write("level.json", document.text.get());
    const std::string file = (folder.path() / "level.json").string();
    // The message holds the plain path, while the command line needs the quoted one; the two must
    // not be mixed up.
    const std::string expected = file + ": " + document.message;

    const CommandRun validate = runDaub(folder, "validate " + quotedForShell(file));
    EXPECT_EQ(validate.code, document.validateCode) << validate.out << validate.err;
    EXPECT_NE(validate.err.find(expected), std::string::npos) << validate.err;

    // Solve answers whether a solution exists, so the sponge on a wall block gives 1 here although
    // validate and simulate both give 0.
    const CommandRun solve = runDaub(folder, "solve " + quotedForShell(file));
    EXPECT_EQ(solve.code, document.solveCode) << solve.out << solve.err;
    EXPECT_NE(solve.err.find(expected), std::string::npos) << solve.err;

    // One swipe of sponge 0 is enough: an exit code of 0 here means that the level loaded and the
    // move was run, not that the level was solved.
    const CommandRun simulate =
        runDaub(folder, "simulate " + quotedForShell(file) + " --moves 0:RIGHT");
    EXPECT_EQ(simulate.code, document.simulateCode) << simulate.out << simulate.err;
    EXPECT_NE(simulate.err.find(expected), std::string::npos) << simulate.err;
}

// Makes the test name from the row's name, so "cell as null" becomes "cellasnull". Two rows that
// differ only in spaces or punctuation would clash.
std::string testName(const testing::TestParamInfo<HostileDocument>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}
// Both instantiations run the same test body, so their prefixes have to differ.
INSTANTIATE_TEST_SUITE_P(Commands, HostileDocumentTest, testing::ValuesIn(hostileDocuments),
                         testName);
INSTANTIATE_TEST_SUITE_P(SlowCommands, HostileDocumentTest,
                         testing::ValuesIn(largeHostileDocuments), testName);

// Under --strict the cell warnings of the table are errors that make the document invalid; the
// other warnings stay warnings.
TEST(ValidateCommand, StrictCountsTheCellWarningsAsErrors) {
    const std::string warning = "warning: ";
    for (const HostileDocument& document : hostileDocuments) {
        // Keeps only rows that pass with a warning; rfind() from position 0 matches nothing but
        // the start of the message.
        if (document.validateCode != 0 || document.message.rfind(warning, 0) != 0) continue;
        // All rows share one test here, so the trace tells which of them failed.
        SCOPED_TRACE(document.name);
        TempFolder folder;
        folder.write("level.json", document.text.get());
        const std::string file = (folder.path() / "level.json").string();
        // "warning: " has 9 characters, so a cell warning is one in which "cell " is first found
        // at position 9. A message that mentions a cell only further on does not count.
        const bool cell = document.message.find("cell ") == warning.size();
        const CommandRun run = runDaub(folder, "validate --strict " + quotedForShell(file));
        EXPECT_EQ(run.code, cell ? 1 : 0) << run.err;
        // For a cell row the word "warning: " must be gone: "FILE: cell null is ..." is expected
        // directly after the path. Other rows keep their message unchanged.
        const std::string told =
            file + ": " + (cell ? document.message.substr(warning.size()) : document.message);
        EXPECT_NE(run.err.find(told), std::string::npos) << run.err;
    }
}

TEST(ValidateCommand, UnreadableFilesAndFoldersAreNamedWithTheReason) {
    // Root is not stopped by permission bits, so daub has to run as an ordinary user. The result
    // is text to put before the command, or nothing when there is no way to do that.
    const std::optional<std::string> prefix = unprivileged();
    if (!prefix) GTEST_SKIP() << "running as root, and daub cannot be run as nobody";
    TempFolder folder;
    // All three files hold the same valid level, so only the permissions can make a difference.
    const std::string level = oneRow(R"({"colorCode":101})");
    folder.write("levels/a/open.json", level);
    folder.write("levels/a/locked.json", level);
    folder.write("levels/b/hidden.json", level);
    // The command may run as another user, who must be able to enter and list the temporary folder
    // to reach the levels at all.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    fs::permissions(folder.path() / "levels/a/locked.json", fs::perms::none);
    // With no permission on b its listing fails, so hidden.json is never reached and the folder
    // itself is what gets reported.
    fs::permissions(folder.path() / "levels/b", fs::perms::none);

    const fs::path levels = folder.path() / "levels";
    const CommandRun run = runDaub(folder, "validate " + quotedForShell(levels.string()), *prefix);
    // An ordinary user could not list or delete what b holds without this, so the permission comes
    // back as soon as the run is over.
    fs::permissions(folder.path() / "levels/b", fs::perms::owner_all);

    // One readable, valid level does not soften the result: the unreadable entries decide the
    // code.
    EXPECT_EQ(run.code, 2) << run.out << run.err;
    EXPECT_NE(run.err.find((levels / "a/locked.json").string() +
                           ": cannot be read: Permission denied (file)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find((levels / "b").string() + ": cannot be read: Permission denied (folder)"),
        std::string::npos)
        << run.err;
    // The two unreadable entries are locked.json and the folder b; hidden.json is not counted by
    // itself.
    EXPECT_EQ(run.out, "1 valid, 0 invalid, 2 unreadable\n");
}

// Guessing the next free name in a folder that cannot be listed could overwrite a level.
TEST(GenerateCommand, AnOutputFolderThatCannotBeListedIsRefused) {
    const std::optional<std::string> prefix = unprivileged();
    if (!prefix) GTEST_SKIP() << "running as root, and daub cannot be run as nobody";
    TempFolder folder;
    folder.write("out/Qel0001.json", "kept");
    // Despite the name, the owner keeps every right; group and others can enter the folder and
    // create files in it but cannot list it.
    const fs::perms writeOnly = fs::perms::owner_all | fs::perms::group_write |
                                fs::perms::group_exec | fs::perms::others_write |
                                fs::perms::others_exec;
    // Others may pass through the temporary folder to reach out, but not list it.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(folder.path() / "out", writeOnly);
    const fs::path out = folder.path() / "out";
    const CommandRun run = runDaub(
        folder,
        "generate --size 5x5 --sponges 2 --colors 2 --seed 7 --out " + quotedForShell(out.string()),
        *prefix);
    fs::permissions(out, fs::perms::owner_all);

    EXPECT_EQ(run.code, 2) << run.err;
    // Compared as a whole, so the refusal has to be the only thing on standard error.
    EXPECT_EQ(run.err, out.string() + ": cannot be read: Permission denied (--out)\n");
    // The level that was already there must keep its content.
    EXPECT_EQ(folder.read("out/Qel0001.json"), "kept");
}

TEST(ValidateCommand, AMissingPathIsUnreadable) {
    TempFolder folder;
    const std::string missing = (folder.path() / "none.json").string();
    const CommandRun run = runDaub(folder, "validate " + quotedForShell(missing));
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(missing + ": cannot be read: No such file or directory (file)"),
              std::string::npos)
        << run.out;
}
TEST(GenerateCommand, ASizeThatIsNoRxCOfIntsIsRefusedBeforeAnyWork) {
    TempFolder folder;
    // The first two sizes have a number too large for a 32-bit int, one on each side of the x. The
    // next three have a part too many or too few, and the last has no number at all.
    for (const char* size : {"99999999999x5", "5x99999999999", "5x5x", "5x", "x5", "five"}) {
        const CommandRun run =
            runDaub(folder, std::string("generate --size ") + size + " --out " +
                                quotedForShell((folder.path() / "out").string()));
        EXPECT_EQ(run.code, 64) << size;
        // rfind() with position 0 returns 0 only if standard error begins with this text; more may
        // follow it.
        EXPECT_EQ(run.err.rfind("--size: expected two whole numbers from 1 up, for example 8x8, "
                                "not \"" +
                                    std::string(size) + "\"\n",
                                0),
                  0u)
            << run.err;
    }
}
}  // namespace

namespace {
// The game's scenes build nodes for every cell: past 30 by 30 each scene command refuses a
// document, naming it, that the analysis commands still read and validate warns of.
TEST(SceneCommands, ADocumentLargerThanTheScenesTakeIsRefusedNamingTheFile) {
    TempFolder folder;
    // 30 is the largest side that the scenes take and 31 the first they refuse, so the pair pins
    // the limit from both sides.
    folder.write("largest.json", openLevel(30));
    folder.write("larger.json", openLevel(31));
    const std::string largest = quotedForShell((folder.path() / "largest.json").string());
    const std::string larger = quotedForShell((folder.path() / "larger.json").string());
    const std::string data = " --data-dir " + quotedForShell((folder.path() / "data").string());
    // Stops short of the trailing "(gridData)" because the edit row is checked without it; the
    // other refusals add it themselves.
    const std::string refusal = (folder.path() / "larger.json").string() +
                                ": the grid is 31 by 31, larger than the 30 by 30 that the "
                                "game's scenes take";
    const struct {
        std::string arguments;
        int code;
        std::string told;  // on standard error; empty: no word of the size
    } cases[] = {
        {"play " + larger + " --headless --frames 1", 2, refusal + " (gridData)"},
        {"replay " + larger + " --moves 0:RIGHT", 2, refusal + " (gridData)"},
        {"edit " + larger + " --headless --frames 1" + data, 2, refusal},
        {"capture " + larger, 2, refusal + " (gridData)"},
        {"validate " + larger, 0,
         (folder.path() / "larger.json").string() +
             ": warning: the grid is 31 by 31, larger than the 30 by 30 that the game's scenes "
             "take; play, replay, edit, capture and the game refuse it (gridData)"},
        {"simulate " + larger + " --moves 0:RIGHT", 0, ""},
        {"play " + largest + " --headless --frames 1", 0, ""},
        {"validate " + largest, 0, ""},
    };
    for (const auto& command : cases) {
        SCOPED_TRACE(command.arguments);
        const CommandRun run = runDaub(folder, command.arguments);
        EXPECT_EQ(run.code, command.code) << run.err;
        // An empty text needs a branch of its own: find("") succeeds on any output, so the check
        // below would prove nothing.
        if (command.told.empty()) {
            EXPECT_EQ(run.err.find("larger than the 30 by 30"), std::string::npos) << run.err;
        } else {
            EXPECT_NE(run.err.find(command.told), std::string::npos) << run.err;
        }
    }
}

// A replay on a data folder plays on the player's own progress: while another daub holds the
// folder it is refused, and nothing in the folder is touched.
TEST(ReplayCommand, AFolderThatAnotherDaubHoldsIsRefused) {
    TempFolder folder;
    folder.write("level.json", openLevel(4));
    // Writing this file also creates the data folder, which must exist before flock can make its
    // lock file there.
    folder.write("data/kept", "");
    const fs::path data = folder.path() / "data";
    const std::string replay = "replay " + quotedForShell((folder.path() / "level.json").string()) +
                               " --moves 0:RIGHT --data-dir " + quotedForShell(data.string());
    // flock(1) holds the lock file as a running game does while this daub starts.
    const CommandRun held =
        runDaub(folder, replay, "flock " + quotedForShell((data / "daub.lock").string()) + " ");
    EXPECT_EQ(held.code, 2) << held.out << held.err;
    EXPECT_NE(held.err.find("another daub is already running on the data folder " + data.string()),
              std::string::npos)
        << held.err;
    // Neither a result on standard output nor a settings database may appear, which shows that the
    // refusal came before the replay began.
    EXPECT_EQ(held.out, "");
    EXPECT_FALSE(fs::exists(data / "settings.sqlite3"));

    // The same command without the lock succeeds and creates the database, so the missing file
    // above was due to the lock and not to the arguments.
    const CommandRun free = runDaub(folder, replay);
    EXPECT_EQ(free.code, 0) << free.err;
    EXPECT_TRUE(fs::exists(data / "settings.sqlite3"));
}

TEST(SolveCommand, ASearchPastItsMemoryBudgetIsUnknownNeverAnAbort) {
    TempFolder folder;
    // Far past the 30 by 30 of the scenes, but solve and validate do not build scenes and still
    // read it.
    folder.write("large.json", openLevel(120));
    const std::string file = quotedForShell((folder.path() / "large.json").string());
    // Both ways into the search must stop at the limit with the same exit code.
    for (const char* command : {"solve ", "validate --solve "}) {
        const CommandRun run = runDaub(folder, command + file + " --max-memory 16");
        EXPECT_EQ(run.code, 3) << command << run.out << run.err;
        // The two streams are searched together, so the test does not fix which of them carries
        // the words.
        EXPECT_NE((run.out + run.err).find("memory limit was reached"), std::string::npos)
            << command << run.out << run.err;
    }
}
}  // namespace
