/*
 * Moves currentActiveChild through the child nodes so that one hint shows at a time, relying on
 * the scene to hold the later ones inactive; an index equal to the child count means finished.
 */
#include "flow/tutorial.h"

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "registry/global_ref.h"
#include "util/display_fade.h"

void Tutorial::start() {
    GlobalRef::tutorialScript = *this;
    if (node().childCount() > 0) node().child(0)->setActive(true);
}

void Tutorial::remind() {
    if (currentActiveChild >= node().childCount()) return;
    Node& hint = *node().child(currentActiveChild);
    hint.setActive(true);
    if (!DisplayFade::reduceMotion()) startRoutine(pop(hint));
}

Routine Tutorial::pop(Ref<Node> hint) {
    constexpr float kSeconds = 0.35f, kGrowth = 0.2f;
    for (float t = 0.0f; t < kSeconds && hint; t += Time::deltaTime()) {
        // The scale falls evenly from 1.2 to 1: halfway, at 0.175 s, it is 1.1.
        hint->setLocalScale(Vec3(1.0f + kGrowth * (1.0f - t / kSeconds)));
        co_await Wait::nextFrame();
    }
    if (hint) hint->setLocalScale(Vec3(1.0f));
}

void Tutorial::setNextActiveChild() {
    const int last = node().childCount() - 1;
    // With three hints the index stops at 3; with none, last is -1 and nothing is touched.
    if (currentActiveChild > last) return;
    node().child(currentActiveChild)->setActive(false);
    ++currentActiveChild;
    if (currentActiveChild <= last) node().child(currentActiveChild)->setActive(true);
}
