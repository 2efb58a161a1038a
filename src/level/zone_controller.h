#pragma once
// ZoneController: one of four backdrops, changing every ten levels; on the hard slot the floor
// gives way to water in the zone's colour.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

class ZoneController : public Component {
public:
    static constexpr int kLevelsPerZone = 10;
    static constexpr int kZoneCount = 4;

    bool ACTIVE = false;
    std::vector<Ref<Node>> zones;
    std::vector<std::shared_ptr<Material>> waterMats;
    Ref<Node> floor;
    Ref<Node> water;

    // The zone of a level position; a damaged negative position counts as the first zone.
    static int zoneOf(int position);

    void awake() override;
    void Init();
};
