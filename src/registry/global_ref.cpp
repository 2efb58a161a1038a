/*
 * Copies the scene's wired controllers into the static registry when the scene's instance awakes,
 * and finds hard levels by modulo.
 */
#include "registry/global_ref.h"

void GlobalRef::awake() {
    rollObjectInd = 0;
    if (!onFirstSwipe) onFirstSwipe = std::make_unique<Event>();
    levelControllerScript = levelController;
    cameraControllerScript = cameraController;
    gameControllerScript = gameController;
    levelGeneratorScript = levelGenerator;
    hardLevelControllerScript = hardLevelController;
    floorGeneratorScript = floorGenerator;
    levelSystemScript = levelSystem;
    onLevelComplete = std::make_unique<Event>();
}

bool GlobalRef::isHardSlot(int position) {
    // With EasyLvlsBeforeHard at 9, positions 9 and 19 are hard slots, so 8 and 18 offer the hard
    // level.
    return (position + 1) % (EasyLvlsBeforeHard + 1) == 0;
}

bool GlobalRef::offersHardLevel(int position) {
    return (position + 2) % (EasyLvlsBeforeHard + 1) == 0;
}
