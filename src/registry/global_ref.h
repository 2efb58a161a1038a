#pragma once
// GlobalRef: the one registry through which the game's controllers find each other. Its entries
// outlive scenes; an entry whose component died with its scene reads as empty (Ref).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/color.h"

class LevelController;
class Tutorial;
class GameController;
class LevelGenerator;
class CameraController;
class NotebookController;
class EndGameLevelMoveController;
class ColorManager;
class PatternManager;
class UI_Controller;
class LevelSystem;
class FloorGenerator;
class SoundController;
class VibrationsController;
class PlayerSwipeController;
class LevelRun;
namespace Controllers {
class HardLevelController;
}

class GlobalRef : public Component {
public:
    // --- controller entries ---
    static inline Ref<LevelController> levelControllerScript;
    static inline Ref<Tutorial> tutorialScript;
    static inline Ref<GameController> gameControllerScript;
    static inline Ref<LevelGenerator> levelGeneratorScript;
    static inline Ref<Controllers::HardLevelController> hardLevelControllerScript;
    static inline Ref<NotebookController> notebookControllerScript;
    static inline Ref<CameraController> cameraControllerScript;
    static inline Ref<EndGameLevelMoveController> endGameLevelMoveControllerScript;
    static inline Ref<ColorManager> ColorManagerScript;
    static inline Ref<PatternManager> PatternManagerScript;
    static inline Ref<UI_Controller> uiControllerScript;
    static inline Ref<LevelSystem> levelSystemScript;
    static inline Ref<FloorGenerator> floorGeneratorScript;
    static inline Ref<SoundController> soundController;
    static inline Ref<VibrationsController> vibrationsController;
    static inline Ref<PlayerSwipeController> playerSwipeController;
    // The game controller as the rooms below the game flow see it; it publishes itself.
    static inline Ref<LevelRun> levelRun;

    // --- shared values ---
    static inline std::string mainLevelsFolderPath_json = "Levels/MAIN_LEVELS/";
    static inline std::string mainLevelsFolderPath_img = "/LevelImgs/";
    static inline int rollObjectInd = 0;
    static inline std::vector<Color> currentRollColors;
    static inline std::vector<float> currentRollLimits;
    static inline int EasyLvlsBeforeHard = 9;

    // --- events ---
    static inline std::unique_ptr<Event> onFirstSwipe;     // kept for the whole run
    static inline std::unique_ptr<Event> onLevelComplete;  // anew with every level scene

    // --- instance fields, wired by the scene and published at creation ---
    Ref<LevelController> levelController;
    Ref<CameraController> cameraController;
    Ref<GameController> gameController;
    Ref<LevelGenerator> levelGenerator;
    Ref<Controllers::HardLevelController> hardLevelController;
    Ref<LevelSystem> levelSystem;
    Ref<FloorGenerator> floorGenerator;

    void awake() override;

    // The level position p is a hard slot when p + 1 is a multiple of EasyLvlsBeforeHard + 1.
    static bool isHardSlot(int position);
    // The level just before a hard slot offers the hard level at its end.
    static bool offersHardLevel(int position);
};
