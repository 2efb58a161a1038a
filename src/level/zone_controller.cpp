/*
 * Reads the saved level position once on waking, when ACTIVE is set, to switch on that position's
 * backdrop and, on a hard slot, swap the floor for water.
 */
#include "level/zone_controller.h"

#include "platform/render/mesh_renderer.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

int ZoneController::zoneOf(int position) {
    if (position < 0) return 0;
    // Forty positions make one full round: 37 % 40 / 10 gives zone 3, and 40 gives zone 0 again.
    return position % (kLevelsPerZone * kZoneCount) / kLevelsPerZone;
}

void ZoneController::awake() {
    if (ACTIVE) Init();
}

void ZoneController::Init() {
    const int position = Settings::getInt(Keys::IN_GAME_LVL, 0);
    const auto zone = static_cast<size_t>(zoneOf(position));
    if (zone < zones.size() && zones[zone]) zones[zone]->setActive(true);
    if (!GlobalRef::isHardSlot(position)) return;
    if (floor) floor->setActive(false);
    if (!water) return;
    if (auto* renderer = water->getComponent<MeshRenderer>(); renderer && zone < waterMats.size())
        renderer->setSharedMaterial(waterMats[zone]);
    water->setActive(true);
}
