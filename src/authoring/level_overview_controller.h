#pragma once
// LevelOverviewController: the overview board's input: the camera, picking a tile, dragging it to
// a new place, and the mode actions (delete, edit, play, duplicate, tag, new level). The order of
// the levels is the order of their file names, so a move or a deletion renames files, through
// crash-safe batches.
#include <string>
#include <vector>

#include "platform/core/component.h"

class Camera;
class ImageGridGenerator;
class InputField;
class LevelImage;
class OverviewOptions;
class RenameMultipleFiles;

class LevelOverviewController : public Component {
public:
    float scrollFactor = 40.0f;
    float moveCamAmount = 3.0f;
    Node* cam = nullptr;
    Camera* camera = nullptr;
    Node* currentMovingSprite = nullptr;
    Vec3 positionOnPlane{0.0f};
    Vec2 selectedSpriteOriginalGridPos{0.0f};
    bool isMovingSprite = false;
    uint32_t layerMask = 1;
    uint32_t planeMask = 1;  // the layer of the node named "clickPlane"
    Node* confimationWindow = nullptr;
    InputField* rowInput = nullptr;
    InputField* colInput = nullptr;
    InputField* tagInput = nullptr;
    OverviewOptions* ovo = nullptr;
    RenameMultipleFiles* renameFiles = nullptr;
    ImageGridGenerator* imGrGnrt = nullptr;
    std::vector<LevelImage*> selectedItems;

    void start() override;
    void update() override;

    void onDeleteBtnPress();
    void onConfirmationWindowAction(bool actionConfirmed);
    void onNewLevelPress();
    void onTagAddPress();

    // Moves the level at list position `from` to `to` (cut to the last), renaming the files of
    // every level whose place changes. False (nothing changed, the reason logged) when the
    // renames were refused or failed.
    bool moveLevel(int from, int to);
    // The mode's action on a picked node (a tile, or a tile's duplicate button).
    void pick(Node& hit);

private:
    void moveCamera();
    void drop();
    void openLevel(const std::string& name, const char* sceneName);
};
