// Level progression: the road of stored keys through the main list, the random phase and the hard
// slots, as a table of cases.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "flow/level_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"
#include "registry/prefs_custom_class_parser.h"
#include "registry/settings_keys.h"

namespace {
// 30 main levels (level i tagged "tag<i>" unless a case retags it) and 5 hard ones.
struct Road {
    // The settings service is added first, because the cases read and write through it. Every main
    // level gets a tag of its own, so a recent tag rules out a draw only where a case retags
    // levels.
    Road() {
        engine.addService<SettingsService>(std::make_unique<MemoryStore>());
        for (int i = 0; i < 30; ++i)
            main.push_back(level("Qel" + std::to_string(i), "tag" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) hard.push_back(level("Hard" + std::to_string(i), "hard"));
    }
    // The difficulty is written as a string, and the hard slot case expects it back as the number
    // 4.
    static TextAsset level(const std::string& name, const std::string& tag) {
        return {name, R"({"gridData":[[101]],"tag":")" + tag + R"(","difficulty":"4"})"};
    }
    // The lists are handed over here, so a case that retags a level must do it before this call.
    LevelSystem& system() {
        auto& made = engine.activeScene().createNode("LevelSystem").addComponent<LevelSystem>();
        made.levelFiles = main;
        made.hardLevelFiles = hard;
        return made;
    }
    static std::vector<int> ints(const char* key) {
        return PrefsCustomClassParser::jsonStringToIntList(key);
    }

    // Declared before the engine, so the capture is already running when the engine is built and
    // outlives it on the way down.
    Log::Capture log;
    Engine engine;
    std::vector<TextAsset> main;
    std::vector<TextAsset> hard;
};

// The end is left out: range(4, 30) is 4 to 29, which makes 26 values.
std::vector<int> range(int from, int to) {
    std::vector<int> values;
    for (int i = from; i < to; ++i) values.push_back(i);
    return values;
}

struct ProgressionCase {
    const char* name;
    std::function<void(Road&)> check;
};

const ProgressionCase kCases[] = {
    {"a fresh install plays the first main level with the second next",
     [](Road& road) {
         const LevelChoice choice = road.system().chooseLevels();
         EXPECT_EQ(choice.current->name, "Qel0");
         EXPECT_EQ(choice.next->name, "Qel1");
         EXPECT_FALSE(choice.showHardLevel);
         // The random pool is filled on the first choice and leaves out the first four of the 30
         // main levels.
         EXPECT_EQ(Road::ints(Keys::availableIndexes), range(4, 30));
     }},
    {"an advance in the main order moves both indexes and clears the drawn colours",
     [](Road& road) {
         Settings::setString(Keys::randomCols, R"({"randomCols":["PINK"]})");
         road.system().setNextLevel();
         EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, -1), 1);
         EXPECT_EQ(Settings::getInt(Keys::CURR_LVL_IND, -1), 1);
         EXPECT_EQ(Settings::getInt(Keys::NEXT_LVL_IND, -1), 2);
         // The default "x" tells the two outcomes apart: the empty result shows that the key is
         // still stored with an empty value, not erased.
         EXPECT_EQ(Settings::getString(Keys::randomCols, "x"), "");
         EXPECT_FALSE(Settings::hasKey(Keys::IS_RANDOM_LVLS));
     }},
    {"the last main level becoming current starts the random phase",
     [](Road& road) {
         Settings::setInt(Keys::IN_GAME_LVL, 30);
         // One advance takes index 28 to 29, the last of the 30 levels, which is what starts the
         // random phase.
         Settings::setInt(Keys::CURR_LVL_IND, 28);
         LevelSystem& system = road.system();
         system.chooseLevels();
         system.setNextLevel();
         EXPECT_EQ(Settings::getInt(Keys::IS_RANDOM_LVLS, -1), 1);
         EXPECT_EQ(Settings::getInt(Keys::CURR_LVL_IND, -1), 29);
         const int next = Settings::getInt(Keys::NEXT_LVL_IND, -1);
         // The draw is random, so only its range can be checked: 4 is the pool's lowest index and
         // 29 its highest.
         EXPECT_GE(next, 4);
         EXPECT_LE(next, 29);
         EXPECT_EQ(Settings::getInt(Keys::NEXT_LEVEL_IND, -1), next);
         // The advance that starts the phase draws a level but no colours yet.
         EXPECT_FALSE(Settings::hasKey(Keys::IS_RANDOM_COLS));
         // In the random phase the drawn level comes next, and colours are drawn too.
         system.setNextLevel();
         EXPECT_EQ(Settings::getInt(Keys::CURR_LVL_IND, -1), next);
         EXPECT_TRUE(Settings::hasKey(Keys::IS_RANDOM_COLS));
     }},
    {"a draw avoids the recent tags",
     [](Road& road) {
         road.main[5] = Road::level("Qel5", "sea");
         road.main[17] = Road::level("Qel17", "sky");
         // With a pool of two, the outcome is certain: 5 carries the recent tag sea, so 17 must be
         // taken, and it then leaves the pool.
         Settings::setString(Keys::availableIndexes, R"({"availableIndexes":[5,17]})");
         Settings::setString(Keys::recentTags, R"({"recentTags":["sea",null,"sun"]})");
         Settings::setInt(Keys::IS_RANDOM_LVLS, 1);
         road.system().setNextLevel();
         EXPECT_EQ(Settings::getInt(Keys::NEXT_LVL_IND, -1), 17);
         EXPECT_EQ(Road::ints(Keys::availableIndexes), std::vector<int>{5});
         // The list keeps its length of three: sea drops off the front and the drawn level's tag
         // goes on the end. A null entry holds its place like any other.
         EXPECT_EQ(Settings::getString(Keys::recentTags), R"({"recentTags":[null,"sun","sky"]})");
     }},
    {"when every candidate has a recent tag the fortieth draw is taken",
     [](Road& road) {
         road.main[5] = Road::level("Qel5", "sea");
         road.main[6] = Road::level("Qel6", "sea");
         // Both candidates carry the recent tag, so no draw can pass and only the limit on
         // attempts ends the search.
         Settings::setString(Keys::availableIndexes, R"({"availableIndexes":[5,6]})");
         Settings::setString(Keys::recentTags, R"({"recentTags":["sea"]})");
         Settings::setInt(Keys::IS_RANDOM_LVLS, 1);
         road.system().setNextLevel();
         const int next = Settings::getInt(Keys::NEXT_LVL_IND, -1);
         EXPECT_TRUE(next == 5 || next == 6);
         int rejected = 0;
         // A rejected draw logs its tag as the whole line, so lines equal to sea count the
         // rejections.
         for (const LogLine& line : road.log.lines()) rejected += line.text == "sea";
         EXPECT_EQ(rejected, 40);  // every hit is logged, the last one too
     }},
    {"the recent selections keep the last 20 draws and a reset leaves them out",
     [](Road& road) {
         Settings::setInt(Keys::IS_RANDOM_LVLS, 1);
         Settings::setInt(Keys::IN_GAME_LVL, 100);  // keeps the advances off the hard slots
         LevelSystem& system = road.system();
         system.chooseLevels();
         std::vector<int> drawn;
         for (int i = 0; i < 25; ++i) {
             // Each advance raises this counter, so without the reset 25 of them would carry it
             // from 100 to 125 and across hard slots, where no main level is drawn.
             Settings::setInt(Keys::IN_GAME_LVL, 100);
             system.setNextLevel();
             drawn.push_back(Settings::getInt(Keys::NEXT_LVL_IND, -1));
         }
         const std::vector<int> recent = Road::ints(Keys::recentSelection);
         // Of the 25 draws, the first five have dropped out and the rest are kept in the order
         // drawn.
         EXPECT_EQ(recent, std::vector<int>(drawn.end() - 20, drawn.end()));
         // 26 candidates: the cycle ran out after 26 draws less one, so no index came twice.
         EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
         // An empty pool forces the next advance to refill it. The recent list was read before
         // that advance, so it is the one the refill has to avoid. Of the 26 candidates, 20 are
         // barred, which leaves at most six.
         Settings::setString(Keys::availableIndexes, R"({"availableIndexes":[]})");
         Settings::setInt(Keys::IN_GAME_LVL, 100);
         system.setNextLevel();
         const std::set<int> excluded(recent.begin(), recent.end());
         for (int index : Road::ints(Keys::availableIndexes)) {
             EXPECT_GE(index, 4);
             EXPECT_EQ(excluded.count(index), 0u) << index;
         }
     }},
    {"passing a hard slot leaves the main indexes where they are",
     [](Road& road) {
         Settings::setInt(Keys::IN_GAME_LVL, 9);
         Settings::setInt(Keys::CURR_LVL_IND, 9);
         Settings::setInt(Keys::NEXT_LVL_IND, 10);
         LevelSystem& system = road.system();
         const LevelChoice choice = system.chooseLevels();
         // At counter 9 a hard level takes the turn, while main index 9 stays current and 10 next.
         // The advance raises the counter to 10 and the hard indexes to 1, so the main level at
         // index 9 is still to come.
         EXPECT_TRUE(choice.hardSlot);
         EXPECT_EQ(choice.current->name, "Hard0");
         EXPECT_EQ(choice.next->name, "Qel10");
         EXPECT_EQ(choice.hardDifficulty, 4);
         system.setNextLevel();
         EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, -1), 10);
         EXPECT_EQ(Settings::getInt(Keys::CURR_LVL_IND, -1), 9);
         EXPECT_EQ(Settings::getInt(Keys::NEXT_LVL_IND, -1), 10);
         EXPECT_EQ(Settings::getInt(Keys::CURR_HARD_LVL_IND, -1), 1);
         EXPECT_EQ(Settings::getInt(Keys::IN_GAME_HARD_LVL, -1), 1);
     }},
    {"the level before a hard slot offers the hard level",
     [](Road& road) {
         // Counter 19 is a hard slot, as 9 is, so the offer comes one level earlier.
         Settings::setInt(Keys::IN_GAME_LVL, 18);
         EXPECT_TRUE(road.system().chooseLevels().showHardLevel);
     }},
    {"once the hard list is used up every advance draws a hard index from 2",
     [](Road& road) {
         // Five equals the size of the hard list, so every hard level has been played once.
         Settings::setInt(Keys::IN_GAME_HARD_LVL, 5);
         LevelSystem& system = road.system();
         for (int i = 0; i < 20; ++i) {
             // Put back each time so that the advances stay off the hard slots: 20 in a row from 0
             // would pass counters 9 and 19.
             Settings::setInt(Keys::IN_GAME_LVL, 0);
             system.setNextLevel();
             // The default -1 fails the lower bound, so a key that was never written is caught.
             // Twenty rounds give the random draw many chances to leave the range 2 to 4.
             const int hard = Settings::getInt(Keys::CURR_HARD_LVL_IND, -1);
             EXPECT_GE(hard, 2);
             EXPECT_LT(hard, 5);
         }
     }},
};
}  // namespace

TEST(LevelSystem, ProgressionCases) {
    for (const ProgressionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new engine, store and log for each case, so nothing a case stores reaches the next
        // one.
        Road road;
        c.check(road);
    }
}

TEST(PrefsCustomClassParser, ListsAreOneMemberObjectsAndBadTextReadsAsEmpty) {
    Engine engine;
    engine.addService<SettingsService>(std::make_unique<MemoryStore>());
    Log::Capture log;
    EXPECT_EQ(PrefsCustomClassParser::intArrayToJSONString({4, 5}, "availableIndexes"),
              R"({"availableIndexes":[4,5]})");
    EXPECT_EQ(PrefsCustomClassParser::stringArrayToJSONString({"a", std::nullopt}, "recentTags"),
              R"({"recentTags":["a",null]})");
    // A key that was never stored gives no list at all, which differs from the empty list that
    // unreadable text gives below.
    EXPECT_FALSE(PrefsCustomClassParser::jsonStringToStringList("recentTags"));
    Settings::setString("recentTags", "not json");
    EXPECT_EQ(PrefsCustomClassParser::jsonStringToStringList("recentTags"), PrefsStringList{});
    // Valid JSON whose member is not named after the key also reads as empty.
    Settings::setString("recentSelection", R"({"other":[1]})");
    EXPECT_TRUE(PrefsCustomClassParser::jsonStringToIntList("recentSelection").empty());
}
