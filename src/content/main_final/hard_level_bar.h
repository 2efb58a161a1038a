#pragma once
// HardLevelBar: on a hard level the hard-level top bar stands in for the top bar, which level
// progression has faded out: the same settings and retry, the level caption and the coins, and
// the difficulty stars under the caption, which reads "BONUS".
#include "platform/core/component.h"

class Text;

class HardLevelBar : public Component {
public:
    Ref<Text> caption;  // the hard-level bar's own
    Ref<Text> coins;

    // Created after the game controller, it starts after the level is chosen and captioned.
    void start() override;
};
