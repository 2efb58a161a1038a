/*
 * Checks the two-way mapping between layer names and numbers, and the bit masks built from names,
 * including names the game defines itself.
 */
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

TEST(Layers, NamesMapToLayersAndMasksToTheirBits) {
    EXPECT_EQ(Layers::nameToLayer("Default"), 0);
    const int ground = Layers::nameToLayer("GroundTile");
    const int click = Layers::nameToLayer("CheckClickLayer");
    ASSERT_GE(ground, 0);
    ASSERT_GE(click, 0);
    EXPECT_GE(Layers::nameToLayer("MovableObject"), 0);
    EXPECT_EQ(Layers::layerToName(ground), "GroundTile");
    EXPECT_EQ(Layers::mask({"GroundTile", "CheckClickLayer"}), (1u << ground) | (1u << click));
    // Names are case-sensitive and an unknown one gives -1. `mask` has to leave such names out,
    // since shifting by -1 is undefined.
    EXPECT_EQ(Layers::nameToLayer("groundtile"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1);
    EXPECT_EQ(Layers::mask({"Nowhere"}), 0u);
    // 31 is the highest bit of a mask but unnamed here; 40 lies beyond it.
    EXPECT_EQ(Layers::layerToName(31), "");
    EXPECT_EQ(Layers::layerToName(40), "");
}

TEST(Layers, TheGameNamesItsOwnLayers) {
    Layers::define(20, "NotebookTile");
    EXPECT_EQ(Layers::nameToLayer("NotebookTile"), 20);
    EXPECT_EQ(Layers::mask({"NotebookTile", "Default"}), (1u << 20) | 1u);
    Layers::define(20, "NotebookTile");  // naming it again is harmless
    EXPECT_EQ(Layers::layerToName(20), "NotebookTile");
}
