#include "platform/startup/platform.h"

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
#include "platform/render/gl/gl_backend_factory.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_service.h"
#include "platform/resources/resources.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/ui/event_system.h"
#include "platform/window/sdl/sdl_rumble.h"
#include "platform/window/sdl/sdl_window.h"

namespace {

void fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
}

std::unique_ptr<SettingsStore> openStore(const std::optional<std::filesystem::path>& folder,
                                         std::string* error) {
    if (!folder) return std::make_unique<MemoryStore>();
    SqliteStoreOpening opening = SqliteStore::open(*folder);
    if (!opening.store) fail(error, opening.error);
    return std::move(opening.store);
}

// The backend, and the window inside it that delivers input events (none for Null).
struct Display {
    std::unique_ptr<RenderBackend> backend;
    Window* window = nullptr;
};

Display openDisplay(RenderMode mode, int width, int height, std::string* error) {
    if (mode == RenderMode::Null) return {std::make_unique<NullRenderBackend>(width, height)};
    WindowOptions options;
    options.offscreen = mode == RenderMode::Offscreen;
    options.width = width;
    options.height = height;
    std::string reason;
    std::unique_ptr<Window> window = openSdlWindow(options, &reason);
    Window* source = window.get();
    std::unique_ptr<RenderBackend> backend =
        window ? makeGlBackend(std::move(window), reason) : nullptr;
    if (!backend) {
        Log::warning("render: " + reason);
        fail(error, reason);
        return {};
    }
    return {std::move(backend), source};
}

RenderService& addRenderer(Engine& engine, Display display) {
    InputService* input = engine.service<InputService>();
    assert(input && "the input service comes before the renderer");
    // The window lives as long as the render service, which is added after the input service
    // and never removed, so the input service never polls a window that is gone.
    if (display.window) input->addSource(*display.window);
    const PixelSize size = display.backend->screenSize();
    input->setScreenSize(size.width, size.height);
    return engine.addService<RenderService>(std::move(display.backend));
}

}  // namespace

namespace Platform {

bool startStore(Engine& engine, const std::optional<std::filesystem::path>& dataDirectory,
                std::string* error) {
    std::unique_ptr<SettingsStore> store = openStore(dataDirectory, error);
    if (!store) return false;
    engine.addService<SettingsService>(std::move(store));
    return true;
}

PhysicsWorld& startPhysics(Engine& engine) {
    return engine.addService<PhysicsWorld>(std::make_unique<BulletWorld>());
}

AudioService& startAudio(Engine& engine, AudioOutput output, int loopbackSampleRate) {
    if (output == AudioOutput::Silent) return engine.addService<AudioService>();
    OpenAlOpening opening =
        output == AudioOutput::Device ? openOpenAlDevice() : openOpenAlLoopback(loopbackSampleRate);
    if (!opening.backend) Log::info("audio: " + opening.error + "; the game plays silently");
    return engine.addService<AudioService>(std::move(opening.backend));
}

Haptics& startHaptics(Engine& engine, bool rumble) {
    if (!rumble) return engine.addService<Haptics>();
    return engine.addService<Haptics>(std::make_unique<SdlRumble>());
}

RenderService* startRender(Engine& engine, RenderMode mode, int width, int height,
                           std::string* error) {
    assert(!engine.service<RenderService>() && "the engine has a renderer already");
    Display display = openDisplay(mode, width, height, error);
    if (!display.backend) return nullptr;
    return &addRenderer(engine, std::move(display));
}

std::optional<StartFailure> start(Engine& engine, const PlatformOptions& options) {
    assert(!engine.service<InputService>() && "the platform is started once per engine");
    std::string reason;
    std::unique_ptr<SettingsStore> store = openStore(options.dataDirectory, &reason);
    if (!store) return StartFailure{StartFailure::Part::Store, reason};
    Display display = openDisplay(options.display, options.width, options.height, &reason);
    if (!display.backend) return StartFailure{StartFailure::Part::Display, reason};

    engine.addService<SettingsService>(std::move(store));
    if (!options.assets.empty()) engine.addService<ResourcesService>(options.assets);
    engine.addService<InputService>();
    engine.addService<EventSystem>();
    startPhysics(engine);
    engine.addService<CameraBrainService>();
    startAudio(engine, options.audio, options.loopbackSampleRate);
    startHaptics(engine, options.rumble);
    addRenderer(engine, std::move(display));
    return std::nullopt;
}

}  // namespace Platform
