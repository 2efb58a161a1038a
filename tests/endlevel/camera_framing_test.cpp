// The camera tables by level size and the rig's alignment to a level.
#include <gtest/gtest.h>

#include "endlevel/camera_controller.h"
#include "endlevel/notebook_hardcoded_lvl_scale.h"
#include "painting/path_block.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

TEST(CameraTables, GiveEachSizeItsPlacementAndMendTheMissingEntries) {
    // Width 5 appears with three depths because its placement depends on the depth too. Width 12
    // is the mean of its neighbours: y is (1.26 + 0.9) / 2 = 1.08 and z is (-16.42 - 27.4) / 2 =
    // -21.91.
    const struct {
        int width, height;
        Vec3 expected;
    } cases[] = {
        {5, 4, {0.0f, 1.83f, 10.68f}},   {5, 6, {0.0f, 1.18f, 6.47f}},
        {5, 3, {0.0f, 2.14f, 12.19f}},   {8, 8, {0.0f, -0.13f, -3.47f}},  // as wide as deep
        {11, 2, {0.0f, 1.26f, -16.42f}}, {13, 9, {0.0f, 0.9f, -27.4f}},
        {12, 5, {0.0f, 1.08f, -21.91f}},  // between 11 and 13
        {14, 14, {0.0f, 0.9f, -27.4f}},   // past the width table: its last entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotebookHardcodedLvlScale::GetCameraHeightFromWidth(c.width, c.height),
                  c.expected)
            << c.width << " x " << c.height;
    EXPECT_EQ(NotebookHardcodedLvlScale::GetCameraHeightFromHeight(6), Vec3(0.0f, 1.2f, 3.1f));
    EXPECT_EQ(NotebookHardcodedLvlScale::GetCameraHeightFromHeight(14),
              Vec3(0.0f, -1.96f, -22.66f));
    // A depth past the table's end takes the entry for 14 instead of reading beyond it.
    EXPECT_EQ(NotebookHardcodedLvlScale::GetCameraHeightFromHeight(20),
              NotebookHardcodedLvlScale::GetCameraHeightFromHeight(14));
}

TEST(CameraTables, WriteTheSizesToTheLog) {
    // The capture has to exist before the two lookups, since it is asked for the lines they write.
    Log::Capture log;
    NotebookHardcodedLvlScale::GetCameraHeightFromWidth(7, 3);
    NotebookHardcodedLvlScale::GetCameraHeightFromHeight(9);
    EXPECT_TRUE(log.contains("GetCameraHeightFromWidth7"));
    EXPECT_TRUE(log.contains("height 3"));
    EXPECT_TRUE(log.contains("GetCameraHeightFromHeight 9"));
}

namespace {
struct Framing : testing::Test {
    Framing() {
        Engine::BuildScope build(engine);
        Node& rigNode = engine.activeScene().createNode("CameraRig");
        rig = &rigNode.addComponent<CameraController>();
        Node& play = rigNode.createChild("CamPlay");
        // An x offset that no table entry has, so the tests can see that aligning replaces only y
        // and z and keeps the camera's own x.
        play.setLocalPosition({0.25f, 0.0f, 0.0f});
        rig->camPlay = play;
        rig->camFinalMoment = rigNode.createChild("CamFinalMoment");
    }
    // Tiles of a rows x cols field whose first column is at x = left.
    void tiles(int rows, int cols, float left) {
        // Columns run from left to left + cols - 1 and rows from z = -1 down to z = -rows, one
        // unit apart.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                engine.activeScene()
                    .createNode("PathBlock")
                    .addComponent<PathBlock>()
                    .node()
                    .setPosition({left + static_cast<float>(col), 0.0f, -1.0f - row});
    }
    Engine engine;
    CameraController* rig = nullptr;
};
}  // namespace

TEST_F(Framing, AFiveByFourLevelCentresTheRigAndPlacesThePlayCamera) {
    tiles(4, 5, -1.0f);  // x from -1 to 3: centre 1
    rig->AlignToLevel();
    EXPECT_EQ(rig->node().position(), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(rig->camPlay->localPosition(), Vec3(0.25f, 1.83f, 10.68f));
    // Both cameras are put in the opposite of the wanted state first, so the call has to switch
    // each of them.
    rig->camFinalMoment->setActive(true);
    rig->camPlay->setActive(false);
    rig->DisableFinalMomentCam();
    EXPECT_TRUE(rig->camPlay->activeSelf());
    EXPECT_FALSE(rig->camFinalMoment->activeSelf());
}

TEST_F(Framing, ATallerLevelUsesTheHeightTableAndAnIgnoredRigStays) {
    // The field is 4 wide and 6 deep. Depth is the longer side, so the expected placement is the
    // height table's entry for 6.
    tiles(6, 4, -2.0f);
    rig->ignoreThisScript = true;
    rig->AlignToLevel();
    EXPECT_EQ(rig->camPlay->localPosition(), Vec3(0.25f, 0.0f, 0.0f));
    // The same rig and tiles now do move the camera, which shows that the flag alone held it in
    // place before.
    rig->ignoreThisScript = false;
    rig->AlignToLevel();
    EXPECT_EQ(rig->camPlay->localPosition(), Vec3(0.25f, 1.2f, 3.1f));
}
