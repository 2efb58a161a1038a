#pragma once
// ColorManager: the colour catalogue. Each entry gives a colour's material for sponges and tiles
// and its two trail colours; the scene sets the entries.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/catalogue_enums.h"
#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

class ColorManager : public Component {
public:
    struct PlayerColor {
        std::shared_ptr<Material> playerColorMaterial;
        Color trailLight = Color::clear();
        Color trailDark = Color::clear();
        ColorEnum colEnum = ColorEnum::BLUE_LIGHT;
    };

    std::vector<PlayerColor> playerColors;

    void awake() override;

    // The first entry for the colour; an empty entry when there is none.
    PlayerColor playerColorFromEnum(ColorEnum enumCol) const;
    // The first entry's material; none when there is no entry.
    std::shared_ptr<Material> colorFromEnum(ColorEnum enumCol) const;
    // Exact, case-sensitive member name; nothing for a text that names no member.
    static std::optional<ColorEnum> enumFromString(std::string_view enumName);
};
