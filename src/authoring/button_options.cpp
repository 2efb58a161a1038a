/*
 * Hides the linked button group when pressed, if one is set.
 */
#include "authoring/button_options.h"

#include "platform/core/node.h"

void ButtonOptions::onSpecialPress() {
    if (levelOneButtons) levelOneButtons->setActive(false);
}
