/*
 * Finds colours by a linear search through the scene's entries. GlobalRef holds this manager only
 * once awake has run.
 */
#include "core/components/color_manager.h"

#include <algorithm>

#include "registry/global_ref.h"

void ColorManager::awake() {
    GlobalRef::ColorManagerScript = this;
}

ColorManager::PlayerColor ColorManager::playerColorFromEnum(ColorEnum enumCol) const {
    const auto found =
        std::find_if(playerColors.begin(), playerColors.end(),
                     [&](const PlayerColor& entry) { return entry.colEnum == enumCol; });
    // A miss carries the default BLUE_LIGHT, so colEnum alone does not tell it from a real
    // BLUE_LIGHT entry.
    return found == playerColors.end() ? PlayerColor{} : *found;
}

std::shared_ptr<Material> ColorManager::colorFromEnum(ColorEnum enumCol) const {
    return playerColorFromEnum(enumCol).playerColorMaterial;
}

std::optional<ColorEnum> ColorManager::enumFromString(std::string_view enumName) {
    return colorEnumFromName(enumName);
}
