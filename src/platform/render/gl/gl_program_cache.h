#pragma once
// GlProgramCache: linked programs kept as the driver's own binaries in the cache folder, so a
// later run links none that an earlier one did. A file is keyed by the driver (vendor, renderer,
// version), the game's version and the programs' full source texts; one that does not match to
// the byte, is cut short or fails its checksum, or that the driver refuses, is not used: the
// program is built from source as if there were no cache and the file written again, atomically.
// Where the driver offers no binaries (WebGL) or no folder is given, it keeps nothing.
#include "platform/render/gl/gl_api.h"

#include <filesystem>
#include <optional>
#include <string>

class GlProgramCache {
public:
    // No folder: a cache that keeps nothing.
    explicit GlProgramCache(std::optional<std::filesystem::path> folder);

    // A linked program for these stage texts, or 0 when the cache has none it can use.
    GLuint load(const std::string& vertex, const std::string& fragment);
    // Before linking: asks the driver to keep the binary retrievable.
    void prepare(GLuint program) const;
    // Keeps a freshly linked program for the next run; a failure is logged, nothing more.
    void store(GLuint program, const std::string& vertex, const std::string& fragment);

    bool enabled() const { return folder_.has_value(); }
    // Where the program of these texts is kept (for tests that damage it).
    std::filesystem::path fileOf(const std::string& vertex, const std::string& fragment) const;

private:
    std::string keyOf(const std::string& vertex, const std::string& fragment) const;

    std::optional<std::filesystem::path> folder_;
    std::string driver_;
};
