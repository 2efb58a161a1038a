#include "flow/tutorial.h"

#include "platform/core/node.h"
#include "registry/global_ref.h"

void Tutorial::start() {
    GlobalRef::tutorialScript = *this;
    if (node().childCount() > 0) node().child(0)->setActive(true);
}

void Tutorial::setNextActiveChild() {
    const int last = node().childCount() - 1;
    if (currentActiveChild > last) return;
    node().child(currentActiveChild)->setActive(false);
    ++currentActiveChild;
    if (currentActiveChild <= last) node().child(currentActiveChild)->setActive(true);
}
