/*
 * Awaking publishes this component through GlobalRef; each picture lookup scans the entries in
 * order, so changes to the list take effect at once, and parsing a name needs no instance.
 */
#include "core/components/pattern_manager.h"

#include <algorithm>

#include "registry/global_ref.h"

void PatternManager::awake() {
    GlobalRef::PatternManagerScript = this;
}

std::shared_ptr<Sprite> PatternManager::spriteFromEnum(PatternEnum patEnum) const {
    const auto found =
        std::find_if(patternCombos.begin(), patternCombos.end(),
                     [&](const PatternCombo& entry) { return entry.name == patEnum; });
    return found == patternCombos.end() ? nullptr : found->image;
}

std::optional<PatternEnum> PatternManager::enumFromString(std::string_view enumName) {
    return patternEnumFromName(enumName);
}
