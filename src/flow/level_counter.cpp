/*
 * Turns the stored level number into a place in its group of ten and draws the bars and circles
 * from it. start() has setCircles() work out posInd before showReachedCircles() uses it, then
 * listens for the win event. On a win gameOverSet() hides the pulse and plays the connector at
 * once, and the routine activateCircle() moves the highlight after a delay. The references to the
 * current circle, connector and pulse carry the state between these steps.
 */
#include "flow/level_counter.h"

#include <cstdlib>
#include <string>

#include "platform/core/event.h"
#include "platform/core/node.h"
#include "platform/render/animation.h"
#include "platform/store/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
constexpr int kGroupSize = 10;
constexpr double kActivationDelay = 1.0;

void playAnimation(Node& node) {
    if (auto* animation = node.getComponent<Animation>()) animation->play();
}
}  // namespace

void LevelCounter::start() {
    const int n = Settings::getInt(Keys::IN_GAME_LVL, 0) + 1;
    setCircles(n);
    showReachedCircles(n);
    // The scene's win event plays the activation.
    if (GlobalRef::onLevelComplete)
        GlobalRef::onLevelComplete->addListener(*this, [this] { gameOverSet(); });
}

void LevelCounter::showReachedCircles(int n) {
    // Level 13 has posInd 2, so the labels run from 11. Circles that stay hidden are numbered too,
    // ready for a win to reveal the next one.
    const int firstOfGroup = n - posInd;
    for (size_t k = 0; k < activeCircles.size(); ++k) {
        Node* circle = activeCircles[k].get();
        if (!circle) continue;
        const int j = static_cast<int>(k);
        circle->setActive(j <= posInd);
        for (Text* label : circle->getComponentsInChildren<Text>(true))
            label->text = std::to_string(firstOfGroup + j);
        if (Node* connector = circle->findChild("Connector")) connector->setActive(j < posInd);
        if (Node* pulse = circle->findChild("AnimationCircle")) pulse->setActive(false);
    }
    // There may be fewer circles than places in a group; then no circle is raised or set pulsing.
    if (posInd >= static_cast<int>(activeCircles.size()) || !activeCircles[posInd]) return;
    Node& current = *activeCircles[static_cast<size_t>(posInd)];
    currentActiveCircle = current;
    current.setLocalScale(Vec3(kActiveScale));
    currentConnector = current.findChild("Connector");
    startPulse(current);
}

void LevelCounter::startPulse(Node& circle) {
    Node* pulse = circle.findChild("AnimationCircle");
    if (!pulse) return;
    animationCircle = *pulse;
    pulse->setActive(true);
    playAnimation(*pulse);
    if (auto* image = pulse->getComponent<Image>()) image->setEnabled(true);
}

void LevelCounter::setCircles(int n) {
    const int inGroup = n % kGroupSize;
    // Level 13 leaves 3 and gets index 2; level 20 leaves 0 and must get the last index, 9,
    // instead of -1.
    posInd = inGroup == 0 ? kGroupSize - 1 : inGroup - 1;
    // The comparison is the index: bars up to posInd take indicators[1], the rest indicators[0].
    for (size_t k = 0; k < bars.size(); ++k)
        if (Image* bar = bars[k].get()) bar->sprite = indicators[static_cast<int>(k) <= posInd];
}

void LevelCounter::gameOverSet() {
    if (animationCircle) animationCircle->setActive(false);
    int toActivate = posInd + 1;
    // On the last circle there is no next one to reveal. The same circle is hidden and comes back
    // after the delay with every number raised by one, so 11 to 20 become 12 to 21.
    if (posInd + 1 == static_cast<int>(activeCircles.size())) {
        if (currentActiveCircle) currentActiveCircle->setActive(false);
        if (Node* circle = activeCircles[static_cast<size_t>(posInd)].get())
            circle->setLocalScale(Vec3(kActiveScale));
        // The connector leading into the last circle belongs to the circle before it.
        if (posInd >= 1)
            if (Node* previous = activeCircles[static_cast<size_t>(posInd - 1)].get())
                currentConnector = previous->findChild("Connector");
        for (const Ref<Node>& circle : activeCircles)
            if (circle)
                for (Text* label : circle->getComponentsInChildren<Text>(true))
                    label->text = std::to_string(std::atoi(label->text.c_str()) + 1);
        toActivate = posInd;
    }
    if (Node* connector = currentConnector.get()) {
        connector->setActive(true);
        playAnimation(*connector);
    }
    startRoutine(activateCircle(toActivate));
}

Routine LevelCounter::activateCircle(int j) {
    co_await Wait::seconds(kActivationDelay);
    // The old circle shrinks before j is checked, so its highlight ends even when there is no
    // circle to move on to.
    if (currentActiveCircle) currentActiveCircle->setLocalScale(Vec3(1.0f));
    if (j < 0 || j >= static_cast<int>(activeCircles.size()) ||
        !activeCircles[static_cast<size_t>(j)])
        co_return;
    Node& circle = *activeCircles[static_cast<size_t>(j)];
    circle.setActive(true);
    circle.setLocalScale(Vec3(kActiveScale));
    if (Node* connector = circle.findChild("Connector")) connector->setActive(false);
    startPulse(circle);
}
