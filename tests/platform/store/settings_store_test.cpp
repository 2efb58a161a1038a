// The behaviour every settings store shares, run on the in-memory and the SQLite store.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/store/temp_folder.h"

namespace {

using StoreFactory = std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)>;

// One kind of store to run every test on. The name becomes the end of the test's name, and `make`
// builds a store, given a folder it may keep files in.
struct StoreKind {
    const char* name;
    StoreFactory make;
};

// Gives each test a new store of the current kind in a temporary folder of its own, so no test
// sees another's keys.
class SettingsStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = GetParam().make(folder_.path());
        ASSERT_NE(store_, nullptr);
    }
    SettingsStore& store() { return *store_; }

private:
    // Declared before the store so that it is destroyed after it: the store closes while its
    // folder is still there.
    TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

// A default belongs to the single read and is not stored: the same missing key reads as \"\" and
// then as \"x\".
TEST_P(SettingsStoreTest, MissingKeysReadAsTheDefaultNamedAtTheRead) {
    EXPECT_FALSE(store().hasKey("Money"));
    EXPECT_EQ(store().getInt("Money", 0), 0);
    EXPECT_EQ(store().getInt("IS_RANDOM_LVLS", -1), -1);
    EXPECT_EQ(store().getString("randomCols"), "");
    EXPECT_EQ(store().getString("randomCols", "x"), "x");
}

TEST_P(SettingsStoreTest, KeepsTheLastValueWritten) {
    store().setInt("IN_GAME_LVL", 3);
    store().setInt("IN_GAME_LVL", 4);
    store().setInt("Min", INT_MIN);
    store().setString("currentTestingLevel", "Qel0001");
    EXPECT_EQ(store().getInt("IN_GAME_LVL", 0), 4);
    EXPECT_EQ(store().getInt("Min", 0), INT_MIN);
    EXPECT_EQ(store().getString("currentTestingLevel"), "Qel0001");
    EXPECT_TRUE(store().hasKey("IN_GAME_LVL"));
}

// Nothing is converted between the types, so the text \"300\" does not read as the number 300. A
// key holds one value, so writing an int over a string replaces both the value and its type.
TEST_P(SettingsStoreTest, AKeyOfTheOtherTypeReadsAsTheDefaultButIsPresent) {
    store().setString("Money", "300");
    store().setInt("recentTags", 1);
    EXPECT_EQ(store().getInt("Money", 7), 7);
    EXPECT_EQ(store().getString("recentTags", "none"), "none");
    EXPECT_TRUE(store().hasKey("Money"));
    EXPECT_TRUE(store().hasKey("recentTags"));

    store().setInt("Money", 300);
    EXPECT_EQ(store().getInt("Money", 7), 300);
    EXPECT_EQ(store().getString("Money", "none"), "none");
}

TEST_P(SettingsStoreTest, KeysAreCaseSensitiveAndAnyTextIsKeptExactly) {
    // The explicit length carries the text past the NUL before `end`; without it the string would
    // stop after 30 bytes. The 35 bytes are the 34 written ones and the literal's own terminating
    // NUL.
    const std::string text = std::string("{\"recentTags\":[\"Caf\xc3\xa9\",null]}\n\0end", 35);
    store().setString("recentTags", text);
    store().setString("", "empty key");
    store().setString("empty", "");
    store().setInt("money", 1);
    EXPECT_EQ(store().getString("recentTags"), text);
    EXPECT_EQ(store().getString(""), "empty key");
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(store().getString("empty", "default"), "");
    EXPECT_FALSE(store().hasKey("Money"));
}

TEST_P(SettingsStoreTest, DeleteAllErasesEveryKey) {
    store().setInt("Money", 300);
    store().setString("randomCols", "x");
    store().deleteAll();
    EXPECT_FALSE(store().hasKey("Money"));
    EXPECT_FALSE(store().hasKey("randomCols"));
    store().setInt("Money", 5);
    EXPECT_EQ(store().getInt("Money", 0), 5);
}

// The second write of Money changes its entry to 320 instead of adding another. Keys compare by
// character code, which puts the empty key first and capitals before small letters.
TEST_P(SettingsStoreTest, EntriesListEveryKeyOnceInKeyOrderWithItsType) {
    EXPECT_TRUE(store().entries().empty());
    store().setString("randomCols", "");
    store().setInt("Money", 300);
    store().setInt("IN_GAME_LVL", 2);
    store().setInt("Money", 320);
    store().setString("", "empty key");
    const std::vector<SettingEntry> expected = {{"", std::string("empty key")},
                                                {"IN_GAME_LVL", 2},
                                                {"Money", 320},
                                                {"randomCols", std::string()}};
    EXPECT_EQ(store().entries(), expected);
    store().deleteAll();
    EXPECT_TRUE(store().entries().empty());
}

TEST_P(SettingsStoreTest, TheCommitHookFollowsEveryChangeAndNoRead) {
    std::vector<std::string> seen;  // the keys as the hook finds them
    // The hook reads the store it is called from, so a store has to call it at a point where reads
    // work and show the change. Each call notes the number of entries and the value of Money.
    store().setCommitHook([&] {
        seen.push_back(std::to_string(store().entries().size()) + ":" +
                       std::to_string(store().getInt("Money", -1)));
    });
    store().setInt("Money", 5);
    store().setString("randomCols", "x");
    (void)store().getInt("Money", 0);
    (void)store().hasKey("randomCols");
    (void)store().entries();
    store().deleteAll();
    // Each call sees its change already in the store.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:5", "2:5", "0:-1"}));
}

// The first setInt is commit 1, and the whole outer transaction, with the nested one inside it, is
// commit 2. Within it Money already reads as 300 + 300 = 600 while the count is still 1.
TEST_P(SettingsStoreTest, ATransactionCommitsOnceAndItsReadsSeeItsOwnWrites) {
    int commits = 0;
    store().setCommitHook([&] { ++commits; });
    store().setInt("Money", 300);
    store().transaction([&] {
        store().setInt("Money", store().getInt("Money", 0) + 300);
        store().transaction([&] { store().setInt("IN_GAME_LVL", 1); });  // joins the outer one
        EXPECT_EQ(commits, 1) << "nothing is committed before the outer transaction ends";
        EXPECT_EQ(store().getInt("Money", 0), 600);
        store().setString("randomCols", "");
    });
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(store().entries(),
              (std::vector<SettingEntry>{{"IN_GAME_LVL", 1}, {"Money", 600}, {"randomCols", ""}}));
    store().transaction([] {});
    EXPECT_EQ(commits, 2) << "an empty transaction commits nothing";
}

// The rollback covers deleteAll as well as the single write, so Money is back at 300, and the
// exception still reaches the caller.
TEST_P(SettingsStoreTest, AThrowingTransactionKeepsNoneOfItsWrites) {
    store().setInt("Money", 300);
    EXPECT_THROW(store().transaction([&] {
        store().setInt("Money", 600);
        store().deleteAll();
        throw std::runtime_error("the level's end failed half way");
    }),
                 std::runtime_error);
    EXPECT_EQ(store().entries(), (std::vector<SettingEntry>{{"Money", 300}}));
}

// Runs each test above once for every kind, with the kind's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    testing::Values(StoreKind{"Memory",
                              [](const std::filesystem::path&) -> std::unique_ptr<SettingsStore> {
                                  // Keeps nothing on disk, so the folder is not used.
                                  return std::make_unique<MemoryStore>();
                              }},
                    StoreKind{
                        "Sqlite",
                        [](const std::filesystem::path& folder) -> std::unique_ptr<SettingsStore> {
                            // The opening's error text is dropped here; a failed opening shows as
                            // a null store, which SetUp asserts against.
                            return SqliteStore::open(folder).store;
                        }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
