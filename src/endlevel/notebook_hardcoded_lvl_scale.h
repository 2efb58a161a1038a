#pragma once
// NotebookHardcodedLvlScale: hand-tuned camera placements by level size, for the camera rig of
// the game scene. Every lookup writes its size to the log.
#include "platform/math/types.h"

class NotebookHardcodedLvlScale {
public:
    // (0, y, z) for a level `num` rows deep.
    static Vec3 GetCameraHeightFromHeight(int num);
    // (0, y, z) for a level `num` columns wide and `numHeight` rows deep.
    static Vec3 GetCameraHeightFromWidth(int num, int numHeight);
};
