#pragma once
// RenderService: draws the frame in the engine's render phase: the enabled cameras in increasing
// depth (each into its target texture or the screen's picture), one pass that composes the
// screen's picture into the shown frame with the vignette (a copy when there is none), then the
// overlays (UI canvases), and presents it. A frame whose picture would be the one shown is
// neither drawn nor presented (FrameRecorder tells).
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_recorder.h"
#include "platform/render/frame_stats_log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"
#include "platform/render/shader.h"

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
    // Whether the last frame was drawn and presented: false when its picture was the one shown.
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    bool frameStill() const override { return !lastFrameDrawn_; }
    // What the picture on screen cost (draws, instanced draws, state changes, triangles: those of
    // the last frame drawn) and the last frame's render ms, drawn or not.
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
    // frame. Each shader is drawn once a run (again only when it changed). Returns how many
    // shaders it drew (those that compiled); shadersWarmed() counts them all.
    int warmUp();
    int shadersWarmed() const { return shadersWarmed_; }

private:
    void drawFrame(RenderBackend& out, RenderTexture* target, bool withTextureCameras);
    void drawCamera(RenderBackend& out, Camera& camera, RenderTexture* target);
    // The one full-screen pass of a frame with a vignette; without one, the picture is copied.
    void compose(RenderBackend& out, const std::shared_ptr<Texture>& picture,
                 const Vignette& vignette, PixelSize size);
    RenderTexture& capturePicture(const RenderTexture& target);
    PixelSize sizeOf(const RenderTexture* target) const;

    std::unique_ptr<RenderBackend> backend_;
    FrameRecorder recorder_;
    std::optional<uint64_t> shown_;  // the signature of the picture on screen
    // Drawing outside the frame (a camera rendered on demand into a texture, a capture): what
    // it changed is read by the frame's draws, so it changes their signature.
    uint64_t outsideDraws_ = 0;
    bool lastFrameDrawn_ = false;
    DrawList list_;
    std::shared_ptr<Mesh> fullScreenQuad_;
    Material composeMaterial_{"Hidden/Composite", "Composite"};
    std::unique_ptr<RenderTexture> capturePicture_;  // the cameras' picture of a frame capture
    std::shared_ptr<Mesh> warmUpTriangle_;
    std::unique_ptr<RenderTexture> warmUpTargets_[2];
    int shadersWarmed_ = 0;
    std::map<std::string, ShaderSource> warmed_;
    FrameStats lastFrame_;
    FrameStatsLog log_;
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
};
