/*
 * Turns one pointer into hover, press, click and capture, once per beginFrame. Capture carried
 * over from the last frame is settled first; then a hit test walks the canvases from the top down,
 * and its result drives hover, focus, press and release in that order. The static calls reach the
 * same state through the running engine's service.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/render/enabled_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

namespace {
// A fault in a UI listener ends that listener; the frame goes on.
template <typename Call>
void guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::warning(std::string(what) + " failed: " + error.what());
    }
}

// Climbs towards the canvas, whose own node is not looked at. A disabled control is passed over,
// so an enabled one higher up can still take the press.
Selectable* selectableAbove(const Node& start, const Node& canvas) {
    for (const Node* at = &start; at && at != &canvas; at = at->parent())
        if (auto* control = at->getComponent<Selectable>(); control && control->enabled())
            return control;
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::find() {
    return Engine::currentService<EventSystem>();
}

bool EventSystem::pointerCaptured() {
    const EventSystem* system = find();
    return system && system->captured_;
}

Selectable* EventSystem::pressedControl() {
    const EventSystem* system = find();
    return system ? system->pressed_.get() : nullptr;
}

InputField* EventSystem::focusedField() {
    const EventSystem* system = find();
    return system ? system->focused_.get() : nullptr;
}

void EventSystem::focus(InputField* field) {
    EventSystem* system = find();
    if (!system) return;
    InputField* previous = system->focused_.get();
    if (previous == field) return;
    // Stored before the old field is told, so a listener that asks for the focused field already
    // sees the new one.
    system->focused_ = field;
    Selectable* left = previous;  // its hooks are reached through the base
    if (left) guarded("deselecting an input field", [&] { left->deselect(); });
}

void EventSystem::dropFocus(const InputField& field) {
    if (EventSystem* system = find(); system && system->focused_.get() == &field)
        system->focused_.reset();
}

EventSystem::PointerHit EventSystem::hitUnderPointer() const {
    const Vec2 screen = Screen::size();
    const Vec2 pointer = Input::mousePosition();
    std::vector<Canvas*> canvases = EnabledList<Canvas>::items();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    // The topmost graphic decides which control takes the press; below a graphic that is none
    // (a caption on a window's card), any image still keeps the press from the world.
    bool topmost = true;
    for (Canvas* canvas : canvases) {
        // Elements are placed in canvas units: at a scale of 0.5, pixel (270, 585) is point (540,
        // 1170).
        const Vec2 point = pointer / canvas->scaleFactor(screen);
        const auto& elements = canvas->layOut(screen);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            if (!it->placement.contains(point)) continue;
            // Spent on the first graphic hit, even when it yields no control. A disabled button's
            // caption ends up here, is no Image, and the walk goes on to the button's own image,
            // which captures without a control.
            if (std::exchange(topmost, false)) {
                Selectable* control = selectableAbove(it->graphic->node(), canvas->node());
                if (control && it->interactable && control->isInteractable())
                    return {control, true};
            }
            if (dynamic_cast<const Image*>(it->graphic)) return {nullptr, true};
        }
    }
    return {};
}

void EventSystem::beginFrame() {
    // Taken before a release clears either one, so the frame of release still counts. A press that
    // began outside the UI stays uncaptured when dragged over it.
    captured_ = pressed_ || shielded_;
    const bool down = Input::getMouseButtonDown(0), up = Input::getMouseButtonUp(0);
    // Laying the canvases out costs, so the pointer is looked up only when it moved or pressed.
    const Vec2 pointer = Input::mousePosition();
    if (!down && !up && pointer == lastPointer_) return;
    lastPointer_ = pointer;
    const PointerHit hit = hitUnderPointer();
    Selectable* under = hit.control;
    if (under != hovered_.get()) {
        hovered_ = under;
        if (under) guarded("a control's pointer enter", [&] { under->onPointerEnter.invoke(); });
    }
    if (down) {
        // The old field ends its edit before the new press is delivered; a press on the focused
        // field itself keeps the keyboard.
        if (focused_ && focused_.get() != under) focus(nullptr);
        pressed_ = under;
        shielded_ = hit.captures && !under;
        captured_ = captured_ || hit.captures;
        if (under) guarded("a control's press", [&] { under->pointerDown(); });
    }
    if (up) shielded_ = false;
    if (up && pressed_) {
        Selectable* control = pressed_.get();
        pressed_.reset();
        captured_ = true;
        // Tested afresh, since listeners above may have changed the layout. Sliding off the
        // control, or its ceasing to be interactable, means no click.
        if (hitUnderPointer().control == control)
            guarded("a control's click", [&] { control->pointerClick(); });
    }
}
