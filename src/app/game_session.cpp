#include "app/game_session.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/graphics.h"
#include "platform/render/render_service.h"
#include "platform/resources/assets_directory.h"
#include "platform/resources/resources.h"
#include "platform/store/data_directory.h"
#include "platform/store/settings.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace {
std::optional<std::filesystem::path> dataDirectoryOf(const AppOptions& options) {
    if (!options.dataDir.empty()) return std::filesystem::path(options.dataDir);
    return defaultDataDirectory();
}

std::pair<int, int> windowSizeOf(const AppOptions& options) {
    int width = 450, height = 975;
    std::sscanf(options.size.c_str(), "%dx%d", &width, &height);  // checked by the parser
    return {width, height};
}

uint64_t seedOf(const AppOptions& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

bool preparePlatform(const AppOptions& options, PlatformSetup& setup) {
    std::optional<std::filesystem::path> override;
    if (!options.assets.empty()) override = std::filesystem::path(options.assets);
    const auto assets = findAssetsDirectory(options.executablePath, override, DAUB_SOURCE_ASSETS);
    if (!assets) {
        std::fprintf(stderr, "daub: no Assets folder found (give one with --assets DIR)\n");
        return false;
    }
    Resources::setRoot(*assets);

    const auto dataDir = dataDirectoryOf(options);
    if (!dataDir) {
        std::fprintf(stderr,
                     "daub: no data folder: set XDG_DATA_HOME or HOME, or give --data-dir\n");
        return false;
    }
    SqliteStoreOpening opening = SqliteStore::open(*dataDir);
    if (!opening.store) {
        std::fprintf(stderr, "daub: %s\n", opening.error.c_str());
        return false;
    }
    setup.dataDirectory = *dataDir;
    setup.store = std::move(opening.store);
    Settings::install(setup.store.get());
    return true;
}

PlatformSetup::~PlatformSetup() {
    if (store) Settings::install(nullptr);
}

int runGame(const AppOptions& options) {
    PlatformSetup setup;
    if (!preparePlatform(options, setup)) return 2;
    EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.seed = seedOf(options);
    Engine engine(engineOptions);
    const auto [width, height] = windowSizeOf(options);
    std::string error;
    RenderService* renderer = Graphics::start(
        engine, options.headless ? RenderMode::Null : RenderMode::Window, width, height, &error);
    if (!renderer) {
        std::fprintf(stderr, "daub: no window could be opened: %s\n", error.c_str());
        return 1;
    }
    registerGameScenes(engine.scenes());
    engine.scenes().loadScene(0);
    if (options.frames > 0)
        engine.stepFrames(options.frames);
    else
        engine.run();
    if (options.stats) std::printf("%s\n", renderer->statsLog().summaryJson().c_str());
    return 0;
}
