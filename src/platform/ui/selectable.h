#pragma once
// Selectable: a UI control that takes presses (Button, InputField). It tints its target graphic
// while pressed or disabled; presses reach it through the event system.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/color.h"

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // none: the graphic on its node
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The pointer came over it while it is interactable.
    Event onPointerEnter;

    // Its own flag and every canvas group above it allow presses.
    bool isInteractable() const;

    void update() override;

protected:
    friend class EventSystem;
    virtual void pointerDown() {}
    // Pressed and released over it.
    virtual void pointerClick() {}
    // Another press went elsewhere.
    virtual void deselect() {}

private:
    Graphic* tinted() const;
};
