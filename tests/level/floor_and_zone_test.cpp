// The floor frame with its ground sheet, and the zone backdrops with water on the hard slot.
#include "level/floor_generator.h"
#include "level/zone_controller.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
class Dressing : public MainFinalFixture {
protected:
    Scene& scene() { return engine.activeScene(); }

    // A floor generator at the origin with a flat four-corner ground sheet, wired before its
    // awake as the scene set-up does.
    FloorGenerator& floorGenerator() {
        // Lasts until the function returns, so the awakes wait for the wiring below. The caller
        // gets a generator whose awake has run, which the hard-slot test depends on when it checks
        // the nodes straight away.
        Engine::BuildScope build(engine);
        Node& ground = scene().createNode("Ground");
        auto& sheet = ground.addComponent<MeshRenderer>();
        sheet.mesh = MeshBuilder::quad({1.0f, 1.0f});
        Node& low = scene().createNode("LowGround");
        lowGround = &low.addComponent<MeshRenderer>();
        // This one material object is what the frame pieces and the ground sheet are later
        // compared with, by address and not by look.
        lowGround->setSharedMaterial(std::make_shared<Material>("Lit", "LowGround"));
        Node& holder = scene().createNode("Floor");
        FloorGenerator& floor = scene().createNode("FloorGenerator").addComponent<FloorGenerator>();
        floor.parent = holder;
        floor.groundMF = sheet;
        floor.lowGroundMeshRenderer = *lowGround;
        // The return type has to be written out: deduced, it would be a Node by value instead of a
        // reference to the new child. The renderer sits on a child of the piece, where the test
        // looks for it.
        floor.floorPrefab = [](Node& parent) -> Node& {
            Node& piece = parent.createChild("FloorPiece");
            piece.createChild("Mesh").addComponent<MeshRenderer>();
            return piece;
        };
        return floor;
    }

    // Null until floorGenerator() has run, and then the one from its latest call.
    MeshRenderer* lowGround = nullptr;
};

// 5 rows and 4 columns inside a border.
IntGrid borderedGrid() {
    // Of the 20 cells the inner 3 by 2 keep 101, and the other 14 become border cells of value 1.
    IntGrid grid = IntGrid::filled(5, 4, 101);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            if (row == 0 || row == 4 || col == 0 || col == 3) grid.at(row, col) = 1;
    return grid;
}
}  // namespace

TEST_F(Dressing, AFiveByFourGridGetsItsFrameAndTheGroundReachesTheFramesCorners) {
    FloorGenerator& floor = floorGenerator();
    floor.Generate(borderedGrid(), 1.0f);
    // The border cells come first, as children 0 to 13, and the frame follows from 14. The far and
    // near rows have 6 pieces, which is the 4 columns and a corner at either end.
    Node& holder = *floor.parent;
    // 6 far, 6 near, 5 left, 5 right and the 14 border cells.
    ASSERT_EQ(holder.childCount(), 6 + 6 + 5 + 5 + 14);
    for (int i = 0; i < holder.childCount(); ++i) {
        const MeshRenderer* piece = holder.child(i)->child(0)->getComponent<MeshRenderer>();
        ASSERT_EQ(piece->sharedMaterial(), lowGround->sharedMaterial());
    }
    // After Generate, tmp is left on the last piece made.
    EXPECT_EQ(floor.tmp.get(), holder.child(holder.childCount() - 1));
    EXPECT_EQ(floor.groundMF->sharedMaterial(), lowGround->sharedMaterial());
    const std::vector<Vec3>& corners = floor.groundMF->mesh->vertices();
    // The corners lie half a cell outside the frame. Its pieces run from x = -3 to 2 and from z =
    // 1 to -5, which gives -3.5 and 2.5 across, and 1.5 and -5.5 in depth.
    EXPECT_EQ(corners[FloorGenerator::FarLeft], Vec3(-3.5f, 0.2f, 1.5f));
    EXPECT_EQ(corners[FloorGenerator::FarRight], Vec3(2.5f, 0.2f, 1.5f));
    EXPECT_EQ(corners[FloorGenerator::NearLeft], Vec3(-3.5f, 0.2f, -5.5f));
    EXPECT_EQ(corners[FloorGenerator::NearRight], Vec3(2.5f, 0.2f, -5.5f));
    // The frame's far-left piece and the border's near-right cell.
    EXPECT_EQ(holder.child(14)->position(), Vec3(-3.0f, 0.0f, 1.0f));
    EXPECT_EQ(holder.child(13)->position(), Vec3(1.0f, 0.0f, -4.0f));
}

TEST_F(Dressing, TheHardSlotHidesTheFloorAndShowsWaterOfItsZone) {
    // A zone spans ten positions and the last one of the ten has water: 39 is the end of zone 3.
    // From 40 the zone is 0 again, and a negative position also gives 0.
    const struct {
        int position;
        int zone;
        bool water;
    } cases[] = {{0, 0, false},  {9, 0, true},   {10, 1, false}, {39, 3, true},
                 {40, 0, false}, {47, 0, false}, {-3, 0, false}};
    // The scene is not cleared between cases, so nodes of earlier rounds pile up. The checks go
    // through this round's own references and not through lookups by name.
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneController::zoneOf(c.position), c.zone) << c.position;
        // Stored before the controller and the floor generator are made, because both take the
        // position from this key when they awake.
        Settings::setInt(Keys::IN_GAME_LVL, c.position);
        std::vector<Ref<Node>> backdrops;
        std::vector<std::shared_ptr<Material>> waters;
        for (int z = 0; z < ZoneController::kZoneCount; ++z) {
            Node& backdrop = scene().createNode("Zone");
            // Backdrops and water start hidden, so whatever shows afterwards was turned on by the
            // controller.
            backdrop.setActive(false);
            backdrops.emplace_back(backdrop);
            waters.push_back(std::make_shared<Material>("Lit"));
        }
        Node& floorNode = scene().createNode("FloorHolder");
        Node& water = scene().createNode("Water");
        water.setActive(false);
        auto& waterRenderer = water.addComponent<MeshRenderer>();
        {
            // The inner block ends this scope before the checks, which lets the controller awake
            // with its fields set.
            Engine::BuildScope build(engine);
            auto& controller = scene().createNode("Zones").addComponent<ZoneController>();
            controller.ACTIVE = true;
            controller.zones = backdrops;
            controller.waterMats = waters;
            controller.floor = floorNode;
            controller.water = water;
        }
        // Checks the other zones too, so a second backdrop left showing would fail.
        for (int z = 0; z < ZoneController::kZoneCount; ++z)
            EXPECT_EQ(backdrops[static_cast<size_t>(z)]->activeSelf(), z == c.zone) << c.position;
        EXPECT_EQ(water.activeSelf(), c.water) << c.position;
        EXPECT_EQ(floorNode.activeSelf(), !c.water) << c.position;
        if (c.water) {
            EXPECT_EQ(waterRenderer.sharedMaterial(), waters[static_cast<size_t>(c.zone)].get());
        }

        // The generator hides its own holder and ground sheet, separate nodes from the
        // controller's floor. It is checked apart, since the two components have to reach the same
        // verdict from the stored position.
        FloorGenerator& floor = floorGenerator();
        EXPECT_EQ(floor.parent->activeSelf(), !c.water) << c.position;
        EXPECT_EQ(floor.groundMF->node().activeSelf(), !c.water) << c.position;
    }
}
