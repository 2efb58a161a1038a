/*
 * Reads each switch from the settings store, shows it as one of two indicator nodes, and writes it
 * back when toggled. start draws all the switches once, and after that flip redraws only the one
 * it changed.
 */
#include "flow/ui_buttons.h"

#include "audio/sound_controller.h"
#include "platform/render/animation.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
void showSwitch(const std::array<Ref<Node>, 2>& indicators, bool on) {
    if (indicators[0]) indicators[0]->setActive(on);
    if (indicators[1]) indicators[1]->setActive(!on);
}

bool isOn(const char* key, int byDefault = 1) {
    return Settings::getInt(key, byDefault) != 0;
}

void flip(const char* key, const std::array<Ref<Node>, 2>& indicators, int byDefault = 1) {
    // The default must be the one start uses for the key. With no stored value and a default of 0,
    // the first press gives 1; a default of 1 would give 0 and leave the indicators as they were.
    const bool on = !isOn(key, byDefault);
    Settings::setInt(key, on ? 1 : 0);
    showSwitch(indicators, on);
}
}  // namespace

void UI_Buttons::start() {
    showSwitch(sound, isOn(Keys::_usingSound));
    showSwitch(music, isOn(Keys::_usingMusic));
    showSwitch(vibration, isOn(Keys::_usingVibrations));
    showSwitch(reduceMotion, isOn(Keys::reduceMotion, 0));
    showSwitch(colourBlindAid, isOn(Keys::colourBlindAid, 0));
}

void UI_Buttons::openSettings() {
    if (settingsWindow) settingsWindow->play(settingsOpened ? kCloseClip : kOpenClip);
    settingsOpened = !settingsOpened;
}

void UI_Buttons::toggleSound() {
    flip(Keys::_usingSound, sound);
}

void UI_Buttons::toggleMusic() {
    flip(Keys::_usingMusic, music);
    // Told only after flip has stored the new value, since the call itself carries none.
    if (SoundController* sounds = GlobalRef::soundController.get()) sounds->applyMusicSwitch();
}

void UI_Buttons::toggleVibrations() {
    flip(Keys::_usingVibrations, vibration);
}

void UI_Buttons::toggleReduceMotion() {
    flip(Keys::reduceMotion, reduceMotion, 0);
}

void UI_Buttons::toggleColourBlindAid() {
    flip(Keys::colourBlindAid, colourBlindAid, 0);
}
