// The first screen's notice of a store kept aside: shown once, in words that name the cause.
#include "flow/store_notice.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/engine.h"
#include "platform/store/settings.h"

namespace {

// A scene with the notice wired as the content scene wires it, minus the look.
void buildNoticeScene(Scene& scene) {
    // The component sits on the holder and not on the panel, so hiding the panel leaves the
    // component's own node active.
    Node& holder = scene.createNode("Store notice");
    auto& notice = holder.addComponent<StoreNotice>();
    Node& panel = holder.createChild("Panel");
    notice.panel = panel;
    notice.title = panel.createChild("Title").addComponent<Text>();
    notice.message = panel.createChild("Message").addComponent<Text>();
    notice.closeButton = panel.createChild("Close").addComponent<Button>();
}

// The scene is registered once and can be loaded many times on the same engine. Services added by
// a test stay across those loads, which lets the tests tell a first screen from a later one.
struct NoticeScene : testing::Test {
    NoticeScene() { engine.scenes().registerScene("First", buildNoticeScene); }

    // The step lets the loaded scene run a frame before it is looked at. The returned reference
    // belongs to that scene, so it should not be used after the next load.
    StoreNotice& load() {
        engine.scenes().loadScene("First");
        engine.step();
        return *engine.activeScene().findComponent<StoreNotice>(true);
    }
    bool shown(StoreNotice& notice) const { return notice.panel->activeInHierarchy(); }

    Engine engine;
};

const KeptAsideStore damaged{KeptAsideStore::Reason::damaged,
                             "/data/daub/settings.sqlite3.damaged-20261224-041500"};
const KeptAsideStore newer{KeptAsideStore::Reason::newer,
                           "/data/daub/settings.sqlite3.newer-20261224-041500"};

TEST_F(NoticeScene, StaysHiddenWithNothingToReport) {
    EXPECT_FALSE(shown(load())) << "no report at all (tests, tools)";
    // A report that holds nothing is a different case from no report service at all, and both must
    // leave the panel hidden.
    engine.addService<StoreReport>(std::nullopt);
    EXPECT_FALSE(shown(load())) << "a store opened as it was";
}

// What the notice must say of each kind of kept-aside store, and the word it must not use.
struct KeptAsideCase {
    const char* name;
    KeptAsideStore kept;
    const char* title;
    const char* says;
    const char* neverSays;
};

// Joins the engine and load() of the plain fixture with gtest's parameter, as TEST_P needs both in
// one class.
class NoticeOfAKeptStore : public NoticeScene, public testing::WithParamInterface<KeptAsideCase> {};

TEST_P(NoticeOfAKeptStore, NamesTheCauseAndTheFileItIsKeptAs) {
    // Added before the load, so that the notice finds the report when its scene starts.
    engine.addService<StoreReport>(GetParam().kept);
    StoreNotice& notice = load();
    ASSERT_TRUE(shown(notice));
    EXPECT_EQ(notice.title->text, GetParam().title);
    const std::string& message = notice.message->text;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    // Only the file name has to appear, not the folder it lies in.
    EXPECT_NE(message.find(GetParam().kept.keptAs.filename().string()), std::string::npos)
        << message;
    // The forbidden word is the other kind's. The kept file's name contains its own kind's word,
    // so that one could not be ruled out.
    EXPECT_EQ(message.find(GetParam().neverSays), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoticeOfAKeptStore,
    testing::Values(KeptAsideCase{"Damaged", damaged, "Saved progress was damaged",
                                  "could not be read", "newer"},
                    KeptAsideCase{"Newer", newer, "Saved by a newer daub",
                                  "saved by a newer version", "damaged"}),
    [](const testing::TestParamInfo<KeptAsideCase>& info) { return info.param.name; });

TEST_F(NoticeScene, ClosesOnItsButtonAndIsNotShownByALaterScene) {
    engine.addService<StoreReport>(damaged);
    StoreNotice& first = load();
    ASSERT_TRUE(shown(first));
    first.closeButton->click();
    EXPECT_FALSE(shown(first));
    // The report service is still there, but having been shown once it does not open the panel in
    // a freshly built scene.
    EXPECT_FALSE(shown(load()));
}

// A store on a full disk until `full` is cleared.
class FullDiskStore final : public SettingsStore {
public:
    bool full = true;
    // The transparent comparison lets find take a string_view without building a string for it.
    std::map<std::string, SettingValue, std::less<>> values;

private:
    std::optional<SettingValue> read(std::string_view key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<SettingEntry> storedEntries() const override { return {}; }
    // The result is the reason for a failure, empty on success. While the disk is full nothing of
    // the batch is stored, so a failed batch never lands in part.
    std::string commit(const SettingsBatch& batch) override {
        if (full) return "the disk is full";
        for (const auto& [key, value] : batch.values) values.insert_or_assign(key, value);
        return {};
    }
};

TEST_F(NoticeScene, AFailedWriteIsToldOnceOnTheNextScreenAndNotAfterTheRetryLands) {
    auto owned = std::make_unique<FullDiskStore>();
    // Taken before the pointer is moved away. The service then owns the store, which stays at the
    // same address, so the test can still switch the disk between full and free.
    FullDiskStore& store = *owned;
    engine.addService<SettingsService>(std::move(owned));
    EXPECT_FALSE(shown(load())) << "nothing failed yet";

    // Both values go out as one batch, so there is a single failed write to tell of.
    Settings::transaction([] {
        Settings::setInt("Money", 600);
        Settings::setInt("IN_GAME_LVL", 1);
    });
    StoreNotice& next = load();
    ASSERT_TRUE(shown(next));
    EXPECT_EQ(next.title->text, "Progress cannot be saved");
    EXPECT_NE(next.message->text.find("Progress cannot be saved: the disk is full."),
              std::string::npos)
        << next.message->text;
    EXPECT_EQ(Settings::getInt("Money", 0), 600) << "the game goes on in memory";
    EXPECT_FALSE(shown(load())) << "told once while the disk stays full";

    store.full = false;
    EXPECT_FALSE(shown(load())) << "the load's retry landed";
    // Read from the store itself and not through Settings, which shows that the value held in
    // memory has been written.
    EXPECT_EQ(store.values.at("IN_GAME_LVL"), SettingValue(1));

    // The successful write in between ended the first run of failures; without it this one would
    // stay untold.
    store.full = true;
    Settings::setInt("Money", 900);
    EXPECT_TRUE(shown(load())) << "a new run of failures is told again";
}

}  // namespace
