// Every #include of src/ keeps to the layers: a file uses its own layer and those below, only the
// backend folders (and the start-up that picks them) see the backends' libraries, and
// platform/core's private headers stay inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {
// From the bottom up. Folders of one layer may include each other where `sideways` says so.
struct Layer {
    // Ranks are only compared: a lower-ranked target may be included, a higher one may not, and
    // equal ranks go on to the test by name.
    int rank;
    // The name also serves as identity: brokenRule takes two layers of equal rank and equal name
    // to be the same one.
    std::string name;  // the folder (or folders' group) that stands for the layer in messages
    // Read from the including file's layer only, and only when the ranks are equal and the names
    // differ.
    bool sidewaysAllowed;
};

// Each prefix ends in a slash so that it matches whole folder names: platform/render/gl/ must not
// catch platform/render/glyphs.h. Keep the array's size equal to the number of entries, since a
// surplus element would be an empty prefix, which startsWith finds in front of every path.
constexpr std::array<std::string_view, 6> kBackendFolders = {
    "platform/render/gl/",      "platform/window/sdl/",   "platform/audio/openal/",
    "platform/physics/bullet/", "platform/store/sqlite/", "platform/web/"};
constexpr std::string_view kStartup = "platform/startup/";
// The browser page's bridge: a backend (Emscripten's) that only the web build's app drives.
constexpr std::string_view kWebPage = "platform/web/";
// platform/core's own bookkeeping, behind engine.h.
constexpr std::array<std::string_view, 2> kCorePrivateHeaders = {
    "platform/core/engine_internals.h", "platform/core/routine_scheduler.h"};

// The headers of the libraries behind the backends, as they are spelt in <...>.
// clang-format off
constexpr std::array<std::string_view, 15> kBackendLibraryHeaders = {
    "SDL.h", "SDL2/", "SDL_",
    "epoxy/", "GL/", "GLES", "EGL/",
    "AL/",
    "bullet/", "BulletCollision/", "BulletDynamics/", "LinearMath/",
    "sqlite3.h",
    "emscripten.h", "emscripten/"};
// clang-format on

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the count down to the text's length, so a text shorter than the prefix compares
    // unequal instead of being read past its end.
    return text.substr(0, prefix.size()) == prefix;
}

// Asked of both ends of an include: of the file, to let it see the backends' libraries, and of the
// target, to keep that header from the folders above the platform.
bool inBackendFolder(std::string_view path) {
    return std::any_of(kBackendFolders.begin(), kBackendFolders.end(),
                       [&](std::string_view folder) { return startsWith(path, folder); });
}

bool isBackendLibraryHeader(std::string_view header) {
    // The flat headers have no folder to match, so btBulletDynamicsCommon.h is known by its first
    // two letters and its ending, while bullet/btBulletDynamicsCommon.h is found through the list
    // below.
    if (startsWith(header, "bt") && header.ends_with(".h")) return true;  // Bullet's flat headers
    return std::any_of(kBackendLibraryHeaders.begin(), kBackendLibraryHeaders.end(),
                       [&](std::string_view prefix) { return startsWith(header, prefix); });
}

// True for each path that does not begin with platform/, so puzzle and analysis count as above it
// just as the game and the app do.
bool abovePlatform(std::string_view path) {
    return !startsWith(path, "platform/");
}

// The game's folders, ranked among themselves from the registry up. Folders of one entry may
// include each other; a folder includes those of lower entries, never of higher ones.
struct GameFolders {
    // On the same scale as the numbers in layerOf: analysis is 5 just below the first entry, and
    // kContentRank must stay above the last.
    int rank;
    // The folders of one entry become one Layer with one joined name, which is what lets them
    // include each other.
    std::vector<std::string_view> folders;
};
const std::vector<GameFolders>& gameRanks() {
    // Equal rank in separate entries means neighbours that may not meet: audio/ including
    // services/ is refused as going sideways, while painting/ and player/ share an entry and pass.
    // To let two folders include each other, put them in one entry; giving them the same rank is
    // not enough.
    static const std::vector<GameFolders> ranks = {
        {6, {"registry/"}},
        {7, {"core/components/"}},
        {7, {"audio/"}},
        {7, {"services/"}},
        {7, {"util/"}},  // the tweening helpers and PivotCalculator; the effects stand higher
        {8, {"painting/", "player/"}},
        {9, {"endlevel/"}},
        {9, {"util/effects/"}},
        {10, {"level/"}},
        {11, {"flow/"}},
        {11, {"authoring/"}},
    };
    return ranks;
}
// One above the highest rank in gameRanks. The app takes the next number, so a new game rank above
// 11 means raising this constant too.
constexpr int kContentRank = 12;

// Makes the name shown in messages: {"painting/", "player/"} gives "painting and player". The last
// character of each folder is dropped as its slash, so an entry must be written with one.
std::string joined(const std::vector<std::string_view>& folders) {
    std::string name;
    for (std::string_view folder : folders)
        name += (name.empty() ? "" : " and ") + std::string(folder.substr(0, folder.size() - 1));
    return name;
}

// The longest folder prefix wins, so util/effects/ is not util/.
std::optional<Layer> gameLayerOf(std::string_view path) {
    // Stays empty when no game folder matches, which sends layerOf on to content/ and app/.
    std::optional<Layer> best;
    size_t bestLength = 0;
    // All entries are tried, so their order in the table does not matter. For
    // util/effects/nyan_cat_script.cpp, util/ matches with 5 characters and gives rank 7, then
    // util/effects/ matches with 13 and replaces it with rank 9.
    for (const GameFolders& entry : gameRanks())
        for (std::string_view folder : entry.folders)
            if (startsWith(path, folder) && folder.size() > bestLength) {
                // Sideways includes are allowed only for an entry that lists more than one folder.
                best = Layer{entry.rank, joined(entry.folders), entry.folders.size() > 1};
                bestLength = folder.size();
            }
    return best;
}

// The layer of a path below src/; nullopt for a folder that is in no layer yet.
std::optional<Layer> layerOf(std::string_view path) {
    // The first match returns, so the named platform folders have to stand before the general
    // platform/ test. Math and json share rank 0 under different names, so neither may include the
    // other.
    if (startsWith(path, "platform/math/")) return Layer{0, "platform/math", false};
    if (startsWith(path, "platform/json/")) return Layer{0, "platform/json", false};
    if (startsWith(path, "platform/core/")) return Layer{1, "platform/core", false};
    // Above the services, so that start-up may include the backend folders' headers, which lie in
    // rank 2.
    if (startsWith(path, kStartup)) return Layer{3, "platform/startup", false};
    // Takes in the rest of platform/, the backend folders among them. As they share one name, a
    // service may include a backend's header, as haptics.cpp does with sdl_rumble.h.
    if (startsWith(path, "platform/")) return Layer{2, "the platform's services", true};
    // Only files directly in core/ are the puzzle. The search starts at 5, just past "core/":
    // core/level_document.h has no further slash, but core/components/grid.h has one at 15 and is
    // left to gameLayerOf.
    if (startsWith(path, "core/") && path.find('/', 5) == std::string_view::npos)
        return Layer{4, "puzzle", false};
    if (startsWith(path, "analysis/")) return Layer{5, "analysis", true};
    if (const std::optional<Layer> game = gameLayerOf(path)) return game;
    if (startsWith(path, "content/")) return Layer{kContentRank, "content", true};
    if (startsWith(path, "app/")) return Layer{kContentRank + 1, "app", true};
    // The two callers' cases differ: a file in no layer breaks the rules, while a target in no
    // layer is let through.
    return std::nullopt;
}

struct Include {
    std::string target;  // as written between the quotes or angle brackets
    // Chooses the branch in brokenRule: an angled header is checked against the backends'
    // libraries alone and is never ranked.
    bool angled = false;
};

// The rule that `file` (a path below src/) breaks by including `include`; nullopt when none.
std::optional<std::string> brokenRule(std::string_view file, const Include& include) {
    // The first broken rule is the one reported, so the rules with a particular message come
    // before the comparison of ranks.
    const std::optional<Layer> from = layerOf(file);
    // Comes before any look at the include, so in an unlisted folder even a standard header is
    // reported, until the folder is given a layer.
    if (!from) return "the file's folder is in no layer (add it to the layers of DESIGN.md)";
    if (include.angled) {
        if (!isBackendLibraryHeader(include.target) || inBackendFolder(file)) return std::nullopt;
        return "a backend's library header outside the backend folders";
    }
    const std::optional<Layer> to = layerOf(include.target);
    if (!to) return std::nullopt;  // a quoted include outside src/ (generated, say)
    // Has to come before the backend folder rule: platform/web/ is one of kBackendFolders, so
    // app/web_main.cpp would otherwise be refused its own bridge.
    if (startsWith(include.target, kWebPage)) {
        if (startsWith(file, "app/") || startsWith(file, kWebPage)) return std::nullopt;
        return "the browser page's bridge is for the app alone";
    }
    // The ranks alone would allow this, since the app at 13 stands above the services at 2. Files
    // within platform/ go on to the rank check, which still stops platform/core.
    if (inBackendFolder(include.target) && abovePlatform(file))
        return "a backend folder's header above the platform, which sees only the platform's types";
    // Compared as whole paths, not prefixes. Needed because the layers above platform/core could
    // otherwise include these headers as downward includes.
    if (std::find(kCorePrivateHeaders.begin(), kCorePrivateHeaders.end(), include.target) !=
            kCorePrivateHeaders.end() &&
        !startsWith(file, "platform/core/"))
        return "platform/core's private header outside platform/core";
    // Content at rank 12 would pass the rank check against start-up at 3. For a lower file such as
    // platform/render/graphics.cpp this gives the plainer message before "goes up" can.
    if (startsWith(include.target, kStartup) && !startsWith(file, "app/") &&
        !startsWith(file, kStartup))
        return "the platform start-up is for the app alone";
    if (to->rank > from->rank) return "goes up from " + from->name + " to " + to->name;
    // Equal names mean the same layer, so a folder's includes of its own headers pass here
    // whatever the flag says.
    if (to->rank == from->rank && to->name != from->name && !from->sidewaysAllowed)
        return "goes sideways from " + from->name + " to " + to->name;
    return std::nullopt;
}

struct Violation {
    std::string file;
    int line;
    std::string include;
    std::string rule;
};

std::optional<Include> parseInclude(std::string_view line) {
    const size_t hash = line.find_first_not_of(" \t");
    // The first character that is not a blank must be the hash, which drops an include behind //
    // as well as ordinary code.
    if (hash == std::string_view::npos || line[hash] != '#') return std::nullopt;
    line.remove_prefix(hash + 1);
    // find_first_not_of gives npos when only blanks are left, and remove_prefix must not go past
    // the end, hence the min.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!startsWith(line, "include")) return std::nullopt;
    // The length of "include". A longer word such as include_next is turned away below, because an
    // underscore follows where a quote or bracket must stand.
    line.remove_prefix(7);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.empty() || (line[0] != '"' && line[0] != '<')) return std::nullopt;
    const char close = line[0] == '"' ? '"' : '>';
    // Starts after the opening mark, or a quoted include would find its own first quote as the
    // end.
    const size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    // In <SDL.h> the closing bracket is at 6, so 5 characters are taken from 1: SDL.h. Whatever
    // follows on the line is ignored.
    return Include{std::string(line.substr(1, end - 1)), close == '>'};
}

// A source tree that does not exist makes the iterator throw, so a wrong path cannot pass as a
// tree with no violations.
std::vector<Violation> violationsIn(const std::filesystem::path& sourceTree) {
    std::vector<Violation> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceTree)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // Made relative and given forward slashes on every platform, because the layers' prefixes
        // are written that way.
        const std::string file = entry.path().lexically_relative(sourceTree).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (const auto include = parseInclude(text))
                if (auto rule = brokenRule(file, *include))
                    found.push_back({file, line, include->target, std::move(*rule)});
    }
    // The directory iterator gives no fixed order, so sorting by file and line keeps the report
    // the same from run to run. A line yields at most one violation, so there are no ties.
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return found;
}

}  // namespace

TEST(IncludeLayers, EverySourceFileKeepsToItsLayer) {
    // The build must define this macro as the path of the src folder itself, since layerOf expects
    // paths below it.
    const std::filesystem::path sourceTree = DAUB_SOURCE_TREE;
    const std::vector<Violation> violations = violationsIn(sourceTree);
    for (const Violation& violation : violations) {
        const std::string path = (sourceTree / violation.file).string();
        // Places the failure at the offending include rather than in this test. It does not end
        // the test, so one run lists all violations.
        ADD_FAILURE_AT(path.c_str(), violation.line)
            << "src/" << violation.file << ":" << violation.line << " includes "
            << violation.include << ": " << violation.rule;
    }
}

TEST(IncludeLayers, TheRulesOnCases) {
    struct Case {
        const char* file;
        // With angled left out it is false, so {"platform/math/types.h"} is a quoted include and
        // {"SDL.h", true} an angled one.
        Include include;
        const char* brokenRule;  // a part of the message; nullptr when the include is fine
    };
    // The paths go to brokenRule as plain text and no file is opened, so a case may name a file
    // that does not exist.
    const Case cases[] = {
        // platform: math and json at the bottom, then core, then the services
        {"platform/core/node.h", {"platform/math/types.h"}, nullptr},
        {"platform/math/ray.h", {"platform/core/engine.h"}, "goes up from platform/math"},
        {"platform/json/json.cpp", {"platform/math/types.h"}, "sideways from platform/json"},
        {"platform/core/engine.cpp", {"platform/render/camera.h"}, "up from platform/core"},
        {"platform/physics/physics.h", {"platform/render/camera.h"}, nullptr},
        {"platform/haptics/haptics.cpp", {"platform/window/sdl/sdl_rumble.h"}, nullptr},
        {"platform/files/atomic_file.cpp", {"platform/core/log.h"}, nullptr},
        {"platform/core/node.cpp", {"platform/core/engine_internals.h"}, nullptr},
        {"platform/physics/physics.cpp", {"platform/core/routine_scheduler.h"}, "private header"},
        {"registry/global_ref.cpp", {"platform/core/engine_internals.h"}, "private header"},
        // the backends' libraries
        {"platform/window/sdl/sdl_window.h", {"SDL.h", true}, nullptr},
        {"platform/physics/bullet/bullet_world.cpp", {"btBulletDynamicsCommon.h", true}, nullptr},
        {"platform/physics/physics.cpp", {"bullet/btBulletDynamicsCommon.h", true}, "outside"},
        {"platform/physics/collider.cpp", {"btBulletCollisionCommon.h", true}, "outside"},
        {"platform/render/mesh.cpp", {"epoxy/gl.h", true}, "library header outside"},
        {"registry/game_state.h", {"SDL.h", true}, "library header outside"},
        {"content/scene_list.cpp", {"AL/al.h", true}, "library header outside"},
        {"app/main.cpp", {"sqlite3.h", true}, "library header outside"},
        {"app/main.cpp", {"CLI/CLI.hpp", true}, nullptr},
        {"core/components/grid.cpp", {"glm/vec3.hpp", true}, nullptr},
        // backend folders above the platform, and the start-up
        {"util/lerping_util.cpp", {"platform/render/gl/gl_program.h"}, "backend folder's header"},
        {"app/main.cpp", {"platform/store/sqlite/sqlite_store.h"}, "backend folder's header"},
        {"platform/startup/platform.cpp", {"platform/window/sdl/sdl_window.h"}, nullptr},
        {"app/game_session.cpp", {"platform/startup/platform.h"}, nullptr},
        {"content/scene_list.cpp", {"platform/startup/platform.h"}, "for the app alone"},
        // the browser page's bridge: Emscripten's header there only, the bridge for the app
        {"platform/web/web_page.cpp", {"emscripten.h", true}, nullptr},
        {"platform/web/web_page.cpp", {"platform/store/settings_store.h"}, nullptr},
        {"app/web_main.cpp", {"platform/web/web_page.h"}, nullptr},
        {"app/web_main.cpp", {"emscripten.h", true}, "library header outside"},
        {"platform/ui/canvas.cpp", {"emscripten/html5.h", true}, "library header outside"},
        {"content/scene_list.cpp", {"platform/web/web_page.h"}, "for the app alone"},
        {"platform/store/settings.cpp", {"platform/web/web_page.h"}, "for the app alone"},
        {"platform/render/graphics.cpp", {"platform/startup/platform.h"}, "for the app alone"},
        // puzzle, analysis, game, content, app
        {"core/level_document.cpp", {"platform/json/json.h"}, nullptr},
        {"core/slide_rule.h",
         {"core/components/grid_model.h"},
         "up from puzzle to core/components"},
        {"core/slide_rule.h", {"analysis/solver/solver.h"}, "up from puzzle to analysis"},
        {"analysis/solver/solver.cpp", {"core/logical_board.h"}, nullptr},
        {"analysis/solver/solver.cpp", {"registry/global_ref.h"}, "up from analysis to registry"},
        {"core/components/level_data.cpp", {"registry/global_ref.h"}, nullptr},
        {"registry/global_ref.cpp", {"analysis/solver/solver.h"}, nullptr},
        {"flow/game_controller.cpp", {"content/scene_list.h"}, "up from flow to content"},
        // the game's folders among themselves
        {"registry/global_ref.cpp", {"flow/game_controller.h"}, "up from registry to flow"},
        {"core/components/level_data.cpp", {"flow/level_run.h"}, "up from core/components"},
        {"audio/sound_controller.cpp", {"services/ab_test.h"}, "sideways from audio"},
        {"painting/path_block.cpp", {"player/draw_object.h"}, nullptr},
        {"player/draw_object_controller.cpp", {"painting/interaction_area.h"}, nullptr},
        {"painting/path_block.cpp",
         {"endlevel/notebook_controller.h"},
         "up from painting and player"},
        {"painting/path_block.cpp", {"util/lerping_util.h"}, nullptr},
        {"util/lerping_util.cpp", {"player/draw_object.h"}, "up from util to painting"},
        {"util/effects/nyan_cat_script.cpp", {"player/draw_object.h"}, nullptr},
        {"level/level_generator.cpp", {"endlevel/notebook_controller.h"}, nullptr},
        {"endlevel/notebook_controller.cpp", {"level/level_generator.h"}, "up from endlevel"},
        {"level/level_generator.cpp", {"flow/game_controller.h"}, "up from level to flow"},
        {"authoring/level_editor.cpp", {"flow/game_controller.h"}, "sideways from authoring"},
        {"flow/game_controller.cpp", {"level/level_generator.h"}, nullptr},
        {"content/scene_list.cpp", {"app/app_options.h"}, "up from content to app"},
        {"app/main.cpp", {"content/scene_list.h"}, nullptr},
        {"platform/render/camera.h", {"core/level_document.h"}, "up from the platform's services"},
        {"tools/new_tool.cpp", {"core/level_document.h"}, "in no layer"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> rule = brokenRule(c.file, c.include);
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include.target);
        if (!c.brokenRule) {
            // The message is evaluated only when the expectation fails, which is when the optional
            // holds a rule to dereference.
            EXPECT_FALSE(rule) << *rule;
        } else {
            // Fatal, because the next line dereferences the rule. The first case that should be
            // refused but is not therefore ends the loop.
            ASSERT_TRUE(rule);
            EXPECT_NE(rule->find(c.brokenRule), std::string::npos) << *rule;
        }
    }
}

TEST(IncludeLayers, ReadsIncludeLinesAsThePreprocessorDoes) {
    struct Case {
        const char* line;
        // nullopt stands for a line that is no include; angled is then not compared.
        std::optional<std::string> target;
        bool angled;
    };
    const Case cases[] = {
        {"#include \"platform/core/engine.h\"", "platform/core/engine.h", false},
        {"  #  include <SDL.h>  // window", "SDL.h", true},
        {"#include<epoxy/gl.h>", "epoxy/gl.h", true},
        {"// #include \"app/main.h\" is a comment", std::nullopt, false},
        {"#pragma once", std::nullopt, false},
        {"#include \"unterminated.h", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Include> include = parseInclude(c.line);
        // Once this holds, both optionals are full or both empty, so past the continue below each
        // can be dereferenced.
        ASSERT_EQ(include.has_value(), c.target.has_value());
        if (!include) continue;
        EXPECT_EQ(include->target, *c.target);
        EXPECT_EQ(include->angled, c.angled);
    }
}
