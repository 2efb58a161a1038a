/*
 * Winds the strip into a coil and colours its vertices. On each call of prepare, prepareJob turns
 * RolledLenght and MaxPosZ into the coil's parameters, and the returned bend runs
 * TransformJob::execute over a batch of vertices. The coil meets the flat part exactly at the
 * rolled length, so the strip has no step there. Stripe colours take a separate path: start gives
 * the first look and recolor replaces it for a slide, both on the parent's mesh.
 */
#include "painting/roll_deformer.h"

#include <cmath>
#include <numbers>

#include "platform/core/node.h"
#include "platform/render/deformable.h"
#include "platform/render/mesh_renderer.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kUnrolledRed{1.0f, 0.0f, 0.0f, 1.0f};

bool near(float value, float target) {
    return std::fabs(value - target) < 0.01f;
}
}  // namespace

void TransformJob::execute(int i) const {
    colors[i] = Color::white();
    Vec3& vertex = vertices[i];
    const bool alongX = _RollAxis == RollAxis::X_AXIS;
    const float mx = alongX ? 1.0f : 0.0f;
    const float mz = alongX ? 0.0f : 1.0f;
    const float s = _AxisScale;
    // u is the distance from the start edge at the laid length. With a length and scale of 4, mesh
    // z = 0.25 gives 0.25 * 4 + 2 = 3.
    const float u = glm::length(Vec3(mx * (vertex.x * s + _MaxPositionX / 2.0f), 0.0f,
                                     mz * (vertex.z * s + _MaxPositionZ / 2.0f)));
    // _MaxPositionZ - _LenghtToSplit is the rolled length, so vertices beyond it stay flat: with
    // 1.5 rolled, the one at 3 keeps its place.
    if (u > _MaxPositionZ - _LenghtToSplit) return;
    const float P = _Pitch, A = _AngleToLowestPosition, R = _RadiusAtMax,
                C = _PositionOfSpiralCenter;
    const float theta = _StartAngle + _AnglePerUnit * u;
    const float r = P * theta;
    const float spiralY = -r * std::cos(theta - A) - R;
    const float spiralA = r * std::sin(theta - A) + C;
    // This runs from the coil's centre, which lies at height -R, to the point on the coil; at zero
    // length, straight up serves as the outward direction.
    const Vec3 out(mx * (spiralA - C), spiralY + R, mz * (spiralA - C));
    const float length = glm::length(out);
    const Vec3 n = length > 0.0f ? out / length : Vec3(0.0f, 1.0f, 0.0f);
    const float h = vertex.y;
    const float na = mx * n.x + mz * n.z;
    // The strip's thickness points inward. At the split the outward direction is straight down, so
    // the height is 0 + h, the same as on the flat part.
    const float height = spiralY - h * n.y;
    const float axis = (spiralA - h * na) / (s != 0.0f ? s : 1.0f);
    vertex.y = height;
    if (alongX)
        vertex.x = axis;
    else
        vertex.z = axis;
}

TransformJob RollDeformer::prepareJob() {
    const float L = RolledLenght, M = MaxPosZ;
    const float split = StartAngle + AnglePerUnit * (M - (M - L));
    // This angle makes split - lowest a whole number of turns, so the cosine is 1 and radius is
    // -Pitch * split. With the default angles and pitch and 1.5 rolled, split is 10 + 20 * 1.5 =
    // 40 and radius is -0.08.
    const float lowest = std::fmod(split - kPi / 2.0f, 2.0f * kPi) - 3.0f * kPi / 2.0f;
    radius = -Pitch * split * std::cos(split - lowest);
    TransformJob job;
    job._StartAngle = StartAngle;
    job._AnglePerUnit = AnglePerUnit;
    job._Pitch = Pitch;
    job._MaxPositionZ = M;
    job._MaxPositionX = M;
    job._LenghtToSplit = M - L;
    job._PositionOfSpiralCenter = (M - (M - L)) - 0.5f * M;
    job._AngleToLowestPosition = lowest;
    job._RadiusAtMax = radius;
    job._RollAxis = rollAxis;
    return job;
}

Bend RollDeformer::prepare(const Mat4& localToWorld) {
    TransformJob job = prepareJob();
    job.matrix = localToWorld;
    job._AxisScale = glm::length(Vec3(localToWorld[rollAxis == RollAxis::X_AXIS ? 0 : 2]));
    // matrix is left out of the key since execute does not read it: moving the strip keeps the
    // key, stretching it along the roll axis changes _AxisScale.
    const std::array<float, 12> key{job._StartAngle,
                                    job._AnglePerUnit,
                                    job._Pitch,
                                    job._MaxPositionZ,
                                    job._MaxPositionX,
                                    job._LenghtToSplit,
                                    job._PositionOfSpiralCenter,
                                    job._AngleToLowestPosition,
                                    job._RadiusAtMax,
                                    static_cast<float>(job._RollAxis),
                                    job._AxisScale};
    // The bend runs on several batches at once: each call points its own copy at its batch.
    return {[job](Vec3* vertices, Color* colors, int count) {
                TransformJob batch = job;
                batch.vertices = vertices;
                batch.colors = colors;
                for (int i = 0; i < count; ++i) batch.execute(i);
            },
            key};
}

// The checks run in order and the first match wins: a red of 0.26 is within 0.01 of 0.255 and
// gives black whatever the other channels hold. An unmatched colour passes through.
Color RollDeformer::changeCol(Color col) {
    if (near(col.r, 0.255f)) return {0.0f, 0.0f, 0.0f, 1.0f};
    if (near(col.g, 0.82f)) return {1.0f, 0.75f, 0.0f, 1.0f};
    if (near(col.g, 0.592f)) return {0.9f, 0.3f, 0.0f, 1.0f};
    if (near(col.r, 0.188f)) return {0.0f, 0.1f, 1.0f, 1.0f};
    if (near(col.r, 0.906f)) return {0.9f, 0.02f, 0.05f, 1.0f};
    if (near(col.r, 0.698f)) return {0.5f, 0.0f, 1.0f, 1.0f};
    return col;
}

// A slide over no paintable cell brings no limits: the strip then shows nothing to peel. A
// vertex on an inner limit keeps the earlier stretch's colour, so no red seam shows there.
std::vector<Color> RollDeformer::stripeColors(const std::vector<Vec3>& vertices,
                                              const std::vector<float>& limits,
                                              const std::vector<Color>& colorsPerSegment) {
    std::vector<Color> colors(vertices.size(), limits.empty() ? Color::clear() : kUnrolledRed);
    if (limits.empty()) return colors;
    const size_t stretches = std::min(limits.size(), colorsPerSegment.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        const float z = vertices[v].z;
        if (limits.size() <= 1) {
            if (z > limits[0] && stretches > 0) colors[v] = changeCol(colorsPerSegment[0]);
            continue;
        }
        // With limits {-0.5, 0} and two colours, z = -0.2 takes the first and 0.3 the second, as
        // the last stretch has no upper end; -0.5 itself stays red.
        for (size_t k = 1; k <= stretches; ++k) {
            const bool last = k == limits.size();
            if ((last && z > limits[k - 1]) || (!last && limits[k - 1] < z && z <= limits[k]))
                colors[v] = changeCol(colorsPerSegment[k - 1]);
        }
    }
    return colors;
}

Mesh* RollDeformer::stripMesh() const {
    Node* parent = node().parent();
    MeshRenderer* renderer = parent ? parent->getComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->mesh.get() : nullptr;
}

// The stripes follow the strip as laid flat, not as the last frame bent it.
const std::vector<Vec3>& RollDeformer::flatVertices(const Mesh& mesh) const {
    // Without a Deformable on the parent, or an original kept by it, the mesh's current vertices
    // are used instead.
    const Node* parent = node().parent();
    const Deformable* deformable = parent ? parent->getComponent<Deformable>() : nullptr;
    const Mesh* original = deformable ? deformable->original() : nullptr;
    return original ? original->vertices() : mesh.vertices();
}

Routine RollDeformer::recolor(std::vector<float> limits, std::vector<Color> colorsPerSegment) {
    if (Mesh* mesh = stripMesh())
        mesh->setColors(stripeColors(flatVertices(*mesh), limits, colorsPerSegment));
    co_await Wait::nextFrame();
}

void RollDeformer::start() {
    Mesh* mesh = stripMesh();
    if (!mesh) return;
    std::vector<Color> colors;
    colors.reserve(mesh->vertices().size());
    for (const Vec3& vertex : flatVertices(*mesh))
        colors.push_back(vertex.z < 0.0f ? kUnrolledRed : Color::clear());
    mesh->setColors(std::move(colors));
}
