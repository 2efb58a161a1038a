#pragma once
// LevelImage: one tile of the overview board and the two files of its level.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

class LevelOverviewController;
class Node;
class TextMesh;

class LevelImage : public Component {
public:
    int positionInList = 0;
    std::vector<Node*>* listOfAllLevelImgs = nullptr;
    LevelOverviewController* levelOverViewController = nullptr;
    TextMesh* levelTag = nullptr;
    std::string jsonTextData;
    std::string levelImgPath;
    Node* R_TAG = nullptr;
    Node* selectionIndicator = nullptr;
    TextMesh* tag = nullptr;
    TextMesh* parLabel = nullptr;  // the solver's par, under the picture
    std::string path_img;
    std::string path_json;

    // "Qel" and the 1-based place, four digits wide.
    std::string currentName() const;
    // The file names the tile's level has on disk now.
    std::string imageFileName() const;
    std::string documentFileName() const;
    // Takes the place `position` of the board: its slot in the list, its spot and its number.
    void moveTo(int position, Vec3 place);
    void showTag();
    bool flipSelection();  // true when it became selected
};
