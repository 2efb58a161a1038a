// The road on a store whose commits fail in runs, as on a full disk. The game goes on in memory
// as it does on a sound store; what is stored after every commit is a state the sound road's
// store went through, in the same order, never a mix of two level ends; once commits land again
// everything is saved.
#include <algorithm>

#include "content/main_final/road_play.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

// Through the tutorial, a hard slot with its offer taken and one declined.
constexpr int kLevels = 14;

struct RoadRun {
    std::vector<RecordingStore::Values> states;  // stored after each commit
    std::vector<SettingEntry> read;              // what the game reads at the end
    RecordingStore::Values stored;               // at the end
    RecordingStore::Values storedAfterRetry;     // once commits land again
    RoadSummary summary;
};

// One engine at a time: each run has its own, gone when it returns.
RoadRun playTheRoad(const std::function<bool(const SettingsStore&)>& failing) {
    RoadRun run;
    MainFinalStage stage;
    RecordingStore& store = stage.store();
    store.failing = [&store, &failing] { return failing(store); };
    store.onCommit = [&run](const RecordingStore::Values& values) { run.states.push_back(values); };
    run.summary = playRoad(stage.engine, kLevels, stage.log);
    run.read = store.entries();
    run.stored = store.stored();
    store.failing = [] { return false; };
    store.onCommit = nullptr;
    store.retryUnsavedWrites();
    EXPECT_FALSE(store.hasUnsavedWrites());
    run.storedAfterRetry = store.stored();
    return run;
}

TEST(RoadOnAFailingStore, StoresOnlyWholeStatesOfTheSoundRoadAndSavesThemAllOnceItCan) {
    const RoadRun sound = playTheRoad([](const SettingsStore&) { return false; });
    ASSERT_EQ(sound.summary.wins, kLevels);

    int attempts = 0;
    int failures = 0;
    // Runs of four failing commits, and every commit from the tenth level on.
    const RoadRun failing = playTheRoad([&](const SettingsStore& store) {
        const bool fails = (attempts++ / 4) % 2 == 1 || store.getInt(Keys::IN_GAME_LVL, 0) >= 10;
        failures += fails;
        return fails;
    });
    EXPECT_EQ(failing.summary.wins, kLevels) << "the game goes on in memory";
    EXPECT_GT(failures, 4) << "failures came in runs over several scene loads";
    EXPECT_LT(failing.states.size(), sound.states.size()) << "some writes waited for a retry";
    EXPECT_NE(failing.stored, sound.stored) << "the road ended in a run of failures";

    // Every stored state is one the sound road stored, later than the one before it.
    auto from = sound.states.begin();
    for (size_t k = 0; k < failing.states.size(); ++k) {
        const auto found = std::find(from, sound.states.end(), failing.states[k]);
        ASSERT_NE(found, sound.states.end())
            << "commit " << k << " stored a state the road never had";
        from = found;
    }
    EXPECT_EQ(failing.read, sound.read) << "what the game reads";
    EXPECT_EQ(failing.storedAfterRetry, sound.stored) << "all is saved at last";
}

}  // namespace
