// Compiled programs kept in the cache folder: a later run takes them as they are, and a file that
// is cut short, damaged or made for other sources or another driver is refused, the program
// built from source and the file written again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/started_platform.h"
#include "platform/store/data_directory.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<char>;

// A file that cannot be opened reads as no bytes.
Bytes readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const Bytes& bytes) {
    // Truncating rewrites the file in place and keeps its inode, so a different inode later means
    // that the cache replaced it. The stream closes with the statement, before the next run reads
    // the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Tells whether a file is still the same one on disk; 0 stands for a file that cannot be examined.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The file's checksum made right again after a change, so only the key tells it apart.
void resum(Bytes& bytes) {
    uint64_t hash = 1469598103934665603ULL;
    // The last 8 bytes hold the checksum and stay out of it: of 108 bytes, 0 to 99 are hashed. The
    // result is stored low byte first, so the buffer must have at least 8 bytes.
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ULL;
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<size_t>(i)] = static_cast<char>(hash >> (8 * i));
}

// Gives each test a cache folder of its own through XDG_CACHE_HOME. Every run() starts a new
// engine and platform, and the folder carries the programs from one run to the next.
class ProgramCache : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root_ = fs::path(testing::TempDir()) / ("daub-program-cache-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // The value is copied before setenv can invalidate the pointer. An empty optional records
        // that the variable was unset, which TearDown restores differently from an empty value.
        if (const char* before = std::getenv("XDG_CACHE_HOME")) before_ = before;
        ::setenv("XDG_CACHE_HOME", root_.c_str(), 1);
    }
    void TearDown() override {
        if (before_)
            ::setenv("XDG_CACHE_HOME", before_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root_);
    }

    // A run of the game's platform off-screen with the default cache folder: the red a quad of
    // "Unlit" shows in the middle of the screen.
    Color run() {
        Engine engine;
        PlatformOptions options;
        options.display = RenderMode::Offscreen;
        options.width = options.height = 16;
        options.cacheDirectory = defaultCacheDirectory();
        std::string error;
        if (!startPlatform(engine, options, error)) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded and a default colour returned.
            ADD_FAILURE() << "no off-screen GL context: " << error;
            return {};
        }
        Node& eye = engine.activeScene().createNode("Camera");
        eye.setPosition({0, 0, -10});
        eye.setRotation(math::lookRotation({0, 0, 1}));
        auto& camera = eye.addComponent<Camera>();
        camera.orthographic = true;
        camera.clearColor = Color(0, 0, 1);
        auto& quad = engine.activeScene().createNode("Quad").addComponent<MeshRenderer>();
        quad.mesh = MeshBuilder::quad({40, 40});
        auto material = std::make_shared<Material>("Unlit");
        material->setColor(Color(1, 0, 0));
        quad.setSharedMaterial(material);
        engine.step();
        return Graphics::readScreen()->pixel(8, 8);
    }

    std::vector<fs::path> keptFiles() const {
        std::vector<fs::path> files;
        std::error_code error;
        // With an error code a missing folder gives an empty list instead of an exception, which
        // the test takes as a driver without program binaries.
        for (const auto& entry : fs::directory_iterator(root_ / "daub" / "programs", error))
            files.push_back(entry.path());
        return files;
    }

    fs::path root_;
    std::optional<std::string> before_;
};

// The first run fills the folder and the second must leave it untouched. Then each kind of damage
// is applied to one file, and the next run must still draw red and replace that file.
TEST_F(ProgramCache, KeptProgramsAreTakenAndAnyDamagedOrForeignOneIsBuiltAndWrittenAgain) {
    ASSERT_EQ(run(), Color(1, 0, 0));
    const std::vector<fs::path> files = keptFiles();
    if (files.empty()) GTEST_SKIP() << "this driver offers no program binaries";
    const fs::path file = files.front();
    const Bytes fresh = readAll(file);
    const ino_t written = inodeOf(file);
    ASSERT_EQ(run(), Color(1, 0, 0));
    EXPECT_EQ(inodeOf(file), written) << "taken as it was, not written again";
    EXPECT_EQ(keptFiles().size(), files.size());

    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](Bytes& bytes) { bytes.clear(); }},
        {"cut short", [](Bytes& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a byte of the binary flipped",
         [](Bytes& bytes) {
             // 20 bytes from the end lies ahead of the 8 checksum bytes, so the content changes
             // while the stored sum stays old.
             bytes[bytes.size() - 20] = static_cast<char>(~bytes[bytes.size() - 20]);
         }},
        // Another driver or game version under the same name, its checksum right.
        {"another key",
         [](Bytes& bytes) {
             bytes[12] = static_cast<char>(bytes[12] ^ 0x20);
             // Has to follow the change to byte 12, or the checksum would already refuse the file
             // and the key would go untested.
             resum(bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Starts from the good bytes each time, so the damages do not add up.
        Bytes bytes = fresh;
        damage.apply(bytes);
        writeAll(file, bytes);
        // Read after the damaged bytes are in place, so that only the coming run can change it.
        const ino_t damaged = inodeOf(file);
        EXPECT_EQ(run(), Color(1, 0, 0)) << "built from source";
        EXPECT_NE(inodeOf(file), damaged) << "written again";
        EXPECT_EQ(readAll(file).size(), fresh.size());
    }
}

}  // namespace
