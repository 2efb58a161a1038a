#pragma once
// RollDeformer: bends a paint-roller strip into an Archimedean coil from its start edge up to
// RolledLenght, as a per-vertex bend of the strip's Deformable, and colours the strip cell by
// cell with the paint the path showed when the slide started.
#include <vector>

#include "platform/core/routine.h"
#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/render/deformer.h"

class Mesh;

enum class RollAxis { Z_AXIS = 0, X_AXIS = 1 };

// The per-vertex job; every parameter is its own copy, taken on the frame's thread.
struct TransformJob {
    float _StartAngle = 0.0f;
    float _AnglePerUnit = 0.0f;
    float _Pitch = 0.0f;
    float _MaxPositionZ = 0.0f;
    float _MaxPositionX = 0.0f;
    float _LenghtToSplit = 0.0f;
    float _PositionOfSpiralCenter = 0.0f;
    float _AngleToLowestPosition = 0.0f;
    float _RadiusAtMax = 0.0f;
    RollAxis _RollAxis = RollAxis::Z_AXIS;
    // The deformed node's scale along the roll axis: the strip mesh is one unit long and its
    // node stretches it, so the coil is worked out at the laid length and scaled back.
    float _AxisScale = 1.0f;
    Vec3* vertices = nullptr;
    Color* colors = nullptr;
    Mat4 matrix{1.0f};

    void execute(int i) const;
};

class RollDeformer : public Deformer {
public:
    float StartAngle = 10.0f;
    float AnglePerUnit = 20.0f;
    float Pitch = 0.002f;
    float UnrolledAngle = 10.0f;
    float RolledLenght = 0.0f;
    float MaxPosZ = 0.0f;
    float MaxPosX = 0.0f;
    RollAxis rollAxis = RollAxis::Z_AXIS;
    float radius = 0.0f;

    // The job's parameters for this frame; writes `radius`.
    TransformJob prepareJob();
    int dataFlags() const override { return DeformFlags::kVertices; }
    Bend prepare(const Mat4& localToWorld) override;

    Routine recolor(std::vector<float> limits, std::vector<Color> colorsPerSegment);
    // The strip's own rendering of a catalogue paint colour.
    static Color changeCol(Color col);
    // A colour per vertex by its mesh-space z: the stretch between two limits shows its colour.
    static std::vector<Color> stripeColors(const std::vector<Vec3>& vertices,
                                           const std::vector<float>& limits,
                                           const std::vector<Color>& colorsPerSegment);

    void start() override;

private:
    Mesh* stripMesh() const;
    const std::vector<Vec3>& flatVertices(const Mesh& mesh) const;
};
