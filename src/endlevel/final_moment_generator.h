#pragma once
// FinalMomentGenerator: lays out a row, or a staircase, of multiplier blocks labelled "NX" from
// the values the scene sets; setting `regenerate` rebuilds the row on the next frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node_template.h"
#include "platform/render/material.h"

class FinalMomentGenerator : public Component {
public:
    NodeTemplate finalMomentBlockPrefab;  // carries a FinalMomentBlock
    Ref<Node> origin;
    int totalNumberOfBlocks = 0;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float zOffset = 0.0f;
    float xScale = 10.0f;
    float yScale = 1.0f;
    float zScale = 1.0f;
    float multiplierStart = 0.0f;
    float multiplierIncrementFactor = 0.0f;
    std::vector<std::shared_ptr<Material>> listOfMaterials;
    int incrementMaterialEveryN = 1;
    bool stairs = false;
    bool regenerate = false;

    void start() override;
    void update() override;

    void ClearAllBlocks();
    void Generate();
    // A multiplier as its label shows it: the number in general format and "X".
    static std::string label(float multiplier);
};
