// The engine's store is checkpointed once per scene load and at no other frame.
#include "platform/store/settings.h"

#include <gtest/gtest.h>

#include "platform/store/memory_store.h"

namespace {

// Holds no settings and drops what it is given, so the number of checkpoint calls is all it
// records.
class CountingStore final : public SettingsStore {
public:
    void checkpoint() override { ++checkpoints; }
    int checkpoints = 0;

private:
    std::optional<SettingValue> read(std::string_view) const override { return std::nullopt; }
    std::vector<SettingEntry> storedEntries() const override { return {}; }
    std::string commit(const SettingsBatch&) override { return {}; }
};

TEST(StoreCheckpoints, RunOncePerSceneLoad) {
    Engine engine;
    auto counting = std::make_unique<CountingStore>();
    // The pointer is moved into the engine just below, so the test keeps this reference to read
    // the counter afterwards.
    CountingStore& store = *counting;
    engine.addService<SettingsService>(std::move(counting));
    engine.scenes().registerScene("Level", [](Scene&) {});
    engine.stepFrames(3);
    EXPECT_EQ(store.checkpoints, 0);
    engine.scenes().loadScene("Level");
    engine.stepFrames(3);
    EXPECT_EQ(store.checkpoints, 1);
    engine.scenes().loadScene("Level");
    engine.step();
    // The counter is never reset: it stands at 1 after the first load and one further frame brings
    // it to 2.
    EXPECT_EQ(store.checkpoints, 2);
}

}  // namespace
