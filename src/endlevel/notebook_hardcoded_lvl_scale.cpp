#include "endlevel/notebook_hardcoded_lvl_scale.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace {
struct Placement {
    float y, z;
};

// Heights 2 to 14.
constexpr Placement kByHeight[] = {
    {0.0f, 9.0f},      {0.0f, 9.0f},      {1.9f, 9.69f},    {1.43f, 8.56f},  {1.2f, 3.1f},
    {1.1f, 2.5f},      {0.7f, -1.64f},    {0.0f, -10.0f},   {-1.0f, -12.3f}, {-1.4f, -11.12f},
    {-1.61f, -12.23f}, {-0.86f, -21.52f}, {-1.96f, -22.66f}};
constexpr int kFirstHeight = 2;
constexpr int kLastHeight = 14;

// Widths 2 to 13 whose placement does not depend on the height; width 12, which had none, sits
// half-way between its neighbours.
Placement byWidthAlone(int width) {
    switch (width) {
        case 2:
            return {1.4f, 7.6f};
        case 3:
            return {1.1f, 5.0f};
        case 4:
            return {2.0f, 10.0f};
        case 9:
            return {1.0f, -10.0f};
        case 10:
            return {0.3f, -13.3f};
        case 11:
            return {1.26f, -16.42f};
        case 12:
            return {1.08f, -21.91f};
        default:
            return {0.9f, -27.4f};
    }
}

Placement byWidth(int width, int height) {
    switch (width) {
        case 5:
            return height < 4    ? Placement{2.14f, 12.19f}
                   : height == 4 ? Placement{1.83f, 10.68f}
                                 : Placement{1.18f, 6.47f};
        case 6:
            return height < 4 ? Placement{2.25f, 6.2f} : Placement{1.25f, 4.6f};
        case 7:
            return height <= 5 ? Placement{2.0f, 2.0f} : Placement{0.55f, 2.1f};
        case 8:
            return height < 7 ? Placement{1.11f, -2.6f} : Placement{-0.13f, -3.47f};
        default:
            return byWidthAlone(width);
    }
}
}  // namespace

// Sizes outside the tables take the nearest entry: the zero vector would put the camera at the
// rig's origin, where it frames nothing.
Vec3 NotebookHardcodedLvlScale::GetCameraHeightFromHeight(int num) {
    Log::debug("GetCameraHeightFromHeight " + std::to_string(num));
    const Placement p = kByHeight[std::clamp(num, kFirstHeight, kLastHeight) - kFirstHeight];
    return {0.0f, p.y, p.z};
}

Vec3 NotebookHardcodedLvlScale::GetCameraHeightFromWidth(int num, int numHeight) {
    Log::debug("GetCameraHeightFromWidth" + std::to_string(num));
    Log::debug("height " + std::to_string(numHeight));
    const Placement p = byWidth(std::clamp(num, 2, 13), numHeight);
    return {0.0f, p.y, p.z};
}
