#include "app/game_session.h"

#include <atomic>
#include <chrono>
#include <csignal>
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
#include "platform/store/store_checkpoints.h"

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

// SIGINT and SIGTERM end the run after the frame in flight, so the game shuts down as on quit.
std::atomic<Engine*> engineToQuit{nullptr};
static_assert(std::atomic<Engine*>::is_always_lock_free, "read from a signal handler");

void quitOnSignal(int) {
    if (Engine* engine = engineToQuit.load()) engine->quit();
}

class QuitOnSignals {
public:
    explicit QuitOnSignals(Engine& engine) {
        engineToQuit = &engine;
        previousInterrupt_ = std::signal(SIGINT, quitOnSignal);
        previousTerminate_ = std::signal(SIGTERM, quitOnSignal);
    }
    ~QuitOnSignals() {
        std::signal(SIGINT, previousInterrupt_);
        std::signal(SIGTERM, previousTerminate_);
        engineToQuit = nullptr;
    }
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    void (*previousInterrupt_)(int) = SIG_DFL;
    void (*previousTerminate_)(int) = SIG_DFL;
};
}  // namespace

bool preparePlatform(const AppOptions& options, PlatformSetup& setup) {
    std::optional<std::filesystem::path> override;
    if (!options.assets.empty()) override = std::filesystem::path(options.assets);
    const auto assets = findAssetsDirectory(options.executablePath, override, DAUB_SOURCE_ASSETS);
    if (!assets) {
        std::fprintf(stderr, "daub: no Assets folder found (give one with --assets DIR)\n");
        return false;
    }
    // An empty or unreadable folder would run the game with no levels and no word of it.
    std::error_code error;
    if (override && !std::filesystem::is_directory(*assets / "Resources", error)) {
        std::fprintf(stderr, "daub: %s: holds no readable Resources folder (--assets)\n",
                     assets->string().c_str());
        return false;
    }
    Resources::setRoot(*assets);

    const auto dataDir = dataDirectoryOf(options);
    if (!dataDir) {
        std::fprintf(stderr,
                     "daub: no data folder: set XDG_DATA_HOME or HOME, or give --data-dir\n");
        return false;
    }
    InstanceLockAttempt lock = InstanceLock::acquire(*dataDir);
    if (!lock.lock) {
        std::fprintf(stderr, "daub: %s\n", lock.error.c_str());
        return false;
    }
    setup.instanceLock = std::move(lock.lock);
    SqliteStoreOpening opening = SqliteStore::open(*dataDir);
    if (!opening.store) {
        std::fprintf(stderr, "daub: %s\n", opening.error.c_str());
        return false;
    }
    setup.dataDirectory = *dataDir;
    setup.store = std::move(opening.store);
    setup.keptAside = opening.keptAside;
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
    engine.addService<StoreReport>(setup.keptAside);
    engine.addService<StoreCheckpoints>();
    QuitOnSignals quitOnSignals(engine);  // before the window, which then keeps these handlers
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
        for (int frame = 0; frame < options.frames && !engine.quitRequested(); ++frame)
            engine.step();
    else
        engine.run();
    if (options.stats) std::printf("%s\n", renderer->statsLog().summaryJson().c_str());
    return 0;
}
