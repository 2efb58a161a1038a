#pragma once
// RenderService: draws the frame in the engine's render phase: the enabled cameras in increasing
// depth (each into its target texture or the screen's picture), one pass that composes the
// screen's picture into the shown frame with the vignette (a copy when there is none), then the
// overlays (UI canvases), and presents it.
#include <chrono>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_stats_log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"

class Camera;
class Vignette;
class RenderTexture;

class RenderService : public FrameService {
public:
    explicit RenderService(std::unique_ptr<RenderBackend> backend);
    ~RenderService() override;

    // The running engine's render service; nullptr when it has none.
    static RenderService* find();

    RenderBackend& backend() { return *backend_; }
    void render() override;

    // The whole frame into `target` (nullptr: the screen), cameras with target textures left out.
    void renderFrame(RenderTexture* target);
    // One camera into `target` (nullptr: the screen), cleared as the camera says.
    void renderCamera(Camera& camera, RenderTexture* target);
    int drawCallsLastFrame() const { return lastFrame_.drawCalls; }
    // What the last frame cost (draws, instanced draws, state changes, triangles, render ms).
    const FrameStats& lastFrameStats() const { return lastFrame_; }
    // Every frame since the start.
    const FrameStatsLog& statsLog() const { return log_; }
    void beginFrame() override;
    // Starts the deformable meshes' jobs, which run while late work goes on; drawing waits.
    void lateUpdate() override;
    void sceneLoaded() override { warmUp(); }

    // Draws every registered shader once into a pixel of its own, and then the scene's frame
    // without showing it, so that the driver's work on a first draw (llvmpipe compiles each
    // state's variant then) and the uploads are done while a scene loads, not in its first
    // frame. Returns how many shaders it drew (those that compiled).
    int warmUp();
    int shadersWarmed() const { return shadersWarmed_; }

private:
    void drawFrame(RenderTexture* target, bool withTextureCameras);
    // The one full-screen pass of a frame with a vignette; without one, the picture is copied.
    void compose(const std::shared_ptr<Texture>& picture, const Vignette& vignette, PixelSize size);
    RenderTexture& capturePicture(const RenderTexture& target);
    PixelSize sizeOf(const RenderTexture* target) const;

    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    std::shared_ptr<Mesh> fullScreenQuad_;
    Material composeMaterial_{"Hidden/Composite", "Composite"};
    std::unique_ptr<RenderTexture> capturePicture_;  // the cameras' picture of a frame capture
    std::shared_ptr<Mesh> warmUpTriangle_;
    std::unique_ptr<RenderTexture> warmUpTargets_[2];
    int shadersWarmed_ = 0;
    FrameStats lastFrame_;
    FrameStatsLog log_;
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};
