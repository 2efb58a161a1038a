/*
 * Keeps the list of enabled cameras and converts between world space and the pixels of the
 * camera's output. Projecting multiplies by view and projection and divides by w; the way back
 * inverts the same matrices. Sizes come from the target texture when there is one, otherwise from
 * the screen, so pixel coordinates refer to whichever is drawn to.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/screen.h"
#include "platform/render/enabled_list.h"
#include "platform/render/render_service.h"
#include "platform/render/render_texture.h"

Camera* Camera::main() {
    const auto& cameras = EnabledList<Camera>::items();
    auto tagged = std::find_if(cameras.begin(), cameras.end(),
                               [](const Camera* camera) { return camera->tag() == "MainCamera"; });
    // A tagged camera is preferred; without one the first enabled camera serves, and with none the
    // result is nullptr.
    if (tagged != cameras.end()) return *tagged;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::enabledCameras() {
    return EnabledList<Camera>::items();
}

void Camera::onEnable() {
    EnabledList<Camera>::add(this);
}

void Camera::onDisable() {
    EnabledList<Camera>::remove(this);
}

// The world is left-handed with y up, as the levels and camera tables were made: looking down
// with +z up puts +x on the right.
Mat4 Camera::viewMatrix() const {
    const Vec3 eye = node().position();
    return glm::lookAtLH(eye, eye + node().forward(), node().up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        const float halfWidth = orthographicSize * aspect;
        // orthographicSize is half the visible height: size 5 at aspect 1.6 shows 16 by 10 units.
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec2 Camera::pixelSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()),
                static_cast<float>(targetTexture->height())};
    return Screen::size();
}

void Camera::render() {
    if (RenderService* renderer = RenderService::find())
        renderer->renderCamera(*this, targetTexture);
}

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    // An output of zero height gives 1 instead of a division by zero.
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Vec3 Camera::unproject(Vec2 screenPixels, float ndcDepth) const {
    const Vec2 size = pixelSize();
    // Maps pixels to -1..1: x 600 of 800 becomes 0.5. The y axis is not flipped, so pixel y grows
    // upwards.
    const Vec4 ndc(2.0f * screenPixels.x / size.x - 1.0f, 2.0f * screenPixels.y / size.y - 1.0f,
                   ndcDepth, 1.0f);
    const Vec4 world = glm::inverse(projectionMatrix() * viewMatrix()) * ndc;
    return Vec3(world) / world.w;
}

Ray Camera::screenPointToRay(Vec2 screenPixels) const {
    // The projections map the near plane to depth -1 and the far plane to 1. Starting at the near
    // plane suits orthographic cameras too, whose rays do not meet at the eye.
    const Vec3 nearPoint = unproject(screenPixels, -1.0f);
    const Vec3 farPoint = unproject(screenPixels, 1.0f);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1.0f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 size = pixelSize();
    // World units along the forward, negative behind the camera; screenToWorldPoint expects the
    // same measure in z.
    const float distance = glm::dot(world - node().position(), node().forward());
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, distance};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    // Depth along the forward is linear along the segment from the near to the far point.
    const Vec3 eye = node().position();
    const Vec3 forward = node().forward();
    const Vec3 nearPoint = unproject(Vec2(screen), -1.0f);
    const Vec3 farPoint = unproject(Vec2(screen), 1.0f);
    const float nearDepth = glm::dot(nearPoint - eye, forward);
    const float farDepth = glm::dot(farPoint - eye, forward);
    // With the planes at 1 and 101, a z of 26 gives t 0.25.
    const float t = (screen.z - nearDepth) / (farDepth - nearDepth);
    return nearPoint + (farPoint - nearPoint) * t;
}
