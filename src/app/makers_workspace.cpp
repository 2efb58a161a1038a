/*
 * Finds, checks and fills the folder of levels that the makers' commands work on. A folder named
 * by the maker must already exist, while the default workspace under the data folder is made on
 * demand; both then pass the same checks. Failures are told on stderr and returned as false or
 * nothing, so callers need only stop.
 */
#include "app/makers_workspace.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

#include "authoring/makers_folder.h"
#include "core/level_files.h"
#include "platform/files/folder_files.h"
#include "platform/store/data_directory.h"

namespace fs = std::filesystem;

namespace {
// Returns false in every case, so a check can report and fail in one `return refuse(...)`.
bool refuse(const fs::path& folder, const std::string& reason) {
    std::fprintf(stderr, "daub: %s: %s\n", folder.string().c_str(), reason.c_str());
    return false;
}

// A folder that already exists is no error to create_directories, so this may be called on every
// run.
bool makeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return !error || refuse(folder, "cannot make the folder: " + error.message());
}

// Every file with `extension` of `from`, written atomically into `to`.
bool copyFiles(const fs::path& from, const fs::path& to, const char* extension) {
    // Stops at the first file that cannot be read or written; the copies made until then stay in
    // `to`.
    for (const std::string& name : Files::listFiles(from.string(), extension)) {
        const LevelFileRead read = readLevelFile(from / name);
        if (!read.text) return refuse(from / name, read.error);
        std::string error;
        if (!Files::writeFile(to.string(), name, {read.text->begin(), read.text->end()}, &error)) {
            std::fprintf(stderr, "daub: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}
}  // namespace

std::optional<fs::path> makersWorkspaceOf(const AppOptions& options) {
    // --data-dir replaces the default folder entirely; the environment is consulted only when it
    // is empty.
    const std::optional<fs::path> data =
        options.dataDir.empty() ? defaultDataDirectory() : fs::path(options.dataDir);
    if (data) return *data / "levels";
    std::fprintf(stderr,
                 "daub: no makers' folder: set XDG_DATA_HOME or HOME, give --data-dir, or name "
                 "a folder of levels\n");
    return std::nullopt;
}

// Adding a file to a folder takes both write and search permission, hence W_OK and X_OK. The
// folder test is needed too, as an executable file could pass access() alone.
bool isWritableFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool chooseMakersFolder(const AppOptions& options, const fs::path& named, fs::path& folder) {
    if (named.empty()) {
        const std::optional<fs::path> workspace = makersWorkspaceOf(options);
        if (!workspace || !makeFolder(*workspace)) return false;
        folder = *workspace;
    } else {
        // Made absolute and tidied by text alone: "a/../levels" in /home becomes /home/levels.
        // Nothing is created here, so a mistyped name is refused below instead of becoming a new
        // folder.
        folder = fs::absolute(named).lexically_normal();
    }
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return refuse(folder, fs::exists(folder, error) ? "not a folder of levels"
                                                        : "no such folder of levels");
    if (!isWritableFolder(folder))
        return refuse(folder, "the folder of levels is not writable (name one of your own)");
    return true;
}

bool copyMainList(const fs::path& assets, const fs::path& folder) {
    // Tested before anything is made or copied, so a refusal leaves the folder as it was. Only
    // .json files count; pictures alone do not block the copy.
    if (!Files::listFiles(folder.string(), ".json").empty())
        return refuse(folder,
                      "already holds level documents; the main list is copied only into "
                      "a folder without any");
    if (!makeFolder(folder)) return false;
    const MakersLevelFolders mainList = MakersLevels::assetsMainList(assets);
    if (!copyFiles(mainList.documents, folder, ".json") ||
        !copyFiles(mainList.pictures, folder, ".png"))
        return false;
    std::fprintf(stderr, "daub: copied the main list of %s into %s\n", assets.string().c_str(),
                 folder.string().c_str());
    return true;
}
