#pragma once
// OverviewOptions: the board's mode, chosen with the number keys and kept in the settings store,
// and the panels that belong to each mode.
#include "platform/core/component.h"

class Node;
class Text;

class OverviewOptions : public Component {
public:
    enum class OverviewState {
        REARANGING = 0,
        DELETING = 1,
        EDITING = 2,
        PLAYING = 3,
        DUPLICATING = 4,
        ADDING = 5,
        ADDING_TAG = 6
    };

    OverviewState currentOverviewState = OverviewState::REARANGING;
    Node* deleteBtn = nullptr;
    Node* newLevelUI = nullptr;
    Node* addTagUI = nullptr;
    Text* stateText = nullptr;

    void start() override;
    void update() override;
    // Selector values 0..6 are the keys Alpha1..Alpha7; others change nothing.
    void updateState(int newState);
};
