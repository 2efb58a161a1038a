/*
 * Covers the static Settings calls, which act on the store of the running engine's
 * SettingsService. Each test makes its own Engine and mostly hands it a MemoryStore, so a value
 * can be written through one side and read through the other. Without a service, reads give the
 * caller's default and a write leaves a warning that names the key.
 */
#include "platform/store/settings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"

namespace {

TEST(Settings, ForwardsToTheRunningEnginesStore) {
    Engine engine;
    SettingsStore& store =
        engine.addService<SettingsService>(std::make_unique<MemoryStore>()).store();
    EXPECT_EQ(Settings::find(), &store);
    Settings::setInt("IN_GAME_LVL", 7);
    Settings::setString("randomCols", "x");
    EXPECT_EQ(store.getInt("IN_GAME_LVL", 0), 7);
    EXPECT_EQ(Settings::getString("randomCols"), "x");
    EXPECT_EQ(Settings::getInt("randomCols", -1), -1);
    Settings::deleteAll();
    EXPECT_FALSE(store.hasKey("IN_GAME_LVL"));
}

TEST(Settings, EachEngineHasItsOwnStoreAndNoneOutlivesIt) {
    {
        Engine first;
        first.addService<SettingsService>(std::make_unique<MemoryStore>());
        Settings::setInt("Money", 1);
    }
    // Made after the first engine has ended; a store shared between engines would still hold the
    // key.
    Engine second;
    second.addService<SettingsService>(std::make_unique<MemoryStore>());
    EXPECT_FALSE(Settings::hasKey("Money"));
}

TEST(Settings, WithoutAStoreReadsGiveDefaultsAndAWriteIsReported) {
    Log::Capture capture;
    Engine engine;
    EXPECT_EQ(Settings::find(), nullptr);
    Settings::setInt("Money", 5);
    ASSERT_EQ(capture.lines().size(), 1u) << "a write with nowhere to go is not dropped silently";
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.lines()[0].text.find("Money"), std::string::npos);
    EXPECT_EQ(Settings::getInt("Money", 3), 3);
    EXPECT_EQ(Settings::getString("Money", "none"), "none");
    EXPECT_FALSE(Settings::hasKey("Money"));
}

}  // namespace
