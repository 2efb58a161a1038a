#pragma once
// LevelDone: the moment a level is done, once it has flown onto the page: the word, the purse,
// and the win's coins flying into the purse as its count goes up to what the win stored.
#include "platform/core/component.h"

class Text;

class LevelDone : public Component {
public:
    static constexpr float kCountSeconds = 0.5f;

    Ref<Text> coins;
    Ref<Text> reward;  // "+300", flies from where it starts into the purse
    Ref<Node> purse;

    void onEnable() override;

private:
    Routine countUp(int from, int to);
};
