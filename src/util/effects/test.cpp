/*
 * Writes one material value; a node without a renderer is skipped.
 */
#include "util/effects/test.h"

#include "platform/render/renderer.h"

void Test::start() {
    if (auto* renderer = getComponent<Renderer>())
        renderer->material().setFloat("tilingFactor", kTilingFactor);
}
