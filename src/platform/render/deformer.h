#pragma once
// Deformer: one step of a Deformable's per-frame bending. On the frame's thread it copies what it
// needs into a job and schedules that job after the mesh's previous step; the job writes only the
// mesh's working arrays, never the scene.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/job_pool.h"
#include "platform/math/types.h"
#include "platform/render/color.h"

// What a deformer changes, so that only that is uploaded.
namespace DeformFlags {
inline constexpr int kVertices = 1;
inline constexpr int kColors = 2;
}  // namespace DeformFlags

// The working arrays of one deformable mesh, reset from its original every frame.
struct DeformData {
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    Mat4 matrix{1.0f};  // the deformed node's local-to-world at scheduling
};

class Deformer : public Component {
public:
    virtual int dataFlags() const = 0;
    // Schedules this deformer's job on `jobs` after `dependency` and returns the job's handle.
    virtual JobHandle process(DeformData& data, JobPool& jobs, JobHandle dependency) = 0;
};
