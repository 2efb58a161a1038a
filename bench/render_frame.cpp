// One whole frame off-screen at the reference resolution 1080 x 2340 and at half of it (Mesa's
// llvmpipe where there is no GPU): 400 lit rounded blocks, 4 strips of 2,000 vertices deformed
// every frame, 200 live particles and a full UI (bars, 40 icons with labels, buttons, a
// paragraph). Reports milliseconds per frame (CPU time is the main thread's) and the draw calls
// of a frame; the world and the UI are also timed alone. Then a board of 2,000 tiles, each of its
// own colour, a headless frame of the sample scene, and the sample scene's first frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/sample/sample_scene.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_service.h"
#include "platform/render/vignette.h"
#include "platform/startup/platform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Rewrites every vertex of its strip each frame, as the paint roller's deformer does.
struct StripDeformer : Component {
    std::shared_ptr<Mesh> mesh;
    void update() override {
        auto& vertices = mesh->verticesForWriting();
        const float t = Time::time();
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i].y = 0.1f * std::sin(vertices[i].z * 3.0f + t * 4.0f);
    }
};

void addWorld(Scene& scene) {
    Node& eye = scene.createNode("Camera");
    eye.setPosition({0, 26, 14});
    eye.setRotation(math::lookRotation(Vec3(0, 0, -1) - eye.position()));
    eye.addComponent<Camera>().clearColor = Color::fromHex("#F3E9DF");
    eye.addComponent<Vignette>().intensity = 0.3f;
    Node& sun = scene.createNode("Light");
    sun.setRotation(math::lookRotation({0.3f, -1.0f, -0.4f}));
    sun.addComponent<Light>();

    auto block = MeshBuilder::roundedBox({0.9f, 0.3f, 0.9f}, 0.1f, 4);
    auto material = std::make_shared<Material>("Lit");
    material->setColor(Color::fromHex("#A8D8EA"));
    for (int i = 0; i < 400; ++i) {
        Node& node = scene.createNode("Block");
        node.setPosition(
            {static_cast<float>(i % 20) - 9.5f, 0.15f, static_cast<float>(i / 20) - 9.5f});
        auto& renderer = node.addComponent<MeshRenderer>();
        renderer.mesh = block;
        renderer.setSharedMaterial(material);
    }
    auto stripMaterial = std::make_shared<Material>("Lit");
    for (int s = 0; s < 4; ++s) {
        Node& node = scene.createNode("Strip");
        node.setPosition({-6.0f + 4.0f * s, 0.4f, -9.0f});
        auto& renderer = node.addComponent<MeshRenderer>();
        renderer.mesh = MeshBuilder::strip(0.8f, 18.0f, 999);  // 2,000 vertices
        renderer.mesh->markDynamic();
        renderer.mesh->setColors(std::vector<Color>(2000, Color::fromHex("#F6A6B2")));
        renderer.setSharedMaterial(stripMaterial);
        node.addComponent<StripDeformer>().mesh = renderer.mesh;
    }
    auto& particles = scene.createNode("Particles").addComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.startLifetime = {1e6f, 1e6f};
    particles.startSpeed = {0.0f, 0.5f};
    particles.startSize = {0.2f, 0.4f};
    particles.shapeRadius = 8.0f;
    particles.shapeAngle = 180.0f;
    particles.emit(200);
}

// The platform as the game starts it; nullptr (the benchmark skipped) when it cannot start.
RenderService* startRenderer(Engine& engine, RenderMode display, int width, int height,
                             benchmark::State& state) {
    PlatformOptions options;
    options.display = display;
    options.width = width;
    options.height = height;
    if (const auto failure = Platform::start(engine, options)) {
        state.SkipWithError(failure->reason.c_str());
        return nullptr;
    }
    return engine.service<RenderService>();
}

Node& uiBox(Node& parent, Vec2 anchor, Vec2 size, Vec2 position) {
    Node& node = parent.createChild("UI");
    auto& rt = node.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return node;
}

void addText(Node& node, std::string words, float size) {
    auto& text = node.addComponent<Text>();
    text.text = std::move(words);
    text.style.fontSize = size;
    text.color = Color::fromHex("#4A4458");
}

void addUi(Scene& scene) {
    Node& root = scene.createNode("Canvas");
    root.addComponent<Canvas>();
    Node& bar = uiBox(root, {0.5f, 1.0f}, {1000, 200}, {0, -140});
    bar.addComponent<Image>().color = Color(1, 1, 1, 0.8f);
    addText(uiBox(bar, {0.5f, 0.5f}, {900, 160}, {0, 0}), "Level 128   Coins 2500", 80);
    for (int i = 0; i < 40; ++i) {
        Node& icon = uiBox(root, {0.5f, 0.5f}, {180, 180},
                           {-450.0f + 225.0f * (i % 5), 700.0f - 200.0f * (i / 5)});
        icon.addComponent<Image>().color = Color(1, 1, 1, 0.6f);
        addText(uiBox(icon, {0.5f, 0.5f}, {160, 100}, {0, 0}), std::to_string(i + 1), 64);
    }
    for (int b = 0; b < 3; ++b) {
        Node& button = uiBox(root, {0.5f, 0.0f}, {300, 160}, {-340.0f + 340.0f * b, 140});
        button.addComponent<Image>().color = Color::fromHex("#F6A6B2");
        button.addComponent<Button>();
        addText(uiBox(button, {0.5f, 0.5f}, {280, 140}, {0, 0}), "Button", 64);
    }
    addText(uiBox(root, {0.5f, 0.0f}, {1000, 300}, {0, 420}),
            "Swipe a sponge up, down, left or right. It slides until something stops it and paints "
            "every tile it crosses. Match the picture on the notebook page to win the level.",
            52);
}

void renderFrame(benchmark::State& state, bool world, bool ui) {
    Engine engine;
    RenderService* renderer =
        startRenderer(engine, RenderMode::Offscreen, static_cast<int>(state.range(0)),
                      static_cast<int>(state.range(0)) * 13 / 6, state);
    if (!renderer) return;
    if (world) addWorld(engine.activeScene());
    if (ui) addUi(engine.activeScene());
    engine.stepFrames(3);  // uploads and the font atlas before timing
    for (auto _ : state) engine.step();
    state.counters["draw_calls"] = renderer->drawCallsLastFrame();
}

void setTileColor(MeshRenderer& renderer, Color color) {
    renderer.setColorOverride(color);
}

// A 40 x 50 board of flat tiles sharing one mesh and material, each tile of its own colour.
void tileBoard(benchmark::State& state) {
    Engine engine;
    RenderService* renderer = startRenderer(engine, RenderMode::Offscreen, 540, 1170, state);
    if (!renderer) return;
    Scene& scene = engine.activeScene();
    Node& eye = scene.createNode("Camera");
    eye.setPosition({0, 40, 20});
    eye.setRotation(math::lookRotation(Vec3(0, 0, -2) - eye.position()));
    eye.addComponent<Camera>();
    scene.createNode("Light").addComponent<Light>();
    auto tile = MeshBuilder::roundedBox({0.9f, 0.1f, 0.9f}, 0.05f, 2);
    auto material = std::make_shared<Material>("Lit");
    for (int i = 0; i < 2000; ++i) {
        Node& node = scene.createNode("Tile");
        node.setPosition(
            {static_cast<float>(i % 40) - 19.5f, 0.0f, static_cast<float>(i / 40) - 24.5f});
        auto& tileRenderer = node.addComponent<MeshRenderer>();
        tileRenderer.mesh = tile;
        tileRenderer.setSharedMaterial(material);
        const float shade = static_cast<float>(i % 22) / 22.0f;
        setTileColor(tileRenderer, Color(0.5f + 0.5f * shade, 0.9f - 0.4f * shade, 0.7f));
    }
    engine.stepFrames(3);
    for (auto _ : state) engine.step();
    state.counters["draw_calls"] = renderer->drawCallsLastFrame();
}

// The sample scene with the null renderer: the CPU side of a frame alone.
void sampleSceneHeadless(benchmark::State& state) {
    Engine engine;
    if (!startRenderer(engine, RenderMode::Null, 1080, 2340, state)) return;
    registerSampleScene(engine.scenes());
    engine.scenes().loadScene(kSampleSceneName);
    engine.stepFrames(3);
    for (auto _ : state) engine.step();
}

// Asks for the sample scene during a frame, so that it is built at that frame's end.
struct SampleSceneLoader : Component {
    void update() override {
        if (!enabled()) return;
        Engine::get().scenes().loadScene(kSampleSceneName);
        setEnabled(false);
    }
};

// The first frame that shows the sample scene (range 0) or the one after (range 1), each in an
// engine and GL context of its own, so nothing is compiled yet when the scene loads.
void sampleSceneFirstFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            if (!startRenderer(engine, RenderMode::Offscreen, 540, 1170, state)) break;
            registerSampleScene(engine.scenes());
            engine.activeScene().createNode("Loader").addComponent<SampleSceneLoader>();
            engine.step();  // the load happens at its end
            if (state.range(0) == 1) engine.step();
            state.ResumeTiming();
            engine.step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

}  // namespace

// The whole frame, and its two halves to see where the time goes, at 1080 and 540 pixels wide.
BENCHMARK_CAPTURE(renderFrame, full, true, true)
    ->Arg(1080)
    ->Arg(540)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(renderFrame, worldOnly, true, false)
    ->Arg(1080)
    ->Arg(540)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(renderFrame, uiOnly, false, true)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(tileBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sampleSceneHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(sampleSceneFirstFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
