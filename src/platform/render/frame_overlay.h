#pragma once
// FrameOverlay: something drawn over the cameras' picture, after the post-processing (the UI's
// canvases). Overlays draw in increasing order.
#include "platform/render/render_backend.h"

class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;
    virtual int overlayOrder() const = 0;
    // Draws into the bound target of `width` x `height` pixels.
    virtual void drawOverlay(RenderBackend& backend, int width, int height) = 0;
};

namespace Overlays {
void add(FrameOverlay& overlay);
void remove(FrameOverlay& overlay);
}  // namespace Overlays
