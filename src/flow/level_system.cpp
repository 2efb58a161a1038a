/*
 * Decides which level is played now and which comes next, and keeps that progress in the settings.
 * init() has chooseLevels() read the stored indexes and passes the choice to the generator, the
 * game controller and, on a hard slot, the hard-level effects. setNextLevel() moves the stored
 * indexes on, first through the list in order and then, from its last level on, by random draws.
 * The draws share three stored lists: the indexes still available, the recent selections and the
 * recent tags.
 */
#include "flow/level_system.h"

#include <algorithm>

#include "flow/game_controller.h"
#include "flow/hard_level_controller.h"
#include "flow/ui_controller.h"
#include "level/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"
#include "platform/store/settings.h"
#include "platform/ui/text.h"
#include "registry/global_ref.h"
#include "registry/prefs_custom_class_parser.h"
#include "registry/settings_keys.h"

namespace {
constexpr int kRecentSelections = 20;
constexpr int kRecentTags = 3;
constexpr int kTagAttempts = 40;
constexpr int kFirstLevelsNeverDrawn = 4;

std::optional<TextAsset> entryAt(const std::vector<TextAsset>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<size_t>(index)];
}

// The document's "tag" as text, nothing when it has none.
std::optional<std::string> tagOf(const TextAsset& level) {
    const JsonReadResult read = readJson(level.text);
    if (!read || !read.value.is_object() || !read.value.contains("tag")) return std::nullopt;
    const Json& tag = read.value["tag"];
    if (tag.is_null()) return std::nullopt;
    // A tag that is not a string, such as the number 7, is compared by its compact JSON text.
    return tag.is_string() ? tag.get<std::string>() : writeCompact(tag);
}

// A document that cannot be read, or is not an object, counts as difficulty 0.
int difficultyOf(const TextAsset& level) {
    const JsonReadResult read = readJson(level.text);
    return read && read.value.is_object() ? readInt(read.value, "difficulty") : 0;
}

// Keeps the newest `bound` entries once `value` is appended.
template <typename List, typename Value>
void appendBounded(List& list, Value value, int bound) {
    // With a bound of 3, a list of three loses its oldest entry and then gains the new one. The
    // bound must be at least 1, or an empty list would be erased from.
    if (static_cast<int>(list.size()) > bound - 1) list.erase(list.begin());
    list.push_back(std::move(value));
}
}  // namespace

LevelChoice LevelSystem::chooseLevels() {
    levelCount = static_cast<int>(levelFiles.size());
    bonusLevelCount = static_cast<int>(bonusLevelFiles.size());
    hardLevelCount = static_cast<int>(hardLevelFiles.size());
    // Fills the pool of drawable indexes on the first run; after that getRandomIntInRange()
    // refills it when it runs empty.
    if (!Settings::hasKey(Keys::availableIndexes)) resetAvailableIndexes();

    LevelChoice choice;
    if (isInSingleLevelTestScene) {
        choice.current = loadFromPrefs
                             ? Resources::loadText(GlobalRef::mainLevelsFolderPath_json +
                                                   Settings::getString(Keys::currentTestingLevel))
                             : entryAt(levelFiles, 0);
        // The test scene has one level only: no next level, no hard slot, and the stored progress
        // is not consulted.
        return choice;
    }
    const int a = Settings::getInt(Keys::CURR_LVL_IND, 0);
    const int b = Settings::getInt(Keys::CURR_HARD_LVL_IND, 0);
    const int n = Settings::getInt(Keys::NEXT_LVL_IND, 1);
    const int p = Settings::getInt(Keys::IN_GAME_LVL, 0);
    // An index past the end stays on the last level, while the next level below is simply absent
    // in that case. An empty list gives index -1, which entryAt() turns into nothing.
    choice.current = entryAt(levelFiles, std::min(a, levelCount - 1));
    choice.next = entryAt(levelFiles, n);
    choice.showHardLevel = GlobalRef::offersHardLevel(p);
    // A hard slot without any hard levels keeps the regular level chosen above. Past this check
    // the list has entries, which the dereference of choice.current below relies on.
    if (!GlobalRef::isHardSlot(p) || hardLevelCount == 0) return choice;
    choice.hardSlot = true;
    choice.current = entryAt(hardLevelFiles, std::min(b, hardLevelCount - 1));
    choice.hardDifficulty = difficultyOf(*choice.current);
    return choice;
}

void LevelSystem::init() {
    const LevelChoice choice = chooseLevels();
    if (debugText && choice.current) debugText->text = choice.current->name;
    if (LevelGenerator* generator = GlobalRef::levelGeneratorScript.get()) {
        generator->levelAsset = choice.current;
        generator->levelAsset_NextLevel = choice.next;
        generator->parseColorCombos = parseColorCombos;
    }
    // The flag is only ever raised here; a level that offers no hard level leaves it as it was.
    if (GameController* game = GlobalRef::gameControllerScript.get())
        if (choice.showHardLevel) game->showHardLevel = true;
    if (!choice.hardSlot) return;
    Settings::setInt(Keys::IsHardLevel, 0);
    if (UI_Controller* ui = GlobalRef::uiControllerScript.get()) {
        ui->changeTopUIToAlpha0(0.0f);
        ui->ToggleHardLevelEffect(true);
    }
    if (auto* hard = GlobalRef::hardLevelControllerScript.get())
        hard->SetDifficulty(static_cast<float>(choice.hardDifficulty));
}

void LevelSystem::setNextLevel() {
    // advance() writes several keys that depend on one another, so they are changed within one
    // transaction.
    Settings::transaction([this] { advance(); });
}

void LevelSystem::advance() {
    Settings::setString(Keys::randomCols, "");
    const int p = Settings::getInt(Keys::IN_GAME_LVL, 0);
    const int h = Settings::getInt(Keys::CURR_HARD_LVL_IND, 0);
    const bool passedHardSlot = GlobalRef::isHardSlot(p);
    if (passedHardSlot) {
        Settings::setInt(Keys::CURR_HARD_LVL_IND, h + 1);
        Settings::setInt(Keys::IN_GAME_HARD_LVL, Settings::getInt(Keys::IN_GAME_HARD_LVL, 0) + 1);
    }
    const int hardSize = static_cast<int>(hardLevelFiles.size());
    // The count is read back after the raise above. With 12 hard levels, the twelfth pass stores
    // index 12, one past the end, and the draw replaces it at once.
    if (Settings::getInt(Keys::IN_GAME_HARD_LVL, 0) >= hardSize)
        Settings::setInt(Keys::CURR_HARD_LVL_IND, Random::range(2, hardSize));
    Settings::setInt(Keys::IN_GAME_LVL, p + 1);

    const int d = Settings::getInt(Keys::CURR_LVL_IND, 0);
    currentLevelInd = d + 1;
    nextLevelInd = d + 2;
    // A hard slot took the place of a regular level, so the stored regular indexes stay and that
    // level comes up afterwards.
    if (passedHardSlot) return;
    // In the random phase the level promised last time becomes the current one and a new one is
    // drawn behind it. NEXT_LEVEL_IND carries the promise from one call to the next;
    // chooseLevels() reads the same number from NEXT_LVL_IND.
    if (Settings::getInt(Keys::IS_RANDOM_LVLS, -1) != -1) {
        Settings::setInt(Keys::IS_RANDOM_COLS, 1);
        currentLevelInd = Settings::getInt(Keys::NEXT_LEVEL_IND, 0);
        nextLevelInd = getRandomIntInRange();
        Settings::setInt(Keys::NEXT_LEVEL_IND, nextLevelInd);
    } else if (currentLevelInd == static_cast<int>(levelFiles.size()) - 1) {
        // Moving onto the last level starts the random phase. With 100 levels, going from index 98
        // to 99 leaves nothing in order to follow, so the next one is already drawn.
        nextLevelInd = getRandomIntInRange();
        Settings::setInt(Keys::NEXT_LEVEL_IND, nextLevelInd);
        Settings::setInt(Keys::IS_RANDOM_LVLS, 1);
    }
    Settings::setInt(Keys::CURR_LVL_IND, currentLevelInd);
    Settings::setInt(Keys::NEXT_LVL_IND, nextLevelInd);
}

// Draws an index from the stored pool, preferring a level whose tag was not used lately, then
// records it and takes it out of the pool. The fallback below uses levelCount, which
// chooseLevels() sets, so that has to run first.
int LevelSystem::getRandomIntInRange() {
    std::vector<int> available =
        PrefsCustomClassParser::jsonStringToIntList(Keys::availableIndexes);
    if (available.empty()) {
        resetAvailableIndexes();
        available = PrefsCustomClassParser::jsonStringToIntList(Keys::availableIndexes);
    }
    // With every index among the first four or the recent ones nothing can be drawn: the first
    // level that may come back in the random phase stands in.
    if (available.empty()) available.push_back(std::min(kFirstLevelsNeverDrawn, levelCount - 1));
    const PrefsStringList recentTags =
        PrefsCustomClassParser::jsonStringToStringList(Keys::recentTags)
            .value_or(PrefsStringList{});

    int chosen = 0;
    std::optional<std::string> tag;
    // The attempts are bounded because every index left may carry a recent tag. After the fortieth
    // the last draw stands, repeated tag or not.
    for (int attempt = 0; attempt < kTagAttempts; ++attempt) {
        chosen =
            available[static_cast<size_t>(Random::range(0, static_cast<int>(available.size())))];
        const std::optional<TextAsset> level = entryAt(levelFiles, chosen);
        tag = level ? tagOf(*level) : std::nullopt;
        // A missing tag is compared like any other value, so a level without one also clashes with
        // a recent level without one.
        if (std::find(recentTags.begin(), recentTags.end(), tag) == recentTags.end()) break;
        Log::debug(tag.value_or("null"));
    }
    Log::debug(std::to_string(chosen));
    updateRecentSelection(chosen, tag);
    // The index cannot be drawn again until the pool has run empty and been rebuilt.
    std::erase(available, chosen);
    Settings::setString(Keys::availableIndexes, PrefsCustomClassParser::intArrayToJSONString(
                                                    available, Keys::availableIndexes));
    return chosen;
}

void LevelSystem::updateRecentSelection(int selectedInd,
                                        const std::optional<std::string>& selectedTag) {
    std::vector<int> selection;
    if (Settings::hasKey(Keys::recentSelection))
        selection = PrefsCustomClassParser::jsonStringToIntList(Keys::recentSelection);
    // Twenty selections are kept but only three tags: the selections limit the rebuilt pool, the
    // tags limit each single draw.
    appendBounded(selection, selectedInd, kRecentSelections);
    Settings::setString(Keys::recentSelection, PrefsCustomClassParser::intArrayToJSONString(
                                                   selection, Keys::recentSelection));

    PrefsStringList tags = PrefsCustomClassParser::jsonStringToStringList(Keys::recentTags)
                               .value_or(PrefsStringList{});
    appendBounded(tags, selectedTag, kRecentTags);
    Settings::setString(Keys::recentTags,
                        PrefsCustomClassParser::stringArrayToJSONString(tags, Keys::recentTags));
}

// Rebuilds the pool from all levels except the first four and the recent selections. With 30
// levels and 20 different recent ones, none among the first four, 6 remain; with 24 levels the
// pool would be empty.
void LevelSystem::resetAvailableIndexes() {
    std::vector<int> excluded;
    if (Settings::hasKey(Keys::recentSelection))
        excluded = PrefsCustomClassParser::jsonStringToIntList(Keys::recentSelection);
    for (int i = 0; i < kFirstLevelsNeverDrawn; ++i) excluded.push_back(i);
    std::vector<int> available;
    for (int i = 0; i < static_cast<int>(levelFiles.size()); ++i)
        if (std::find(excluded.begin(), excluded.end(), i) == excluded.end())
            available.push_back(i);
    Settings::setString(Keys::availableIndexes, PrefsCustomClassParser::intArrayToJSONString(
                                                    available, Keys::availableIndexes));
}
