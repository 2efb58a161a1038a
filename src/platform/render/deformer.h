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

// The grain of a deformer's range: vertices worth waking a worker for. Measured with
// bench_sponge_roll: the roller bends a vertex in about 3.5 ns (40,000 in 140 us on one worker)
// and waking a worker on a loaded machine costs 20 to 30 us, the work of 6,000 to 8,000 vertices;
// the roller's strip of 4,000 is one batch and bends on the frame's thread.
inline constexpr int kVerticesPerJob = 4096;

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
