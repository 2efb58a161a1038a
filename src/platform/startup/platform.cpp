/*
 * Opens the settings store and the display before it touches the engine, so that a failure of
 * either comes back as a StartFailure with no service added. The two start overloads meet in
 * startWith, one with a store it opened, the other with the caller's. The window passes into the
 * render backend and from there to the render service, while the input service is only given a
 * reference to it; input must therefore be added before the renderer. Audio is treated differently
 * from the display: when its output does not open, the start goes on in silence.
 */
#include "platform/startup/platform.h"

#include "platform/startup/executable_folder.h"

#include <cassert>
#include <memory>

#include "platform/audio/audio_service.h"
#include "platform/audio/openal/openal_backend.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_service.h"
#include "platform/physics/bullet/bullet_world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera_brain.h"
#include "platform/render/font.h"
#include "platform/render/gl/gl_backend_factory.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_service.h"
#include "platform/resources/assets_directory.h"
#include "platform/resources/resources.h"
#include "platform/services/publisher_services.h"
#include "platform/startup/executable_folder.h"
#include "platform/startup/window_icon.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/store/store_report.h"
#include "platform/ui/event_system.h"
#include "platform/window/sdl/sdl_rumble.h"
#include "platform/window/sdl/sdl_window.h"

namespace {

// Carries the store from its opening to the engine: startWith turns an empty `store` into a
// failure with `error` as the reason, and otherwise hands `keptAside` to StoreReport.
struct StoreOpening {
    std::unique_ptr<SettingsStore> store;  // empty when the store could not be opened
    std::string error;
    std::optional<KeptAsideStore> keptAside;
};

StoreOpening openStore(const std::optional<std::filesystem::path>& folder) {
    // Without a folder nothing is opened on disk, so this branch has no error to give.
    if (!folder) return {std::make_unique<MemoryStore>(), {}, std::nullopt};
    SqliteStoreOpening opening = SqliteStore::open(*folder);
    return {std::move(opening.store), std::move(opening.error), std::move(opening.keptAside)};
}

// The backend, and the window inside it that delivers input events (none for Null).
struct Display {
    std::unique_ptr<RenderBackend> backend;
    // Not owned. It stays valid when the Display is moved, because moving a unique_ptr leaves its
    // object where it is.
    Window* window = nullptr;
    bool noDisplay = false;  // why there is no backend: no display to show a window on
};

Display openDisplay(const PlatformOptions& platform, std::string& error) {
    const RenderMode mode = platform.display;
    if (mode == RenderMode::Null)
        return {std::make_unique<NullRenderBackend>(platform.width, platform.height)};
    WindowOptions options;
    options.offscreen = mode == RenderMode::Offscreen;
    options.width = platform.width;
    options.height = platform.height;
    if (!platform.windowIcon.empty()) {
        std::string why;
        options.icon = loadWindowIcon(platform.windowIcon, &why);
        // A missing icon does not stop the start; the window is opened without one.
        if (!options.icon) Log::info("window: no icon: " + why);
    }
    bool noDisplay = false;
    std::unique_ptr<Window> window = openSdlWindow(options, &error, &noDisplay);
    // Taken before the move below, which leaves `window` empty.
    Window* source = window.get();
    // Both steps report into the same `error`. When no window opened, makeGlBackend is not called,
    // so the window's reason is the one that reaches the caller.
    std::unique_ptr<RenderBackend> backend =
        window ? makeGlBackend(std::move(window), error, platform.cacheDirectory) : nullptr;
    if (!backend) {
        Log::warning("render: " + error);
        // `source` is not returned here: its window was given to makeGlBackend, and no backend
        // came back to own it.
        return {nullptr, nullptr, noDisplay};
    }
    return {std::move(backend), source};
}

RenderService& addRenderer(Engine& engine, Display display) {
    InputService* input = engine.service<InputService>();
    assert(input && "the input service comes before the renderer");
    // The window lives as long as the render service, which is added after the input service
    // and so goes before it, when no frame runs any more: the input never polls a gone window.
    if (display.window) input->addSource(*display.window);
    // The size comes from the backend rather than the options, so input gets one in Null mode too,
    // where there is no window. It must be read before the return moves the backend away.
    const PixelSize size = display.backend->screenSize();
    input->setScreenSize(size.width, size.height);
    return engine.addService<RenderService>(std::move(display.backend));
}

Haptics& addHaptics(Engine& engine, bool rumble) {
    if (!rumble) return engine.addService<Haptics>();
    return engine.addService<Haptics>(std::make_unique<SdlRumble>());
}

}  // namespace

namespace Platform {
namespace {
// The font is an asset: that of the Assets given, or with none (tests, tools that show no level)
// that of the Assets found beside the executable.
void useFontOfTheAssets(const std::filesystem::path& given) {
    // The search beside the executable serves the font alone: startWith adds a ResourcesService
    // only for a folder named in the options.
    const std::optional<std::filesystem::path> assets =
        given.empty() ? findAssetsDirectory(executableFolder(), std::nullopt) : given;
    if (assets) Font::useDefaultFile(*assets / Font::kDefaultFile);
}

std::optional<StartFailure> startWith(Engine& engine, const PlatformOptions& options,
                                      StoreOpening store) {
    assert(!engine.service<InputService>() && "the platform is started once per engine");
    if (!store.store) return StartFailure{StartFailure::Part::Store, store.error};
    std::string reason;
    Display display = openDisplay(options, reason);
    // Returning here destroys `store` and the SettingsStore it still owns, as the engine has not
    // taken it yet.
    if (!display.backend)
        return StartFailure{
            display.noDisplay ? StartFailure::Part::NoDisplay : StartFailure::Part::Display,
            reason};

    engine.addService<SettingsService>(std::move(store.store));
    engine.addService<StoreReport>(store.keptAside);
    if (!options.assets.empty()) engine.addService<ResourcesService>(options.assets);
    useFontOfTheAssets(options.assets);
    engine.addService<InputService>();
    engine.addService<EventSystem>();
    startPhysics(engine);
    engine.addService<CameraBrainService>();
    startAudio(engine, options.audio, options.loopbackSampleRate);
    addHaptics(engine, options.rumble);
    addRenderer(engine, std::move(display));
    // With no state folder (tests, tools) events go to the log only.
    engine.addService<PublisherServices>(options.stateDirectory);
    return std::nullopt;
}
}  // namespace

PhysicsWorld& startPhysics(Engine& engine) {
    return engine.addService<PhysicsWorld>(std::make_unique<BulletWorld>());
}

AudioService& startAudio(Engine& engine, AudioOutput output, int loopbackSampleRate) {
    if (output == AudioOutput::Silent) return engine.addService<AudioService>();
    OpenAlOpening opening =
        output == AudioOutput::Device ? openOpenAlDevice() : openOpenAlLoopback(loopbackSampleRate);
    // An empty backend is still handed on, so the engine has an AudioService either way.
    if (!opening.backend) Log::info("audio: " + opening.error + "; the game plays silently");
    return engine.addService<AudioService>(std::move(opening.backend));
}

std::optional<StartFailure> start(Engine& engine, const PlatformOptions& options) {
    return startWith(engine, options, openStore(options.dataDirectory));
}

std::optional<StartFailure> start(Engine& engine, const PlatformOptions& options,
                                  std::unique_ptr<SettingsStore> store) {
    // `options.dataDirectory` is not consulted on this path, and there is nothing kept aside to
    // report.
    return startWith(engine, options, StoreOpening{std::move(store), {}, std::nullopt});
}

}  // namespace Platform
