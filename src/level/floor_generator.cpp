/*
 * Lays the low floor around a level and fits the ground sheet to it. awake decides whether the
 * sheet and the pieces' parent are visible; Generate then places pieces and moves the sheet's
 * corners through placePiece and moveCorner. Both helpers take offsets from this node and do
 * nothing when the parts they need are missing.
 */
#include "level/floor_generator.h"

#include "core/level_document.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

void FloorGenerator::awake() {
    if (groundMF) groundMF->node().setActive(true);
    if (!GlobalRef::isHardSlot(Settings::getInt(Keys::IN_GAME_LVL, 0))) return;
    if (groundMF) groundMF->node().setActive(false);
    if (parent) parent->setActive(false);
}

void FloorGenerator::placePiece(Vec3 offset) {
    if (!floorPrefab || !parent) return;
    Node& piece = floorPrefab(*parent);
    piece.setPosition(node().position() + offset);
    tmp = piece;
    if (!lowGroundMeshRenderer || piece.childCount() == 0) return;
    // The renderer is expected on the piece's first child; it takes the shared materials of the
    // low ground, so pieces and sheet look alike.
    if (auto* renderer = piece.child(0)->getComponent<MeshRenderer>())
        renderer->setSharedMaterials(lowGroundMeshRenderer->sharedMaterials());
}

void FloorGenerator::moveCorner(Corner corner, Vec3 offset) {
    if (!groundMF || !groundMF->mesh || groundMF->mesh->vertices().size() < 4) return;
    // The vertex is given a world position, which is right only while the sheet's node stands at
    // the world origin.
    groundMF->mesh->verticesForWriting()[corner] =
        node().position() + offset + Vec3(0.0f, kGroundLift, 0.0f);
}

void FloorGenerator::Generate(const IntGrid& level, float blockSize) {
    if (groundMF && lowGroundMeshRenderer)
        groundMF->setSharedMaterials(lowGroundMeshRenderer->sharedMaterials());
    const int rows = level.rows, cols = level.cols;
    // Integer division puts column cols / 2 at x = 0: 5 columns run from -2 to 2 blocks, 4 columns
    // from -2 to 1.
    const float left = -static_cast<float>(cols / 2);
    const auto at = [&](int row, int col) {
        return Vec3((left + static_cast<float>(col)) * blockSize, 0.0f,
                    -static_cast<float>(row) * blockSize);
    };
    const float h = 0.5f * blockSize;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            if (level.at(row, col) != CellCode::border) continue;
            const Vec3 piece = at(row, col);
            placePiece(piece);
            const bool far = row == 0, near = row == rows - 1;
            const bool first = col == 0, last = col == cols - 1;
            if (far && first) moveCorner(FarLeft, piece + Vec3(-h, 0.0f, h));
            if (near && first) moveCorner(NearLeft, piece + Vec3(-h, 0.0f, -h));
            if (far && last) moveCorner(FarRight, piece + Vec3(h, 0.0f, h));
            if (near && last) moveCorner(NearRight, piece + Vec3(h, 0.0f, -h));
        }
    // The frame's corners are moved after the loop, so that they replace those of the grid. For 5
    // rows and 5 columns of size 1 the far left is x = -3.5, z = 1.5 and the near right is x =
    // 3.5, z = -5.5.
    moveCorner(FarLeft, at(-1, -1) + Vec3(-h, 0.0f, h));
    for (int col = -1; col <= cols; ++col) placePiece(at(-1, col));
    moveCorner(NearLeft, at(rows, -1) + Vec3(-h, 0.0f, -h));
    for (int col = -1; col <= cols; ++col) placePiece(at(rows, col));
    // The side columns leave out rows -1 and rows, whose pieces already cover the frame's corners.
    for (int row = 0; row < rows; ++row) placePiece(at(row, -1));
    moveCorner(FarRight, at(-1, cols) + Vec3(h, 0.0f, h));
    moveCorner(NearRight, at(rows, cols) + Vec3(h, 0.0f, -h));
    for (int row = 0; row < rows; ++row) placePiece(at(row, cols));
}
