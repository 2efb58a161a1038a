// daub edit and daub board: they open on a writable Assets folder, and refuse a document they
// cannot show or an Assets folder they cannot write, naming it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_run.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Starts the editor and the board headless for five frames against a private copy of the assets,
// and checks the exit code and the message. Each test first makes the copy with assetsCopy, then
// takes the shared options from common and appends the subcommand after them. The copy keeps the
// source assets clear of anything the editor writes and of the permission changes in the last
// test.
fs::path assetsCopy(const TempFolder& folder) {
    const fs::path assets = folder.path() / "Assets";
    // The recursive copy creates Resources but not its parent, so Assets has to exist first.
    fs::create_directories(assets);
    fs::copy(fs::path(DAUB_SOURCE_ASSETS) / "Resources", assets / "Resources",
             fs::copy_options::recursive);
    return assets;
}

std::string common(const TempFolder& folder, const fs::path& assets) {
    return "--headless --frames 5 --data-dir " + quotedForShell((folder.path() / "data").string()) +
           " --assets " + quotedForShell(assets.string());
}

TEST(EditCommand, TheEditorAndTheBoardOpenAndCloseCleanly) {
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::path level = assets / "Resources/Levels/MAIN_LEVELS/Qel0004.json";
    for (const std::string& command :
         {std::string("edit"), "edit " + quotedForShell(level.string()), std::string("board")}) {
        const CommandRun run = runDaub(folder, common(folder, assets) + " " + command);
        EXPECT_EQ(run.code, 0) << command << "\n" << run.err;
    }
}

TEST(EditCommand, ADocumentThatCannotBeShownIsNamedAndNothingOpens) {
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    // Each name fails at a later stage: missing.json is not written at all, broken.json ends
    // before its brackets close, and gridless.json parses but has no gridData.
    folder.write("broken.json", "{\"gridData\": [[1, 1]");
    folder.write("gridless.json", "{\"drawObjData\": []}");
    for (const char* name : {"missing.json", "broken.json", "gridless.json"}) {
        const fs::path file = folder.path() / name;
        const CommandRun run =
            runDaub(folder, common(folder, assets) + " edit " + quotedForShell(file.string()));
        EXPECT_EQ(run.code, 2) << name;
        EXPECT_NE(run.err.find(file.string() + ": "), std::string::npos) << run.err;
    }
}

TEST(EditCommand, AReadOnlyAssetsFolderIsRefused) {
    // An empty prefix is still a value: the tests are not running as root and the command needs no
    // change of user.
    const std::optional<std::string> prefix = unprivileged();
    if (!prefix) GTEST_SKIP() << "running as root, and daub cannot be run as nobody";
    TempFolder folder;
    const fs::path assets = assetsCopy(folder);
    const fs::perms readable =
        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    // A command run as nobody has to pass through this folder to reach Assets and the data folder
    // named in common.
    fs::permissions(folder.path(), fs::perms::all);
    fs::permissions(assets, readable);
    for (const char* command : {"edit", "board"}) {
        const CommandRun run = runDaub(folder, common(folder, assets) + " " + command, *prefix);
        EXPECT_EQ(run.code, 2) << command << "\n" << run.err;
        EXPECT_NE(run.err.find(assets.string() + ": the Assets folder is not writable (--assets)"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
