/*
 * Reads one level file whole within a size bound, and gathers the level files below a folder. File
 * system failures come back as text in the results, because the calls that query the file system
 * take an error_code instead of throwing. The two functions are independent: the listing goes by
 * name and kind only and opens no file.
 */
#include "core/level_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

LevelFileRead failed(std::string reason) {
    return {std::nullopt, std::move(reason)};
}
}  // namespace

LevelFileRead readLevelFile(const std::filesystem::path& path) {
    std::error_code error;
    // Checked before fopen, since opening a named pipe could block. Symbolic links are followed,
    // so a link to a regular file passes.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return failed(error.message());
    if (!std::filesystem::is_regular_file(status)) return failed("not a regular file");
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return failed(std::strerror(errno));
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return failed(error.message());
    if (size > maxLevelFileBytes)
        return failed(std::to_string(size) + " bytes, more than the " +
                      std::to_string(maxLevelFileBytes) + " a level file may have");

    // Read in pieces, so that a file that grew since it was measured still meets the bound.
    std::string text;
    // The size has passed the bound, so the cast loses nothing.
    text.reserve(static_cast<std::size_t>(size));
    char piece[1 << 16];
    // fread gives 0 both at the end and on a failure; ferror below tells them apart.
    while (const std::size_t length = std::fread(piece, 1, sizeof piece, file.get())) {
        text.append(piece, length);
        if (text.size() > maxLevelFileBytes)
            return failed("more than the " + std::to_string(maxLevelFileBytes) +
                          " bytes a level file may have");
    }
    if (std::ferror(file.get())) return failed(std::strerror(errno));
    return {std::move(text), {}};
}

LevelFolderListing levelFilesIn(const std::filesystem::path& folder) {
    LevelFolderListing listing;
    // A stack of folders still to visit takes the place of recursion.
    std::vector<std::filesystem::path> pending{folder};
    while (!pending.empty()) {
        const std::filesystem::path current = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        std::filesystem::directory_iterator it(current, error), end;
        // An error on opening or advancing ends this folder only; files already found in it stay
        // listed.
        for (; !error && it != end; it.increment(error)) {
            // Kept apart from error, so that one entry that cannot be queried does not end the
            // folder's loop.
            std::error_code entryError;
            // is_directory follows links, so the second test is what keeps a link to a parent
            // folder from sending the walk in circles.
            if (it->is_directory(entryError) && !it->is_symlink(entryError)) {
                // Hidden folders (the editor's .backup) hold no levels of their own.
                if (it->path().filename().string().front() != '.') pending.push_back(it->path());
            } else if (it->path().extension() == ".json" && it->is_regular_file(entryError))
                listing.files.push_back(it->path());
        }
        if (error) listing.unreadable.push_back({current, error.message()});
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}
