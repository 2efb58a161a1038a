#pragma once
// An engine with the off-screen renderer and one orthographic camera looking down +z at the
// origin, showing 10 x 10 world units over a 64 x 64 screen; pixels are read after a frame.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/started_platform.h"

class OffscreenTest : public testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        ASSERT_NE(renderer, nullptr) << "no off-screen GL context: " << startError;
        Node& eye = engine.activeScene().createNode("Camera");
        eye.setPosition({0, 0, -10});
        eye.setRotation(math::lookRotation({0, 0, 1}));
        camera = &eye.addComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->clearColor = Color(0, 0, 1);
    }

    // A renderer with a new material of `shader` and the mesh.
    MeshRenderer& addRenderer(std::shared_ptr<Mesh> mesh, const std::string& shader,
                              Color color = Color::white(), Vec3 position = Vec3(0.0f)) {
        Node& node = engine.activeScene().createNode("Drawn");
        node.setPosition(position);
        auto& renderer = node.addComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        auto material = std::make_shared<Material>(shader);
        material->setColor(color);
        renderer.setSharedMaterial(material);
        return renderer;
    }

    // The screen after one more frame.
    std::shared_ptr<Texture> frame() {
        engine.step();
        return Graphics::readScreen();
    }

    std::string startError;
    Engine engine;
    RenderService* renderer =
        startPlatform(engine, RenderMode::Offscreen, kSize, kSize, startError);
    Camera* camera = nullptr;
};

// Colours read back from 8-bit pixels are equal within a step or two.
inline void expectColorNear(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}
