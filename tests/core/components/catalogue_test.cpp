// The colour and pattern names and catalogues, the level's lists and the colour groups.
#include <gtest/gtest.h>

#include "core/components/color_manager.h"
#include "core/components/level_data.h"
#include "core/components/parse_all_combinations.h"
#include "core/components/pattern_manager.h"
#include "platform/core/engine.h"
#include "registry/global_ref.h"

// Lookup is exact: a different case, a trailing space or an empty name gives no value instead of a
// nearest match.
TEST(CatalogueNames, ReadExactlyAsSpelledWithTheirValues) {
    struct Case {
        const char* name;
        std::optional<int> value;
    };
    // Empty braces in the value's place mean that no member is expected for that name.
    for (const Case& c :
         {Case{"BLUE_LIGHT", 0}, Case{"MAROON", 21}, Case{"WHITE", 13}, Case{"blue_light", {}},
          Case{"Maroon", {}}, Case{"", {}}, Case{"BLUE_LIGHT ", {}}}) {
        const std::optional<ColorEnum> color = ColorManager::enumFromString(c.name);
        // Turning the result into an optional int lets one check cover both outcomes: MAROON must
        // give 21, while Maroon must give nothing.
        EXPECT_EQ(color ? std::optional<int>(static_cast<int>(*color)) : std::nullopt, c.value)
            << c.name;
    }
    for (const Case& c : {Case{"SINGLE_DOT", 1}, Case{"OTHER", 12}, Case{"DICE", 10},
                          Case{"single_dot", {}}, Case{"NONE", {}}}) {
        const std::optional<PatternEnum> pattern = PatternManager::enumFromString(c.name);
        EXPECT_EQ(pattern ? std::optional<int>(static_cast<int>(*pattern)) : std::nullopt, c.value)
            << c.name;
    }
}

TEST(CatalogueNames, EveryMemberReadsBackFromItsName) {
    for (int value = 0; value < colorEnumCount; ++value)
        EXPECT_EQ(colorEnumFromName(colorEnumName(static_cast<ColorEnum>(value))),
                  static_cast<ColorEnum>(value));
    // Patterns count from 1, where colours count from 0, so this loop includes its upper bound and
    // the one above does not.
    for (int value = 1; value <= patternEnumCount; ++value)
        EXPECT_EQ(patternEnumFromName(patternEnumName(static_cast<PatternEnum>(value))),
                  static_cast<PatternEnum>(value));
}

TEST(ColorManager, TheFirstEntryOfAColourWinsAndAMissingOneIsEmpty) {
    Engine engine;
    ColorManager& colors = engine.activeScene().createNode("colors").addComponent<ColorManager>();
    // Adding the component is enough to make it the globally reachable manager; the test never
    // sets the reference itself.
    EXPECT_EQ(GlobalRef::ColorManagerScript.get(), &colors);
    auto first = std::make_shared<Material>("Lit", "first");
    auto second = std::make_shared<Material>("Lit", "second");
    // Two entries share RED with different materials and trails, so the checks below can tell
    // which one the lookup chose.
    colors.playerColors = {{first, Color{1, 0, 0, 1}, Color{0.5f, 0, 0, 1}, ColorEnum::RED},
                           {second, Color{0, 1, 0, 1}, Color{0, 0.5f, 0, 1}, ColorEnum::RED}};
    EXPECT_EQ(colors.colorFromEnum(ColorEnum::RED), first);
    EXPECT_EQ(colors.playerColorFromEnum(ColorEnum::RED).trailDark, (Color{0.5f, 0, 0, 1}));

    // A missing colour comes back as an empty entry, not an error. Its colEnum is BLUE_LIGHT,
    // which is also a real colour with value 0, so the null material is what tells a caller that
    // nothing was found.
    const ColorManager::PlayerColor missing = colors.playerColorFromEnum(ColorEnum::GOLD);
    EXPECT_EQ(missing.playerColorMaterial, nullptr);
    EXPECT_EQ(missing.trailLight, Color::clear());
    EXPECT_EQ(missing.trailDark, Color::clear());
    EXPECT_EQ(missing.colEnum, ColorEnum::BLUE_LIGHT);
    EXPECT_EQ(colors.colorFromEnum(ColorEnum::GOLD), nullptr);
}

TEST(PatternManager, TheFirstEntryOfAPatternGivesItsImage) {
    Engine engine;
    PatternManager& patterns =
        engine.activeScene().createNode("patterns").addComponent<PatternManager>();
    EXPECT_EQ(GlobalRef::PatternManagerScript.get(), &patterns);
    auto star = std::make_shared<Sprite>();
    // The second STAR entry has no image, so a lookup that let the last entry win would return
    // null here.
    patterns.patternCombos = {{PatternEnum::STAR, star}, {PatternEnum::STAR, nullptr}};
    EXPECT_EQ(patterns.spriteFromEnum(PatternEnum::STAR), star);
    EXPECT_EQ(patterns.spriteFromEnum(PatternEnum::SUN), nullptr);
}

// The lists are static and outlive any one level, so each is filled first; otherwise a list that
// clean() skipped could pass as empty.
TEST(LevelData, CleanEmptiesAllFourLists) {
    LevelData::drawColors = {ColorEnum::RED};
    LevelData::drawPatterns = {PatternEnum::STAR};
    LevelData::drawColorsNextLevel = {ColorEnum::TEAL, ColorEnum::GOLD};
    LevelData::trailColors = {Color::white()};
    LevelData::clean();
    EXPECT_TRUE(LevelData::drawColors.empty());
    EXPECT_TRUE(LevelData::drawPatterns.empty());
    EXPECT_TRUE(LevelData::drawColorsNextLevel.empty());
    EXPECT_TRUE(LevelData::trailColors.empty());
}

TEST(ParseAllCombinations, GroupListsExistForOneToFourColours) {
    ParseAllCombinations combinations;
    // One group of three colours, in the list meant for groups of that size.
    combinations.colCombos3 = {{{ColorEnum::RED, ColorEnum::TEAL, ColorEnum::GOLD}}};
    // Addresses are compared because groupsFor hands back a pointer to the member list itself.
    // Counts outside one to four, such as 0 and 5, give null, so a caller must check before using
    // the result.
    EXPECT_EQ(combinations.groupsFor(3), &combinations.colCombos3);
    EXPECT_EQ(combinations.groupsFor(1), &combinations.colCombos1);
    EXPECT_EQ(combinations.groupsFor(0), nullptr);
    EXPECT_EQ(combinations.groupsFor(5), nullptr);
}
