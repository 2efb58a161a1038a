#pragma once
// UI_Buttons: the settings panel. A window that slides in and out, and the sound and vibration
// switches (effects and music apart), and the reduce-motion switch beside them; their state
// lives only in the store.
#include <array>

#include "platform/core/component.h"

class Animation;

class UI_Buttons : public Component {
public:
    static constexpr const char* kOpenClip = "Settings_On_Horizontal";
    static constexpr const char* kCloseClip = "Settings_Off_Horizontal";

    Ref<Animation> settingsWindow;
    std::array<Ref<Node>, 2> sound;           // [0] shown while on, [1] while off: effects
    std::array<Ref<Node>, 2> music;           // the same for the music
    std::array<Ref<Node>, 2> vibration;       // the same for vibration
    std::array<Ref<Node>, 2> reduceMotion;    // off by default: fades cut short when on
    std::array<Ref<Node>, 2> colourBlindAid;  // off by default: letters on the sponges when on
    bool settingsOpened = false;

    void start() override;

    void openSettings();
    void toggleSound();
    // Stops or starts the music at once.
    void toggleMusic();
    void toggleVibrations();
    void toggleReduceMotion();
    void toggleColourBlindAid();
};
