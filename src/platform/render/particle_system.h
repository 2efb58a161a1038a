#pragma once
// ParticleSystem: camera-facing quads emitted from its node into the world (they stay where they
// were emitted when the node moves). Each particle starts with a random lifetime, speed, size
// and a random mix of the two start colours, flies from a cone around the node's forward, falls
// with gravity and, with fadeOut, fades to transparent over its life. play() emits at
// emissionRate for `duration` seconds (again and again with loop); emit(n) is a burst. With
// playOnAwake it starts playing before its first frame.
#include <memory>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ColorRange {
    Color a = Color::white();
    Color b = Color::white();
};

class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;
    float emissionRate = 10.0f;  // particles a second while playing
    FloatRange startLifetime{1.0f, 1.0f};
    FloatRange startSpeed{5.0f, 5.0f};
    FloatRange startSize{1.0f, 1.0f};
    ColorRange startColor;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 down
    float shapeAngle = 25.0f;      // half-angle of the emission cone, degrees
    float shapeRadius = 0.0f;      // particles start within this distance of the node
    bool fadeOut = true;
    int maxParticles = 1000;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;  // at its start; fadeOut lowers the drawn alpha with age
        float size;
        float age;
        float lifetime;
    };

    void setStartColor(Color color) { startColor = {color, color}; }
    void play();
    // Stops emitting; with clear the living particles go too.
    void stop(bool clear = false);
    void emit(int count);
    void clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void start() override;
    void update() override;
    void collect(DrawList& list) override;

private:
    void emitOne();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    Mesh mesh_{"Particles"};
};
