#pragma once
// The platform's one start-up: it picks the backends and adds the platform services to an engine
// in the order the frame needs them:
//   settings store, resources, input, UI event system, physics, camera brain, audio, haptics,
//   renderer, publisher services.
// Input is polled first and the UI takes its presses before any game code runs; physics steps in
// the fixed steps; the camera brain places the camera in the late phase, before the renderer
// draws. Only this module links the backends (SDL, GL, OpenAL, Bullet, SQLite).
//
// Tests and tools that need only some pieces add them alone, in the same order: a backend-free
// service with engine.addService<T>(), one with a backend through the functions below.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"

class AudioService;
class SettingsStore;
class PhysicsWorld;

enum class AudioOutput {
    Device,    // the system's output device; silent when none opens
    Loopback,  // mixed only on request, into memory (tests, capture)
    Silent,
};

struct PlatformOptions {
    // Window: a desktop window of width x height (resizable); Offscreen: a real GL context with
    // no display, for captures and render tests; Null: no GL at all, nothing is drawn.
    RenderMode display = RenderMode::Null;
    int width = 450;  // portrait 9 : 19.5
    int height = 975;
    AudioOutput audio = AudioOutput::Silent;
    int loopbackSampleRate = 48000;
    bool rumble = false;  // game-controller rumble for haptics; else haptics are only recorded
    // The settings store on disk in this folder; in memory when there is none.
    std::optional<std::filesystem::path> dataDirectory;
    // The analytics file in this folder (the state folder, beside the log); to the log only when
    // there is none.
    std::optional<std::filesystem::path> stateDirectory;
    std::filesystem::path assets;  // the Assets folder; empty: no resources
    // Compiled shaders are kept here from run to run; none kept when there is none.
    std::optional<std::filesystem::path> cacheDirectory;
    // A PNG for the window's icon; empty, or a file that cannot be read: no icon.
    std::filesystem::path windowIcon;
};

struct StartFailure {
    // NoDisplay: a window was asked for on a machine without a display.
    enum class Part { Store, Display, NoDisplay };
    Part part;
    std::string reason;  // names the folder, file or system facility at fault
};

namespace Platform {
// Adds every platform service to `engine`, which must have none yet. The store and the display
// are opened first: when either fails, nothing is added and the failure says why.
std::optional<StartFailure> start(Engine& engine, const PlatformOptions& options);
// The same with the given store in place of the data folder's (a test's recording store, say).
std::optional<StartFailure> start(Engine& engine, const PlatformOptions& options,
                                  std::unique_ptr<SettingsStore> store);

// --- single pieces on their backends, for tests and tools ---
PhysicsWorld& startPhysics(Engine& engine);
AudioService& startAudio(Engine& engine, AudioOutput output, int loopbackSampleRate = 48000);
}  // namespace Platform
