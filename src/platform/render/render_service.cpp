/*
 * Draws a frame by running cameras, vignette and overlays through drawFrame(), which works on
 * whichever backend it is handed. render() hands it the recorder and replays the result on the
 * real backend only when the signature differs from shown_. renderFrame(), renderCamera() and
 * warmUp() draw straight on the real backend, so they bump outsideDraws_ or reset shown_; without
 * that, the next render() could take a changed picture for a still one. Each camera pass refills
 * the one list_, so passes run one after another.
 */
#include "platform/render/render_service.h"

#include <algorithm>
#include <vector>

#include "platform/core/job_pool.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/deformable.h"
#include "platform/render/enabled_list.h"
#include "platform/render/frame_overlay.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/vignette.h"

// recorder_ takes a reference to *backend_, so backend_ has to stay declared before it in the
// class. The quad is 2 by 2 units because clip space runs from -1 to 1 and compose() draws with
// identity matrices.
RenderService::RenderService(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)),
      recorder_(*backend_),
      fullScreenQuad_(MeshBuilder::quad({2.0f, 2.0f})) {}

// Defined here because the header forward-declares RenderTexture, and deleting through unique_ptr
// needs the complete type.
RenderService::~RenderService() = default;

RenderService* RenderService::find() {
    return Engine::currentService<RenderService>();
}

PixelSize RenderService::sizeOf(const RenderTexture* target) const {
    return target ? PixelSize{target->width(), target->height()} : backend_->screenSize();
}

void RenderService::beginFrame() {
    frameStart_ = std::chrono::steady_clock::now();
}

// The job pool starts with the first deformable mesh, not with every frame loop.
void RenderService::lateUpdate() {
    if (Deformable::anyEnabled()) Deformable::scheduleAll(Engine::get().jobs());
}

// The frame is drawn into the recorder first; only a picture that differs from the one shown is
// drawn for real and presented. A still screen costs the collection of its draws.
void RenderService::render() {
    using Ms = std::chrono::duration<double, std::milli>;
    const auto start = std::chrono::steady_clock::now();
    backend_->beginFrame();
    // An empty shown_ never matches, so a lost frame is drawn again even when its draws are the
    // same.
    if (backend_->takeFrameLost()) shown_.reset();
    const PixelSize screen = backend_->screenSize();
    // The seed puts the width in the upper 32 bits and the height in the lower, mixed with
    // outsideDraws_, so a resize alone changes the signature.
    recorder_.begin(outsideDraws_ ^ (static_cast<uint64_t>(screen.width) << 32) ^
                    static_cast<uint64_t>(screen.height));
    drawFrame(recorder_, nullptr, true);
    lastFrameDrawn_ = !shown_ || *shown_ != recorder_.signature();
    if (lastFrameDrawn_) {
        // Draws made outside render() also count in the backend's stats; the reset leaves only the
        // replayed frame in them.
        backend_->resetStats();
        recorder_.replay();
        backend_->present();
        shown_ = recorder_.signature();
        lastFrame_ = backend_->stats();
    }
    const auto end = std::chrono::steady_clock::now();
    // On a still frame only the time is replaced; the counts remain those of the last frame drawn.
    // The log also gets the time since beginFrame(), which includes the work before rendering.
    lastFrame_.cpuMs = Ms(end - start).count();
    log_.add(lastFrame_, Ms(end - frameStart_).count(), lastFrameDrawn_);
}

void RenderService::renderFrame(RenderTexture* target) {
    ++outsideDraws_;
    drawFrame(*backend_, target, false);
}

void RenderService::drawFrame(RenderBackend& out, RenderTexture* target, bool withTextureCameras) {
    // The jobs started in lateUpdate() must be finished before a mesh is read.
    Deformable::completeAll();
    std::vector<Camera*> cameras = Camera::enabledCameras();
    // The sort is stable, so cameras of equal depth keep their order from frame to frame instead
    // of swapping which one is on top.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // A capture needs a picture apart from its target: the vignette pass reads the one while
    // writing the other, and GL leaves reading a texture that is being drawn into undefined.
    RenderTexture* picture = target ? &capturePicture(*target) : nullptr;
    bool pictureDrawn = false;
    for (Camera* camera : cameras) {
        if (camera->targetTexture) {
            if (withTextureCameras) drawCamera(out, *camera, camera->targetTexture);
            continue;
        }
        drawCamera(out, *camera, picture);
        pictureDrawn = true;
    }
    // Cameras with a target texture do not count here. With no other camera, the picture would
    // otherwise still hold what was drawn into it before.
    if (!pictureDrawn) {
        out.setTarget(picture);
        out.clear(Color::black(), true);
    }
    const PixelSize size = sizeOf(target);
    const Vignette* vignette = Vignette::active();
    if (vignette && vignette->intensity > 0.0f) {
        if (target)
            out.setTarget(target);
        else
            out.setFrameTarget();
        // The pass covers every pixel: a clear lets a tiled renderer skip loading the old ones.
        out.clear(Color::black(), false);
        compose(out, picture ? picture->texture() : out.screenPicture(), *vignette, size);
    } else {
        out.copyPicture(picture, target);
    }

    // Both branches above leave the final frame as the draw target, and the overlays rely on that,
    // so the vignette does not darken them. Equal orders keep their place in the list.
    std::vector<FrameOverlay*> overlays = EnabledList<FrameOverlay>::items();
    std::stable_sort(overlays.begin(), overlays.end(), [](FrameOverlay* a, FrameOverlay* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (FrameOverlay* overlay : overlays) overlay->drawOverlay(out, size.width, size.height);
}

RenderTexture& RenderService::capturePicture(const RenderTexture& target) {
    // One picture is kept and replaced when the size changes: a 1280x720 capture after a 1920x1080
    // one frees the larger. A reference returned earlier is then dangling.
    if (!capturePicture_ || capturePicture_->width() != target.width() ||
        capturePicture_->height() != target.height())
        capturePicture_ =
            std::make_unique<RenderTexture>(target.width(), target.height(), true, "capture");
    return *capturePicture_;
}

void RenderService::renderCamera(Camera& camera, RenderTexture* target) {
    // The texture drawn here may be shown by a material in the scene, whose recorded draws would
    // look unchanged without this count.
    ++outsideDraws_;
    drawCamera(*backend_, camera, target);
}

void RenderService::drawCamera(RenderBackend& out, Camera& camera, RenderTexture* target) {
    const PixelSize size = sizeOf(target);
    out.setTarget(target);
    switch (camera.clearFlags) {
        case Camera::ClearFlags::SolidColor:
            out.clear(camera.clearColor, true);
            break;
        case Camera::ClearFlags::Depth:
            // Keeps the colours of the cameras before it but drops their depth, so this camera
            // draws over them.
            out.clear(std::nullopt, true);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    const float aspect =
        size.height > 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 1.0f;
    out.setView(
        {camera.viewMatrix(), camera.projectionMatrix(aspect), Light::current(), Time::time()});

    // The camera's values go in before collect(), since renderers add their draws for the camera
    // of the list.
    list_.clear();
    const Node& eye = camera.node();
    list_.cameraPosition = eye.position();
    list_.cameraForward = eye.forward();
    list_.cameraUp = eye.up();
    const auto& renderers = EnabledList<Renderer>::items();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i];
        const int layer = renderer->node().layer;
        // Layer 3 tests bit 8 of the mask. The range check comes first because shifting by a
        // negative count or by 32 and more is undefined; a layer outside 0 to 31 is drawn by no
        // camera.
        if (layer >= 0 && layer < 32 && (camera.cullingMask & (1u << layer)))
            renderer->collect(list_);
    }
    list_.sort();
    list_.draw(out);
}

int RenderService::warmUp() {
    if (!warmUpTriangle_) {
        // Covers all of clip space, so every stage of the draw runs.
        warmUpTriangle_ = std::make_shared<Mesh>("warm-up");
        // The long edge runs along x + y = 2, through the corner (1, 1), so the one triangle
        // covers the square from -1 to 1.
        warmUpTriangle_->setVertices({{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}});
        warmUpTriangle_->setIndices({0, 1, 2});
        // Like the screen's picture and like the shown frame: the driver's work depends on both.
        warmUpTargets_[0] = std::make_unique<RenderTexture>(1, 1, true, "warm-up");
        warmUpTargets_[1] = std::make_unique<RenderTexture>(1, 1, false, "warm-up, no depth");
    }
    // Each shader once a run: a later load draws only those added or changed since.
    std::vector<const ShaderSource*> shaders;
    for (const ShaderSource* shader : Shaders::all()) {
        auto [warmed, added] = warmed_.try_emplace(shader->name, *shader);
        // A known name with equal content is skipped; a new name, or one whose source or state
        // changed, is stored and drawn.
        if (!added && warmed->second == *shader) continue;
        warmed->second = *shader;
        shaders.push_back(shader);
    }
    const int before = backend_->stats().drawCalls;
    for (const auto& target : warmUpTargets_) {
        if (shaders.empty()) break;
        backend_->setTarget(target.get());
        backend_->clear(Color::clear(), true);
        backend_->setView({});
        for (const ShaderSource* shader : shaders) {
            const Material material(shader->name);
            backend_->draw({warmUpTriangle_.get(), &material, Mat4(1.0f), {}});
        }
    }
    // Each shader is drawn into both targets, so 12 counted draws mean 6 shaders. Taken before the
    // scene is drawn below, whose draws must not count.
    const int drawn = (backend_->stats().drawCalls - before) / 2;
    shadersWarmed_ += drawn;
    // And the scene as it stands, unshown: its meshes, textures and text go up now too.
    if (backend_->mode() != RenderMode::Null) drawFrame(*backend_, nullptr, false);
    shown_.reset();  // the screen's picture holds this unshown frame now
    return drawn;
}

void RenderService::compose(RenderBackend& out, const std::shared_ptr<Texture>& picture,
                            const Vignette& vignette, PixelSize size) {
    // Screen frames and captures share this material, so the picture may differ from the last
    // call's.
    if (composeMaterial_.getTexture("_MainTex") != picture)
        composeMaterial_.setTexture("_MainTex", picture);
    composeMaterial_.setColor(vignette.color);
    composeMaterial_.setFloat("_Intensity", vignette.intensity);
    composeMaterial_.setFloat("_Smoothness", vignette.smoothness);
    composeMaterial_.setFloat(
        "_Aspect", static_cast<float>(size.width) / static_cast<float>(std::max(size.height, 1)));
    // Replaces the last camera's view with identity matrices, which keep the quad over the full
    // screen.
    out.setView({});
    out.draw({fullScreenQuad_.get(), &composeMaterial_, Mat4(1.0f), {}});
}
