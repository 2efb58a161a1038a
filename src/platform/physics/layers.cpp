/*
 * Keeps one table of layer names for the whole program and converts between names, indices and bit
 * masks.
 */
#include "platform/physics/layers.h"

#include <array>
#include <cassert>

namespace {
// Built on first use, so it is ready even for callers that run during static initialisation.
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> builtIn;
        builtIn[Layers::kDefault] = "Default";
        builtIn[Layers::kMovableObject] = "MovableObject";
        builtIn[Layers::kGroundTile] = "GroundTile";
        builtIn[Layers::kCheckClickLayer] = "CheckClickLayer";
        return builtIn;
    }();
    return table;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first free
    // layer.
    if (name.empty()) return -1;
    const auto& table = names();
    for (int layer = 0; layer < kCount; ++layer)
        if (table[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

std::string Layers::layerToName(int layer) {
    return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : std::string();
}

uint32_t Layers::mask(std::initializer_list<std::string_view> layerNames) {
    uint32_t bits = 0;
    // An unknown name gives -1, for which bit returns 0. "Default" and "GroundTile" give 1 | 4 =
    // 5.
    for (std::string_view name : layerNames) bits |= bit(nameToLayer(name));
    return bits;
}

void Layers::define(int layer, std::string name) {
    assert(layer >= 0 && layer < kCount && "a layer index is in [0, 32)");
    assert(!name.empty() && "a layer's name is not empty");
    std::string& slot = names()[static_cast<size_t>(layer)];
    // Defining the same layer again with the same name passes both checks.
    assert((slot.empty() || slot == name) && "the layer is named already");
    assert((nameToLayer(name) < 0 || nameToLayer(name) == layer) && "the name is taken");
    slot = std::move(name);
}
