#pragma once
// ButtonOptions: a button that puts a group of other buttons away.
#include "platform/core/component.h"

class ButtonOptions : public Component {
public:
    Node* levelOneButtons = nullptr;

    void onSpecialPress();
};
