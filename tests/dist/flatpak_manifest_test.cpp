// The Flatpak manifest builds the game from this source tree on the freedesktop runtime: its
// structure is checked here, every package the build looks for comes from the runtime or from a
// module of the manifest, and where flatpak-builder is installed it reads the manifest without a
// warning.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/json/json.h"
#include "platform/store/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// The manifest is parsed as JSON and its fields are checked one by one, while two patterns pull
// the package names out of the top-level CMakeLists.txt. packageSources joins the two sides: each
// required name must be listed there, and one that maps to a module must find that module in the
// manifest. The last test hands the same manifest to flatpak-builder through a shell and reads
// what it prints as errors.
const fs::path sourceRoot = DAUB_SOURCE_ROOT;
const fs::path manifestPath = sourceRoot / "dist/flatpak/io.daub.Daub.json";

// A file that cannot be opened reads as an empty string; nothing is reported here.
std::string textOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
// The caller has to stop by itself when the result is not an object.
Json manifest() {
    const JsonReadResult read = readJson(textOf(manifestPath));
    EXPECT_TRUE(read) << manifestPath << ": " << read.error;
    return read.value;
}

// The packages the top-level CMakeLists.txt requires: find_package names and pkg-config modules.
std::set<std::string> requiredPackages() {
    const std::string cmake = textOf(sourceRoot / "CMakeLists.txt");
    std::set<std::string> packages;
    // The capture ends at the first character that is not a word character, so
    // find_package(SQLite3 REQUIRED) gives SQLite3. The set folds repeated names into one.
    const std::regex findPackage(R"(find_package\((\w+))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), findPackage), end; it != end; ++it)
        packages.insert((*it)[1]);
    // Only this word order with a single module matches: pkg_check_modules(SDL REQUIRED
    // IMPORTED_TARGET sdl2) gives sdl2, the module and not the prefix. The class includes the
    // hyphen because module names may have one.
    const std::regex pkgConfig(R"(pkg_check_modules\(\w+ REQUIRED IMPORTED_TARGET ([\w-]+)\))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), pkgConfig), end; it != end; ++it)
        packages.insert((*it)[1]);
    return packages;
}

// Where each package comes from: the freedesktop runtime (empty) or a module of the manifest.
const std::map<std::string, std::string> packageSources = {
    {"PkgConfig", ""}, {"Threads", ""},    {"SQLite3", ""},      {"PNG", ""},
    {"sdl2", ""},      {"epoxy", ""},      {"fontconfig", ""},   {"nlohmann_json", "nlohmann-json"},
    {"glm", "glm"},    {"CLI11", "cli11"}, {"bullet", "bullet"}, {"openal", "openal-soft"},
    {"stb", "stb"},
};

// The type is tested before get, which would throw on an item that is not a string.
bool contains(const Json& list, const std::string& value) {
    for (const Json& item : list)
        if (item.is_string() && item.get<std::string>() == value) return true;
    return false;
}
}  // namespace

TEST(FlatpakManifest, BuildsTheGameFromThisTreeOnTheFreedesktopRuntime) {
    const Json m = manifest();
    ASSERT_TRUE(m.is_object());
    EXPECT_EQ(m.value("app-id", ""), "io.daub.Daub");
    EXPECT_TRUE(fs::exists(sourceRoot / "dist/linux" / (m.value("app-id", "") + ".desktop")))
        << "the app id names the desktop file, its icons and metainfo";
    EXPECT_EQ(m.value("runtime", ""), "org.freedesktop.Platform");
    EXPECT_EQ(m.value("sdk", ""), "org.freedesktop.Sdk");
    EXPECT_FALSE(m.value("runtime-version", "").empty());
    EXPECT_EQ(m.value("command", ""), "daub");
    const Json& finish = m["finish-args"];
    EXPECT_TRUE(contains(finish, "--device=dri")) << "the game draws with OpenGL";
    EXPECT_TRUE(contains(finish, "--socket=wayland") || contains(finish, "--socket=x11") ||
                contains(finish, "--socket=fallback-x11"));
    EXPECT_TRUE(contains(finish, "--socket=pulseaudio")) << "the game plays sound";

    const Json& modules = m["modules"];
    ASSERT_TRUE(modules.is_array());
    ASSERT_FALSE(modules.empty());
    const Json& game = modules.back();
    EXPECT_EQ(game.value("name", ""), "daub") << "the game is built last, on its dependencies";
    EXPECT_EQ(game.value("buildsystem", ""), "cmake-ninja");
    EXPECT_TRUE(contains(game["config-opts"], "-DDAUB_TESTS=OFF"));
    EXPECT_TRUE(contains(game["config-opts"], "-DDAUB_BENCH=OFF"));
    ASSERT_EQ(game["sources"].size(), 1u);
    const Json& source = game["sources"][0];
    EXPECT_EQ(source.value("type", ""), "dir");
    // The path is taken relative to the manifest's folder, so from dist/flatpak a value of ../..
    // reaches the root. equivalent compares the folders themselves, so the dots in the spelling do
    // not matter.
    EXPECT_TRUE(fs::equivalent(manifestPath.parent_path() / source.value("path", ""), sourceRoot))
        << "the source is this tree";

    // Collected on the way through the modules and needed again below, where packages are matched
    // to them.
    std::set<std::string> moduleNames;
    for (const Json& module : modules) {
        const std::string name = module.value("name", "");
        moduleNames.insert(name);
        EXPECT_TRUE(module.contains("buildsystem")) << name;
        ASSERT_TRUE(module["sources"].is_array()) << name;
        for (const Json& each : module["sources"]) {
            const std::string type = each.value("type", "");
            // What a source must carry depends on its type: git needs a ref, a download needs a
            // checksum, and dir and inline need neither. Any other type fails, so a new one has to
            // be added here.
            if (type == "git") {
                EXPECT_TRUE(each.contains("tag") || each.contains("commit") ||
                            each.contains("branch"))
                    << name << ": a git source names what it checks out";
            } else if (type == "archive" || type == "file") {
                EXPECT_TRUE(each.contains("sha256")) << name << ": a download is checked";
            } else {
                EXPECT_TRUE(type == "dir" || type == "inline") << name << ": source type " << type;
            }
        }
    }
    for (const std::string& package : requiredPackages()) {
        const auto known = packageSources.find(package);
        // This has to be an ASSERT, since known is dereferenced next. CLI11 leads to the module
        // cli11, while PNG maps to an empty name and needs no module.
        ASSERT_NE(known, packageSources.end())
            << package << ": a package the build needs; give it a module in " << manifestPath
            << " (or note that the runtime has it) and list it here";
        if (!known->second.empty()) {
            EXPECT_TRUE(moduleNames.count(known->second))
                << package << ": module " << known->second;
        }
    }
}

TEST(FlatpakManifest, FlatpakBuilderReadsItWithoutAWarning) {
    if (std::system("command -v flatpak-builder >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "flatpak-builder is not installed";
    // flatpak-builder keeps a state folder where it runs: in a folder of the test's own.
    TempFolder folder;
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is thrown away. Swapped, both would be lost and no warning would be seen. The quotes
    // keep a path with spaces in one piece.
    const std::string command = "cd '" + folder.path().string() +
                                "' && flatpak-builder --show-manifest '" + manifestPath.string() +
                                "' 2>&1 >/dev/null";
    std::string warnings;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again. Reading goes on to the end of the output before pclose waits for the command.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) warnings += buffer;
    // pclose returns a wait status, not an exit code, hence the macros. The exit code and the text
    // are checked separately because a warning can come with exit code 0.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << warnings;
    EXPECT_EQ(warnings, "") << "flatpak-builder warns (an unknown property or source type?)";
}
