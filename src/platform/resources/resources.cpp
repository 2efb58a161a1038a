/*
 * Reads text documents from the Resources folder under the current root. Every request passes
 * through resolve(), which checks the path as written, and what is found on disk then passes
 * staysInside(), which checks where symbolic links really lead, before readAsset() opens it.
 * loadText() fetches one document, while listDocuments() gathers a folder's, from the index if
 * there is one and from the directory otherwise. Failures give an empty result, not an exception
 * from the file checks.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace Resources {
namespace {

// Compares whole components: "a..b" passes, while "a/../b" is refused even though it would end up
// inside.
bool climbsOut(const fs::path& path) {
    return std::any_of(path.begin(), path.end(),
                       [](const fs::path& component) { return component == ".."; });
}

// A NUL would end the name the operating system sees: "a\0/../x" would open "a".
std::string printable(std::string_view path) {
    std::string shown;
    for (char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

std::optional<fs::path> resolve(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) {
        Log::warning("resource path refused (it holds a NUL byte): \"" + printable(path) + "\"");
        return std::nullopt;
    }
    const fs::path relative(path);
    // A rooted path has to be stopped before the join below, because `/` with an absolute
    // right-hand side drops the left one.
    if (relative.has_root_path() || climbsOut(relative)) {
        Log::warning("resource path refused (it must stay inside Resources): \"" +
                     std::string(path) + "\"");
        return std::nullopt;
    }
    const fs::path& assetsRoot = root();
    if (assetsRoot.empty()) {
        Log::warning("resource \"" + std::string(path) +
                     "\" asked for before the Assets folder was set");
        return std::nullopt;
    }
    return assetsRoot / "Resources" / relative;
}

bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A symbolic link inside Resources may lead anywhere: what is read must still lie inside it.
bool staysInside(const fs::path& found) {
    std::error_code ec;
    const fs::path real = fs::canonical(found, ec);
    if (ec) return false;
    const fs::path top = fs::canonical(root() / "Resources", ec);
    if (ec) return false;
    // Compared component by component, not as strings, so a sibling such as "Resources2" does not
    // count as lying inside "Resources". Both paths are canonical by now, which also resolves
    // links above the folder.
    if (std::mismatch(top.begin(), top.end(), real.begin(), real.end()).first == top.end())
        return true;
    Log::warning("resource refused (a symbolic link leads out of Resources): " + found.string());
    return false;
}

std::optional<TextAsset> readAsset(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Log::warning("cannot read resource " + file.string());
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are, line endings included. The asset's name is the file
    // name without its last extension.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return TextAsset{file.stem().string(), std::move(text)};
}
// The package's index of its Resources, made by the build: each document's path, one a line.
// Where there is one, a folder's documents are read from it, not listed, since a phone's package
// cannot list its folders; the same lookup then serves every platform.
std::optional<std::vector<std::string>> resourceIndex() {
    std::ifstream in(root() / "Resources" / kIndexFile);
    if (!in.is_open()) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The files directly in `directory`, which is Resources/<folder>.
std::vector<fs::path> documentFilesOf(const fs::path& directory, std::string_view folder) {
    std::vector<fs::path> files;
    if (const auto index = resourceIndex()) {
        // Index lines are compared as paths, so the asked folder is first brought to plain form:
        // "Levels/./A" becomes "Levels/A".
        fs::path wanted = fs::path(folder).lexically_normal();
        if (!wanted.has_filename()) wanted = wanted.parent_path();  // "Levels/MAIN_LEVELS/"
        for (const std::string& line : *index) {
            const fs::path listed(line);
            // Only direct children match, as with a directory listing; lines that are rooted or
            // climb out are dropped.
            if (!climbsOut(listed) && !listed.has_root_path() && listed.parent_path() == wanted)
                files.push_back(directory / listed.filename());
        }
        return files;
    }
    std::error_code ec;
    // The error_code forms keep a failing listing from throwing; the loop ends and the files found
    // so far are returned.
    for (fs::directory_iterator entry(directory, ec), end; !ec && entry != end; entry.increment(ec))
        files.push_back(entry->path());
    return files;
}
}  // namespace

const fs::path& root() {
    // Static, so that the returned reference stays valid when there is no service; callers
    // recognise the empty path.
    static const fs::path none;
    const ResourcesService* service = Engine::currentService<ResourcesService>();
    return service ? service->root() : none;
}

std::optional<TextAsset> loadText(std::string_view path) {
    const std::optional<fs::path> base = resolve(path);
    if (!base) return std::nullopt;
    fs::path withExtension = *base;
    // Appends instead of replacing an extension, so "level.1" becomes "level.1.json".
    withExtension += ".json";
    for (const fs::path& candidate : {withExtension, *base})
        if (isFile(candidate)) return staysInside(candidate) ? readAsset(candidate) : std::nullopt;
    return std::nullopt;
}

std::vector<TextAsset> listDocuments(std::string_view folder) {
    const std::optional<fs::path> directory = resolve(folder);
    std::vector<TextAsset> documents;
    std::error_code ec;
    if (!directory || !fs::is_directory(*directory, ec) || !staysInside(*directory))
        return documents;

    std::vector<fs::path> files;
    // Index entries are checked like listed files, so a line naming a missing file is passed over.
    for (const fs::path& file : documentFilesOf(*directory, folder))
        if (file.extension() == ".json" && isFile(file) && staysInside(file)) files.push_back(file);
    // Neither a directory listing nor the index promises an order; sorting by name makes the
    // result repeatable.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.stem().string() < b.stem().string();
    });
    // A document that cannot be opened is left out, with readAsset()'s warning, and the rest are
    // still returned.
    for (const fs::path& file : files)
        if (std::optional<TextAsset> document = readAsset(file))
            documents.push_back(std::move(*document));
    return documents;
}
}  // namespace Resources
