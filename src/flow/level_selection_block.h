#pragma once
// LevelSelectionBlock: one block of the level map. A passed level shows a tick and the path to the
// next block, the current level its number, an arrow and an outline, a later one only its model.
#include "platform/core/component.h"
#include "platform/core/ref.h"

class TextMesh;
class LineRenderer;

class LevelSelectionBlock : public Component {
public:
    Ref<TextMesh> levelNumText;
    Ref<LineRenderer> lineRenderer;
    Ref<Node> levelNumGO;
    Ref<Node> tickGO;
    Ref<Node> arrowGO;
    Ref<Node> selectionOutline;

    // Numbers of three digits need the smaller label.
    // Up to two digits the number has this size (world units, on a block 1.6 wide); each further
    // digit shrinks it, so that a number of five digits still fits its block.
    static constexpr float kLabelSize = 0.9f;
    static float labelSizeFor(int levelNumber);

    void Init(int levelNumber, bool completed, bool currentLevel, bool showStatus,
              const Ref<Node>& nextLevelBlockT);
};
