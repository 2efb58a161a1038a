#pragma once
// PatternManager: the pattern catalogue, one picture per pattern; the scene sets the entries.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/catalogue_enums.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

class PatternManager : public Component {
public:
    struct PatternCombo {
        PatternEnum name = PatternEnum::SINGLE_DOT;
        std::shared_ptr<Sprite> image;
    };

    std::vector<PatternCombo> patternCombos;

    void awake() override;

    // The first entry's image; none when there is no entry.
    std::shared_ptr<Sprite> spriteFromEnum(PatternEnum patEnum) const;
    // Exact, case-sensitive member name; nothing for a text that names no member.
    static std::optional<PatternEnum> enumFromString(std::string_view enumName);
};
