#pragma once
// ImageGridGenerator: reads the main list's pictures and documents (the i-th picture pairs with
// the i-th document, both in name order) and lays one tile per level out in rows, numbered in
// sequence order.
#include <string>
#include <vector>

#include "authoring/level_img_data.h"
#include "platform/core/component.h"
#include "platform/core/node_template.h"

class ImageGridGenerator : public Component {
public:
    float gapVertical = 3.0f;
    float gapHorizontal = 3.0f;
    int cols = 8;
    bool showTags = false;
    Node* tagLabel = nullptr;
    // A tile: a LevelImage on its root, a child "Sprite" with a SpriteRenderer, its number as the
    // first TextMesh.
    NodeTemplate levelImagePrefab;
    Vec3 templatePosition{0.0f};  // where the first tile sits
    float pictureHeight = 2.6f;   // world units a picture is shown high
    // Tall pictures show their middle square, where the level stands, rather than the whole.
    bool cropToSquare = false;
    std::vector<std::vector<Vec3>> positionsGrid;
    std::vector<Node*> levelImgsList;
    std::vector<LevelImgDATA> levelImgDATAList;
    std::vector<std::string> listJsonData;
    int numOfLevels = 0;
    std::string jsonFolderPath;
    std::string imageFolderPath;

    void generateImageGrid();
    // Bumped by every build of the board.
    int generation() const { return generation_; }

    // The spot of a list position; the template's spot for one beyond the board.
    Vec3 placeOf(int position) const;
    // The grid cell (x: row, y: column) of a point on the board; the row is not clamped.
    Vec2 gridCellOf(Vec3 point) const;
    int listPosition(Vec2 cell) const;

private:
    void readLevelFiles();
    Vec2 pictureSize() const;

    int generation_ = 0;
};
