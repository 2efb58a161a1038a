/*
 * Decides whether a control may be used and recolours its graphic to match on every update.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The climb starts at the control's own node and goes to the root; one enabled group that
    // forbids interaction is enough.
    for (const Node* at = &node(); at; at = at->parent())
        if (const auto* group = at->getComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable)
            return false;
    return true;
}

Graphic* Selectable::tinted() const {
    return targetGraphic ? targetGraphic : node().getComponent<Graphic>();
}

void Selectable::update() {
    Graphic* graphic = tinted();
    if (!graphic) return;
    // Checked first, so a control disabled while held shows the disabled colour, not the pressed
    // one.
    if (!isInteractable())
        graphic->setTint(disabledColor);
    else
        graphic->setTint(EventSystem::pressedControl() == this ? pressedColor : normalColor);
}
