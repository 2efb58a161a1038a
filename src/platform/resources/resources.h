#pragma once
// The game's packaged text resources under <Assets>/Resources. Paths are relative to that folder;
// an absolute path, one with a ".." component or a NUL byte, and a file or folder that a symbolic
// link places outside Resources are refused (logged, nothing returned), so text that came from
// the settings store cannot reach outside it.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/resources/text_asset.h"

// The engine's Assets folder, added by the platform start-up.
class ResourcesService final : public FrameService {
public:
    explicit ResourcesService(std::filesystem::path assetsDirectory)
        : root_(std::move(assetsDirectory)) {}
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

namespace Resources {
// The running engine's Assets folder; empty when it has none.
const std::filesystem::path& root();

// Resources/<path>.json, else Resources/<path> itself; nothing when neither file exists.
std::optional<TextAsset> loadText(std::string_view path);

// The .json documents directly in Resources/<folder>, in name order (the play order of a list).
// Where the package holds an index of its Resources (kIndexFile) the folder is read from it.
std::vector<TextAsset> listDocuments(std::string_view folder);
// The index: each document's path under Resources, one a line ("Levels/TUTORIAL/Tutorial1.json").
inline constexpr const char* kIndexFile = "index.txt";
}  // namespace Resources
