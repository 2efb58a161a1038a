// Rumble on SDL's game controllers, where none is connected.
#include "platform/window/sdl/sdl_rumble.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlRumble, WithoutAControllerRequestsDoNothing) {
    SdlRumble rumble;
    if (rumble.rumble(1.0f, 1.0f, 20)) GTEST_SKIP() << "a game controller is connected";
    EXPECT_FALSE(rumble.rumble(0.5f, 0.5f, 20)) << "asking again is just as quiet";
}

}  // namespace
