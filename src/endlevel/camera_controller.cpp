/*
 * Places the cameras by the extent of the level, measured over its path blocks and the nodes
 * tagged as unpaintable blocks.
 */
#include "endlevel/camera_controller.h"

#include "endlevel/notebook_hardcoded_lvl_scale.h"
#include "painting/path_block.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "util/pivot_calculator.h"

void CameraController::AlignToLevel() {
    if (ignoreThisScript) return;
    std::vector<Node*> nodes;
    for (PathBlock* tile : scene().findComponents<PathBlock>()) nodes.push_back(&tile->node());
    for (Node* block : scene().findNodesWithTag("UnpaintableBlock")) nodes.push_back(block);
    Node& rig = node();
    // The pivot's x is added to the rig's present position, so each call shifts it again.
    rig.setPosition(rig.position() + Vec3(PivotCalculator::GetPivot(nodes).x, 0.0f, 0.0f));
    const Vec2 size = PivotCalculator::GetWidthHeight(nodes);
    // The casts drop fractions before the tables are asked: 7.9 counts as 7. A level as wide as it
    // is high uses the width table.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const Vec3 placement = w >= h ? NotebookHardcodedLvlScale::GetCameraHeightFromWidth(w, h)
                                  : NotebookHardcodedLvlScale::GetCameraHeightFromHeight(h);
    // The rig has already moved by now; only the camera's placement needs camPlay.
    if (!camPlay) return;
    camPlay->setLocalPosition({camPlay->localPosition().x, placement.y, placement.z});
    camPlay->setLocalRotation(math::fromEuler({kPlayPitch, 0.0f, 0.0f}));
}

void CameraController::DisableFinalMomentCam() {
    if (camPlay) camPlay->setActive(true);
    if (camFinalMoment) camFinalMoment->setActive(false);
}
