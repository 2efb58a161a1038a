/*
 * Keeps the particles in world space: update() moves and expires them and then emits new ones, and
 * collect() turns those alive into one mesh of quads for the camera being drawn. Timed emission
 * and emit() bursts both go through emitOne(), which enforces the cap. Living particles go on
 * moving after emission ends, unless stop() is told to clear them.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/draw_list.h"
#include "platform/render/soft_dot.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegrees = 0.017453292f;

float pick(const FloatRange& range) {
    return Random::range(range.min, range.max);
}

// A unit direction within `halfAngle` degrees of +z, spread evenly over the cone's cap.
Vec3 coneDirection(float halfAngle) {
    const float cosMax = std::cos(std::clamp(halfAngle, 0.0f, 180.0f) * kDegrees);
    // Equal bands of z hold equal areas of a sphere, so an even z spreads directions evenly; a
    // half-angle of 60 degrees draws z from 0.5 to 1.
    const float z = Random::range(cosMax, 1.0f);
    const float turn = Random::range(0.0f, 6.2831853f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(turn), ring * std::sin(turn), z};
}
}  // namespace

void ParticleSystem::awake() {
    mesh_.markDynamic();
    if (sharedMaterials().empty()) setSharedMaterial(softDotMaterial());
}

void ParticleSystem::start() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    emitting_ = true;
    playTime_ = 0.0f;
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    emissionDebt_ = 0.0f;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Vec3 local = coneDirection(shapeAngle);
    const Vec3 direction = node().transformDirection(local);
    const Vec3 start = node().position() + direction * Random::range(0.0f, shapeRadius);
    const Color color = lerp(startColor.a, startColor.b, Random::value());
    // Kept above zero because collect() divides by it.
    const float lifetime = std::max(pick(startLifetime), 1e-3f);
    particles_.push_back(
        {start, direction * pick(startSpeed), color, pick(startSize), 0.0f, lifetime});
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    const Vec3 fall(0.0f, -kGravity * gravityModifier * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Done before emission, so that expired particles make room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    const float before = playTime_;
    playTime_ += dt;
    float active = dt;
    if (!loop && playTime_ >= duration) {
        // Only the part of the frame inside the duration counts: from 4.99 with dt 0.02 and
        // duration 5, that is 0.01.
        active = std::max(0.0f, duration - before);
        emitting_ = false;
    }
    // Fractions carry over: a rate of 10 at dt 0.016 adds 0.16 a frame, so the seventh frame emits
    // one and keeps 0.12. The debt is paid off even at the cap, so no backlog bursts out later.
    emissionDebt_ += emissionRate * active;
    for (; emissionDebt_ >= 1.0f; emissionDebt_ -= 1.0f) emitOne();
}

void ParticleSystem::collect(DrawList& list) {
    if (particles_.empty()) return;
    const Vec3 right = list.cameraRight() * 0.5f;
    const Vec3 up = list.cameraUp * 0.5f;
    // Rebuilt on each call because the quads face that list's camera. The list is given a pointer
    // to this one mesh, so it has to be drawn before the next collect().
    mesh_.clearVertices();
    auto& positions = mesh_.verticesForWriting();
    auto& colors = mesh_.colorsForWriting();
    auto& uvs = mesh_.uvsForWriting();
    for (const Particle& p : particles_) {
        const Vec3 r = right * p.size, u = up * p.size;
        positions.insert(positions.end(), {p.position - r - u, p.position + r - u,
                                           p.position + r + u, p.position - r + u});
        Color c = p.color;
        if (fadeOut) c.a *= 1.0f - p.age / p.lifetime;
        colors.insert(colors.end(), 4, c);
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    mesh_.setQuadIndices(particles_.size());
    mesh_.recalculateBounds();
    // The positions are already in world space, hence the identity matrix.
    for (const auto& material : sharedMaterials()) list.add(&mesh_, material.get(), Mat4(1.0f));
}
