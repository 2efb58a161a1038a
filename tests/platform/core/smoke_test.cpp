/*
 * Constructs an engine with default options and steps one frame.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

TEST(Smoke, Builds) {
    Engine engine;
    engine.step();
}
