#pragma once
// Button: calls its click listeners when pressed and released over it while interactable.
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

class Button : public Selectable {
public:
    Event onClick;

    // As if clicked (when interactable).
    void click();

protected:
    void pointerClick() override { click(); }
};
