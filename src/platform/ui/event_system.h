#pragma once
// EventSystem: hands the pointer to the UI at the start of each frame, right after the input
// service. The topmost graphic under the pointer takes the press. Over an interactable control
// (a button, an input field) the press goes to that control; over any other image that blocks
// raycasts (a window's shade, a panel, a disabled button) it goes nowhere. Either way it is
// captured: game code that reads the pointer for the world asks pointerCaptured() and leaves
// such presses alone. A control the pointer comes over (held or not) hears onPointerEnter, so a
// held pointer swept across controls reaches each one.
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/math/types.h"

class Selectable;
class InputField;

class EventSystem : public FrameService {
public:
    // The running engine's event system, or nullptr. The platform start-up adds it right after
    // the input service, so the UI sees this frame's input.
    static EventSystem* find();

    // True from the frame a press lands on an interactable control or a raycast-blocking image
    // through the frame it is released; false without an event system.
    static bool pointerCaptured();
    // The control held down, or nullptr.
    static Selectable* pressedControl();
    // The input field that has the keyboard, or nullptr.
    static InputField* focusedField();
    // Gives the keyboard to `field` (nullptr: to nobody); the field that had it ends its edit.
    // Nobody has the keyboard without an event system.
    static void focus(InputField* field);
    // Takes the keyboard from `field` if it has it, without ending its edit (it is going away).
    static void dropFocus(const InputField& field);

    void beginFrame() override;

private:
    struct PointerHit {
        Selectable* control = nullptr;  // the interactable control that takes a press
        bool captures = false;          // a press here is the UI's, not the world's
    };
    PointerHit hitUnderPointer() const;

    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    Vec2 lastPointer_{-1.0f};
    Ref<InputField> focused_;
    bool captured_ = false;
    bool shielded_ = false;  // the held press landed on an image that is no control
};
