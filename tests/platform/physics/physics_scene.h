#pragma once
// Helpers that build small physics scenes for the tests.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/startup/platform.h"

// Every trigger enter of any recorder, in delivery order: "receiver<-other".
struct EnterLog {
    std::vector<std::string> entries;
};

class EnterRecorder : public Component {
public:
    EnterLog* log = nullptr;
    void onTriggerEnter(Collider& other) override {
        log->entries.push_back(node().name + "<-" + other.node().name);
    }
};

// Moves its node by a fixed amount per fixed step.
class Mover : public Component {
public:
    Vec3 step{0.0f};
    void fixedUpdate() override { node().setPosition(node().position() + step); }
};

class PhysicsScene {
public:
    Engine engine;
    PhysicsWorld& world = Platform::startPhysics(engine);
    EnterLog log;

    Node& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f),
              bool trigger = false) {
        Node& node = engine.activeScene().createNode(name);
        node.setPosition(position);
        auto& collider = node.addComponent<BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        node.addComponent<EnterRecorder>().log = &log;
        return node;
    }
    Node& triggerTile(const std::string& name, Vec3 position) {
        return box(name, position, Vec3(1.0f, 0.2f, 1.0f), true);
    }
    Node& kinematicBox(const std::string& name, Vec3 position, Vec3 size = Vec3(0.6f)) {
        Node& node = box(name, position, size);
        node.addComponent<Rigidbody>().isKinematic = true;
        return node;
    }
    // Steps frames until `count` fixed steps have run.
    void fixedSteps(int count) {
        const double target = engine.clock().fixedTime + count * engine.clock().fixedDeltaTime;
        while (engine.clock().fixedTime + 1e-9 < target) engine.step();
    }
};
