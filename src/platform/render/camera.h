#pragma once
// Camera: a view of the scene from its node, looking along the node's forward with the node's up.
// Screen points are in pixels of the camera's target, x to the right and y upward.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/ray.h"
#include "platform/math/types.h"
#include "platform/render/color.h"

class RenderTexture;

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color clearColor = Color::black();
    float depth = 0.0f;                      // cameras render in increasing depth
    RenderTexture* targetTexture = nullptr;  // none: the screen

    // --- drawing ---
    enum class ClearFlags { SolidColor, Depth, Nothing };
    ClearFlags clearFlags = ClearFlags::SolidColor;
    uint32_t cullingMask = ~0u;  // bit n set: nodes on layer n are drawn

    // Draws this camera into its target now (outside the render phase too); nothing without a
    // renderer.
    void render();

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& enabledCameras();

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    // The target texture's size, else the screen's.
    Vec2 pixelSize() const;
    float aspect() const;

    // From the near plane through the screen point.
    Ray screenPointToRay(Vec2 screenPixels) const;
    // Screen pixels, with z the distance in front of the camera along its forward.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The inverse: screen pixels and a distance along the forward to a world point.
    Vec3 screenToWorldPoint(Vec3 screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    Vec3 unproject(Vec2 screenPixels, float ndcDepth) const;
};
