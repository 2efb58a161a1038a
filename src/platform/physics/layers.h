#pragma once
// Layers: the named physics layers. A node's `layer` is an index; a mask holds one bit per layer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    // The built-in layers.
    static constexpr int kDefault = 0;
    static constexpr int kMovableObject = 1;
    static constexpr int kGroundTile = 2;
    static constexpr int kCheckClickLayer = 3;

    // -1 when no layer has the name.
    static int nameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string layerToName(int layer);
    // The bits of the named layers; a name that no layer has adds nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static uint32_t bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    // Names a layer for the game's own use; the layer must be free or already carry the name.
    static void define(int layer, std::string name);
};
