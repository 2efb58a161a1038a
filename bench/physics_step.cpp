// One physics step of a board-sized scene: 400 static trigger tiles and 4 kinematic sponges that
// slide across them; and one picking ray from above against that scene.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/startup/platform.h"

namespace {
// The side of the square of tiles, 20 x 20 = 400, and also the distance after which a sponge's
// path wraps.
constexpr int kBoardSide = 20;
constexpr int kSponges = 4;

class EnterCounter : public Component {
public:
    // Points to the one total shared by all the tiles. It is dereferenced unchecked, so it must be
    // set before the first physics step and must outlive the component.
    int* enters = nullptr;
    void onTriggerEnter(Collider&) override { ++*enters; }
};

class Board {
public:
    Engine engine;
    // Initialised from the engine, so it has to stay declared after it.
    PhysicsWorld& world = Platform::startPhysics(engine);
    std::vector<Node*> sponges;
    int enters = 0;

    Board() {
        Scene& scene = engine.activeScene();
        for (int x = 0; x < kBoardSide; ++x) {
            for (int z = 0; z < kBoardSide; ++z) {
                Node& tile = scene.createNode("tile");
                tile.layer = Layers::kGroundTile;
                tile.setPosition(Vec3(float(x), 0.0f, float(z)));
                auto& trigger = tile.addComponent<BoxCollider>();
                // As wide as the spacing between tiles, so neighbours meet edge to edge and a
                // sponge leaves one tile as it moves onto the next.
                trigger.size = Vec3(1.0f, 0.2f, 1.0f);
                trigger.isTrigger = true;
                tile.addComponent<EnterCounter>().enters = &enters;
            }
        }
        for (int i = 0; i < kSponges; ++i) {
            Node& sponge = scene.createNode("sponge");
            sponge.layer = Layers::kMovableObject;
            sponge.addComponent<BoxCollider>().size = Vec3(0.8f);
            // Kinematic, so the sponges go where moveSponges() puts them and are not driven by
            // forces.
            sponge.addComponent<Rigidbody>().isKinematic = true;
            sponges.push_back(&sponge);
        }
    }

    // Each sponge slides along its own row at 20 units per second, as in play.
    void moveSponges(int step) {
        for (int i = 0; i < kSponges; ++i) {
            // 0.4 units a step is 20 units per second at 50 steps per second, so a sponge reaches
            // a new tile every 2.5 steps. The offset of 7 steps sets neighbours 2.8 units apart,
            // so they do not all cross tile edges in the same step; fmod brings each back to the
            // start after 20 units.
            const float travel = std::fmod(0.4f * float(step + 7 * i), float(kBoardSide));
            sponges[size_t(i)]->setPosition(Vec3(travel, 0.3f, float(3 + 4 * i)));
        }
    }
};

void fixedStepWithTriggerTiles(benchmark::State& state) {
    Board board;
    int step = 0;
    for (auto _ : state) {
        board.moveSponges(step++);
        board.world.fixedStep();
    }
    // step has counted the iterations, so this is the mean number of trigger entries per step over
    // the four sponges.
    state.counters["enters/step"] = benchmark::Counter(double(board.enters) / double(step));
}
BENCHMARK(fixedStepWithTriggerTiles)->Unit(benchmark::kMicrosecond);

void raycastFromAbove(benchmark::State& state) {
    Board board;
    board.moveSponges(0);
    board.world.fixedStep();
    // Limits the ray to the tiles' layer, so a sponge lying in its path is not reported.
    const uint32_t ground = Layers::mask({"GroundTile"});
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Walks over the tile centres column by column: i = 45 aims at x = 5, z = 2, and after 400
        // rays it starts again. Varying the target averages the cost over the board.
        const Vec3 target(float(i % kBoardSide), 0.0f, float((i / kBoardSide) % kBoardSide));
        const Vec3 eye(9.5f, 15.0f, 25.0f);
        ++i;
        // The direction is left unnormalised. The farthest tile is about 31 units from the eye, so
        // the limit of 1000 does not cut a ray short.
        const auto hit = Physics::raycast(Ray{eye, target - eye}, 1000.0f, ground);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = benchmark::Counter(double(hits) / double(i));
}
BENCHMARK(raycastFromAbove)->Unit(benchmark::kMicrosecond);
}  // namespace
