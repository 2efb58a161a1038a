/*
 * Both calls pass the overlay's address on to the one EnabledList kept for FrameOverlay.
 */
#include "platform/render/frame_overlay.h"

#include "platform/render/enabled_list.h"

namespace Overlays {
void add(FrameOverlay& overlay) {
    EnabledList<FrameOverlay>::add(&overlay);
}
void remove(FrameOverlay& overlay) {
    EnabledList<FrameOverlay>::remove(&overlay);
}
}  // namespace Overlays
