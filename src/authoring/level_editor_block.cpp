/*
 * Turns clicks and pointer moves on one grid button into changes of the level, and draws the
 * result. The toggling and setting methods change the button's look and, where the level is
 * affected, the editor's grids or sponge list at this row and column, then call refresh. Drawing
 * reads the look and the editor's patterns and never the grids, so undo can put a look back
 * through setLook while the editor restores its own data. The editor link, row and column must be
 * set before these methods run.
 */
#include "authoring/level_editor_block.h"

#include <algorithm>

#include "authoring/level_editor.h"
#include "core/components/pattern_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void LevelEditorBlock::onClick() {
    // While sweeping, the press itself has already acted on this button.
    if (levelEditorScript && !levelEditorScript->interactOnPointerEnter)
        levelEditorScript->interact(*this);
}

void LevelEditorBlock::onPointerEnter() {
    if (levelEditorScript && levelEditorScript->interactOnPointerEnter && Input::getMouseButton(0))
        levelEditorScript->sweepOver(*this);
}

int LevelEditorBlock::levelRow() const {
    return levelEditorScript->rows - 1 - row;
}

// Changes the look only; createField writes the code into blocksGrid itself. Flags are set and
// never cleared here, so it suits a freshly made button.
void LevelEditorBlock::updateBlock(int code) {
    if (code == 3) look_.hasBorder = true;
    if (code == 2) look_.hasDrawObject = true;
    if (code > 100) {
        look_.isPath = true;
        look_.pathColor = levelEditorScript->getCurrentColor(code);
    }
    refresh();
}

void LevelEditorBlock::toggleBorder() {
    look_.hasBorder = !look_.hasBorder;
    levelEditorScript->blocksGrid.at(row, col) = look_.hasBorder ? 3 : 1;
    refresh();
}

void LevelEditorBlock::togglePath() {
    LevelEditor& editor = *levelEditorScript;
    look_.pathColor = editor.getCurrentColor(0);
    // The grid value is chosen from the old isPath, so this line must stay before the flip: a path
    // becomes 1, anything else the current colour code.
    editor.blocksGrid.at(row, col) = look_.isPath ? 1 : editor.currentColorCode;
    look_.isPath = !look_.isPath;
    if (!editor.isPattern) {
        look_.patternShown = false;
        editor.patternGrid.at(row, col) = -1;
    }
    refresh();
}

void LevelEditorBlock::setPattern(int patternCode) {
    look_.patternImgInd = patternCode;
    look_.patternShown = true;
    Log::info(std::to_string(patternCode));
    levelEditorScript->patternGrid.at(row, col) = patternCode;
    refresh();
}

namespace {
// 0 no wall, 1 to 4 an edge; a document's other codes are kept as written and shown as unknown.
bool isWallKind(int code) {
    return code >= 0 && code <= 4;
}
}  // namespace

void LevelEditorBlock::nextWallKind() {
    const int kind = look_.wallImgInd;
    // Steps through 0, 1, 2, 3, 4 and back to 0. An unknown code such as 7 goes to 0 first.
    showWall(isWallKind(kind) ? (kind + 1) % 5 : 0);
}

void LevelEditorBlock::showWall(int kind) {
    look_.wallImgInd = kind;
    levelEditorScript->wallsGrid.at(row, col) = kind;
    refresh();
}

// Works as a toggle: a button with a marker loses it, and one without gets it together with an
// entry in the editor's list.
void LevelEditorBlock::setDrawObject(int colorCode, int patternCode) {
    LevelEditor& editor = *levelEditorScript;
    const Color color = editor.getCurrentColor(colorCode);
    // The marker is slightly darker than its colour, so that it stands out on a path of the same
    // colour. Each channel stops at 0: 0.60 becomes 0.55 and 0.03 becomes 0.
    look_.pickupColor = {std::max(0.0f, color.r - 0.05f), std::max(0.0f, color.g - 0.05f),
                         std::max(0.0f, color.b - 0.05f), 1.0f};
    if (patternCode != -1) look_.patternLabel = std::to_string(patternCode);
    const Vec2 position(static_cast<float>(levelRow()), static_cast<float>(col));
    auto& list = editor.drawObjectsData;
    if (look_.hasDrawObject) {
        const auto at = std::find_if(list.begin(), list.end(), [&](const DrawObjData& entry) {
            return entry.indexInGrid == position;
        });
        // A marker set by updateBlock for code 2 adds no entry to the list, so the search can come
        // back empty.
        if (at != list.end()) list.erase(at);
        look_.patternLabel.clear();
    } else {
        // Code 0 is replaced by the current code now, so a later change of colour does not alter
        // sponges already placed.
        list.push_back({position, colorCode == 0 ? editor.currentColorCode : colorCode,
                        patternCode == -1 ? std::string() : std::to_string(patternCode)});
    }
    look_.hasDrawObject = !look_.hasDrawObject;
    editor.refreshDrawObjsText();
    refresh();
}

void LevelEditorBlock::setLook(const Look& look) {
    look_ = look;
    refresh();
}

void LevelEditorBlock::refresh() {
    if (btnImage) btnImage->color = look_.isPath ? look_.pathColor : blockColor;
    if (borderImage) borderImage->setActive(look_.hasBorder);
    if (pickupImage) {
        pickupImage->setActive(look_.hasDrawObject);
        if (auto* marker = pickupImage->getComponent<Image>()) marker->color = look_.pickupColor;
    }
    // Child i stands for wall code i + 1, so code 0 or an unknown code hides them all.
    if (wallImgs)
        for (int i = 0; i < wallImgs->childCount(); ++i)
            wallImgs->child(i)->setActive(i + 1 == look_.wallImgInd);
    if (patternImgs) {
        const LevelEditor* editor = levelEditorScript;
        const int code = look_.patternImgInd;
        std::shared_ptr<Sprite> picture;
        // The pattern code is an index into the editor's drawPatterns, hence the range check
        // before it is used.
        if (look_.patternShown && editor && editor->patternManager && code >= 0 &&
            code < static_cast<int>(editor->drawPatterns.size()))
            picture = editor->patternManager->spriteFromEnum(
                editor->drawPatterns[static_cast<size_t>(code)]);
        // A pattern code with no picture shows nothing.
        patternImgs->setActive(picture != nullptr);
        if (auto* image = patternImgs->getComponent<Image>()) image->sprite = picture;
    }
    // A pattern label is always shown as it is; the question mark appears only when there is none
    // and the wall code is unknown.
    if (patternText)
        patternText->text =
            isWallKind(look_.wallImgInd) || !look_.patternLabel.empty() ? look_.patternLabel : "?";
}
