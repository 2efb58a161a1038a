#pragma once
// ReshuffleFilesInFolder: an unfinished tool. It loads the texts of "LEVELS/GROUPS/Misc" and
// shuffles them in memory; it writes nothing, so no file changes.
#include <vector>

#include "platform/core/component.h"
#include "platform/resources/text_asset.h"

class ReshuffleFilesInFolder : public Component {
public:
    std::vector<TextAsset> files;

    void start() override;
};
