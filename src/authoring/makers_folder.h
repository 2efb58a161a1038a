#pragma once
// The folder of levels the makers' tools work on: the editor saves into it, the board shows and
// renames its documents and pictures, the capture writes its pictures. Its pictures lie beside
// its documents under the same base name; the Assets' own main list keeps them in the Assets'
// LevelImgs. The command line names the folder; without one the tools work on the Assets' main
// list (a source tree's, which its developers edit, or a test's copy).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/resources/text_asset.h"

class MakersFolder final : public FrameService {
public:
    explicit MakersFolder(std::filesystem::path documents) : documents_(std::move(documents)) {}
    const std::filesystem::path& documents() const { return documents_; }

private:
    std::filesystem::path documents_;
};

struct MakersLevelFolders {
    std::filesystem::path documents;
    std::filesystem::path pictures;
};

namespace MakersLevels {
// The running engine's folders of documents and of pictures.
MakersLevelFolders folders();
// The pictures of a folder of documents lie beside them, but those of the main list of `assets`
// in its LevelImgs.
MakersLevelFolders foldersOf(const std::filesystem::path& documents,
                             const std::filesystem::path& assets);
// The document `name` (a base name, no folder) of the documents folder; nothing, logged, when it
// cannot be read or the name would leave the folder.
std::optional<TextAsset> loadDocument(const std::string& name);
// The Assets' main list: its documents and its pictures.
MakersLevelFolders assetsMainList(const std::filesystem::path& assets);
}  // namespace MakersLevels
