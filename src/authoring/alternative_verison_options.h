#pragma once
// AlternativeVerisonOptions: which alternative version of the opened level the editor works on
// and saves, set by the author on the running scene.
#include "platform/core/component.h"

class LevelEditor;

class AlternativeVerisonOptions : public Component {
public:
    enum class AlternativeMode { NO_CHANGE = 0, ADDING = 1, EDITING = 2 };

    LevelEditor* levelEditor = nullptr;
    AlternativeMode currentMode = AlternativeMode::NO_CHANGE;
    int altIndex = 0;
    int difficultyForAdding = 0;

    void start() override;
    // The grid of alternative `altIndex`; its difficulty becomes the one saved with it.
    void reloadGrid();
    // The grid of the opened level itself.
    void resetToOriginal();
};
