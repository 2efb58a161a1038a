#pragma once
// A scene button's target that erases every saved key; the running scene is left as it is.
#include "platform/core/component.h"

class DebugPlayerPrefsClearer : public Component {
public:
    void ClearPrefs();
};
