/*
 * Raises the click event for pointer clicks and direct calls alike, if interactability allows.
 */
#include "platform/ui/button.h"

void Button::click() {
    if (isInteractable()) onClick.invoke();
}
