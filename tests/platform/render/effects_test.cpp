// Particles, lines and 3D text: their simulation and what they draw.
#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "platform/core/random.h"
#include "platform/render/assets_font.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

namespace {

// Checks particle effects twice over: as numbers after the engine has been stepped through
// simulated time, and as pixels of an off-screen picture. Tests on this fixture take a system from
// makeSystem(), set its ranges, start it with emit() or play(), step the engine and read the
// particles back. makeSystem() switches playOnAwake off, so that the counts hold only what the
// test itself started. The drawing tests further down use OffscreenTest instead and compare pixels
// against its blue background.
class Particles : public testing::Test {
protected:
    ParticleSystem& makeSystem() {
        auto& system = engine.activeScene().createNode("Particles").addComponent<ParticleSystem>();
        system.playOnAwake = false;
        return system;
    }
    Engine engine;
};

// A burst counts as playing while its particles live, though nothing is being emitted. The two
// steps bracket the lifetime: at 0.45 s all 40 are alive, at 0.55 s none are.
TEST_F(Particles, BurstLivesForItsLifetime) {
    auto& system = makeSystem();
    system.startLifetime = {0.5f, 0.5f};
    system.emit(40);
    EXPECT_EQ(system.particleCount(), 40);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
    engine.stepSeconds(0.45);
    EXPECT_EQ(system.particleCount(), 40);
    engine.stepSeconds(0.1);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(Particles, StartValuesStayInTheirRangesAndColoursMixTheTwo) {
    Random::seed(7);
    auto& system = makeSystem();
    system.startSize = {0.2f, 0.4f};
    system.startSpeed = {1.0f, 3.0f};
    system.startColor = {Color(1, 0, 0), Color(0, 0, 1)};
    system.emit(200);
    float lowestRed = 1.0f, highestRed = 0.0f;
    for (const auto& p : system.particles()) {
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
        EXPECT_GE(glm::length(p.velocity), 1.0f - 1e-4f);
        EXPECT_LE(glm::length(p.velocity), 3.0f + 1e-4f);
        // Any blend of pure red and pure blue has r + b = 1, for example 0.3 + 0.7. Channels drawn
        // independently of each other would break the sum.
        EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-5f) << "a mix of red and blue";
        lowestRed = std::min(lowestRed, p.color.r);
        highestRed = std::max(highestRed, p.color.r);
    }
    // With 200 particles the blend has to come near both ends, so a constant or narrow mix fails
    // here.
    EXPECT_LT(lowestRed, 0.1f);
    EXPECT_GT(highestRed, 0.9f);
}

TEST_F(Particles, ConeAroundTheNodesForward) {
    auto& system = makeSystem();
    system.node().setRotation(math::lookRotation({0, 1, 0}));
    system.shapeAngle = 10.0f;
    system.emit(100);
    // 0.1746 is 10 degrees in radians, rounded up. The node's forward points along +y, so y of the
    // unit direction is the cosine of the angle to the axis, at least about 0.985.
    for (const auto& p : system.particles())
        EXPECT_GT(glm::normalize(p.velocity).y, std::cos(0.1746f) - 1e-4f);
}

TEST_F(Particles, GravityPullsDown) {
    auto& system = makeSystem();
    system.startSpeed = {0.0f, 0.0f};
    system.gravityModifier = 1.0f;
    // The long lifetime keeps the one particle alive through the step, since front() needs a
    // particle to read.
    system.startLifetime = {5.0f, 5.0f};
    system.emit(1);
    engine.stepSeconds(1.0);
    EXPECT_NEAR(system.particles().front().velocity.y, -9.81f, 0.05f);
    EXPECT_LT(system.particles().front().position.y, -4.0f);
}

TEST_F(Particles, PlayEmitsAtItsRateForItsDurationWithoutLoop) {
    auto& system = makeSystem();
    system.loop = false;
    system.duration = 1.0f;
    system.emissionRate = 30.0f;
    system.startLifetime = {10.0f, 10.0f};
    system.play();
    engine.stepSeconds(2.0);
    // 30 per second for 1 s gives 30, give or take one at a frame boundary. The 10 s lifetime
    // means none have expired after 2 s.
    EXPECT_NEAR(system.particleCount(), 30, 1);
    EXPECT_FALSE(system.isEmitting());
    system.stop(true);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeStartsBeforeTheFirstFrame) {
    auto& system = engine.activeScene().createNode("P").addComponent<ParticleSystem>();
    EXPECT_FALSE(system.isEmitting());
    engine.step();
    EXPECT_TRUE(system.isEmitting());
}

TEST_F(Particles, MaxParticlesCapsTheCount) {
    auto& system = makeSystem();
    system.maxParticles = 10;
    system.emit(50);
    EXPECT_EQ(system.particleCount(), 10);
}

using EffectDrawing = OffscreenTest;

TEST_F(EffectDrawing, ParticleFadesWithAge) {
    auto& system = engine.activeScene().createNode("P").addComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {6.0f, 6.0f};
    system.startLifetime = {1.0f, 1.0f};
    system.setStartColor(Color(1, 0, 0));
    system.emit(1);
    expectColorNear(frame()->pixel(32, 32), Color(1, 0, 0), 0.05f);
    // One frame's time is held back for the frame drawn next, so the age is about half the
    // lifetime. Half-transparent red over blue gives (0.5, 0, 0.5).
    engine.stepSeconds(0.5 - 1.0 / 60.0);
    expectColorNear(frame()->pixel(32, 32), Color(0.5f, 0, 0.5f), 0.05f);
}

TEST_F(EffectDrawing, LineRibbonBlendsWidthAndColourAlongItsLength) {
    auto& line = engine.activeScene().createNode("Line").addComponent<LineRenderer>();
    line.positions = {{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}};
    line.startWidth = line.endWidth = 2.0f;
    line.startColor = Color(1, 0, 0);
    line.endColor = Color(0, 1, 0);
    const auto pixels = frame();
    // The view spans 10 units over 64 pixels, 6.4 pixels a unit. Column 8 is therefore near x =
    // -3.7, close to the red end, and column 56 close to the green one.
    EXPECT_GT(pixels->pixel(8, 32).r, 0.7f);
    EXPECT_GT(pixels->pixel(56, 32).g, 0.7f);
    expectColorNear(pixels->pixel(32, 32), Color(0.5f, 0.5f, 0), 0.05f);
    expectColorNear(pixels->pixel(32, 44), Color(0, 0, 1));  // 1.9 units above: outside
}

TEST_F(EffectDrawing, TextMeshDrawsItsGlyphsAndRebuildsOnChange) {
    auto& label = engine.activeScene().createNode("Label").addComponent<TextMesh>();
    label.text = "H";
    label.fontSize = 6.0f;
    label.color = Color(1, 1, 0);
    useTheAssetsFont();
    ASSERT_TRUE(Font::defaultFont()) << "the Assets' font does not load";
    const auto pixels = frame();
    int lit = 0;
    // The background has no green and the text is yellow, so green alone tells glyph pixels apart.
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) lit += pixels->pixel(x, y).g > 0.5f;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(label.mesh().vertexCount(), 4);
    label.text = "HH";
    frame();
    // Each glyph is a quad of four vertices. The new text reaches the mesh with the next frame, so
    // the count is read after frame().
    EXPECT_EQ(label.mesh().vertexCount(), 8);
}

}  // namespace
