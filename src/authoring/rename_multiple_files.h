#pragma once
// RenameMultipleFiles: renumbers the pictures and documents of a folder pair in name order (the
// i-th picture pairs with the i-th document). Each folder's renames are one crash-safe batch, so
// a crash leaves each folder wholly old or wholly new, and a new name held by a file outside the
// renumbering refuses the whole folder's batch instead of overwriting or stopping half-way.
#include <string>
#include <vector>

#include "platform/core/component.h"

class RenameMultipleFiles : public Component {
public:
    enum class ChangeNameMode {
        REPLACE_NAME_WITH_NUM = 0,
        REPLACE_NAME_ADD_PREFIX = 1,
        ADD_NUM_TO_BEGINIG = 2
    };

    ChangeNameMode currentMode = ChangeNameMode::REPLACE_NAME_WITH_NUM;
    int startingNumber = 0;
    std::string prefix = "Qel";
    bool useCustomPath = true;
    std::string folder_json = "Levels/OVERVIEW_TESTING/";
    std::string folder_img = "/Testing/OverviewTestingFolder";
    bool renameAtStart = false;
    std::vector<std::string> info_img;
    std::vector<std::string> info_json;
    int currNum = 1;

    void start() override;

    bool renameAllFiles();
    bool renameAllFilesFromIndex(int index);

    // The same on the given folders; false (the reason logged) when nothing could be renamed.
    bool renumber(const std::string& imageFolder, const std::string& documentFolder, int fromIndex);

private:
    std::string newName(const std::string& oldName, int number, const std::string& extension) const;
};
