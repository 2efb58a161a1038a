/*
 * Works out which pair of folders holds the level documents and their pictures, and reads single
 * documents from it. folders asks the running engine for a MakersFolder service and falls back to
 * the main list under the resources root; loadDocument builds on that answer at each call.
 */
#include "authoring/makers_folder.h"

#include "core/level_files.h"
#include "platform/core/log.h"
#include "platform/files/file_name.h"
#include "platform/resources/resources.h"
#include "registry/global_ref.h"

namespace fs = std::filesystem;

namespace MakersLevels {
namespace {
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}
}  // namespace

MakersLevelFolders assetsMainList(const fs::path& assets) {
    // relative_path drops a leading slash from the picture path; joined as an absolute path it
    // would replace `assets` instead of extending it.
    return {(assets / "Resources" / GlobalRef::mainLevelsFolderPath_json).lexically_normal(),
            (assets / fs::path(GlobalRef::mainLevelsFolderPath_img).relative_path())
                .lexically_normal()};
}

MakersLevelFolders foldersOf(const fs::path& documents, const fs::path& assets) {
    const MakersLevelFolders mainList = assetsMainList(assets);
    if (sameFolder(documents, mainList.documents)) return mainList;
    return {documents, documents};
}

MakersLevelFolders folders() {
    const MakersFolder* named = Engine::currentService<MakersFolder>();
    if (!named) return assetsMainList(Resources::root());
    return foldersOf(named->documents(), Resources::root());
}

std::optional<TextAsset> loadDocument(const std::string& name) {
    const fs::path folder = folders().documents;
    const std::string file = name + ".json";
    // The name is checked before it is joined to the folder, so a refused one never reaches the
    // file read.
    if (const auto problem = Files::entryProblem(folder.string(), file)) {
        Log::warning(Files::refusal(folder.string(), file, *problem));
        return std::nullopt;
    }
    const LevelFileRead read = readLevelFile(folder / file);
    if (!read.text) {
        Log::warning((folder / file).string() + ": " + read.error);
        return std::nullopt;
    }
    return TextAsset{name, *read.text};
}
}  // namespace MakersLevels
