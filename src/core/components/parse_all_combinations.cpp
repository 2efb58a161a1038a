/*
 * Maps a colour count to one of the component's own lists; the pointer is valid only while the
 * component lives.
 */
#include "core/components/parse_all_combinations.h"

const std::vector<ColorGroup>* ParseAllCombinations::groupsFor(int colorCount) const {
    switch (colorCount) {
        case 1:
            return &colCombos1;
        case 2:
            return &colCombos2;
        case 3:
            return &colCombos3;
        case 4:
            return &colCombos4;
        default:
            return nullptr;
    }
}
