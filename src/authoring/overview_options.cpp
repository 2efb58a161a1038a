/*
 * Switches the board between its modes and shows the controls that go with each. Number keys and
 * the stored setting both lead to updateState, which sets the mode, its label, the duplicate
 * buttons and the panels, and then stores the choice. start reads that stored value back, with 0
 * as the default.
 */
#include "authoring/overview_options.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/physics/collider.h"
#include "platform/store/settings.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"

namespace {
using State = OverviewOptions::OverviewState;
struct Choice {
    Key key;
    State state;
    const char* text;
};
// In selector order: the key's place, not the state's number, is what is stored.
constexpr Choice kChoices[] = {
    {Key::Alpha1, State::REARANGING, "Rearanging"},
    {Key::Alpha2, State::DELETING, "Delete"},
    {Key::Alpha3, State::EDITING, "Editing"},
    {Key::Alpha4, State::ADDING, "Adding"},
    {Key::Alpha5, State::PLAYING, "Playing"},
    {Key::Alpha6, State::DUPLICATING, "Duplicating"},
    {Key::Alpha7, State::ADDING_TAG, "AddingTag"},
};

void show(Node* node, bool shown) {
    if (node) node->setActive(shown);
}
}  // namespace

void OverviewOptions::start() {
    updateState(Settings::getInt(Keys::currentOverviewState, 0));
}

void OverviewOptions::update() {
    // The corner of the panels: typing a number there goes to an input field.
    // Digits typed into a field are text, not a mode.
    if (EventSystem::focusedField()) return;
    const Vec2 pointer = Input::mousePosition();
    if (pointer.x < 300.0f && pointer.y > 800.0f) return;
    // getKey is tested for each key in turn, so when several are down the highest number is
    // applied last and wins.
    for (int selector = 0; selector < 7; ++selector)
        if (Input::getKey(kChoices[selector].key)) updateState(selector);
}

// The argument is an index into kChoices, not an OverviewState number: 4 selects PLAYING, whose
// enum value is 3. Casting one to the other would pick the wrong mode.
void OverviewOptions::updateState(int newState) {
    if (newState < 0 || newState > 6) return;
    const Choice& choice = kChoices[newState];
    currentOverviewState = choice.state;
    if (stateText) stateText->text = choice.text;
    const bool duplicating = choice.state == State::DUPLICATING;
    for (Node* worldButton : scene().findNodesWithTag("WorldBtn")) {
        // With its collider off a button cannot be hit by the board's pick ray, so it answers
        // presses only while duplicating.
        if (auto* collider = worldButton->getComponent<BoxCollider>())
            collider->setEnabled(duplicating);
        if (worldButton->childCount() > 0) worldButton->child(0)->setActive(duplicating);
    }
    show(deleteBtn, choice.state == State::DELETING);
    show(newLevelUI, choice.state == State::ADDING);
    show(addTagUI, choice.state == State::ADDING_TAG);
    Settings::setInt(Keys::currentOverviewState, newState);
}
