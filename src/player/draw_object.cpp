#include "player/draw_object.h"

#include "platform/render/mesh_renderer.h"

// The scraper and the particle effects take their colour here once the sponge has them.
void DrawObject::init() {
    if (mr && drawColor) mr->setSharedMaterial(drawColor);
    if (patternHatMR) patternHatMR->node().setLocalPosition({0.0f, 0.0f, -0.14f});
}
