#pragma once
// PathBlock: one paintable floor tile. A sponge entering its trigger volume gives it the sponge's
// colour code and pattern at once; the visible change follows 0.1 s later through the tile's
// surface manager, when it has one.
#include <memory>

#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/render/material.h"

class MeshRenderer;
class Animation;
class ParticleSystem;
class PathBlockMaterialManager;

class PathBlock : public Component {
public:
    static constexpr float kColorDelay = 0.1f;

    Vec2 gridPos{0.0f};  // (row, column)
    bool isPartOfPlayingField = false;
    int goalColorInd = 0;
    int goalPatternInd = -1;
    int currentColInd = -1;
    int currentPatternInd = -1;
    Ref<MeshRenderer> patternMeshRenderer;
    std::shared_ptr<Material> grayMaterial;
    Ref<PathBlockMaterialManager> materialManager;  // the surface effects, when the tile has them
    Ref<Animation> upDownAnimation;
    Ref<Node> targetNotebookTileTransform;
    Ref<Animation> notebookTileFlashAnimation;
    Ref<ParticleSystem> noteBookParticle;
    bool isNoteBookFlashDone = false;
    bool isChangingColor = false;

    bool isCorrect() const {
        return currentColInd == goalColorInd && currentPatternInd == goalPatternInd;
    }
    void onTriggerEnter(Collider& other) override;
    void switchToGray();
    void ColorCorrectly();
    // On a hard level a tile bounces as a sponge enters it; the level generator says so.
    void markHardLevel() { bouncesOnEnter_ = true; }

private:
    void showPattern(int patternCode);
    Routine colorWithDelay(Ref<Node> other, MOVE_DIRECTION moveDir, int patternCode);

    bool bouncesOnEnter_ = false;
};
