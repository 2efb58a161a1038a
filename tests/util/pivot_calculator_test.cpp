/*
 * Checks the static helpers that reduce a list of nodes to a centre and a size on the ground
 * plane: x and z of the world positions count, y is ignored.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "util/pivot_calculator.h"

// An empty list gives a fixed non-zero size, so a caller cannot detect it by testing for zero.
TEST(PivotCalculator, EmptyListValues) {
    EXPECT_EQ(PivotCalculator::GetPivot({}), Vec2(0, 0));
    EXPECT_EQ(PivotCalculator::GetWidthHeight({}), Vec2(201, 199));
}

TEST(PivotCalculator, BoundsOfWorldPositions) {
    Engine engine;
    Node& parent = engine.activeScene().createNode("parent");
    parent.setLocalPosition({1, 0, 0});
    Node& a = parent.createChild("a");
    Node& b = parent.createChild("b");
    a.setLocalPosition({-3, 0, 2});  // world (-2, 0, 2)
    b.setLocalPosition({3, 5, -4});  // world (4, 5, -4)
    // Centre x is (-2 + 4) / 2 = 1 and centre z is (2 - 4) / 2 = -1.
    EXPECT_EQ(PivotCalculator::GetPivot({&a, &b}), Vec2(1, -1));
    // Width |4| + |-2| + 1; height |2| + |-4| - 1.
    EXPECT_EQ(PivotCalculator::GetWidthHeight({&a, &b}), Vec2(7, 5));
}
