#include "platform/store/settings.h"

#include <gtest/gtest.h>

#include "platform/store/memory_store.h"

namespace {

TEST(Settings, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
    Settings::setInt("Money", 1);

    MemoryStore installed;
    Settings::install(&installed);
    EXPECT_FALSE(Settings::hasKey("Money"));
    Settings::setInt("IN_GAME_LVL", 7);
    Settings::setString("randomCols", "x");
    EXPECT_EQ(installed.getInt("IN_GAME_LVL", 0), 7);
    EXPECT_EQ(Settings::getString("randomCols"), "x");
    EXPECT_EQ(Settings::getInt("randomCols", -1), -1);
    EXPECT_EQ(&Settings::store(), &installed);

    Settings::install(nullptr);
    EXPECT_EQ(Settings::getInt("Money", 0), 1);
    EXPECT_FALSE(Settings::hasKey("IN_GAME_LVL"));
    Settings::deleteAll();
    EXPECT_FALSE(Settings::hasKey("Money"));
}

}  // namespace
