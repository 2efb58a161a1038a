/*
 * Sets up one map block from the state of its level. Init() writes the number, then switches the
 * child nodes in several passes; a later pass overrides an earlier one, so their order matters.
 */
#include "flow/level_selection_block.h"

#include <string>

#include "platform/core/node.h"
#include "platform/render/line_renderer.h"
#include "platform/render/text_mesh.h"

namespace {
void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}
}  // namespace

float LevelSelectionBlock::labelSizeFor(int levelNumber) {
    const int digits = static_cast<int>(std::to_string(levelNumber).size());
    // Three digits give 0.9 * 2 / 3 = 0.6 and five give 0.36, which keeps the whole number about
    // as wide as two digits.
    return digits <= 2 ? kLabelSize : kLabelSize * 2.0f / static_cast<float>(digits);
}

void LevelSelectionBlock::Init(int levelNumber, bool completed, bool currentLevel, bool showStatus,
                               const Ref<Node>& nextLevelBlockT) {
    if (TextMesh* label = levelNumText.get()) {
        label->fontSize = labelSizeFor(levelNumber);
        label->text = std::to_string(levelNumber);
    }
    setActive(tickGO, completed);
    setActive(levelNumGO, !completed);
    if (!showStatus) {
        setActive(tickGO, false);
        setActive(levelNumGO, false);
        if (lineRenderer) lineRenderer->setEnabled(false);
    }
    if (LineRenderer* line = lineRenderer.get()) {
        line->setEnabled(static_cast<bool>(nextLevelBlockT));
        if (nextLevelBlockT) {
            line->positions.assign({node().position(), nextLevelBlockT->position()});
        }
    }
    setActive(arrowGO, currentLevel);
    // Must stay last: the current block shows its number even if showStatus hid it above, and
    // draws no line even if a next block was given.
    if (currentLevel) {
        setActive(levelNumGO, true);
        setActive(selectionOutline, true);
        if (lineRenderer) lineRenderer->setEnabled(false);
    }
}
