// daub edit, daub board and daub capture work on a folder of levels of the maker's own (the
// workspace in the data folder unless one is named), read the game's Assets and never write them;
// they refuse a document they cannot show and a folder they cannot write, naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/command_run.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Every file below `root` with its size and time: what a tool that only reads leaves alone.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> snapshot(const fs::path& root) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        entry.last_write_time()};
    return files;
}

class MakersCommands : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets());
        fs::copy(fs::path(DAUB_SOURCE_ASSETS) / "Resources", assets() / "Resources",
                 fs::copy_options::recursive);
        fs::copy(fs::path(DAUB_SOURCE_ASSETS) / "LevelImgs", assets() / "LevelImgs",
                 fs::copy_options::recursive);
    }
    fs::path assets() const { return folder.path() / "Assets"; }
    fs::path workspace() const { return folder.path() / "data/levels"; }
    std::string common() const {
        return "--headless --frames 5 --data-dir " +
               quotedForShell((folder.path() / "data").string()) + " --assets " +
               quotedForShell(assets().string()) + " ";
    }
    // Folders and files alike: an installed tree that no one but root may change.
    static constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::others_read | fs::perms::others_exec;
    void setAssetsPermissions(fs::perms perms) const {
        for (const auto& entry : fs::recursive_directory_iterator(assets()))
            fs::permissions(entry.path(), perms);
        fs::permissions(assets(), perms);
    }
    CommandRun daub(const std::string& command, const std::string& prefix = "") {
        return runDaub(folder, common() + command, prefix);
    }

    TempFolder folder;
};

TEST_F(MakersCommands, EveryToolWorksOnTheWorkspaceAndLeavesTheAssetsAsTheyWere) {
    const auto before = snapshot(assets());
    const fs::path level = workspace() / "Qel0004.json";
    for (const std::string& command :
         {std::string("board --init"), std::string("board"), std::string("edit"),
          "edit " + quotedForShell(level.string()), "capture " + quotedForShell(level.string())}) {
        const CommandRun run = daub(command);
        EXPECT_EQ(run.code, 0) << command << "\n" << run.err;
    }
    EXPECT_EQ(snapshot(assets()), before);
    EXPECT_EQ(folder.read("data/levels/Qel0001.json"),
              folder.read("Assets/Resources/Levels/MAIN_LEVELS/Qel0001.json"));
    EXPECT_TRUE(fs::exists(workspace() / "Qel0004.png")) << "pictured beside its document";
}

TEST_F(MakersCommands, ABoardOfANamedFolderAndAFirstUseMakeTheirFolders) {
    EXPECT_EQ(daub("board").code, 0);
    EXPECT_TRUE(fs::is_directory(workspace())) << "made empty on first use";

    const fs::path mine = folder.path() / "mine";
    const CommandRun missing = daub("board " + quotedForShell(mine.string()));
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find(mine.string() + ": no such folder of levels"), std::string::npos)
        << missing.err;
    const CommandRun made = daub("board --init " + quotedForShell(mine.string()));
    EXPECT_EQ(made.code, 0) << made.err;
    EXPECT_TRUE(fs::exists(mine / "Qel0100.json"));
    EXPECT_TRUE(fs::exists(mine / "Qel0100.png"));
}

TEST_F(MakersCommands, InitNeverWritesOverAMakersLevels) {
    folder.write("data/levels/Qel0001.json", "my own level");
    const CommandRun run = daub("board --init");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(workspace().string() + ": already holds level documents"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.read("data/levels/Qel0001.json"), "my own level");
    EXPECT_FALSE(fs::exists(workspace() / "Qel0002.json"));
}

TEST_F(MakersCommands, ADocumentThatCannotBeShownIsNamedAndNothingOpens) {
    folder.write("broken.json", "{\"gridData\": [[1, 1]");
    folder.write("gridless.json", "{\"drawObjData\": []}");
    for (const char* name : {"missing.json", "broken.json", "gridless.json"}) {
        const fs::path file = folder.path() / name;
        const CommandRun run = daub("edit " + quotedForShell(file.string()));
        EXPECT_EQ(run.code, 2) << name;
        EXPECT_NE(run.err.find(file.string() + ": "), std::string::npos) << run.err;
    }
}

// The installed game as a maker meets it: Assets and their folder that only their owner may
// write, a data folder of the maker's own.
TEST_F(MakersCommands, ReadOnlyAssetsServeAMakerAndAFolderTheyCannotWriteIsNamed) {
    const std::optional<std::string> asMaker = unprivileged();
    if (!asMaker) GTEST_SKIP() << "running as root, and daub cannot be run as nobody";
    setAssetsPermissions(kReadOnly);
    // The maker's data folder, with one level of their own in the workspace.
    fs::permissions(folder.path(), fs::perms::all);
    folder.write("data/levels/Qel0001.json",
                 folder.read("Assets/Resources/Levels/MAIN_LEVELS/Qel0001.json"));
    for (const fs::path& made : {folder.path() / "data", workspace(), workspace() / "Qel0001.json"})
        fs::permissions(made, fs::perms::all);
    const auto before = snapshot(assets());
    const fs::path mine = folder.path() / "mine";
    for (const std::string& command : {std::string("capture --all"), std::string("edit"),
                                       "board --init " + quotedForShell(mine.string())}) {
        const CommandRun run = daub(command, *asMaker);
        EXPECT_EQ(run.code, 0) << command << "\n" << run.err;
    }
    EXPECT_TRUE(fs::exists(workspace() / "Qel0001.png"));
    EXPECT_TRUE(fs::exists(mine / "Qel0100.png"));
    EXPECT_EQ(snapshot(assets()), before);

    const fs::path level = assets() / "Resources/Levels/MAIN_LEVELS/Qel0004.json";
    for (const std::string& command :
         {"edit " + quotedForShell(level.string()), "capture " + quotedForShell(level.string()),
          "board " + quotedForShell(level.parent_path().string())}) {
        const CommandRun run = daub(command, *asMaker);
        EXPECT_EQ(run.code, 2) << command;
        EXPECT_NE(run.err.find("not writable"), std::string::npos) << command << "\n" << run.err;
    }
    EXPECT_EQ(snapshot(assets()), before);
    setAssetsPermissions(fs::perms::owner_all);  // so that the folder can go
}

}  // namespace
