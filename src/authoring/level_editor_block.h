#pragma once
// LevelEditorBlock: one button of the editor's grid. What it shows is kept in `look`, so that a
// step of the editor's undo restores it whole; refresh() makes the pictures follow it.
#include <string>

#include "platform/core/component.h"
#include "platform/render/color.h"

class Image;
class LevelEditor;
class Node;
class Text;

class LevelEditorBlock : public Component {
public:
    struct Look {
        int wallImgInd = 0;
        int patternImgInd = -1;
        bool patternShown = false;
        bool isPath = false;
        bool hasDrawObject = false;
        bool hasBorder = false;
        Color pathColor = Color::white();
        Color pickupColor = Color::fromHex("#6E6878");  // a wall block's marker (code 2)
        std::string patternLabel;
        bool operator==(const Look&) const = default;
    };

    int row = 0;  // editor row: 0 is the bottom row of buttons
    int col = 0;
    Color blockColor = Color::white();
    Image* btnImage = nullptr;
    LevelEditor* levelEditorScript = nullptr;
    Node* pickupImage = nullptr;
    Node* borderImage = nullptr;
    Node* wallImgs = nullptr;     // four children: the far, right, near and left wall
    Node* patternImgs = nullptr;  // an Image that shows the stamp of the shown pattern code
    Text* patternText = nullptr;

    // Both reach the editor's interaction; the pointer's entry only while sweeping is on.
    void onClick();
    void onPointerEnter();

    // Shows a cell code of the document (border, sponge marker or goal colour).
    void updateBlock(int code);
    void toggleBorder();
    void togglePath();
    void setPattern(int patternCode);
    void nextWallKind();
    void showWall(int kind);
    void setDrawObject(int colorCode, int patternCode);

    const Look& look() const { return look_; }
    void setLook(const Look& look);
    void refresh();

private:
    int levelRow() const;

    Look look_;
};
