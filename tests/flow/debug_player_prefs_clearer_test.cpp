// Erasing every key from a scene button.
#include <gtest/gtest.h>

#include "flow/debug_player_prefs_clearer.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

// Two integers and a string are stored through a settings service backed by memory, then
// ClearPrefs is called on a component in the scene. Afterwards the reads give the caller's
// default, or an empty string where none is passed.
TEST(DebugPlayerPrefsClearer, ErasesEveryKeySoTheNextReadsAreDefaults) {
    Engine engine;
    engine.addService<SettingsService>(std::make_unique<MemoryStore>());
    Settings::setInt(Keys::TUTORIAL, 1);
    Settings::setInt(Keys::Money, 900);
    Settings::setString(Keys::randomCols, R"({"randomCols":["RED"]})");
    engine.activeScene().createNode("button").addComponent<DebugPlayerPrefsClearer>().ClearPrefs();
    EXPECT_FALSE(Settings::hasKey(Keys::TUTORIAL));
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 0);
    EXPECT_EQ(Settings::getString(Keys::randomCols), "");
}
