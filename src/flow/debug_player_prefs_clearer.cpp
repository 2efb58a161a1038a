/*
 * Passes straight to the settings store, so saved money and tutorial progress go too.
 */
#include "flow/debug_player_prefs_clearer.h"

#include "platform/store/settings.h"

void DebugPlayerPrefsClearer::ClearPrefs() {
    Settings::deleteAll();
}
