#pragma once
// NotebookController: the notebook page beside the level. It builds the miniature of the level
// being played (every tile in its goal colour and pattern, the targets the painted tiles fly
// to), places the page by the level and switches it to its dark look for white-sponge levels.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node_template.h"
#include "platform/math/types.h"
#include "platform/render/material.h"

class Animator;
class Camera;
class MeshRenderer;

class NotebookController : public Component {
public:
    static constexpr float kMiniatureSpan = 4.0f;  // the miniature's longer side, in page units
    static constexpr float kMiniatureTilt = -130.0f;
    static constexpr float kMiniatureMargin = 0.9f;
    static constexpr float kPageScale = 0.8f;

    bool isVertical = false;
    Ref<Animator> _paperAnimator;
    Ref<Node> templateCurrLevelParentT;
    Ref<Node> templateNextLevelParentT;
    Ref<Node> EndGameLevelTarget;
    NodeTemplate tilePrefab;
    bool isNextLvlVertical = false;
    Ref<MeshRenderer> paperBackMR;
    std::vector<Ref<MeshRenderer>> paperLinesMR;
    std::shared_ptr<Material> darkPaperMaterial;
    bool hasChangedToGray = false;
    bool shouldAlign = true;
    std::vector<Ref<Node>> listOfOutlineTiles;
    std::vector<Ref<Node>> list;
    float UpwardsOffset = 1.2f;
    Ref<Camera> currLvlCamera;
    Ref<Camera> nextLvlCamera;
    Quat refQ0 = kIdentityRotation;

    void awake() override;

    void GenerateCurrLevelTemplate();
    void AlignToLevel();
    void switchToGrayNotebook();
    void TearPaper();
    void EnableOutline();
    void GenerateNextLevelTemplate();
    Routine RotateNotebook();
    Routine RenderCameraToTexture();

    // The scale that fits a miniature `size` (width, height as PivotCalculator measures it) on
    // the page, and whether it stands taller than wide.
    static float miniatureScale(Vec2 size, bool& vertical);
    // Centres the tiles of a miniature on its holder, flat on it, and returns their size as
    // PivotCalculator measures it.
    static Vec2 centreOnHolder(const std::vector<Node*>& tiles, Node& holder);

private:
    Routine RotateNotebookToVertical();
    Routine RotateNotebookToHorizontal();
    Routine turnPageTo(Quat goal);
};
