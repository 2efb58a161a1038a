/*
 * Converts between screen and world through cameras in several poses and checks that both
 * directions agree. Each test builds its own engine, puts a camera in the active scene with
 * `makeCamera`, and derives the expected points from the camera node's own axes. The last test
 * joins the whole path: a world position becomes a screen point, the point a ray, and the ray a
 * physics hit.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"

namespace {
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose {
    const char* name;
    bool orthographic;
    Vec3 position;
    Quat rotation;
};

// `quatLookAtRH` aims a rotation's -z at the given direction. The half turn about y applied before
// it makes +z face that way instead. The second camera looks from (0, 10, 6) straight at the
// origin.
const Pose kPoses[] = {
    {"perspective, identity", false, Vec3(0.0f), kIdentityRotation},
    {"perspective, looking down at a board", false, Vec3(0.0f, 10.0f, 6.0f),
     glm::quatLookAtRH(glm::normalize(Vec3(0.0f, -10.0f, -6.0f)), Vec3(0.0f, 1.0f, 0.0f)) *
         glm::angleAxis(glm::radians(180.0f), Vec3(0.0f, 1.0f, 0.0f))},
    {"orthographic, turned", true, Vec3(3.0f, 1.0f, -2.0f),
     glm::angleAxis(glm::radians(30.0f), glm::normalize(Vec3(1.0f, 2.0f, 0.5f)))},
};

// The scene owns the node and its camera, so the returned reference is valid only while the engine
// lives.
Camera& makeCamera(Engine& engine, const Pose& pose) {
    Node& node = engine.activeScene().createNode("camera");
    node.setPosition(pose.position);
    node.setRotation(pose.rotation);
    Camera& camera = node.addComponent<Camera>();
    camera.orthographic = pose.orthographic;
    return camera;
}
}  // namespace

TEST(CameraRay, ThroughTheScreenCentreFollowsTheForward) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Engine engine;
        Camera& camera = makeCamera(engine, pose);
        const Ray ray = camera.screenPointToRay(Screen::size() * 0.5f);
        expectNear(ray.direction, camera.node().forward());
        // It starts on the near plane.
        expectNear(ray.origin, pose.position + camera.node().forward() * camera.nearClipPlane);
    }
}

TEST(CameraRay, WorldToScreenAndBackAreInverse) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Engine engine;
        Camera& camera = makeCamera(engine, pose);
        const Node& node = camera.node();
        const Vec3 world =
            node.position() + node.forward() * 12.0f + node.up() * 1.5f - node.right() * 0.7f;
        const Vec3 screen = camera.worldToScreenPoint(world);
        // The z of a screen point is the depth along the forward axis. The straight distance to
        // this point would be about 12.11, because it also lies 1.5 up and 0.7 to the left.
        EXPECT_NEAR(screen.z, 12.0f, 1e-3f);
        expectNear(camera.screenToWorldPoint(screen), world, 2e-3f);
        // The ray through that screen point passes the world point.
        const Ray ray = camera.screenPointToRay(Vec2(screen));
        // Projecting onto the unit direction finds the ray's closest point to the world point. The
        // two coincide only if the ray really passes through it.
        const float along = glm::dot(world - ray.origin, ray.direction);
        expectNear(ray.point(along), world, 2e-3f);
    }
}

TEST(CameraRay, ScreenYIsUpwardAndXFollowsTheViewersRight) {
    Engine engine;
    Camera& camera = makeCamera(engine, kPoses[1]);
    const Node& node = camera.node();
    const Vec3 ahead = node.position() + node.forward() * 10.0f;
    const Vec3 centre = camera.worldToScreenPoint(ahead);
    EXPECT_GT(camera.worldToScreenPoint(ahead + node.up()).y, centre.y);
    // The world is left-handed: the viewer's right is the node's own +x.
    EXPECT_GT(camera.worldToScreenPoint(ahead + node.right()).x, centre.x);
}

TEST(CameraRay, TheScreenSizeSetsTheAspect) {
    Engine engine;
    engine.addService<InputService>();  // it keeps the screen size
    Camera& camera = makeCamera(engine, kPoses[0]);
    EXPECT_EQ(camera.pixelSize(), Vec2(1080.0f, 2340.0f));
    Screen::setSize(800, 600);
    EXPECT_EQ(camera.pixelSize(), Vec2(800.0f, 600.0f));
    camera.orthographic = true;
    camera.orthographicSize = 3.0f;
    // The right edge of the screen is orthographicSize * aspect to the viewer's right.
    const Ray edge = camera.screenPointToRay(Vec2(800.0f, 300.0f));
    EXPECT_NEAR(glm::length(edge.origin - camera.node().forward() * camera.nearClipPlane), 4.0f,
                1e-3f);
}

// A camera without the tag is still returned as long as no enabled camera carries it. Disabling
// the tagged one brings the first back.
TEST(CameraRay, MainIsTheEnabledCameraTaggedMainCameraElseTheFirst) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = makeCamera(engine, kPoses[0]);
    Camera& tagged = makeCamera(engine, kPoses[1]);
    EXPECT_EQ(Camera::main(), &first);
    tagged.node().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
}

TEST(CameraRay, APressOnATilePicksIt) {
    PhysicsScene scene;
    Node& tile = scene.box("tile", Vec3(2.0f, 0.0f, -1.0f), Vec3(1.0f, 0.2f, 1.0f));
    tile.layer = Layers::kGroundTile;
    Camera& camera = makeCamera(scene.engine, kPoses[1]);
    const Vec3 onScreen = camera.worldToScreenPoint(tile.position());
    // `Vec2(onScreen)` drops the depth, as a real press carries none. The ray has to find the tile
    // again by its collider and layer.
    const auto hit = Physics::raycast(camera.screenPointToRay(Vec2(onScreen)), 1000.0f,
                                      Layers::mask({"GroundTile"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &tile);
}
