#pragma once
// ParseAllCombinations: the colour groups that a level's colours may be drawn from, by size; the
// scene sets them. Level progression reaches it as parseColorCombos.
#include <vector>

#include "core/catalogue_enums.h"
#include "platform/core/component.h"
#include "platform/resources/text_asset.h"

// Colours that look well together, in the order they are handed out.
struct ColorGroup {
    std::vector<ColorEnum> colors;
};

class ParseAllCombinations : public Component {
public:
    std::vector<ColorGroup> colCombos1;
    std::vector<ColorGroup> colCombos2;
    std::vector<ColorGroup> colCombos3;
    std::vector<ColorGroup> colCombos4;

    // The groups come from the scene; the levels are not consulted.
    void parseAllColorCombos(const std::vector<TextAsset>& levels) { (void)levels; }

    // The group list for a level of `colorCount` colours; none outside 1 to 4.
    const std::vector<ColorGroup>* groupsFor(int colorCount) const;
};
